/*
 * Shows an update-list channel next to the main-list channels that resemble it, with the take-over
 * buttons between the two columns. The constructor reads the update row once. If that row is a
 * free slot, it returns before any text is filled, and the caller is not to show the dialog.
 * Otherwise it gets the candidate main-list positions and shows the first one. shown_ indexes
 * candidates_, or is -1 when there are none. showNext and showPrevious move shown_ and keep the
 * Previous and Next buttons in step with it. takeOver writes onto the shown candidate and
 * refreshes the texts.
 */
#include "gui/compare/compare_dialog.h"

#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/view/row_list_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Catalogue ids for the dialog's texts. The item labels use consecutive ids starting at
// kFirstLabel, one per compare item.
constexpr int kCaption = 60900;
constexpr int kMainHeader = 60901;
constexpr int kUpdateHeader = 60902;
constexpr int kFirstLabel = 60903; // "Number:" ... "Service ID:", in item order
constexpr int kClose = 60916;
constexpr int kPrevious = 60917;
constexpr int kNext = 60918;
constexpr int kTakeOver = 60919;
constexpr int kKeepName = 60920;

QString catalogue(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

QLabel* valueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Twelve widths of 'W' stop the value boxes from shrinking around short texts, so the columns
    // stay steady while the user steps through candidates.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
    label->setFrameShape(QFrame::StyledPanel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The compare texts are taken as Latin-1 bytes, unlike the catalogue strings, which are UTF-8.
QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

CompareDialog::CompareDialog(CMainFrame& frame, int updateRow, cf::CompareSearch search,
                             QWidget* parent)
    : QDialog(parent), frame_(frame) {
    setObjectName(QStringLiteral("CompareDialog"));
    const cf::Lang lang = frame.language();
    const cf::ChannelStore& store = frame.store();
    const cf::ListRows& rows = frame.view()->rows();
    setWindowTitle(catalogue(lang, kCaption));

    radio_ = store.radioShown;
    if (store.updateShown() && rows.validRow(updateRow)) {
        updatePosition_ = rows.item(updateRow).subListSlot();
        // When numbers are unsorted, the shown number is the row's label; otherwise it is the
        // 1-based row, so row 4 shows 5.
        updateNumber_ = store.numbersUnsorted ? rows.label(updateRow) : updateRow + 1;
        updateFree_ = rows.slotFree(store, updateRow);
    }

    auto* grid = new QGridLayout;
    auto* mainHeader = new QLabel(catalogue(lang, kMainHeader), this);
    auto* updateHeader = new QLabel(catalogue(lang, kUpdateHeader), this);
    for (QLabel* h : {mainHeader, updateHeader}) {
        QFont bold = h->font();
        bold.setBold(true);
        h->setFont(bold);
    }
    grid->addWidget(mainHeader, 0, 1);
    grid->addWidget(updateHeader, 0, 3);
    for (std::size_t i = 0; i < cf::kCompareItems; ++i) {
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(new QLabel(catalogue(lang, kFirstLabel + static_cast<int>(i)), this), row,
                        0);
        mainValues_[i] = valueLabel(this);
        updateValues_[i] = valueLabel(this);
        grid->addWidget(mainValues_[i], row, 1);
        grid->addWidget(updateValues_[i], row, 3);
    }

    takeOver_ = new QPushButton(catalogue(lang, kTakeOver), this);
    keepName_ = new QPushButton(catalogue(lang, kKeepName), this);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(takeOver_);
    middle->addSpacing(12);
    middle->addWidget(keepName_);
    middle->addStretch(1);
    // The button column spans every item row from row 1 down, between the main values in column 1
    // and the update values in column 3.
    grid->addLayout(middle, 1, 2, static_cast<int>(cf::kCompareItems), 1);

    previous_ = new QPushButton(catalogue(lang, kPrevious), this);
    next_ = new QPushButton(catalogue(lang, kNext), this);
    close_ = new QPushButton(catalogue(lang, kClose), this);
    // Enter closes; it never takes a channel over by accident.
    for (QPushButton* b : {takeOver_, keepName_, previous_, next_})
        b->setAutoDefault(false);
    close_->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(previous_);
    bottom->addWidget(next_);
    bottom->addStretch(1);
    bottom->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    setTabOrder(takeOver_, keepName_);
    setTabOrder(keepName_, previous_);
    setTabOrder(previous_, next_);
    setTabOrder(next_, close_);

    // Every button except Close starts disabled; only a found candidate enables them below.
    for (QPushButton* b : {previous_, next_, takeOver_, keepName_})
        b->setEnabled(false);
    close_->setFocus();
    connect(previous_, &QPushButton::clicked, this, &CompareDialog::showPrevious);
    connect(next_, &QPushButton::clicked, this, &CompareDialog::showNext);
    connect(takeOver_, &QPushButton::clicked, this, [this] { takeOver(false); });
    connect(keepName_, &QPushButton::clicked, this, [this] { takeOver(true); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    // With a free update slot, all values stay empty and only Close works; the caller checks
    // updateSlotFree and skips exec.
    if (updateFree_)
        return;
    updateTexts_ =
        cf::compareTexts(store, *store.updateList, radio_, updatePosition_, updateNumber_);
    candidates_ = cf::compareCandidates(store, radio_, updatePosition_, search);
    if (!candidates_.empty()) {
        shown_ = 0;
        // Next starts enabled only with two or more candidates, and Previous stays off at index 0.
        next_->setEnabled(candidates_.size() >= 2);
        takeOver_->setEnabled(true);
        keepName_->setEnabled(true);
    }
    showTexts();
}

void CompareDialog::showTexts() {
    const cf::ChannelStore& store = frame_.store();
    // Reset first, so that with no candidate the main column shows empty texts and nothing is
    // marked.
    mainTexts_ = {};
    if (shown_ >= 0) {
        const int position = candidates_[static_cast<std::size_t>(shown_)];
        mainTexts_ = cf::compareTexts(store, *store.mainList, radio_, position, position + 1);
    }
    // Items that differ stand out, but only while there is a channel to compare with.
    const auto differs = cf::differingItems(mainTexts_, updateTexts_);
    for (std::size_t i = 0; i < cf::kCompareItems; ++i) {
        mainValues_[i]->setText(latin1(mainTexts_[i]));
        updateValues_[i]->setText(latin1(updateTexts_[i]));
        const bool mark = shown_ >= 0 && differs[i];
        for (QLabel* label : {mainValues_[i], updateValues_[i]}) {
            QFont font = label->font();
            font.setBold(mark);
            label->setFont(font);
            label->setStyleSheet(mark ? QStringLiteral("color: #b00000;") : QString());
        }
    }
}

void CompareDialog::showNext() {
    // Ignores the call with no candidate or on the last one, so a stray call cannot index past
    // candidates_.
    if (shown_ < 0 || shown_ + 1 >= static_cast<int>(candidates_.size()))
        return;
    ++shown_;
    if (shown_ == 1)
        previous_->setEnabled(true);
    // Reaching the last candidate, for example index 2 of 3, disables Next.
    if (shown_ + 1 == static_cast<int>(candidates_.size()))
        next_->setEnabled(false);
    showTexts();
}

void CompareDialog::showPrevious() {
    if (shown_ <= 0)
        return;
    // Leaving the last candidate turns Next back on before stepping back; stepping down to index 0
    // turns Previous off.
    if (shown_ + 1 == static_cast<int>(candidates_.size()))
        next_->setEnabled(true);
    --shown_;
    if (shown_ == 0)
        previous_->setEnabled(false);
    showTexts();
}

void CompareDialog::takeOver(bool keepName) {
    if (shown_ < 0)
        return;
    const int position = candidates_[static_cast<std::size_t>(shown_)];
    // tookOver_ stays true once any take-over succeeds, so the caller re-marks differences even if
    // a later one fails. The texts are refreshed either way, because the main channel may have
    // changed.
    if (cf::takeOverChannel(frame_.store(), radio_, position, updatePosition_, keepName,
                            frame_.prompter(), frame_.host()))
        tookOver_ = true;
    showTexts();
}
