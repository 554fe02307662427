#pragma once
// ChannelEditDialog: the modal "Edit" dialog on one channel slot of the main
// list. It shows the fields core prepares and hands their texts back to core
// for reading; it writes the record only when OK is accepted.

#include "core/edit/channel_edit.h"

#include <QDialog>

class CMainFrame;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ChannelEditDialog : public QDialog {
    Q_OBJECT
public:
    // The slot must be inside the main list's channel table.
    ChannelEditDialog(CMainFrame& frame, int slot, QWidget* parent = nullptr);

    // The transponder list reported changed transponder records.
    bool transpondersEdited() const { return transpondersEdited_; }

    // For tests and the keyboard walk.
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* pidEdit(cf::ChannelField field) const;
    QComboBox* numberList() const { return number_; }
    QLineEdit* shownField(cf::ChannelField field) const;
    QLabel* satelliteCaption() const { return satelliteLabel_; }
    QPushButton* transponderListButton() const { return listButton_; }

public Q_SLOTS:
    void accept() override;

private:
    cf::ChannelForm form() const;
    void setForm(const cf::ChannelForm& form);
    void showTransponderOf(int index);
    // Reads the dialog; on failure tells the user and focuses the field.
    bool readForm(bool validating, cf::ChannelValues& values);
    void numberChosen();
    void openTransponderList();
    void selectChoice(int transponderIndex);
    int currentChoice() const;
    QWidget* fieldWidget(cf::ChannelField field) const;

    CMainFrame& frame_;
    int slot_;
    cf::PidRules rules_;
    bool transpondersEdited_ = false;
    int shownChoice_ = -1;

    QLineEdit* name_ = nullptr;
    QComboBox* number_ = nullptr;
    QLabel* satelliteLabel_ = nullptr;
    QLineEdit* satellite_ = nullptr;
    QLineEdit* frequency_ = nullptr;
    QLabel* polarisationLabel_ = nullptr;
    QLineEdit* polarisation_ = nullptr;
    QLabel* symbolRateLabel_ = nullptr;
    QLineEdit* symbolRate_ = nullptr;
    QLineEdit* networkId_ = nullptr;
    QLineEdit* transportStreamId_ = nullptr;
    QPushButton* listButton_ = nullptr;
    QLineEdit* pcr_ = nullptr;
    QLineEdit* video_ = nullptr;
    QLineEdit* audio_ = nullptr;
    QLineEdit* teletext_ = nullptr;
    QLineEdit* serviceId_ = nullptr;
};

// Opens the channel edit dialog the way every caller does: the workspace
// opens the command's step, keeps the slot's 26 words for Cancel and refills
// the rows afterwards. True after OK.
// The row commands EditChannel, NewChannel and KeyEnter on the current row:
bool editRowChannel(CMainFrame& frame, int command);
// A slot of the main list another dialog names:
bool editChannelDialog(CMainFrame& frame, int slot);
