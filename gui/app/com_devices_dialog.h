#pragma once
// Maps COM1..COM4 to the serial devices of this computer ("/dev/ttyS0",
// "/dev/ttyUSB0", a pseudo-terminal of the box stand-in, ...).

#include "core/text/catalogue.h"

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;

class CComDevicesDialog : public QDialog {
    Q_OBJECT
public:
    CComDevicesDialog(cf::Lang lang, const std::array<std::string, 4>& devices,
                      QWidget* parent = nullptr);

    // The entered paths; an empty entry gets its default "/dev/ttyS<n-1>".
    std::array<std::string, 4> devices() const;
    QLineEdit* edit(int index) const { return edits_[index]; }

private:
    std::array<QLineEdit*, 4> edits_{};
};
