#pragma once
// The edit history of the main list: whole-list snapshots per step, so that
// undoing a step restores exactly what was there, whatever the command did.
// The workspace (core/app/workspace.h) makes every command one step; a step
// is kept only when the main list really changed.

#include "core/model/channel_store.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cf {

class ListHost;
class ListRows;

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
    DeliverySystem dominantSystem = DeliverySystem::Satellite;
    // Not part of the comparison: where the list was shown.
    ShownList shown = ShownList::None;
    bool radioShown = false;

    static ListSnapshot of(const ChannelStore& store);
    void restoreInto(ChannelStore& store) const;
    // True when the list content (not where it is shown) is the same.
    [[nodiscard]] bool sameContent(const ListSnapshot& other) const;
    // True when the store holds what a list file written from this snapshot
    // would hold: the tables, counts, favourites and format (the order of
    // the number labels is not written).
    [[nodiscard]] bool sameFileContent(const ChannelStore& store) const;
};

class UndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;

    // Forgets every step (a list was loaded).
    void clear();

    [[nodiscard]] bool canUndo() const { return !undo_.empty(); }
    [[nodiscard]] bool canRedo() const { return !redo_.empty(); }
    // The catalogue id of the step undo/redo would take back, 0 when none.
    [[nodiscard]] int undoName() const { return undo_.empty() ? 0 : undo_.back().name; }
    [[nodiscard]] int redoName() const { return redo_.empty() ? 0 : redo_.back().name; }
    [[nodiscard]] std::size_t undoCount() const { return undo_.size(); }

    // Keeps a step when the store's list differs from `before`; drops the
    // redo steps then. Undo goes back to `before` shown with `placeBefore`,
    // redo to the store as it is now, shown where it is now with
    // `placeAfter`. Returns true when a step was kept.
    bool record(const ChannelStore& store, ListSnapshot before, ViewPlace placeBefore,
                ViewPlace placeAfter, int name);

    // The labels of the rows when the store's numbers are unsorted.
    static std::vector<int> unsortedLabels(const ChannelStore& store, const ListRows* rows);

    // Takes back / makes again one step: the list of the step comes back in
    // the sub-list where the step's change was made, the host rebuilds the
    // rows, unsorted number labels come back and the step's selection is
    // selected. false when there is nothing to do.
    bool undo(ChannelStore& store, ListHost& host);
    bool redo(ChannelStore& store, ListHost& host);

    // The place the last undo/redo went back to.
    [[nodiscard]] const ViewPlace& restoredPlace() const { return restored_; }

private:
    struct Step {
        int name = 0;
        ListSnapshot state; // the state to go back (undo) or forward (redo) to
        ViewPlace place;    // ... and where the user was in it
        // Where the list is shown at the other end of the step, and the
        // place there.
        ShownList otherShown = ShownList::None;
        bool otherRadio = false;
        ViewPlace otherPlace;
    };
    bool travel(std::vector<Step>& from, std::vector<Step>& to, ChannelStore& store,
                ListHost& host);

    std::vector<Step> undo_;
    std::vector<Step> redo_;
    ViewPlace restored_;
};

// Step names (catalogue ids of "Undo %s" arguments).
namespace undostep {
inline constexpr int Change = 61830; // any other command that changed the list
inline constexpr int Renumber = 61831;
inline constexpr int Move = 61832;
inline constexpr int Swap = 61833;
inline constexpr int SortByColumn = 61834;
} // namespace undostep

// The step name of a command: its own name for the commands that edit the
// main list, undostep::Change for other commands (they may renumber), 0 for
// the commands that load a list (they start a new history) and -1 for undo
// and redo themselves.
[[nodiscard]] int undoStepName(int commandId);

} // namespace cf
