#pragma once
// FavouritesDialog: the nine favourite lists of the main list, TV or radio,
// beside all channels of that sub-list, and the editor of those lists: add
// the selected channels ("-------->>"), delete entries, reorder them with Up,
// Down or by dragging. The dialog edits a copy of the lists; OK puts it into
// the list (the command's one undo step), Cancel drops it. A favourites block
// whose first word is not 9 is shown empty and cannot be edited.

#include "core/edit/favourites.h"

#include <QDialog>

#include <optional>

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
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    // The lists as edited so far (nothing when they cannot be edited).
    const std::optional<cf::FavouritesContent>& editedLists() const { return edited_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillAll();
    void fillFavourites(const std::vector<int>& select = {});
    void updateButtons();
    std::vector<int> selectedFavourites() const;
    void addSelected();
    void deleteSelected();
    void moveSelected(int before);
    void keep();

    CMainFrame& frame_;
    cf::FavouriteLists lists_;                    // for showing a block the editor cannot edit
    std::optional<cf::FavouritesContent> edited_; // the working copy
    bool radioShown_ = false;
    QTreeWidget* all_ = nullptr;
    QTreeWidget* favourites_ = nullptr;
    QComboBox* listChoice_ = nullptr;
    QRadioButton* tv_ = nullptr;
    QRadioButton* radio_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
};
