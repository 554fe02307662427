#pragma once
// CompareDialog: an update-list channel beside the main-list channels that
// look like it (by name or by frequency), one at a time, with the take-over
// of the update channel onto the shown main channel.

#include "core/compare/compare_channels.h"

#include <QDialog>

#include <array>
#include <vector>

class CMainFrame;
class QLabel;
class QPushButton;

class CompareDialog : public QDialog {
    Q_OBJECT
public:
    // updateRow: the row of the shown update list.
    CompareDialog(CMainFrame& frame, int updateRow, cf::CompareSearch search,
                  QWidget* parent = nullptr);

    // The update row shows a free slot: there is nothing to compare and the
    // dialog is not to be shown.
    bool updateSlotFree() const { return updateFree_; }
    // Whether a take-over changed the main list.
    bool tookOver() const { return tookOver_; }

    const std::vector<int>& candidates() const { return candidates_; }
    int shownCandidate() const { return shown_; } // index into candidates(), -1: none
    QLabel* mainValue(cf::CompareItem item) const { return mainValues_[index(item)]; }
    QLabel* updateValue(cf::CompareItem item) const { return updateValues_[index(item)]; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* takeOverButton() const { return takeOver_; }
    QPushButton* keepNameButton() const { return keepName_; }
    QPushButton* closeButton() const { return close_; }

    void showNext();
    void showPrevious();
    void takeOver(bool keepName);

private:
    static std::size_t index(cf::CompareItem item) { return static_cast<std::size_t>(item); }
    void showTexts();

    CMainFrame& frame_;
    bool radio_ = false;
    int updatePosition_ = -1;
    int updateNumber_ = 0;
    bool updateFree_ = true;
    bool tookOver_ = false;
    std::vector<int> candidates_;
    int shown_ = -1;
    cf::CompareTexts mainTexts_;
    cf::CompareTexts updateTexts_;
    std::array<QLabel*, cf::kCompareItems> mainValues_{};
    std::array<QLabel*, cf::kCompareItems> updateValues_{};
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* takeOver_ = nullptr;
    QPushButton* keepName_ = nullptr;
    QPushButton* close_ = nullptr;
};
