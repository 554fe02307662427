/*
 * Carries out the list window's commands on the channel store and keeps the shown rows, selection,
 * undo history, modified mark and recovery copy in step with them. Each command opens a step,
 * through StepScope or begin. Only the outermost, undo-named step takes a snapshot, and closeStep
 * records it, counts the edit, settles the modified mark, tells the recovery keeper and notifies
 * the front end once. Core operations report through Relay, which updates rows and selection
 * before forwarding and holds back document notices while a step is open. Dialog edits push an
 * OpenEdit, so cancel can restore a saved channel or vacate a new transponder before the step
 * closes.
 */
#include "core/app/workspace.h"

#include "core/app/options_rules.h"
#include "core/app/prepare_replace.h"
#include "core/app/recovery.h"
#include "core/app/recovery_keeper.h"
#include "core/app/resolve_unsorted.h"
#include "core/base/command_ids.h"
#include "core/compare/update_list.h"
#include "core/edit/block_ops.h"
#include "core/edit/channel_edit.h"
#include "core/edit/clipboard_block.h"
#include "core/edit/move.h"
#include "core/edit/sort.h"
#include "core/edit/sub_list_order.h"
#include "core/edit/transponder_list.h"
#include "core/link/list_transfer.h"
#include "core/text/catalogue.h"
#include "core/text/message_ids.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/prompter.h"
#include "core/view/header_click.h"

#include <algorithm>
#include <span>

namespace cf {

// What core operations report while a command runs: the workspace keeps its
// rows and selection current, then the front end hears it. The document
// notice waits for the end of the command's step, so the command states are
// evaluated once, on the finished step.
class Workspace::Relay : public ListHost {
public:
    explicit Relay(Workspace& ws) : ws_(ws) {}

