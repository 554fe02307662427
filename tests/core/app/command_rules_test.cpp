/*
 * Checks the rules that decide whether each menu command is enabled or shown checked, using only a
 * UiState snapshot. It also checks the function that builds that snapshot from a ChannelStore. The
 * enable test is a table: loadedMain builds a base state once, `with` derives the variants, and
 * each row runs commandEnabled against its expected answer under its label. The check-mark test
 * walks one state through a series of changes. The store test fills in a store step by step and
 * derives the state again after each step.
 */
#include "core/app/command_rules.h"
#include "core/base/command_ids.h"
#include "core/model/channel_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using cf::UiState;
namespace cmd = cf::cmd;

// A main list loaded and shown, numbers in order, nothing selected.
UiState loadedMain() {
    UiState s;
    s.listLoaded = true;
    s.mainShown = true;
    return s;
}

// Takes the state by value, so each derived state is its own copy and the base it came from stays
// unchanged for the other cases.
UiState with(UiState s, const std::function<void(UiState&)>& change) {
    change(s);
    return s;
}

// One row of the enable table: a label printed on failure, the command id, the state to judge and
// the expected answer.
struct EnableCase {
    const char* what;
    int command;
    UiState state;
    bool enabled;
};

TEST(CommandRules, EnableTable) {
    const UiState empty;
    const UiState main = loadedMain();
    const UiState one = with(main, [](UiState& s) { s.selectedCount = 1; });
    const UiState two = with(main, [](UiState& s) { s.selectedCount = 2; });
    const UiState oneUnsorted = with(one, [](UiState& s) { s.numbersUnsorted = true; });
    const UiState twoUnsorted = with(two, [](UiState& s) { s.numbersUnsorted = true; });
    // One channel is selected while the update list, not the main list, is on screen. Cut, Delete,
    // Paste, import and Send are expected off here, while Copy, Find-Name and Sort-Selection stay
    // on.
    const UiState updateShown = with(one, [](UiState& s) {
        s.mainShown = false;
        s.updateListExists = true;
        s.updateShown = true;
    });
    // Clipboard variants combine a TV or radio block with TV or radio mode, so that Paste is
    // checked to accept only the format of the sub-list being shown.
    const UiState tvClip = with(one, [](UiState& s) { s.clipboardHasTvFormat = true; });
    const UiState radioClip = with(one, [](UiState& s) { s.clipboardHasRadioFormat = true; });
    const UiState radioModeRadioClip = with(radioClip, [](UiState& s) { s.radioShown = true; });
    const UiState radioModeTvClip = with(tvClip, [](UiState& s) { s.radioShown = true; });
    const UiState twoTvClip = with(tvClip, [](UiState& s) { s.selectedCount = 2; });

    // The rows encode these rules. Cut and Delete need a selection, numbers in order and the main
    // list. Copy needs only a selection. Paste and Paste-Direct need a single selected row, sorted
    // numbers, the main list and a clipboard block matching TV or radio mode. Sort-Selection is
    // off for one row and on for two. Send-to-Box needs the main list. Commands such as Open, Exit
    // and Help are on with nothing loaded.
    const std::vector<EnableCase> cases{
        {"open always", cmd::Open, empty, true},
        {"save needs modified", cmd::Save, main, false},
        {"save modified", cmd::Save, with(main, [](UiState& s) { s.listModified = true; }), true},
        {"save as needs loaded", cmd::SaveAs, empty, false},
        {"save as loaded", cmd::SaveAs, main, true},
        {"open update loaded", cmd::OpenUpdate, main, true},
        {"export empty", cmd::Export, empty, false},
        {"print loaded", cmd::Print, main, true},
        {"import loaded main", cmd::ImportDvb, main, true},
        {"import not on update list", cmd::ImportDvb, updateShown, false},
        {"CSV import empty", cmd::ImportCsv, empty, false},
        {"CSV import loaded main", cmd::ImportCsv, main, true},
        {"CSV import not on update list", cmd::ImportCsv, updateShown, false},
        {"order like update without one", cmd::OrderLikeUpdate, main, false},
        {"order like update, update shown", cmd::OrderLikeUpdate, updateShown, true},
        {"order like update, main shown", cmd::OrderLikeUpdate,
         with(main, [](UiState& s) { s.updateListExists = true; }), true},
        {"order like update, nothing loaded", cmd::OrderLikeUpdate,
         with(empty, [](UiState& s) { s.updateListExists = true; }), false},
        {"exit always", cmd::Exit, empty, true},
        {"cut no selection", cmd::Cut, main, false},
        {"cut one selected", cmd::Cut, one, true},
        {"cut unsorted", cmd::Cut, oneUnsorted, false},
        {"cut on update list", cmd::Cut, updateShown, false},
        {"delete as cut", cmd::Delete, one, true},
        {"delete unsorted", cmd::Delete, oneUnsorted, false},
        {"delete on update list", cmd::Delete, updateShown, false},
        {"paste on update list", cmd::Paste,
         with(updateShown, [](UiState& s) { s.clipboardHasTvFormat = true; }), false},
        {"copy on update list", cmd::Copy, updateShown, true},
        {"copy unsorted", cmd::Copy, oneUnsorted, true},
        {"copy nothing selected", cmd::Copy, main, false},
        {"paste without clipboard", cmd::Paste, one, false},
        {"paste tv clip in tv mode", cmd::Paste, tvClip, true},
        {"paste radio clip in tv mode", cmd::Paste, radioClip, false},
        {"paste radio clip in radio mode", cmd::Paste, radioModeRadioClip, true},
        {"paste tv clip in radio mode", cmd::Paste, radioModeTvClip, false},
        {"paste two selected", cmd::Paste, twoTvClip, false},
        {"paste unsorted", cmd::Paste, with(tvClip, [](UiState& s) { s.numbersUnsorted = true; }),
         false},
        {"paste direct as paste", cmd::PasteDirect, tvClip, true},
        {"paste direct two selected", cmd::PasteDirect, twoTvClip, false},
        {"select all loaded", cmd::SelectAll, main, true},
        {"select all empty", cmd::SelectAll, empty, false},
        {"find name", cmd::FindName, updateShown, true},
        {"find frequency empty", cmd::FindFrequency, empty, false},
        {"find next without search", cmd::FindNext, main, false},
        {"find next after search", cmd::FindNext,
         with(empty, [](UiState& s) { s.previousSearchExists = true; }), true},
        {"sort selection one", cmd::SortSelection, one, false},
        {"sort selection two", cmd::SortSelection, two, true},
        {"sort selection update list", cmd::SortSelection,
         with(updateShown, [](UiState& s) { s.selectedCount = 2; }), true},
        {"sort selection unsorted", cmd::SortSelection, twoUnsorted, false},
        {"duplicates loaded", cmd::FindDuplicates, main, true},
        {"check list empty", cmd::CheckList, empty, false},
        {"check list on update list", cmd::CheckList, updateShown, true},
        {"load from box always", cmd::LoadFromBox, empty, true},
        {"send needs loaded", cmd::SendToBox, empty, false},
        {"send on main", cmd::SendToBox, main, true},
        {"send on update", cmd::SendToBox, updateShown, false},
        {"teletext always", cmd::Teletext, empty, true},
        {"remote always", cmd::RemoteControl, empty, true},
        {"system settings box 1", cmd::SystemSettings,
         with(empty, [](UiState& s) { s.boxType = 1; }), true},
        {"system settings S6", cmd::SystemSettings, with(empty, [](UiState& s) { s.boxType = 2; }),
         false},
        {"software update", cmd::SoftwareUpdate, empty, true},
        {"com 3", cmd::Com3, empty, true},
        {"tv", cmd::Tv, empty, true},
        {"radio", cmd::Radio, empty, true},
        {"main list without update", cmd::MainList, main, false},
        {"main list with update", cmd::MainList, updateShown, true},
        {"update list without update", cmd::UpdateList, main, false},
        {"update list with update", cmd::UpdateList, updateShown, true},
        {"favourites empty", cmd::FavoriteList, main, false},
        {"favourites", cmd::FavoriteList,
         with(main, [](UiState& s) { s.favouritesNotEmpty = true; }), true},
        {"favourites on update", cmd::FavoriteList,
         with(updateShown, [](UiState& s) { s.favouritesNotEmpty = true; }), false},
        {"transponders main", cmd::TransponderList, main, true},
        {"transponders update", cmd::TransponderList, updateShown, false},
        {"satellites empty", cmd::SatelliteList, empty, false},
        {"configure screen", cmd::ConfigureScreen, empty, true},
        {"configure printer", cmd::ConfigurePrinter, empty, true},
        {"options", cmd::Options, empty, true},
        {"default widths", cmd::DefaultColumnWidths, empty, true},
        {"help", cmd::HelpContents, empty, true},
        {"box version", cmd::BoxSoftwareVersion, empty, true},
        {"about", cmd::About, empty, true},
        {"recent file", cmd::RecentFileFirst + 2, empty, true},
    };
    // A mismatch prints the case's label, and the loop goes on through the rest of the table.
    for (const auto& c : cases)
        EXPECT_EQ(cf::commandEnabled(c.command, c.state), c.enabled) << c.what;
}

