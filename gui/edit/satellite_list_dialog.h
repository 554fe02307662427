#pragma once
// SatelliteListDialog: the used satellites of the main list with their
// positions. It only lists; "Close" ends it with OK.

#include <QDialog>

class CMainFrame;
class QTreeWidget;

class SatelliteListDialog : public QDialog {
    Q_OBJECT
public:
    explicit SatelliteListDialog(CMainFrame& frame, QWidget* parent = nullptr);
    QTreeWidget* list() const { return list_; }

private:
    QTreeWidget* list_ = nullptr;
};
