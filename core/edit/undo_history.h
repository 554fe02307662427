#pragma once
// The edit history of the main list: whole-list snapshots per step, so that
// undoing a step restores exactly what was there, whatever the command did.
// A command becomes one step by opening an UndoStep at its start; the step is
// kept only when the main list really changed. The history follows the save
// point: undoing back to the saved state clears the modified mark again.

#include "core/model/channel_store.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cf {

class ListHost;

// Where the user was in the view: the selected rows, the focused row and the
// top row, handed in by the front end and given back to it on undo/redo.
struct ViewPlace {
    std::vector<int> selection;
    int current = -1;
    int top = 0;
    // The number labels of the shown rows while the numbers are unsorted
    // (taken from the host's rows), so an undo brings them back too.
    std::vector<int> labels;
    bool operator==(const ViewPlace&) const = default;
};

// Everything of the store an edit of the main list can change.
struct ListSnapshot {
    std::optional<ListTables> mainList;
    std::uint16_t channelSlotCount = 0;
    std::uint16_t tvSlotCount = 0;
    std::uint16_t radioSlotCount = 0;
    std::uint16_t transponderCount = 0;
    std::uint16_t satelliteCount = 0;
    std::uint16_t favouritesWordCount = 0;
    std::optional<FavouritesBlock> favourites;
    bool newListFormat = false;
    bool listLoaded = false;
    bool numbersUnsorted = false;
    // Not part of the comparison: the modified mark follows the save point.
    bool listModified = false;
    DeliverySystem dominantSystem = DeliverySystem::Satellite;
    // Not part of the comparison: where the list was shown.
    ShownList shown = ShownList::None;
    bool radioShown = false;

    static ListSnapshot of(const ChannelStore& store);
    void restoreInto(ChannelStore& store) const;
    // True when the list content (not where it is shown) is the same.
    [[nodiscard]] bool sameContent(const ListSnapshot& other) const;
};

class UndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;

    // Forgets every step (a list was loaded); the current state is the saved one.
    void clear();

    [[nodiscard]] bool canUndo() const { return !undo_.empty(); }
    [[nodiscard]] bool canRedo() const { return !redo_.empty(); }
    // The catalogue id of the step undo/redo would take back, 0 when none.
    [[nodiscard]] int undoName() const { return undo_.empty() ? 0 : undo_.back().name; }
    [[nodiscard]] int redoName() const { return redo_.empty() ? 0 : redo_.back().name; }
    [[nodiscard]] std::size_t undoCount() const { return undo_.size(); }

    // Keeps a step when the store's list differs from `before`; drops the
    // redo steps then. Returns true when a step was kept.
    bool record(const ChannelStore& store, ListSnapshot before, ViewPlace place, int name);

    // The labels of the host's rows when the store's numbers are unsorted.
    static std::vector<int> unsortedLabels(const ChannelStore& store, ListHost& host);

    // Takes back / re-applies one step. `now` is where the user is, kept for
    // the way back. The view is rebuilt through the host and the step's
    // place selected. false when there is nothing to do.
    bool undo(ChannelStore& store, ListHost& host, const ViewPlace& now);
    bool redo(ChannelStore& store, ListHost& host, const ViewPlace& now);

    // The place the last undo/redo went back to (for the top row).
    [[nodiscard]] const ViewPlace& restoredPlace() const { return restored_; }

private:
    struct Step {
        int name = 0;
        ListSnapshot state; // the state to go back (undo) or forward (redo) to
        ViewPlace place;
    };
    bool travel(std::vector<Step>& from, std::vector<Step>& to, ChannelStore& store, ListHost& host,
                const ViewPlace& now, int direction);
    void noteSavePoint(const ChannelStore& store);

    std::vector<Step> undo_;
    std::vector<Step> redo_;
    // Position of the current state: steps recorded minus steps undone,
    // counted from the start of the history; the saved state's position, or
    // none when it can no longer be reached.
    std::int64_t position_ = 0;
    std::int64_t first_ = 0; // position of the oldest state still kept
    std::optional<std::int64_t> saved_ = 0;
    ViewPlace restored_;
};

// One command = one step: opened at the command's start, it takes the
// "before" snapshot; when it ends it records the step if the store changed.
class UndoStep {
public:
    UndoStep(UndoHistory& history, const ChannelStore& store, ListHost& host, int name,
             ViewPlace place = {});
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    UndoHistory& history_;
    const ChannelStore& store_;
    int name_;
    std::uint64_t revision_;
    ListSnapshot before_;
    ViewPlace place_;
};

// Step names (catalogue ids of "Undo %s" arguments).
namespace undostep {
inline constexpr int Change = 61830; // any other command that changed the list
inline constexpr int Renumber = 61831;
inline constexpr int Move = 61832;
inline constexpr int Swap = 61833;
} // namespace undostep

// The step name of a frame command: its own name for the commands that edit
// the main list, undostep::Change for other commands (they may renumber),
// 0 for the commands that load a list (they clear the history) and -1 for
// undo and redo themselves.
[[nodiscard]] int undoStepName(int commandId);

} // namespace cf
