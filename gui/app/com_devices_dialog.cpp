#include "gui/app/com_devices_dialog.h"

#include "core/app/shell_texts.h"
#include "gui/app/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CComDevicesDialog::CComDevicesDialog(cf::Lang lang, const std::array<std::string, 4>& devices,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::ComDevicesTitle)));
    auto* intro =
        new QLabel(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::ComDevicesIntro)), this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    const std::string labelFormat(cf::shellText(lang, cf::ShellText::ComDeviceLabel));
    for (int i = 0; i < 4; ++i) {
        edits_[i] = new QLineEdit(qtext::fromPath(devices[i]), this);
        edits_[i]->setPlaceholderText(QStringLiteral("/dev/ttyS%1").arg(i));
        edits_[i]->setMinimumWidth(260);
        auto* label = new QLabel(
            QString::fromUtf8(cf::formatString(labelFormat.c_str(), i + 1).c_str()), this);
        label->setBuddy(edits_[i]);
        form->addRow(label, edits_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::array<std::string, 4> CComDevicesDialog::devices() const {
    std::array<std::string, 4> out;
    for (int i = 0; i < 4; ++i) {
        const QString text = edits_[i]->text().trimmed();
        out[i] = text.isEmpty() ? cf::formatString("/dev/ttyS%d", i) : qtext::toPath(text);
    }
    return out;
}
