#pragma once
// ListCheckDialog: the findings of the list check over the main list, one
// line each (kind, sub-list, channel number, text). A double click, Enter or
// "Show" selects the finding's row in the main window, switching to the main
// list and to its sub-list first. The check runs once, when the dialog opens.

#include "core/edit/list_check.h"

#include <QDialog>

#include <vector>

class CMainFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

class ListCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit ListCheckDialog(CMainFrame& frame, QWidget* parent = nullptr);

    QTreeWidget* findingsList() const { return list_; }
    QLabel* summary() const { return summary_; }
    QPushButton* showButton() const { return show_; }
    const std::vector<cf::CheckFinding>& findings() const { return findings_; }

    // Selects finding `index`'s row in the main window. false when the
    // finding names no row or the shown list could not be switched (the user
    // kept unsorted numbers).
    bool showFinding(int index);

private:
    int selectedFinding() const;

    CMainFrame& frame_;
    std::vector<cf::CheckFinding> findings_;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* show_ = nullptr;
};
