#pragma once
// TransponderChannelsDialog: the TV and radio channels of one transponder,
// with Edit, List (show the channel in the main list) and Delete.

#include <QDialog>

class CMainFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TransponderChannelsDialog : public QDialog {
    Q_OBJECT
public:
    // transponder -1: the transponder of the channel in the view's current row;
    // only then are the Edit, List and Delete buttons shown.
    TransponderChannelsDialog(CMainFrame& frame, int transponder, QWidget* parent = nullptr);

    int transponder() const { return transponder_; }
    QTreeWidget* list() const { return list_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* listButton() const { return show_; }
    QPushButton* deleteButton() const { return delete_; }

    void editSelected();
    void showInList();
    void deleteSelected();

private:
    int selectedValue() const;
    void setLine(QTreeWidgetItem* item, int value, const QString& text);
    void firstSelection();

    CMainFrame& frame_;
    int transponder_ = -1;
    bool buttonsEnabled_ = false;
    QTreeWidget* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* delete_ = nullptr;
};