// A default UiState is used, so the checks show the defaults: TV is checked while radioShown is
// false, the status bar is checked, and Open is not checked.
TEST(CommandRules, CheckMarks) {
    UiState s;
    // Only the COM entry equal to comPort is checked: port 3 checks Com3 but not Com1 or Com4.
    s.comPort = 3;
    EXPECT_FALSE(cf::commandChecked(cmd::Com1, s));
    EXPECT_TRUE(cf::commandChecked(cmd::Com3, s));
    EXPECT_FALSE(cf::commandChecked(cmd::Com4, s));

    EXPECT_TRUE(cf::commandChecked(cmd::Tv, s));
    EXPECT_FALSE(cf::commandChecked(cmd::Radio, s));
    s.radioShown = true;
    EXPECT_FALSE(cf::commandChecked(cmd::Tv, s));
    EXPECT_TRUE(cf::commandChecked(cmd::Radio, s));

    // Without an update list Main-List is disabled but marked, Update-List unmarked.
    UiState main = loadedMain();
    EXPECT_TRUE(cf::commandChecked(cmd::MainList, main));
    EXPECT_FALSE(cf::commandChecked(cmd::UpdateList, main));
    main.updateListExists = true;
    EXPECT_TRUE(cf::commandChecked(cmd::MainList, main));
    EXPECT_FALSE(cf::commandChecked(cmd::UpdateList, main));
    main.mainShown = false;
    main.updateShown = true;
    EXPECT_FALSE(cf::commandChecked(cmd::MainList, main));
    EXPECT_TRUE(cf::commandChecked(cmd::UpdateList, main));

    // Turning the tool bar off unchecks only the tool bar; the status bar keeps its default check.
    s.toolBarVisible = false;
    EXPECT_FALSE(cf::commandChecked(cmd::ToolBar, s));
    EXPECT_TRUE(cf::commandChecked(cmd::StatusBar, s));
    EXPECT_FALSE(cf::commandChecked(cmd::Open, s));

    // Line tracing is checked only once lineTraceOn is set, and the command is enabled in that
    // state.
    EXPECT_FALSE(cf::commandChecked(cmd::TraceLine, s));
    s.lineTraceOn = true;
    EXPECT_TRUE(cf::commandChecked(cmd::TraceLine, s));
    EXPECT_TRUE(cf::commandEnabled(cmd::TraceLine, s));
}

