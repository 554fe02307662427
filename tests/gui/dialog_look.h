#pragma once
// How a window looks: a picture of it for a look by eye, and a check that
// every caption and button has the room its text needs (German texts are
// longer and must not be cut).

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QTest>
#include <QWidget>

namespace fixture {

// The widget must grab; with CHANFORGE_SHOT_DIR set the picture is also
// saved there as <name>.png.
inline void saveShot(QWidget* w, const QString& name) {
    const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
    const QImage img = w->grab().toImage();
    QVERIFY(!img.isNull());
    if (!dir.isEmpty())
        img.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
}

// Every visible caption and button of a dialog gets at least the width its
// text needs once the dialog has its own size.
inline void checkTextsFit(QWidget* d) {
    d->adjustSize();
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(d) || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
            continue;
        QVERIFY2(w->width() >= w->sizeHint().width(),
                 qPrintable(w->objectName() + w->metaObject()->className()));
    }
}

} // namespace fixture
