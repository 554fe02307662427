/*
 * Builds the About window: the application icon at the top left and, beside it, the program name,
 * the version filled into a translated format text, a wrapped description and the running Qt
 * version, with one OK button that accepts the dialog.
 */
#include "gui/app/about_dialog.h"

#include "core/app/shell_texts.h"
#include "gui/app/icons.h"
#include "gui/app/qt_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#ifndef CHANFORGE_VERSION
// Version text used when the build does not define one.
#define CHANFORGE_VERSION "2.1"
#endif

AboutDialog::AboutDialog(cf::Lang lang, QWidget* parent) : QDialog(parent) {
    setWindowTitle(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::AboutTitle)));
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::application().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QStringLiteral("<b style='font-size:large'>Chanforge</b>"), this);
    // The translated AboutVersion text is the format and the version string its argument, so each
    // language places the number where its own text puts it.
    const QString version = QString::fromUtf8(
        cf::formatString(std::string(cf::shellText(lang, cf::ShellText::AboutVersion)).c_str(),
                         CHANFORGE_VERSION)
            .c_str());
    auto* versionLabel = new QLabel(version, this);
    auto* description =
        new QLabel(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::AboutDescription)), this);
    description->setWordWrap(true);
    auto* qtLabel = new QLabel(QStringLiteral("Qt %1").arg(QLatin1String(qVersion())), this);
    // A disabled label is drawn greyed, which sets the Qt version apart as secondary information.
    qtLabel->setEnabled(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(versionLabel);
    texts->addSpacing(8);
    texts->addWidget(description);
    texts->addWidget(qtLabel);
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}
