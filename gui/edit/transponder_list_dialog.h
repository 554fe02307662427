#pragma once
// TransponderListDialog: the used transponders of the main list, one line
// each, with Edit, New, Channels, Delete and Delete unused. Opened with a
// transponder index (from the channel edit dialog) it is a selection list:
// a double click or Enter on a line closes it with that transponder chosen.

#include <QDialog>

class CMainFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TransponderListDialog : public QDialog {
    Q_OBJECT
public:
    // openedWith: -1 for the menu, else the transponder to select.
    TransponderListDialog(CMainFrame& frame, int openedWith, QWidget* parent = nullptr);

    bool selectionMode() const { return selectionMode_; }
    // Valid when the dialog was accepted (only by a choice).
    int chosenTransponder() const { return chosen_; }
    bool transpondersEdited() const { return transpondersEdited_; }

    QTreeWidget* list() const { return list_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* channelsButton() const { return channels_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* deleteUnusedButton() const { return deleteUnused_; }

    // The buttons' actions.
    void editSelected();
    void addTransponder();
    void deleteSelected();
    void deleteUnused();
    void showChannels();

private:
    QTreeWidgetItem* addLine(int index);
    void setLine(QTreeWidgetItem* item, int index);
    int selectedTransponder() const;
    void lineActivated(QTreeWidgetItem* item);
    void selectionChanged();

    CMainFrame& frame_;
    bool selectionMode_ = false;
    int chosen_ = -1;
    bool transpondersEdited_ = false;

    QTreeWidget* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* channels_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* deleteUnused_ = nullptr;
    QPushButton* close_ = nullptr;
};
