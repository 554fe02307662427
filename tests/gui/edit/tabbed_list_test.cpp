// The line lists of the favourites and duplicates dialogs: a row is tall
// enough for accented capitals, so "Öko" never reads as "Oko".

#include "gui/edit/tabbed_list.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// The first pixel row of an image holding ink (darker than light grey); -1 for none.
int firstInkRow(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 192)
                return y;
    return -1;
}

} // namespace

class TabbedListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each accented name is drawn above its plain twin: its accent reaches
    // higher than the plain capital and stays clear of the row's top edge,
    // where a row too low for it cuts it off.
    void accentedCapitalsAreDrawnWhole() {
        std::unique_ptr<QTreeWidget> list(editui::tabbedList(nullptr, {30}));
        const std::pair<const char*, const char*> pairs[] = {
            {"1\t\xD6ko Kanal", "1\tOko Kanal"},
            {"2\t\xC9toile", "2\tEtoile"},
            {"3\t\xC5land TV", "3\tAland TV"},
        };
        for (const auto& [accented, plain] : pairs) {
            editui::addTabbedLine(list.get(), accented, 0);
            editui::addTabbedLine(list.get(), plain, 0);
        }
        list->resize(400, 300);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        const QImage shot = list->viewport()->grab().toImage();
        const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
        if (!dir.isEmpty())
            shot.save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("tabbed_list.png")));
        for (int i = 0; i < list->topLevelItemCount(); i += 2) {
            const QRect accented = list->visualItemRect(list->topLevelItem(i));
            const QRect plain = list->visualItemRect(list->topLevelItem(i + 1));
            QCOMPARE(accented.size(), plain.size());
            const int accentTop = firstInkRow(shot.copy(accented));
            const int plainTop = firstInkRow(shot.copy(plain));
            const QString what =
                list->topLevelItem(i)->text(1) +
                QStringLiteral(": accent from %1, capital from %2").arg(accentTop).arg(plainTop);
            QVERIFY2(accentTop > 0, qPrintable(what));
            QVERIFY2(accentTop + 1 < plainTop, qPrintable(what));
        }
    }
};

QTEST_MAIN(TabbedListTest)
#include "tabbed_list_test.moc"