    // The old row indices no longer apply, so the rows are rebuilt with renumbering and the
    // selected rows are dropped before the front end hears. The current row is left as it was.
    void listReplaced() override {
        ws_.rebuildRows(true);
        ws_.selection_.rows.clear();
        ws_.front_.listReplaced();
    }
    // The workspace's rows are refilled first, so the front end reads the new contents when it
    // hears of the change.
    void rowsChanged(int first, int last) override {
        ws_.fillRows(first, last);
        ws_.front_.rowsChanged(first, last);
    }
    void selectRows(const std::vector<int>& rows, int current) override {
        ws_.selectRows(rows, current);
    }
    void documentChanged() override {
        // Inside a step, closeStep sends the single document notice. Outside any step the notice
        // passes through at once.
        if (ws_.depth_ == 0)
            ws_.front_.documentChanged();
    }
    void cancelGestures() override {
        // The pick mode is cleared here directly and the front end is told unconditionally,
        // whereas endRowPick tells it only when a pick was pending.
        ws_.pickMode_ = RowPickMode::None;
        ws_.front_.cancelGestures();
    }
    bool saveAs() override { return ws_.front_.saveAs(); }
    // Core operations get the workspace's own rows, so the labels they read and write are the ones
    // the view shows.
    ListRows* shownRows() override { return &ws_.rows_; }
    void showRow(int row) override { ws_.front_.showRow(row); }
    void columnsChanged() override { ws_.front_.columnsChanged(); }

private:
    Workspace& ws_;
};

// One command = one step: the outermost scope opens it, its end closes it.
class Workspace::StepScope {
public:
    // Nested scopes only raise and lower depth_. The destructor closes the step on every exit
    // path, early returns included.
    StepScope(Workspace& ws, int command) : ws_(ws) { ws_.openStep(command); }
    ~StepScope() { ws_.closeStep(); }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    Workspace& ws_;
};

namespace {

// The commands that keep a pending row pick (they start or end it).
bool keepsRowPick(int command) {
    // Every other command ends a pending pick when its step opens. These three either start the
    // pick or complete it.
    return command == cmd::MoveChannels || command == cmd::SwapChannels || command == cmd::PickRow;
}

} // namespace

// The relay is built around this workspace; host() hands it out instead of front_, so all core
// notices pass through the workspace first.
Workspace::Workspace(Prompter& prompter, ListHost& host, ChannelClipboard& clipboard)
    : prompter_(prompter), front_(host), clipboard_(clipboard),
      relay_(std::make_unique<Relay>(*this)) {}

Workspace::~Workspace() = default;

ListHost& Workspace::host() {
    return *relay_;
}

// ---------------------------------------------------------------------------
// State

UiState Workspace::uiState() const {
    // The store decides the list-related states. The workspace then overrides those it alone
    // knows: selection size, clipboard formats, search and history.
    UiState s = uiStateFromStore(store_);
    s.selectedCount = static_cast<int>(selection_.rows.size());
    s.listViewExists = true;
    s.clipboardHasTvFormat = clipboard_.offers(false);
    s.clipboardHasRadioFormat = clipboard_.offers(true);
    s.previousSearchExists = find_.canFindNext();
    s.canUndo = history_.canUndo();
    s.canRedo = history_.canRedo();
    return s;
}

RowContext Workspace::rowContext(int row) const {
    return cf::rowContext(store_, rows_, row);
}

std::string Workspace::windowTitle() const {
    // When neither list is shown, an empty name is passed and the title is the program's alone.
    std::string shown;
    if (store_.mainShown())
        shown = doc_.documentTitle;
    else if (store_.updateShown())
        shown = doc_.updateListTitle;
    return cf::windowTitle(shown);
}

ViewPlace Workspace::place() const {
    // The labels go with the place so that undo and redo can restore the numbers of rows that are
    // still unsorted.
    return ViewPlace{selection_.rows, selection_.current, topRow_,
                     UndoHistory::unsortedLabels(store_, &rows_)};
}

void Workspace::rebuildRows(bool renumber) {
    // Rows are marked by asking the store whether each slot is missing from the update list.
    const MissingFromUpdate missing = [this](int slot) {
        return isMissingFromUpdate(store_, slot);
    };
    (void)rows_.rebuildList(store_, store_.radioShown, renumber, options_, missing);
}

void Workspace::fillRows(int first, int last) {
    const MissingFromUpdate missing = [this](int slot) {
        return isMissingFromUpdate(store_, slot);
    };
    rows_.fillRows(store_, first, last, options_, missing);
}

void Workspace::selectRows(std::vector<int> rows, int current) {
    // Normalises to valid, ascending, unique rows. Example with 10 rows: {5, 2, 5, 99} becomes {2,
    // 5}. The current row is taken only when valid; otherwise the previous one stays.
    std::erase_if(rows, [this](int r) { return !rows_.validRow(r); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    selection_.rows = rows;
    if (rows_.validRow(current))
        selection_.current = current;
    front_.selectRows(selection_.rows, current);
}

// ---------------------------------------------------------------------------
// What the front end reports

void Workspace::setSelection(std::vector<int> rows) {
    // The same normalisation as selectRows, but the front end is not told, since it reported this
    // selection itself.
    std::erase_if(rows, [this](int r) { return !rows_.validRow(r); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    selection_.rows = std::move(rows);
}

void Workspace::setCurrentRow(int row) {
    // Taken unchecked; later users such as editSlot and the Delete and DeleteChannel commands
    // receive it as it stands.
    selection_.current = row;
}

void Workspace::setViewport(int topRow, int rowsPerPage) {
    // Clamped so the top is never negative and a page holds at least one row, which
    // restoreTopRow's arithmetic relies on.
    topRow_ = std::max(0, topRow);
    rowsPerPage_ = std::max(1, rowsPerPage);
}

void Workspace::setOptions(const ViewOptions& options) {
    const ViewOptions before = options_;
    options_ = options;
    // The options are stored even with no list loaded; they fill the rows once a list arrives.
    if (!store_.listLoaded || store_.shownList() == nullptr)
        return;
    // A new screen mask means other columns. Any pending pick ends, the rows are rebuilt keeping
    // their numbers, and the front end relays out its columns.
    if (options.screenMask != before.screenMask) {
        endRowPick();
        rebuildRows(false);
        front_.columnsChanged();
    }
    const OptionsRefresh refresh = optionsRefresh(
        before, options, {store_.updateList.has_value(), store_.mainShown(), store_.updateShown()});
    // A full refill goes through the relay, so the front end hears the range 0 to rowCount-1.
    if (refresh.rebuildRows && rows_.rowCount() > 0) {
        WaitCursor wait(prompter_);
        relay_->rowsChanged(0, rows_.rowCount() - 1);
    }
    if (refresh.markDifferences)
        markDifferences();
}

void Workspace::endRowPick() {
    // The front end is told only when a pick was actually pending.
    if (pickMode_ == RowPickMode::None)
        return;
    pickMode_ = RowPickMode::None;
    front_.cancelGestures();
}

// ---------------------------------------------------------------------------
// Steps

void Workspace::openStep(int command) {
    // Only the outermost open does the work; nested commands, such as a key command running its
    // block command, join the same step.
    if (depth_++ > 0)
        return;
    if (!keepsRowPick(command))
        endRowPick();
    newHistory_ = false;
    // Command 0 has no name, so the step records no undo state. PickRow is named after the pick it
    // completes: Swap for a swap pick, otherwise Move.
    stepName_ = command == 0 ? 0 : undoStepName(command);
    if (command == cmd::PickRow)
        stepName_ = pickMode_ == RowPickMode::Swap ? undostep::Swap : undostep::Move;
    // The snapshot and place are taken only for named steps, before any change is made.
    if (stepName_ > 0) {
        before_ = ListSnapshot::of(store_);
        placeBefore_ = place();
    }
    // After the snapshot: the marks are never part of a step's states.
    tablesReplaced_ = false;
    // The follower notes the favourites as they are at the start, so finish can later move them
    // after the step's changes.
    favouritesFollower_.begin(store_);
}

void Workspace::closeStep() {
    // Only the close that matches the outermost open ends the step.
    if (--depth_ > 0)
        return;
    // When the favourite tables were replaced or a new list was loaded, the recorded start no
    // longer matches, so the follower is discarded rather than applied.
    if (tablesReplaced_ || newHistory_)
        favouritesFollower_.discard(store_);
    else
        (void)favouritesFollower_.finish(store_);
    // A load already cleared the history, so its before snapshot would describe another list and
    // is not recorded.
    if (stepName_ > 0 && !newHistory_)
        (void)history_.record(store_, std::move(before_), std::move(placeBefore_), place(),
                              stepName_);
    // Every named step counts, whether or not it changed anything, and so does every load.
    if (stepName_ > 0 || newHistory_)
        ++editCount_;
    // The mark is settled before the keeper and the front end hear, so both see the final modified
    // state.
    settleModifiedMark();
    tellRecovery();
    front_.documentChanged();
}

void Workspace::tellRecovery() {
    // The keeper is told "changed" only when the edit count, the shown sub-list or the document
    // path differ from the last report.
    if (recovery_ == nullptr)
        return;
    const RecoveryMark mark{editCount_, store_.radioShown, doc_.documentPath};
    const bool changed = mark != recoveryMark_;
    recoveryMark_ = mark;
    recovery_->settled(store_.listModified, changed);
}

void Workspace::attachRecovery(RecoveryKeeper* keeper) {
    recovery_ = keeper;
    // Sets the baseline, so the first step after attaching counts as a change only if something
    // moved since.
    recoveryMark_ = RecoveryMark{editCount_, store_.radioShown, doc_.documentPath};
}

void Workspace::keepRecoveryCopy() {
    // Not in the middle of a command: its list may be half done.
    if (recovery_ == nullptr || depth_ > 0 || !recovery_->isDue())
        return;
    // With no unsaved changes or no main list, any earlier copy is obsolete and is discarded.
    if (!store_.listModified || !store_.mainList) {
        recovery_->discard();
        return;
    }
    // Labels belong to the main list's rows only.
    const std::vector<int> labels =
        store_.mainShown() ? UndoHistory::unsortedLabels(store_, &rows_) : std::vector<int>();
    recovery_->write(store_, doc_, labels);
}

void Workspace::settleModifiedMark() {
    // Modified means a main list exists and its content differs from the saved snapshot. Undoing
    // back to the saved content clears the mark, and with no snapshot the list stays modified.
    store_.listModified =
        store_.mainList.has_value() && !(saved_ && saved_->sameFileContent(store_));
}

void Workspace::markSaved() {
    saved_ = ListSnapshot::of(store_);
    store_.listModified = false;
}

void Workspace::afterLoad() {
    // newHistory_ tells closeStep not to record the snapshot taken before the load.
    history_.clear();
    newHistory_ = true;
    markSaved();
}

// ---------------------------------------------------------------------------
// Commands

bool Workspace::ownsCommand(int command) {
    // Must list exactly the cases run's switch handles; any other id makes run report handled as
    // false.
    switch (command) {
    case cmd::Tv:
    case cmd::Radio:
    case cmd::MainList:
    case cmd::UpdateList:
    case cmd::MarkDifferences:
    case cmd::SelectAll:
    case cmd::Copy:
    case cmd::Cut:
    case cmd::Paste:
    case cmd::PasteDirect:
    case cmd::Delete:
    case cmd::DeleteChannel:
    case cmd::KeyDelete:
    case cmd::KeyCut:
    case cmd::KeyPaste:
    case cmd::KeyPasteDirect:
    case cmd::MoveChannels:
    case cmd::SwapChannels:
    case cmd::PickRow:
    case cmd::DragMove:
    case cmd::HeaderSort:
    case cmd::Undo:
    case cmd::Redo:
    case cmd::FindNext:
    case cmd::OrderLikeUpdate:
        return true;
    default:
        return false;
    }
}

CommandResult Workspace::run(int command, const Gesture& gesture) {
    CommandResult result;
    // Unknown commands return before any step opens, so they leave no trace in the history or the
    // edit count.
    if (!ownsCommand(command)) {
        result.handled = false;
        return result;
    }
    StepScope step(*this, command);
    switch (command) {
    case cmd::Tv:
    case cmd::Radio:
        showSubList(command == cmd::Radio);
        break;
    case cmd::MainList:
        showMainList();
        break;
    case cmd::UpdateList:
        showUpdateList();
        break;
    case cmd::MarkDifferences:
        markDifferences();
        break;
    case cmd::SelectAll: {
        // Every row from 0 to rowCount-1. Passing -1 as current keeps the current row, because
        // selectRows ignores invalid rows.
        std::vector<int> all(static_cast<std::size_t>(rows_.rowCount()));
        for (int r = 0; r < rows_.rowCount(); ++r)
            all[static_cast<std::size_t>(r)] = r;
        selectRows(std::move(all), -1);
        break;
    }
    case cmd::Copy:
    case cmd::Cut:
        cutOrCopy(command == cmd::Cut);
        break;
    case cmd::Paste:
    case cmd::PasteDirect:
        paste(command);
        break;
    case cmd::Delete:
        (void)deleteChannels(store_, selection_.rows, *relay_, prompter_);
        break;
    case cmd::DeleteChannel:
        (void)deleteChannel(store_, selection_.current, *relay_);
        break;
    case cmd::KeyDelete:
    case cmd::KeyCut:
    case cmd::KeyPaste:
    case cmd::KeyPasteDirect:
        keyCommand(command);
        break;
    case cmd::MoveChannels:
    case cmd::SwapChannels:
        // The pick itself is the next left click in the list.
        pickMode_ = command == cmd::MoveChannels ? RowPickMode::Move : RowPickMode::Swap;
        pickSource_ = selection_.current;
        break;
    case cmd::PickRow:
        completeRowPick(gesture.to);
        break;
    case cmd::DragMove:
        moveRow(gesture.from, gesture.to);
        break;
    case cmd::HeaderSort:
        sortByHeader(gesture.column, result);
        break;
    case cmd::Undo:
    case cmd::Redo:
        // After a successful undo or redo, the whole list came from the history: its favourites
        // must not be moved, and the focus returns to the restored place.
        if (command == cmd::Undo ? history_.undo(store_, *relay_)
                                 : history_.redo(store_, *relay_)) {
            tablesReplaced_ = true;
            selection_.current = history_.restoredPlace().current;
        }
        break;
    case cmd::FindNext:
        // Without an earlier search there is nothing to repeat, so the command does nothing.
        if (find_.canFindNext())
            (void)findNext(store_, find_, prompter_, *relay_);
        break;
    case cmd::OrderLikeUpdate:
        orderLikeUpdate();
        break;
    default:
        break;
    }
    return result;
}

void Workspace::run(int command, const std::function<void()>& frontEndPart) {
    // The step opens and closes even when no part is given, so a named command still counts as an
    // edit.
    StepScope step(*this, command);
    if (frontEndPart)
        frontEndPart();
}

bool Workspace::resolveUnsorted() {
    // False means the user did not settle the unsorted numbers, and the caller stops.
    return resolveUnsortedNumbers(store_, rows_, prompter_, *relay_);
}

void Workspace::restoreTopRow(int top) {
    // Asks the front end to show the row at the bottom of the remembered page. Example: top 40
    // with 20 rows per page shows row 59. A top of 0 asks for nothing.
    if (top > 0)
        front_.showRow(std::max(0, top + rowsPerPage_ - 1));
}

void Workspace::markDifferences() {
    markUpdateDifferences(store_, &rows_, options_.ignoreNames, *relay_);
}

void Workspace::showSubList(bool radio) {
    // Switching to the sub-list already shown does nothing. Labels of unsorted numbers must be
    // settled before the rows are replaced.
    if (store_.radioShown == radio)
        return;
    if (!resolveUnsorted())
        return;
    const bool loaded = store_.listLoaded;
    // Index 0 keeps the TV top and index 1 the radio top. Switching to radio stores the TV top in
    // 0 and restores from 1.
    if (loaded)
        subListTop_[radio ? 0 : 1] = topRow_;
    store_.radioShown = radio;
    if (loaded)
        prompter_.status(
            text(prompter_.language(), radio ? msg::LoadingRadioList : msg::LoadingTvList));
    {
        WaitCursor wait(prompter_);
        relay_->listReplaced();
        // The rebuilt rows lost their marks, so the update list's differences are marked again.
        if (store_.updateShown())
            markDifferences();
        restoreTopRow(subListTop_[radio ? 1 : 0]);
    }
    if (loaded)
        prompter_.status({});
}

void Workspace::showMainList() {
    if (store_.mainShown() || !store_.mainList)
        return;
    if (!resolveUnsorted())
        return;
    // listTop_ index 0 is the main list and index 1 the update list; the update list's top is kept
    // before leaving it.
    listTop_[1] = topRow_;
    store_.shown = ShownList::Main;
    relay_->listReplaced();
    restoreTopRow(listTop_[0]);
}

void Workspace::showUpdateList() {
    // Unsorted labels exist only on the main list's rows, so they are resolved only when leaving
    // it.
    if (store_.mainShown() && !resolveUnsorted())
        return;
    // When the update list is already shown, the command refreshes its difference marks.
    if (store_.updateShown()) {
        markDifferences();
        return;
    }
    if (!store_.updateList)
        return;
    listTop_[0] = topRow_;
    store_.shown = ShownList::Update;
    relay_->listReplaced();
    markDifferences();
    restoreTopRow(listTop_[1]);
}

void Workspace::cutOrCopy(bool cut) {
    // Copying works on either list; cutting only on the main list.
    if (!store_.listLoaded || (cut && !store_.mainShown()))
        return;
    // A copy of the rows, so the block and the cut use the same rows even if the selection changes
    // meanwhile.
    const std::vector<int> rows = selection_.rows;
    std::vector<std::uint8_t> block = buildClipboardBlock(store_, rows);
    if (block.empty())
        return; // nothing placed, nothing deleted
    clipboard_.place(store_.radioShown, std::move(block));
    if (cut)
        (void)cutChannels(store_, rows, *relay_, prompter_);
}

void Workspace::paste(int command) {
    if (!store_.listLoaded)
        return;
    const std::optional<std::vector<std::uint8_t>> data = clipboard_.block(store_.radioShown);
    // The span views data, which lives until the end of this function. No clipboard block is
    // passed on as an empty optional, and pasteChannels decides what that means.
    std::optional<std::span<const std::uint8_t>> block;
    if (data)
        block = std::span<const std::uint8_t>(*data);
    (void)pasteChannels(store_, selection_.rows, block,
                        command == cmd::PasteDirect ? PasteMode::Direct : PasteMode::Insert,
                        *relay_, prompter_);
}

void Workspace::keyCommand(int command) {
    // The decision is either a message or another command. That command runs nested, so it joins
    // this key command's step.
    const KeyDecision d = blockKeyDecision(command, store_, true);
    if (d.messageId != 0)
        report(prompter_, d.messageId);
    else if (d.command != 0)
        (void)run(d.command);
}

void Workspace::completeRowPick(int target) {
    // The outcome is computed first, because endRowPick resets pickMode_.
    const RowPickOutcome outcome = rowPickOutcome(pickMode_, pickSource_, target);
    endRowPick();
    switch (outcome.action) {
    case RowPickOutcome::Action::None:
        return;
    case RowPickOutcome::Action::Move:
        moveRow(outcome.source, outcome.target);
        return;
    case RowPickOutcome::Action::Swap:
        (void)swapChannels(store_, outcome.source, outcome.target, *relay_);
        return;
    }
}

void Workspace::moveRow(int from, int to) {
    const MoveResult moved = moveChannel(store_, from, to);
    // An empty range means nothing moved. The moved row is selected only if it still exists.
    if (moved.lastRow < moved.firstRow)
        return;
    relay_->rowsChanged(moved.firstRow, moved.lastRow);
    if (moved.moved && rows_.validRow(moved.newRow))
        selectRows({moved.newRow}, moved.newRow);
}

void Workspace::sortByHeader(int column, CommandResult& result) {
    // A click the list cannot be sorted by only beeps; any other action than Sort does nothing.
    const HeaderClick click =
        headerClickDecision(store_.listLoaded, column, store_.mainShown(), options_.sortMainList);
    if (click.action == HeaderClick::Action::Beep)
        result.beep = true;
    if (click.action != HeaderClick::Action::Sort)
        return;
    const std::vector<int> selected = selection_.rows;
    const int current = selection_.current;
    std::vector<int> order;
    {
        WaitCursor wait(prompter_);
        order = sortSubListByKey(store_, rows_, click.key, options_.sortNumbers, *relay_);
    }
    if (order.empty())
        return;
    // The selection and the focus travel with their rows.
    std::vector<int> newRow(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        newRow[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    const auto moved = [&](int row) {
        return row >= 0 && row < static_cast<int>(newRow.size())
                   ? newRow[static_cast<std::size_t>(row)]
                   : -1;
    };
    std::vector<int> reselected;
    for (int row : selected)
        reselected.push_back(moved(row));
    selectRows(std::move(reselected), moved(current));
}

void Workspace::orderLikeUpdate() {
    if (!store_.listLoaded || !store_.mainList || !store_.updateList)
        return;
    // The main list is the one reordered, so it is the one to look at.
    showMainList();
    // The switch may be refused when unsorted numbers stay unresolved, and then the main list is
    // not shown.
    if (!store_.mainShown() || !resolveUnsorted())
        return;
    const bool radio = store_.radioShown;
    const std::vector<int> matched =
        mainPositionsInUpdateOrder(store_, radio, options_.ignoreNames);
    const std::vector<int> order = orderWithFirst(store_, radio, matched);
    if (!applySubListOrder(store_, radio, order, *relay_))
        return;
    // Counts the order's positions whose main-list slot holds a channel. The notice reports this
    // next to the number of matched channels.
    const auto used = std::count_if(order.begin(), order.end(), [&](int p) {
        return !store_.mainList->channels[store_.subListStart(radio) + static_cast<std::size_t>(p)]
                    .isFree();
    });
    prompter_.notice(formatString(text(prompter_.language(), msg::OrderedLikeUpdate).data(),
                                  static_cast<int>(matched.size()), static_cast<int>(used)));
}

// ---------------------------------------------------------------------------
// Edit dialogs

int Workspace::editSlot(bool evenFree) const {
    return editSlotOfRow(store_, rows_, selection_.current, evenFree);
}

int Workspace::beginChannelEdit(int command, int slot) {
    // The step is opened directly, not through StepScope, because it stays open until commit or
    // cancel.
    openStep(command);
    const bool fresh = command == cmd::NewChannel;
    // Without an explicit slot the current row decides, and a new channel may take a free slot. An
    // explicit slot outside the main list gives -1.
    if (slot < 0)
        slot = editSlot(fresh);
    else if (!store_.mainList || static_cast<std::size_t>(slot) >= store_.mainList->channels.size())
        slot = -1;
    if (slot < 0) {
        // Nothing was pushed, so the step opened here is closed again at once.
        closeStep();
        return -1;
    }
    ChannelRecord& channel = store_.mainList->channels[static_cast<std::size_t>(slot)];
    // The channel is saved before a new channel overwrites it, so cancel can put it back.
    edits_.push_back(OpenEdit{OpenEdit::Kind::Channel, slot, channel});
    if (fresh)
        channel = defaultNewChannel(store_.radioShown);
    return slot;
}

int Workspace::beginNewTransponder() {
    openStep(cmd::TransponderList);
    // Without a main list there is no table to add to, which is treated like a full one.
    const int index = store_.mainList ? newTransponder(store_, prompter_) : -1;
    if (index < 0) {
        closeStep();
        return -1;
    }
    edits_.push_back(OpenEdit{OpenEdit::Kind::NewTransponder, index, {}});
    return index;
}

void Workspace::begin(int command) {
    openStep(command);
    // A default OpenEdit is of kind List; finishing it only refills rows when tables were edited.
    edits_.push_back(OpenEdit{});
}

void Workspace::commit(bool tablesEdited) {
    finishEdit(true, tablesEdited);
}

void Workspace::cancel(bool tablesEdited) {
    finishEdit(false, tablesEdited);
}

void Workspace::finishEdit(bool accepted, bool tablesEdited) {
    // With no open edit, the step is not closed either, so an extra commit or cancel leaves depth_
    // balanced.
    if (edits_.empty())
        return;
    // Edits finish innermost first: the last one begun is the one finished.
    const OpenEdit edit = edits_.back();
    edits_.pop_back();
    switch (edit.kind) {
    case OpenEdit::Kind::Channel: {
        WaitCursor wait(prompter_);
        // The slot's row is looked up at finish time, since the rows may have changed while the
        // dialog was open.
        finishChannelEdit(store_, *relay_, edit.index, rowOfSlot(store_, rows_, edit.index),
                          edit.saved, accepted, tablesEdited);
        break;
    }
    case OpenEdit::Kind::NewTransponder:
        // Only a cancelled new transponder still inside the table is vacated.
        if (!accepted && store_.mainList &&
            static_cast<std::size_t>(edit.index) < store_.mainList->transponders.size())
            vacateTransponder(store_.mainList->transponders[static_cast<std::size_t>(edit.index)]);
        break;
    case OpenEdit::Kind::List:
        if (tablesEdited) {
            WaitCursor wait(prompter_);
            refreshAllRows(store_, *relay_);
        }
        break;
    }
    // Closes the step that the matching begin opened.
    closeStep();
}

// ---------------------------------------------------------------------------
// Documents

bool Workspace::prepareReplace() {
    // Command 0 opens an unnamed step: the question can save, but leaves no undo state.
    StepScope step(*this, 0);
    const bool modified = store_.listModified;
    const bool goOn = cf::prepareReplace(store_, doc_, prompter_, *relay_);
    // "Yes" to the question saved the list under its name.
    if (modified && !store_.listModified)
        markSaved();
    // "No": the changes are given up, and so is their copy.
    else if (modified && goOn && recovery_)
        recovery_->discard();
    return goOn;
}

bool Workspace::prepareOpenUpdate() {
    StepScope step(*this, 0);
    // Without a loaded main list, no update list can be opened against it.
    return store_.listLoaded && cf::prepareOpenUpdate(store_, prompter_, *relay_);
}

SaveDecision Workspace::askSaveChanges() {
    StepScope step(*this, 0);
    const bool modified = store_.listModified;
    const SaveDecision decision = cf::askSaveChanges(store_, doc_, prompter_, *relay_);
    if (modified && !store_.listModified)
        markSaved();
    else if (modified && decision == SaveDecision::Continue && recovery_)
        recovery_->discard();
    return decision;
}

Outcome Workspace::open(const std::string& path) {
    StepScope step(*this, 0);
    // On failure the scope still closes the step, which has no name and records nothing.
    if (failed(readListFile(store_, path, prompter_, *relay_)))
        return Outcome::Failed;
    doc_.documentPath = path;
    doc_.documentTitle = titleFromPath(path);
    afterLoad();
    return Outcome::Done;
}

Outcome Workspace::save(const std::string& path) {
    StepScope step(*this, 0);
    // Without a main list nothing is written.
    if (!store_.mainList || failed(writeListFile(store_, path, prompter_)))
        return Outcome::Failed;
    doc_.documentPath = path;
    doc_.documentTitle = titleFromPath(path);
    markSaved();
    prompter_.status(substitute1(text(prompter_.language(), msg::Saved), path));
    return Outcome::Done;
}

Outcome Workspace::openUpdate(const std::string& path) {
    StepScope step(*this, 0);
    if (failed(readUpdateList(store_, doc_, path, prompter_)))
        return Outcome::Failed;
    {
        WaitCursor wait(prompter_);
        // The wait cursor covers the row rebuild and the marking, and the status is cleared after
        // it.
        if (store_.updateShown()) {
            // Another update list replaces the shown one: fresh rows, fresh marks.
            relay_->listReplaced();
            markDifferences();
        } else {
            showUpdateList();
        }
    }
    prompter_.status({});
    return Outcome::Done;
}

Outcome Workspace::importDvb(const std::string& path, DvbGroups groups) {
    StepScope step(*this, cmd::ImportDvb);
    // Checked before the import, which replaces the channels in the slots.
    const bool hadFavourites = hasFavouriteEntries(store_);
    const Outcome outcome = importDvbFile(store_, doc_, path, groups, prompter_, *relay_);
    // The import puts other channels into the slots: no favourite can follow.
    if (done(outcome) && hadFavourites) {
        report(prompter_, msg::FavouritesEmptiedByImport, Icon::Information);
        (void)emptyFavourites(store_);
        // Stops the follower from moving favourites that were just emptied.
        tablesReplaced_ = true;
    }
    return outcome;
}

Outcome Workspace::importCsv(const std::string& path, std::vector<CsvUnmatchedRow>* unmatched) {
    StepScope step(*this, cmd::ImportCsv);
    // Rows must show their own slots before the slots are put in a new order.
    if (!store_.listLoaded || !store_.mainShown() || !resolveUnsorted())
        return Outcome::Failed;
    return importCsvFile(store_, path, prompter_, *relay_, unmatched);
}

void Workspace::takeBoxList(ListFileContents&& contents, bool favouritesUnanswered) {
    // A named step, so the arrival can be undone. markSaved does not clear the history, unlike
    // afterLoad.
    StepScope step(*this, cmd::LoadFromBox);
    loadIntoStore(store_, std::move(contents));
    tablesReplaced_ = true;
    doc_.documentPath.clear();
    doc_.documentTitle.clear();
    relay_->listReplaced();
    // The list is what the box holds: nothing unsaved.
    markSaved();
    const std::string arrived = downloadSummary(prompter_.language(), store_, favouritesUnanswered);
    // With favourites left unanswered the summary needs the user's attention, so it is a notice
    // instead of a status line.
    if (favouritesUnanswered)
        prompter_.notice(arrived);
    else
        prompter_.status(arrived);
}

void Workspace::adoptStore() {
    // The caller already filled the store, so only rows and history follow.
    StepScope step(*this, 0);
    relay_->listReplaced();
    afterLoad();
}

void Workspace::takeRecoveredList(ListFileContents&& contents, const recovery::Sidecar& info) {
    StepScope step(*this, 0);
    loadIntoStore(store_, std::move(contents));
    doc_.documentPath = info.documentPath;
    doc_.documentTitle = info.documentTitle;
    store_.radioShown = info.radioShown;
    relay_->listReplaced();
    // Labels that do not fit the rows (another list layout) are dropped:
    // the rows keep their numbers then.
    if (!info.labels.empty() && static_cast<int>(info.labels.size()) == rows_.rowCount()) {
        for (int r = 0; r < rows_.rowCount(); ++r)
            rows_.setLabel(r, info.labels[static_cast<std::size_t>(r)]);
        store_.numbersUnsorted = true;
        if (rows_.rowCount() > 0)
            relay_->rowsChanged(0, rows_.rowCount() - 1);
    }
    // A new history as after a load, but without markSaved, so the recovered changes remain
    // modified.
    history_.clear();
    newHistory_ = true;
    // What the file on disk holds is not known here: the list stays
    // modified until it is saved.
    saved_.reset();
}

void Workspace::takeList(ListFileContents&& contents) {
    // Unnamed like a box list, but with a fresh history, because it goes through afterLoad.
    StepScope step(*this, 0);
    loadIntoStore(store_, std::move(contents));
    doc_.documentPath.clear();
    doc_.documentTitle.clear();
    relay_->listReplaced();
    afterLoad();
}

// ---------------------------------------------------------------------------
// Find

void Workspace::startNameSearch(const std::string& text, bool matchCase) {
    cf::startNameSearch(find_, text, matchCase);
}

void Workspace::startFrequencySearch(unsigned frequency, int satelliteFilter) {
    cf::startFrequencySearch(find_, frequency, satelliteFilter);
}

} // namespace cf
