#pragma once
// "System Settings": read the box's settings block, write it back, keep it in
// a .dss file and open the sheet that edits it. The block outlives the
// dialog (it stays for the next opening).

#include "core/settings/settings_block.h"

#include <QDialog>

class CMainFrame;
class QLabel;
class QPushButton;

class SystemSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SystemSettingsDialog(CMainFrame& frame, cf::SettingsBlock& block, QWidget* parent = nullptr);

    QPushButton* readButton() const { return read_; }
    QPushButton* writeButton() const { return write_; }
    QPushButton* loadButton() const { return load_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* editButton() const { return edit_; }

    // Read and Write queue a job of the box session; the block changes when
    // a read has arrived whole. While the box is waited for, the dialog shows
    // the wait with a Cancel button (Escape calls it off too, instead of
    // closing the dialog).
    void readFromBox();
    void writeToBox();
    void loadFile();
    void saveFile();
    void edit();
    bool waiting() const { return waiting_; }
    QPushButton* cancelWaitButton() const { return cancelWait_; }

    void reject() override;

private:
    void enableBlockButtons();
    void setWaiting(bool waiting);

    CMainFrame& frame_;
    cf::SettingsBlock& block_;
    QPushButton* read_;
    QPushButton* write_;
    QPushButton* load_;
    QPushButton* save_;
    QPushButton* edit_;
    QWidget* waitRow_;
    QLabel* waitText_;
    QPushButton* cancelWait_;
    bool waiting_ = false;
};

// The "System S&ettings..." command.
void runSystemSettings(CMainFrame& frame);
