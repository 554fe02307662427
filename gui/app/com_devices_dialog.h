#pragma once
// Maps COM1..COM4 to the serial devices of this computer ("/dev/ttyS0",
// "/dev/ttyUSB0", a pseudo-terminal of the box stand-in, ...).

#include "core/link/com_ports.h"
#include "core/text/catalogue.h"

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;

class CComDevicesDialog : public QDialog {
    Q_OBJECT
public:
    CComDevicesDialog(cf::Lang lang, const cf::ComDevices& devices, QWidget* parent = nullptr);

    // The entered paths; an empty entry gets the port's default device.
    cf::ComDevices devices() const;
    QLineEdit* edit(int index) const { return edits_[index]; }

private:
    std::array<QLineEdit*, cf::kComPortCount> edits_{};
};
