#pragma once
// CConfigureListDialog: the "Configure List" dialog. Shows columns 1..11 of
// one column selection as check boxes; "&Default" puts the default
// selection back. Column 0 (the number) has no box: it is always shown.

#include "core/text/catalogue.h"

#include <QDialog>

#include <array>

class QCheckBox;

class CConfigureListDialog : public QDialog {
    Q_OBJECT
public:
    CConfigureListDialog(cf::Lang lang, unsigned mask, QWidget* parent = nullptr);

    // The selection as the boxes show it, bit 0 set.
    unsigned mask() const;
    QCheckBox* columnBox(int column) const {
        return boxes_.at(static_cast<std::size_t>(column - 1));
    }

private:
    void showMask(unsigned mask);
    std::array<QCheckBox*, 11> boxes_{};
};
