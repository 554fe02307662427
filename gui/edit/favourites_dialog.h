#pragma once
// FavouritesDialog: the nine favourite lists of the main list, TV or radio,
// beside all channels of that sub-list. It only shows them: neither the
// favourites block nor the channels change, whatever the user clicks.

#include "core/edit/favourites.h"

#include <QDialog>

class CMainFrame;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class FavouritesDialog : public QDialog {
    Q_OBJECT
public:
    explicit FavouritesDialog(CMainFrame& frame, QWidget* parent = nullptr);

    QTreeWidget* allChannels() const { return all_; }
    QTreeWidget* favourites() const { return favourites_; }
    QComboBox* listChoice() const { return listChoice_; }
    QRadioButton* tvButton() const { return tv_; }
    QRadioButton* radioButton() const { return radio_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return delete_; }

private:
    void fillAll();
    void fillFavourites();

    CMainFrame& frame_;
    cf::FavouriteLists lists_;
    bool radioShown_ = false;
    QTreeWidget* all_ = nullptr;
    QTreeWidget* favourites_ = nullptr;
    QComboBox* listChoice_ = nullptr;
    QRadioButton* tv_ = nullptr;
    QRadioButton* radio_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
};
