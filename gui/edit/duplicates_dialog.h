#pragma once
// DuplicatesDialog: the groups of channels of the shown sub-list that are the
// same service on the same transponder, with Edit, List (locate the row in
// the view) and Delete. The groups are found once, when the dialog opens.

#include <QDialog>

class CMainFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class DuplicatesDialog : public QDialog {
    Q_OBJECT
public:
    explicit DuplicatesDialog(CMainFrame& frame, QWidget* parent = nullptr);

    QTreeWidget* lines() const { return list_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* listButton() const { return locate_; }
    QPushButton* deleteButton() const { return delete_; }

    // The row of the shown sub-list a line stands for.
    static int rowOf(const QTreeWidgetItem* item);

private:
    QTreeWidgetItem* selectedLine() const;
    void editLine();
    void locateLine();
    void deleteLine();

    CMainFrame& frame_;
    QTreeWidget* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* locate_ = nullptr;
    QPushButton* delete_ = nullptr;
};
