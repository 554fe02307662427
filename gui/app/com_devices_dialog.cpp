/*
 * Lets the user map each COM port to a device path. There is one line edit per port, filled with
 * the current path, with the port's default device shown as placeholder text. devices() reads the
 * edits back and replaces each blank one with that default.
 */
#include "gui/app/com_devices_dialog.h"

#include "core/app/shell_texts.h"
#include "core/link/com_ports.h"
#include "gui/app/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CComDevicesDialog::CComDevicesDialog(cf::Lang lang, const cf::ComDevices& devices, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::ComDevicesTitle)));
    auto* intro =
        new QLabel(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::ComDevicesIntro)), this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    const std::string labelFormat(cf::shellText(lang, cf::ShellText::ComDeviceLabel));
    for (int i = 0; i < cf::kComPortCount; ++i) {
        // The edits are parented to the dialog, so Qt deletes them with it; edits_ only points at
        // them.
        edits_[i] = new QLineEdit(qtext::fromPath(devices[i]), this);
        edits_[i]->setPlaceholderText(qtext::fromUtf8(cf::defaultComDevice(i + 1)));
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

cf::ComDevices CComDevicesDialog::devices() const {
    cf::ComDevices out;
    for (int i = 0; i < cf::kComPortCount; ++i) {
        // Trimmed first, so an entry of only spaces also falls back to the default device.
        const QString text = edits_[i]->text().trimmed();
        out[i] = text.isEmpty() ? std::string(cf::defaultComDevice(i + 1)) : qtext::toPath(text);
    }
    return out;
}
