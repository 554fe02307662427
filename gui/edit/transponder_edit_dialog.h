#pragma once
// TransponderEditDialog ("Edit Transponder"): one transponder record of the
// main list, with the fields its delivery system has. OK writes the record.

#include "core/edit/transponder_edit.h"

#include <QDialog>

class CMainFrame;
class QComboBox;
class QLabel;
class QLineEdit;

class TransponderEditDialog : public QDialog {
    Q_OBJECT
public:
    // index must be inside the transponder table.
    TransponderEditDialog(CMainFrame& frame, int index, QWidget* parent = nullptr);

    QComboBox* choiceList() const { return choice_; }
    QComboBox* polarisationList() const { return polarisation_; }
    QLabel* choiceCaption() const { return choiceLabel_; }
    // The number fields (not the read-only number itself); nullptr for the others.
    QLineEdit* field(cf::TransponderField which) const;

public Q_SLOTS:
    void accept() override;

private:
    CMainFrame& frame_;
    int index_;
    QLabel* number_ = nullptr;
    QLabel* choiceLabel_ = nullptr;
    QComboBox* choice_ = nullptr;
    QComboBox* polarisation_ = nullptr;
    QLineEdit* frequency_ = nullptr;
    QLineEdit* symbolRate_ = nullptr;
    QLineEdit* networkId_ = nullptr;
    QLineEdit* transportStreamId_ = nullptr;
};
