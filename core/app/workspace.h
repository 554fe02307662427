#pragma once
// The workspace: the one owner of the open channel list and of everything the
// list window shows of it. It holds the store, the document state, the undo
// history, the rows of the shown sub-list with their number labels, the
// selection and the options the rows are filled with, and it tells the front
// end what changed through its ListHost only.
//
// Every command runs through run(): it ends a pending row pick, opens one step
// of the undo history named by the command, carries the command out, closes
// the step, lets the modified mark follow the content and reports the
// document (title and command states) to the host. Commands the workspace
// carries out itself (list switches, clipboard and block commands, row
// gestures, header sorts, undo and redo, find next) take run(command); a
// command with a part only the front end can do (a dialog, a file name) takes
// run(command, part), and the part calls the workspace's operations.

#include "core/app/command_rules.h"
#include "core/app/save_question.h"
#include "core/edit/favourites_follow.h"
#include "core/edit/find.h"
#include "core/edit/undo_history.h"
#include "core/io/csv_import.h"
#include "core/io/dvb_import.h"
#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/model/list_file.h"
#include "core/ui/list_host.h"
#include "core/ui/outcome.h"
#include "core/view/list_rows.h"
#include "core/view/row_rules.h"
#include "core/view/view_options.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cf {

class ChannelClipboard;
class Prompter;
class RecoveryKeeper;
namespace recovery {
struct Sidecar;
}

// Where the user is in the rows of the shown sub-list.
struct RowSelection {
    std::vector<int> rows; // the selected rows, ascending
    int current = -1;      // the row the row commands act on
    bool operator==(const RowSelection&) const = default;
};

// What a row gesture or a header click hands to run() with its command id.
struct Gesture {
    int from = -1;   // cmd::DragMove: the row dragged
    int to = -1;     // cmd::DragMove, cmd::PickRow: the row under the pointer (-1: none)
    int column = -1; // cmd::HeaderSort: the logical column clicked
};

// What is left for the front end after run(command).
struct CommandResult {
    bool handled = true; // false: no part of the program carries the command out
    bool beep = false;   // a header click the list is not sorted by
};

class Workspace {
public:
    Workspace(Prompter& prompter, ListHost& host, ChannelClipboard& clipboard);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // --- What the front end shows -----------------------------------------
    const ChannelStore& store() const { return store_; }
    // The store for the dialogs of a command while its step is open
    // (between begin and commit or cancel, or inside run(command, part)).
    ChannelStore& store() { return store_; }
    const DocumentState& document() const { return doc_; }
    // The document state for a front end that names the list itself (and
    // refreshes its title then).
    DocumentState& document() { return doc_; }
    const ListRows& rows() const { return rows_; }
    const RowSelection& selection() const { return selection_; }
    const UndoHistory& history() const { return history_; }
    const ViewOptions& options() const { return options_; }
    RowPickMode pickMode() const { return pickMode_; }
    int pickSource() const { return pickSource_; }
    const FindState& findState() const { return find_; }
    Prompter& prompter() { return prompter_; }
    // The change notice for core operations a front end calls on the store
    // inside a command: it keeps the rows and the selection current and
    // passes every notice on to the front end's host.
    ListHost& host();

    // The command states as far as the workspace knows them (list, rows,
    // selection, clipboard, history, search); the front end adds its bars,
    // the port and the box model.
    UiState uiState() const;
    // Counts the edits and loads that ended: a front end that reads it before
    // and after a wait learns whether the list changed in between.
    std::uint64_t editCount() const { return editCount_; }
    // The row rules' view of a row (context menu, drag, double click, Enter).
    RowContext rowContext(int row) const;
    // The window title: the shown list's name, or the program's alone.
    std::string windowTitle() const;

    // --- What the front end reports ---------------------------------------
    // The user changed the selection or the focused row in the view.
    void setSelection(std::vector<int> rows);
    void setCurrentRow(int row);
    // The first visible row and how many rows a page shows.
    void setViewport(int topRow, int rowsPerPage);
    // The options changed: rows are rebuilt for new columns, refilled for a
    // new PID base or red rows, and the update list's differences marked
    // again when names count differently now.
    void setOptions(const ViewOptions& options);
    // A row drag started or a front end gesture otherwise ends the row pick.
    void endRowPick();

    // --- Commands ---------------------------------------------------------
    // Runs a command the workspace carries out itself, as one undo step.
    // handled is false for a command it does not know.
    CommandResult run(int command, const Gesture& gesture = {});
    // Runs the front end's part of a command as one undo step.
    void run(int command, const std::function<void()>& frontEndPart);
    // True for the commands run(command) carries out.
    [[nodiscard]] static bool ownsCommand(int command);

    // --- Edit dialogs -----------------------------------------------------
    // The main-list slot of the current row for editing: -1 when the main
    // list is not shown, there is no such row or (unless evenFree) the slot
    // is free.
    [[nodiscard]] int editSlot(bool evenFree) const;
    // The dialog of one channel slot: EditChannel (or KeyEnter) edits the
    // slot of the current row (or `slot` from another dialog), NewChannel
    // puts a fresh channel into the current row's slot, free or not. Opens
    // the command's step (or joins the one that runs) and keeps the slot's 26
    // words. Returns the slot, or -1 when there is none (nothing opened).
    int beginChannelEdit(int command, int slot = -1);
    // The transponder list's "Add": a new transponder for its edit dialog,
    // or -1 when the table is full (reported; nothing opened).
    int beginNewTransponder();
    // Any other dialog that changes the list.
    void begin(int command);
    // Keeps what the innermost open dialog changed. tablesEdited: the
    // dialog changed transponders or satellites, so every row is refilled.
    void commit(bool tablesEdited = false);
    // Cancel: a channel gets its 26 words back, a new transponder is vacated;
    // tables a channel dialog's transponder list changed stay changed.
    void cancel(bool tablesEdited = false);