// A default store yields no loaded list and nothing shown. Each flag is then checked after the
// store field it comes from is set.
TEST(CommandRules, StateFromStore) {
    cf::ChannelStore store;
    cf::UiState s = cf::uiStateFromStore(store);
    EXPECT_FALSE(s.listLoaded);
    EXPECT_FALSE(s.mainShown);
    EXPECT_FALSE(s.updateListExists);

    // The main list is created, and the loaded, shown, radio and unsorted fields are set together,
    // so each maps straight to its UiState flag.
    store.mainList.emplace();
    store.listLoaded = true;
    store.shown = cf::ShownList::Main;
    store.radioShown = true;
    store.numbersUnsorted = true;
    // The block holds the header word 9 and nine zero counts, ten words in all. favouritesNotEmpty
    // still comes out true, so the flag follows the block being present rather than its counts.
    store.favourites = cf::FavouritesBlock{9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    store.favouritesWordCount = 10;
    s = cf::uiStateFromStore(store);
    EXPECT_TRUE(s.listLoaded && s.mainShown && s.radioShown && s.numbersUnsorted &&
                s.favouritesNotEmpty);
    EXPECT_FALSE(s.updateShown);

    // Creating and showing an update list turns mainShown off and updateShown on. Resetting the
    // block clears favouritesNotEmpty.
    store.updateList.emplace();
    store.shown = cf::ShownList::Update;
    store.favourites.reset();
    s = cf::uiStateFromStore(store);
    EXPECT_TRUE(s.updateListExists && s.updateShown);
    EXPECT_FALSE(s.mainShown);
    EXPECT_FALSE(s.favouritesNotEmpty);
}

} // namespace
