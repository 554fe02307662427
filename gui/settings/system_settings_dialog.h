#pragma once
// "System Settings": read the box's settings block, write it back, keep it in
// a .dss file and open the sheet that edits it. The block outlives the
// dialog (it stays for the next opening).

#include "core/settings/settings_block.h"

#include <QDialog>

class CMainFrame;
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

    void readFromBox();
    void writeToBox();
    void loadFile();
    void saveFile();
    void edit();

private:
    void enableBlockButtons();

    CMainFrame& frame_;
    cf::SettingsBlock& block_;
    QPushButton* read_;
    QPushButton* write_;
    QPushButton* load_;
    QPushButton* save_;
    QPushButton* edit_;
};

// The "System S&ettings..." command.
void runSystemSettings(CMainFrame& frame);