    // --- Documents --------------------------------------------------------
    // Before the main list is replaced: gestures end, unsorted numbers of
    // the shown update list are settled, the save question is asked. false:
    // the command ends here.
    [[nodiscard]] bool prepareReplace();
    // Before an update list is opened: unsorted numbers of the main list.
    [[nodiscard]] bool prepareOpenUpdate();
    // The save question before the program ends.
    [[nodiscard]] SaveDecision askSaveChanges();
    // Reads a list file as the main list; the document is that file and a
    // new history starts. Failed: nothing changed.
    Outcome open(const std::string& path);
    // Writes the main list; the document is that file, unmodified.
    Outcome save(const std::string& path);
    // Reads the update list and shows it with its differences marked.
    Outcome openUpdate(const std::string& path);
    // Replaces the main list's channels from a DVB2000 list.
    Outcome importDvb(const std::string& path, DvbGroups groups);
    // Names and order of the main list's shown sub-list from a CSV file
    // (core/io/csv_import.h); one step. unmatched receives the rows that
    // matched no channel.
    Outcome importCsv(const std::string& path, std::vector<CsvUnmatchedRow>* unmatched = nullptr);
    // The list the box sent becomes the main list, unmodified and unnamed.
    void takeBoxList(ListFileContents&& contents, bool favouritesUnanswered);
    // A list from elsewhere (the demo's sample) becomes the main list,
    // unmodified and unnamed, with a new history.
    void takeList(ListFileContents&& contents);
    // The list a caller put into store() itself counts as loaded: the rows
    // are rebuilt and renumbered, the history starts anew, unmodified.
    void adoptStore();
    // A recovery copy becomes the main list: modified, under the name it had,
    // in the sub-list it was shown in with its number labels, and with a new
    // history.
    void takeRecoveredList(ListFileContents&& contents, const recovery::Sidecar& info);

    // --- Recovery copy ----------------------------------------------------
    // The keeper told at the end of every command whether the list holds
    // unsaved changes (nullptr: none is kept). It must outlive the workspace
    // or be detached first.
    void attachRecovery(RecoveryKeeper* keeper);
    // Hands the list to the keeper when its copy is due (the front end's
    // timer calls this).
    void keepRecoveryCopy();

    // --- Find -------------------------------------------------------------
    void startNameSearch(const std::string& text, bool matchCase);
    void startFrequencySearch(unsigned frequency, int satelliteFilter);

private:
    class Relay;
    class StepScope;
    struct OpenEdit {
        enum class Kind { List, Channel, NewTransponder };
        Kind kind = Kind::List;
        int index = -1;
        ChannelRecord saved;
    };

    void openStep(int command);
    void closeStep();
    void settleModifiedMark();
    void markSaved();
    ViewPlace place() const;
    void rebuildRows(bool renumber);
    void fillRows(int first, int last);
    void selectRows(std::vector<int> rows, int current);
    void finishEdit(bool accepted, bool tablesEdited);

    bool resolveUnsorted();
    void showSubList(bool radio);
    void showMainList();
    void showUpdateList();
    void markDifferences();
    void restoreTopRow(int top);
    void cutOrCopy(bool cut);
    void paste(int command);
    void keyCommand(int command);
    void completeRowPick(int target);
    void moveRow(int from, int to);
    void sortByHeader(int column, CommandResult& result);
    void orderLikeUpdate();
    void afterLoad();
    void tellRecovery();

    Prompter& prompter_;
    ListHost& front_;
    ChannelClipboard& clipboard_;
    std::unique_ptr<Relay> relay_;

    ChannelStore store_;
    DocumentState doc_;
    UndoHistory history_;
    ListRows rows_;
    RowSelection selection_;
    ViewOptions options_;
    FindState find_;

    // The content the document file (or the box) holds, for the modified mark.
    std::optional<ListSnapshot> saved_;

    int topRow_ = 0;
    int rowsPerPage_ = 1;
    // Remembered top rows: per sub-list (TV, radio) and per list (main, update).
    std::array<int, 2> subListTop_{0, 0};
    std::array<int, 2> listTop_{0, 0};

    RowPickMode pickMode_ = RowPickMode::None;
    int pickSource_ = -1;

    // The step of the command that runs: opened by the outermost run or
    // begin, closed when it ends.
    int depth_ = 0;
    int stepName_ = 0;
    std::uint64_t editCount_ = 0;
    bool newHistory_ = false; // a list was loaded during the command
    // The main list was replaced with one that brings its own favourites
    // (a load, undo, redo): they are not moved after the step.
    bool tablesReplaced_ = false;
    FavouritesFollower favouritesFollower_;
    ListSnapshot before_;
    ViewPlace placeBefore_;
    std::vector<OpenEdit> edits_;

    // What the recovery copy holds besides the content: a change of any of
    // these is worth a new copy.
    struct RecoveryMark {
        std::uint64_t edits = 0;
        bool radio = false;
        std::string path;
        bool operator==(const RecoveryMark&) const = default;
    };
    RecoveryKeeper* recovery_ = nullptr;
    RecoveryMark recoveryMark_;
};

} // namespace cf
