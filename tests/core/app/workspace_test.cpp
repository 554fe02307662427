// The workspace: every command of the command table and every row gesture is
// one step of the history named by its command, undo and redo bring back the
// list together with the sub-list shown, the selection and the number
// labels, the modified mark follows the content, and edit dialogs put back
// what Cancel keeps.

#include "core/app/workspace.h"

#include "../edit/edit_fixture.h"
#include "core/app/menus.h"
#include "core/base/command_ids.h"
#include "core/compare/compare_channels.h"
#include "core/edit/channel_edit.h"
#include "core/edit/duplicates.h"
#include "core/edit/sort.h"
#include "core/model/model_test_support.h"
#include "core/model/sample_list.h"
#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace cf {
namespace {

// A workspace on the sample list, with a favourites block and a free TV
// slot at the end, loaded unmodified.
struct Rig {
    RecordingPrompter prompter;
    RecordingHost host;
    MemoryClipboard clipboard;
    Workspace ws{prompter, host, clipboard};

    Rig() {
        ListFileContents list = makeSampleList();
        list.tables.channels[list.tvSlotCount - 1] = ChannelRecord::allOnes();
        list.favouritesWordCount = 12;
        list.favourites = FavouritesBlock{9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
        ws.takeList(std::move(list));
    }
    ChannelStore& store() { return ws.store(); }
    std::string name(int slot) {
        const ChannelRecord& ch = store().mainList->channels[static_cast<std::size_t>(slot)];
        return decodeName(ch.name(), kNameUnits, store().newListFormat);
    }
    // An update list that differs from the main list in TV slot 3.
    void addUpdateList() {
        store().updateList = store().mainList;
        test::rename(store().updateList->channels[3], "Anders");
    }
};

// Everything a step of the history must bring back.
struct Seen {
    std::optional<ListTables> mainList;
    std::vector<int> counts;
    std::optional<FavouritesBlock> favourites;
    bool numbersUnsorted = false;
    ShownList shown = ShownList::None;
    bool radio = false;
    RowSelection selection;
    std::vector<int> labels;
    bool operator==(const Seen&) const = default;
};

Seen seen(const Workspace& ws) {
    const ChannelStore& s = ws.store();
    Seen v{s.mainList,
           {s.channelSlotCount, s.tvSlotCount, s.radioSlotCount, s.transponderCount,
            s.satelliteCount, s.favouritesWordCount},
           s.favourites,
           s.numbersUnsorted,
           s.shown,
           s.radioShown,
           ws.selection(),
           {}};
    for (int r = 0; r < ws.rows().rowCount(); ++r)
        v.labels.push_back(ws.rows().label(r));
    return v;
}

void PrintTo(const Seen& v, std::ostream* os) {
    *os << "shown " << static_cast<int>(v.shown) << (v.radio ? " radio" : " TV")
        << (v.numbersUnsorted ? " unsorted" : "") << ", selection";
    for (int r : v.selection.rows)
        *os << ' ' << r;
    *os << " @" << v.selection.current << ", labels";
    for (std::size_t i = 0; i < v.labels.size() && i < 8; ++i)
        *os << ' ' << v.labels[i];
}

bool sameContent(const Seen& a, const Seen& b) {
    return a.mainList == b.mainList && a.counts == b.counts && a.favourites == b.favourites;
}

// A list file beside the test: the sample list with channel 0 renamed.
std::string writeOtherList(const test::TempDir& dir, const char* file) {
    ChannelStore other;
    loadIntoStore(other, makeSampleList());
    test::rename(other.mainList->channels[0], "Aus Datei");
    RecordingPrompter p;
    const std::string path = dir.file(file);
    EXPECT_TRUE(done(writeListFile(other, path, p)));
    return path;
}

// A DVB2000 list of one named TV channel on a satellite transponder.
std::string writeDvbList(const test::TempDir& dir) {
    std::vector<std::uint8_t> b(64, 0);
    const char magic[] = "DVSO";
    std::copy(magic, magic + 4, b.begin());
    b[5] = 7;                   // service id
    b[8] = 0x2E, b[9] = 0x3C;   // 11836
    b[10] = 0x6B, b[11] = 0x6C; // 27500
    b[14] = 0xFE, b[15] = 0xFC; // polarisation, satellite
    b[16] = 0xE0, b[17] = 101;  // video PID
    b[19] = 102, b[21] = 101;   // audio, PCR
    b[27] = 1;                  // TV
    const std::string name = "Importiert";
    std::copy(name.begin(), name.end(), b.begin() + 32);
    const std::string path = dir.file("list.dvb");
    test::writeBytes(path, b);
    return path;
}

struct CommandCase {
    int command;
    const char* what;
    std::function<void(Rig&)> setUp; // may be empty
    std::function<void(Rig&)> act;   // empty: run(command) alone
    int step;                        // the step it leaves; 0: none
    bool leavesSaved = false;        // the new content counts as saved (the box's list)
};

std::vector<CommandCase> commandCases(const test::TempDir& dir) {
    namespace c = cmd;
    using R = Rig&;
    const auto select = [](std::vector<int> rows, int current = -1) {
        return [rows, current](R r) {
            r.ws.setSelection(rows);
            if (current >= 0)
                r.ws.setCurrentRow(current);
        };
    };
    const auto nothing = [](int command) { return [command](R r) { r.ws.run(command, [] {}); }; };
    const auto copyThenSelect = [](R r) {
        r.ws.setSelection({5});
        (void)r.ws.run(c::Copy);
        r.ws.setSelection({1});
    };
    // A direct paste fills free slots: the one at the end of the TV rows.
    const auto copyThenSelectBeforeFree = [](R r) {
        r.ws.setSelection({5});
        (void)r.ws.run(c::Copy);
        r.ws.setSelection({r.store().tvSlotCount - 2});
    };
    const auto current = [](int row) { return [row](R r) { r.ws.setCurrentRow(row); }; };
    const auto editTransponder = [](int command) {
        return [command](R r) {
            r.ws.begin(command);
            r.store().mainList->transponders[0].setFrequency(12188);
            r.ws.commit(true);
        };
    };
    const auto openFile = [&dir](int command) {
        return [&dir, command](R r) {
            const std::string path = writeOtherList(dir, "other.cxf");
            r.ws.run(command, [&] {
                if (r.ws.prepareReplace())
                    (void)r.ws.open(path);
            });
        };
    };
    const auto pick = [](int command, int to) {
        return [command, to](R r) {
            (void)r.ws.run(command);
            (void)r.ws.run(c::PickRow, Gesture{-1, to, -1});
        };
    };
    const auto updateShown = [](R r) {
        r.addUpdateList();
        (void)r.ws.run(c::UpdateList);
        r.ws.setCurrentRow(3);
    };
    const auto takeOver = [](int command) {
        return [command](R r) {
            r.ws.run(command, [&] {
                (void)takeOverChannel(r.store(), false, 3, 3, false, r.prompter, r.ws.host());
            });
        };
    };

    return {
        // File
        {c::Open, "a file replaces the list", {}, openFile(c::Open), 0},
        {c::RecentFileFirst, "a recent file", {}, openFile(c::RecentFileFirst), 0},
        {c::RecentFileFirst + 1, "the second recent file", {}, openFile(c::RecentFileFirst + 1), 0},
        {c::RecentFileFirst + 2, "the third recent file", {}, openFile(c::RecentFileFirst + 2), 0},
        {c::RecentFileFirst + 3, "the fourth recent file", {}, openFile(c::RecentFileFirst + 3), 0},
        {c::Save,
         "save",
         {},
         [&dir](R r) { r.ws.run(c::Save, [&] { (void)r.ws.save(dir.file("s.cxf")); }); },
         0},
        {c::SaveAs,
         "save as",
         {},
         [&dir](R r) { r.ws.run(c::SaveAs, [&] { (void)r.ws.save(dir.file("a.cxf")); }); },
         0},
        {c::OpenUpdate,
         "an update list",
         {},
         [&dir](R r) {
             const std::string path = writeOtherList(dir, "update.cxf");
             r.ws.run(c::OpenUpdate, [&] {
                 if (r.ws.prepareOpenUpdate())
                     (void)r.ws.openUpdate(path);
             });
         },
         0},
        {c::Export, "export", {}, nothing(c::Export), 0},
        {c::ImportDvb,
         "a DVB2000 list",
         {},
         [&dir](R r) {
             const std::string path = writeDvbList(dir);
             r.ws.run(c::ImportDvb, [&] {
                 if (r.ws.prepareReplace())
                     (void)r.ws.importDvb(path, DvbGroups::All);
             });
         },
         61821},
        {c::ImportCsv,
         "a CSV file puts row 2 first",
         {},
         [&dir](R r) {
             const std::string path = dir.file("order.csv");
             std::ofstream(path, std::ios::binary) << "Name\r\n"
                                                   << r.name(2) << "\r\n"
                                                   << r.name(0) << "\r\n";
             ASSERT_TRUE(done(r.ws.importCsv(path)));
         },
         61825},
        {c::Print, "print", {}, nothing(c::Print), 0},
        {c::Exit, "exit", {}, nothing(c::Exit), 0},
        // Edit
        {c::Cut, "cut", select({1, 2}), {}, 61810},
        {c::Copy, "copy", select({1, 2}), {}, 0},
        {c::Paste, "paste", copyThenSelect, {}, 61811},
        {c::PasteDirect, "paste direct", copyThenSelectBeforeFree, {}, 61812},
        {c::Delete, "delete", select({0, 1}), {}, 61813},
        {c::SelectAll, "select all", {}, {}, 0},
        {c::FindName,
         "find a name",
         {},
         [](R r) {
             r.ws.run(c::FindName, [&] {
                 r.ws.startNameSearch("KANAL", false);
                 (void)r.ws.run(c::FindNext);
             });
         },
         0},
        {c::FindFrequency,
         "find a frequency",
         {},
         [](R r) {
             r.ws.run(c::FindFrequency, [&] {
                 r.ws.startFrequencySearch(r.store().mainList->transponders[0].frequency(), -1);
                 (void)r.ws.run(c::FindNext);
             });
         },
         0},
        {c::FindNext, "find next", [](R r) { r.ws.startNameSearch("TV", false); }, {}, 0},
        {c::SortSelection, "sort a block", select({0, 1, 2, 3}),
         [](R r) {
             r.ws.run(c::SortSelection, [&] {
                 (void)runSortAction(r.store(), RowBlock{0, 4}, SortAction::ByFrequency,
                                     r.ws.host());
             });
         },
         61814},
        {c::FindDuplicates,
         "a duplicate deleted",
         {},
         [](R r) {
             r.ws.run(c::FindDuplicates,
                      [&] { (void)deleteChannelRow(r.store(), 4, r.ws.host()); });
         },
         61819},
        {c::OrderLikeUpdate, "ordered like the update list, shown", updateShown, {}, 61824},
        {c::CheckList,
         "the list check deletes a channel",
         {},
         [](R r) {
             r.ws.run(c::CheckList, [&] { (void)deleteChannelRow(r.store(), 6, r.ws.host()); });
         },
         61830},
        {c::Undo,
         "undo",
         [](R r) {
             r.ws.setCurrentRow(2);
             (void)r.ws.run(c::DeleteChannel);
         },
         {},
         0},
        {c::Redo,
         "redo",
         [](R r) {
             r.ws.setCurrentRow(2);
             (void)r.ws.run(c::DeleteChannel);
             (void)r.ws.run(c::Undo);
         },
         {},
         0},
        // Serial
        {c::LoadFromBox,
         "the box's list",
         {},
         [](R r) {
             r.ws.run(c::LoadFromBox, [&] {
                 if (!r.ws.prepareReplace())
                     return;
                 ListFileContents box = makeSampleList();
                 test::rename(box.tables.channels[1], "Von der Box");
                 r.ws.takeBoxList(std::move(box), false);
             });
         },
         61822,
         true},
        {c::SendToBox, "send", {}, nothing(c::SendToBox), 0},
        {c::Teletext, "teletext", {}, nothing(c::Teletext), 0},
        {c::RemoteControl, "remote control", {}, nothing(c::RemoteControl), 0},
        {c::SystemSettings, "system settings", {}, nothing(c::SystemSettings), 0},
        {c::SoftwareUpdate, "software update", {}, nothing(c::SoftwareUpdate), 0},
        {c::Com1, "COM1", {}, nothing(c::Com1), 0},
        {c::Com2, "COM2", {}, nothing(c::Com2), 0},
        {c::Com3, "COM3", {}, nothing(c::Com3), 0},
        {c::Com4, "COM4", {}, nothing(c::Com4), 0},
        {c::ComPortDevices, "COM devices", {}, nothing(c::ComPortDevices), 0},
        {c::EventInfo, "event info", {}, nothing(c::EventInfo), 0},
        {c::MarkDifferences, "mark the differences", updateShown, {}, 0},
        // View
        {c::Tv, "TV", [](R r) { (void)r.ws.run(c::Radio); }, {}, 0},
        {c::Radio, "radio", {}, {}, 0},
        {c::MainList, "main list", updateShown, {}, 0},
        {c::UpdateList, "update list", [](R r) { r.addUpdateList(); }, {}, 0},
        {c::ToolBar, "toolbar", {}, nothing(c::ToolBar), 0},
        {c::StatusBar, "status bar", {}, nothing(c::StatusBar), 0},
        // Options and lists
        {c::FavoriteList,
         "favourites",
         {},
         [](R r) { r.ws.run(c::FavoriteList, [&] { (*r.store().favourites)[11] = 3; }); },
         61820},
        {c::TransponderList,
         "a transponder edited",
         {},
         editTransponder(c::TransponderList),
         61817},
        {c::SatelliteList,
         "a satellite renamed",
         {},
         [](R r) {
             r.ws.begin(c::SatelliteList);
             r.store().mainList->satellites[0].name()[0] = 'X';
             r.ws.commit(true);
         },
         61818},
        {c::ConfigureScreen,
         "screen columns",
         {},
         [](R r) {
             r.ws.run(c::ConfigureScreen, [&] {
                 ViewOptions o = r.ws.options();
                 o.screenMask = 0x3;
                 r.ws.setOptions(o);
             });
         },
         0},
        {c::ConfigurePrinter, "printer columns", {}, nothing(c::ConfigurePrinter), 0},
        {c::Options, "options", {}, nothing(c::Options), 0},
        {c::DefaultColumnWidths, "column widths", {}, nothing(c::DefaultColumnWidths), 0},
        {c::TraceLine, "line trace", {}, nothing(c::TraceLine), 0},
        // Help
        {c::HelpContents, "help", {}, nothing(c::HelpContents), 0},
        {c::BoxSoftwareVersion, "box software version", {}, nothing(c::BoxSoftwareVersion), 0},
        {c::About, "about", {}, nothing(c::About), 0},
        // Keys of the frame
        {c::KeyDelete, "Del", select({0}), {}, 61813},
        {c::KeyCut, "Ctrl+X", select({0}), {}, 61810},
        {c::KeyPaste, "Ctrl+V", copyThenSelect, {}, 61811},
        {c::KeyPasteDirect, "Ctrl+B", copyThenSelectBeforeFree, {}, 61812},
        // Row commands
        {c::EditChannel, "a channel edited", current(0),
         [](R r) {
             const int slot = r.ws.beginChannelEdit(c::EditChannel);
             ASSERT_EQ(slot, 0);
             test::rename(r.store().mainList->channels[0], "Neu");
             r.ws.commit();
         },
         61815},
        {c::NewChannel, "a new channel", [](R r) { r.ws.setCurrentRow(r.store().tvSlotCount - 1); },
         [](R r) {
             ASSERT_GE(r.ws.beginChannelEdit(c::NewChannel), 0);
             r.ws.commit();
         },
         61816},
        {c::DeleteChannel, "delete channel", select({}, 2), {}, 61813},
        {c::SwitchToChannel, "switch the box", {}, nothing(c::SwitchToChannel), 0},
        {c::MoveChannels, "move by picking", current(0), pick(c::MoveChannels, 3), undostep::Move},
        {c::SwapChannels, "swap by picking", current(0), pick(c::SwapChannels, 3), undostep::Swap},
        {c::RowTransponderList, "the row's transponder", current(0),
         editTransponder(c::RowTransponderList), 61817},
        {c::ShowDifferencesName, "take over by name", updateShown, takeOver(c::ShowDifferencesName),
         61823},
        {c::ShowDifferencesFrequency, "take over by frequency", updateShown,
         takeOver(c::ShowDifferencesFrequency), 61823},
        {c::KeyEnter, "Enter edits", current(1),
         [](R r) {
             ASSERT_EQ(r.ws.beginChannelEdit(c::KeyEnter), 1);
             test::rename(r.store().mainList->channels[1], "Enter");
             r.ws.commit();
         },
         61815},
        {c::KeyCtrlEnter, "Ctrl+Enter switches", {}, nothing(c::KeyCtrlEnter), 0},
        // Gestures
        {c::HeaderSort, "a header click",
         [](R r) {
             ViewOptions o = r.ws.options();
             o.sortMainList = true;
             r.ws.setOptions(o);
             r.ws.setSelection({0, 2});
             r.ws.setCurrentRow(2);
         },
         [](R r) {
             (void)r.ws.run(c::HeaderSort, Gesture{-1, -1, SortByName});
         },
         undostep::SortByColumn},
        {c::DragMove,
         "a row dragged",
         {},
         [](R r) {
             (void)r.ws.run(c::DragMove, Gesture{4, 1, -1});
         },
         undostep::Move},
        {c::PickRow,
         "a click without a pick",
         {},
         [](R r) {
             (void)r.ws.run(c::PickRow, Gesture{-1, 3, -1});
         },
         0},
    };
}

// Every command of the menus, the keys and the gestures.
std::set<int> everyCommand() {
    std::set<int> ids;
    std::function<void(const MenuNode&)> collect = [&](const MenuNode& n) {
        if (n.id != 0)
            ids.insert(n.id);
        for (const MenuNode& child : n.children)
            collect(child);
    };
    for (const MenuNode& popup : mainMenu(Lang::English))
        collect(popup);
    collect(contextMenu(Lang::English, 0));
    collect(contextMenu(Lang::English, 1));
    for (int id :
         {cmd::ComPortDevices, cmd::EventInfo, cmd::MarkDifferences, cmd::KeyDelete, cmd::KeyCut,
          cmd::KeyPaste, cmd::KeyPasteDirect, cmd::KeyEnter, cmd::KeyCtrlEnter, cmd::HeaderSort,
          cmd::DragMove, cmd::PickRow, cmd::CheckList, cmd::Undo, cmd::Redo})
        ids.insert(id);
    for (int i = 0; i < 4; ++i)
        ids.insert(cmd::RecentFileFirst + i);
    return ids;
}

TEST(Workspace, EveryCommandIsOneStepThatUndoAndRedoTravel) {
    test::TempDir dir;
    const std::vector<CommandCase> cases = commandCases(dir);
    std::set<int> covered;
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        covered.insert(c.command);
        Rig r;
        if (c.setUp)
            c.setUp(r);
        const std::size_t stepsBefore = r.ws.history().undoCount();
        const bool modifiedBefore = r.store().listModified;
        const Seen before = seen(r.ws);
        if (c.act)
            c.act(r);
        else
            EXPECT_TRUE(r.ws.run(c.command).handled);
        const Seen after = seen(r.ws);

        if (c.step == 0) {
            const bool loads = c.command == cmd::Open || (c.command >= cmd::RecentFileFirst &&
                                                          c.command < cmd::RecentFileFirst + 4);
            if (loads) {
                // A new list starts a new history, unmodified.
                EXPECT_NE(after.mainList, before.mainList);
                EXPECT_FALSE(r.ws.history().canUndo());
                EXPECT_FALSE(r.store().listModified);
            } else if (c.command == cmd::Undo) {
                EXPECT_FALSE(sameContent(before, after));
                EXPECT_TRUE(r.ws.history().canRedo());
            } else if (c.command == cmd::Redo) {
                EXPECT_FALSE(sameContent(before, after));
                EXPECT_FALSE(r.ws.history().canRedo());
            } else {
                EXPECT_TRUE(sameContent(before, after));
                EXPECT_EQ(r.ws.history().undoCount(), stepsBefore);
            }
            continue;
        }
        ASSERT_FALSE(sameContent(before, after)) << "the command changed nothing";
        ASSERT_EQ(r.ws.history().undoCount(), stepsBefore + 1);
        EXPECT_EQ(r.ws.history().undoName(), c.step);
        EXPECT_EQ(r.store().listModified, !c.leavesSaved);

        (void)r.ws.run(cmd::Undo);
        EXPECT_EQ(seen(r.ws), before);
        EXPECT_EQ(r.store().listModified, c.leavesSaved || modifiedBefore);
        EXPECT_EQ(r.ws.history().redoName(), c.step);

        (void)r.ws.run(cmd::Redo);
        EXPECT_EQ(seen(r.ws), after);
        EXPECT_EQ(r.store().listModified, !c.leavesSaved);
    }
    for (int id : everyCommand())
        EXPECT_TRUE(covered.count(id)) << "command " << id << " has no case";
}

// Loads start a new history from an unmodified list; undo, redo and the
// front end's commands that only show things are steps of their own kind.
TEST(Workspace, LoadsStartOverAndUndoRedoTravel) {
    test::TempDir dir;
    Rig r;
    r.ws.setCurrentRow(2);
    (void)r.ws.run(cmd::DeleteChannel);
    const std::string path = writeOtherList(dir, "other.cxf");
    r.prompter.answers = {Answer::No}; // do not save the deletion
    r.ws.run(cmd::Open, [&] {
        if (r.ws.prepareReplace())
            (void)r.ws.open(path);
    });
    EXPECT_FALSE(r.ws.history().canUndo());
    EXPECT_FALSE(r.store().listModified);
    EXPECT_EQ(r.name(0), "Aus Datei");
    EXPECT_EQ(r.ws.document().documentPath, path);
    EXPECT_EQ(r.ws.windowTitle(), "other - Chanforge");

    // A failed open keeps the list, its history and its mark.
    (void)r.ws.run(cmd::DeleteChannel);
    r.prompter.answers = {Answer::No};
    r.ws.run(cmd::Open, [&] {
        if (r.ws.prepareReplace())
            (void)r.ws.open(dir.file("missing.cxf"));
    });
    EXPECT_TRUE(r.ws.history().canUndo());
    EXPECT_TRUE(r.store().listModified);
}

// The modified mark is the content against the last saved (or loaded)
// content: a change made back by hand, undo to the save point and redo away
// from it all show.
TEST(Workspace, ModifiedMarkFollowsTheContent) {
    test::TempDir dir;
    Rig r;
    const auto rename = [&](const char* name) {
        r.ws.setCurrentRow(0);
        ASSERT_EQ(r.ws.beginChannelEdit(cmd::EditChannel), 0);
        test::rename(r.store().mainList->channels[0], name);
        r.ws.commit();
    };
    const std::string original = r.name(0);
    rename("A");
    EXPECT_TRUE(r.store().listModified);
    rename(original.c_str());
    EXPECT_FALSE(r.store().listModified) << "the content is the loaded one again";

    rename("B");
    ASSERT_TRUE(done(r.ws.save(dir.file("b.cxf"))));
    EXPECT_FALSE(r.store().listModified);
    EXPECT_EQ(r.prompter.lastStatus(), dir.file("b.cxf") + " saved.");
    rename("C");
    struct Travel {
        int command;
        bool modified;
    };
    for (const Travel t : {Travel{cmd::Undo, false}, Travel{cmd::Undo, true},
                           Travel{cmd::Redo, false}, Travel{cmd::Redo, true}}) {
        (void)r.ws.run(t.command);
        EXPECT_EQ(r.store().listModified, t.modified) << t.command;
    }
    // The host heard of the document after each step.
    EXPECT_EQ(r.host.notices.back(), "document");
}

// Paste in TV, switch to radio, undo goes back to TV; redo shows the pasted
// rows where they were pasted, selected as after the paste.
TEST(Workspace, RedoShowsTheSubListAndSelectionOfItsStep) {
    Rig r;
    r.ws.setSelection({5});
    (void)r.ws.run(cmd::Copy);
    r.ws.setSelection({1});
    (void)r.ws.run(cmd::Paste);
    const RowSelection afterPaste = r.ws.selection();
    const ListTables pasted = *r.store().mainList;
    (void)r.ws.run(cmd::Radio);
    ASSERT_TRUE(r.store().radioShown);

    (void)r.ws.run(cmd::Undo);
    EXPECT_FALSE(r.store().radioShown) << "undo goes back to where the paste was made";
    EXPECT_EQ(r.ws.selection().rows, std::vector<int>{1});
    (void)r.ws.run(cmd::Redo);
    EXPECT_FALSE(r.store().radioShown);
    EXPECT_EQ(*r.store().mainList, pasted);
    EXPECT_EQ(r.ws.selection(), afterPaste);
}

// A header sort leaves numbers out of order; undo brings the order 1, 2, 3
// back, redo the sorted rows with their old numbers.
TEST(Workspace, HeaderSortKeepsItsLabelsThroughUndoAndRedo) {
    Rig r;
    ViewOptions o = r.ws.options();
    o.sortMainList = true;
    r.ws.setOptions(o);
    (void)r.ws.run(cmd::DragMove, Gesture{6, 0, -1});
    (void)r.ws.run(cmd::HeaderSort, Gesture{-1, -1, SortByName});
    ASSERT_TRUE(r.store().numbersUnsorted);
    std::vector<int> sortedLabels;
    for (int i = 0; i < r.ws.rows().rowCount(); ++i)
        sortedLabels.push_back(r.ws.rows().label(i));
    EXPECT_EQ(r.ws.history().undoName(), undostep::SortByColumn);

    (void)r.ws.run(cmd::Undo);
    EXPECT_FALSE(r.store().numbersUnsorted);
    EXPECT_EQ(r.ws.history().undoName(), undostep::Move) << "the drag is a step of its own";
    EXPECT_EQ(r.ws.rows().label(7), 8);
    (void)r.ws.run(cmd::Redo);
    EXPECT_TRUE(r.store().numbersUnsorted);
    std::vector<int> labels;
    for (int i = 0; i < r.ws.rows().rowCount(); ++i)
        labels.push_back(r.ws.rows().label(i));
    EXPECT_EQ(labels, sortedLabels);

    // A click on a column the list cannot be sorted by asks for a beep.
    EXPECT_TRUE(r.ws.run(cmd::HeaderSort, Gesture{-1, -1, 9}).beep);
}

// The command states are evaluated once the step is closed: after a row pick
// Undo names the move and Redo has nothing.
TEST(Workspace, StatesAfterARowPickShowTheNewStep) {
    Rig r;
    r.ws.setCurrentRow(0);
    (void)r.ws.run(cmd::Undo); // nothing to undo yet
    (void)r.ws.run(cmd::MoveChannels);
    EXPECT_EQ(r.ws.pickMode(), RowPickMode::Move);
    r.host.notices.clear();
    (void)r.ws.run(cmd::PickRow, Gesture{-1, 3, -1});
    EXPECT_EQ(r.ws.pickMode(), RowPickMode::None);
    const UiState s = r.ws.uiState();
    EXPECT_TRUE(s.canUndo);
    EXPECT_FALSE(s.canRedo);
    EXPECT_EQ(r.host.notices.back(), "document");
    // Any other command ends a pending pick.
    (void)r.ws.run(cmd::SwapChannels);
    (void)r.ws.run(cmd::SelectAll);
    EXPECT_EQ(r.ws.pickMode(), RowPickMode::None);
}

// Cancel puts back what the dialog keeps: the channel's 26 words, a new
// transponder vacated; transponders a channel dialog's list changed stay.
TEST(Workspace, CancelledDialogsPutBackWhatTheyKeep) {
    Rig r;
    const ListTables loaded = *r.store().mainList;

    r.ws.setCurrentRow(2);
    ASSERT_EQ(r.ws.beginChannelEdit(cmd::EditChannel), 2);
    test::rename(r.store().mainList->channels[2], "Verworfen");
    const int added = r.ws.beginNewTransponder();
    ASSERT_GE(added, 0);
    r.store().mainList->transponders[static_cast<std::size_t>(added)].setFrequency(11111);
    r.ws.cancel(); // the new transponder's edit dialog
    EXPECT_TRUE(r.store().mainList->transponders[static_cast<std::size_t>(added)].isVacant());
    r.store().mainList->transponders[0].setFrequency(12188); // the list's own edit
    r.ws.cancel(true);
    EXPECT_EQ(r.store().mainList->channels, loaded.channels);
    EXPECT_EQ(r.store().mainList->transponders[0].frequency(), 12188u);
    EXPECT_EQ(r.ws.history().undoName(), 61815);

    // A new channel cancelled leaves the slot as it was.
    r.ws.setCurrentRow(r.store().tvSlotCount - 1);
    const int slot = r.ws.beginChannelEdit(cmd::NewChannel);
    ASSERT_GE(slot, 0);
    EXPECT_FALSE(r.store().mainList->channels[static_cast<std::size_t>(slot)].isFree());
    r.ws.cancel();
    EXPECT_TRUE(r.store().mainList->channels[static_cast<std::size_t>(slot)].isFree());
    EXPECT_EQ(r.ws.history().undoCount(), 1u);

    // No slot, no dialog.
    r.ws.setCurrentRow(-1);
    EXPECT_EQ(r.ws.beginChannelEdit(cmd::EditChannel), -1);
}

// The TV and radio switches keep each sub-list's top row, show the loading
// text and mark the update list's differences again.
TEST(Workspace, ListSwitches) {
    Rig r;
    r.ws.setViewport(40, 20);
    (void)r.ws.run(cmd::Radio);
    EXPECT_EQ(r.ws.rows().rowCount(), r.store().radioSlotCount);
    EXPECT_NE(
        std::find(r.prompter.statuses.begin(), r.prompter.statuses.end(), "Loading Radio-List ..."),
        r.prompter.statuses.end());
    r.ws.setViewport(0, 20);
    r.host.notices.clear();
    (void)r.ws.run(cmd::Tv);
    // Row 40 comes back to the top: the row a page below it is shown.
    EXPECT_NE(std::find(r.host.notices.begin(), r.host.notices.end(), "show 59"),
              r.host.notices.end());

    r.addUpdateList();
    (void)r.ws.run(cmd::UpdateList);
    EXPECT_TRUE(r.store().updateShown());
    EXPECT_EQ(r.ws.selection().rows, std::vector<int>{3});
    EXPECT_EQ(r.ws.windowTitle(), "Chanforge");
    (void)r.ws.run(cmd::MainList);
    EXPECT_TRUE(r.store().mainShown());
    EXPECT_TRUE(r.ws.selection().rows.empty());

    // Unsorted numbers: Cancel to the renumber question keeps the sub-list.
    r.store().numbersUnsorted = true;
    r.prompter.answers = {Answer::Cancel};
    (void)r.ws.run(cmd::Radio);
    EXPECT_FALSE(r.store().radioShown);
    ASSERT_EQ(r.prompter.questions.size(), 1u);
}

// Keys that the list's state refuses say why, and a key command and the
// command it runs are one step named by the key.
TEST(Workspace, KeysRefuseOrRunTheirCommandAsOneStep) {
    Rig r;
    r.store().numbersUnsorted = true;
    r.ws.setSelection({0});
    (void)r.ws.run(cmd::KeyDelete);
    EXPECT_EQ(r.prompter.messageIds(), std::vector<int>{msg::DeleteNeedsSortedNumbers});
    r.store().numbersUnsorted = false;
    (void)r.ws.run(cmd::KeyDelete);
    EXPECT_EQ(r.ws.history().undoCount(), 1u);
    EXPECT_EQ(r.ws.history().undoName(), 61813);
}

} // namespace
} // namespace cf

namespace cf {
namespace {

// "Order Like Update List" from the update list's view: the main list is
// shown, in the update list's order (the renamed channel, unmatched, after
// the matched ones), and the notice says how many channels matched.
TEST(Workspace, OrderLikeUpdateShowsTheMainListInTheUpdateOrder) {
    Rig r;
    r.addUpdateList(); // TV slot 3 renamed in the update list
    auto& update = r.store().updateList->channels;
    std::swap(update[0], update[1]);
    (void)r.ws.run(cmd::UpdateList);
    const std::string n0 = r.name(0), n1 = r.name(1), n3 = r.name(3), n4 = r.name(4);
    const auto& main = r.store().mainList->channels;
    const int used =
        static_cast<int>(std::count_if(main.begin(), main.begin() + r.store().tvSlotCount,
                                       [](const ChannelRecord& ch) { return !ch.isFree(); }));

    EXPECT_TRUE(r.ws.run(cmd::OrderLikeUpdate).handled);

    EXPECT_TRUE(r.store().mainShown());
    EXPECT_EQ(r.name(0), n1);
    EXPECT_EQ(r.name(1), n0);
    EXPECT_EQ(r.name(3), n4) << "the unmatched channel left its place";
    EXPECT_EQ(r.name(used - 1), n3) << "and follows the matched ones";
    EXPECT_TRUE(r.store().mainList->channels[static_cast<std::size_t>(used)].isFree());
    EXPECT_EQ(r.prompter.notices.back(),
              "Ordered like the update list: " + std::to_string(used - 1) + " of " +
                  std::to_string(used) + " channels matched.");

    // With names ignored the renamed channel matches too: nothing is left over.
    ViewOptions o = r.ws.options();
    o.ignoreNames = true;
    r.ws.setOptions(o);
    (void)r.ws.run(cmd::OrderLikeUpdate);
    EXPECT_EQ(r.name(3), n3);
    EXPECT_EQ(r.ws.history().undoCount(), 2u);
}

// A CSV import over unsorted numbers asks the renumber question first;
// Cancel leaves the list and the history as they are.
TEST(Workspace, CsvImportSettlesUnsortedNumbersFirst) {
    Rig r;
    test::TempDir dir;
    const std::string path = dir.file("order.csv");
    std::ofstream(path, std::ios::binary) << "Name\r\n" << r.name(2) << "\r\n";
    const auto before = r.store().mainList->channels;
    r.store().numbersUnsorted = true;
    r.prompter.answers = {Answer::Cancel};
    EXPECT_TRUE(failed(r.ws.importCsv(path)));
    EXPECT_EQ(r.prompter.questions.size(), 1u);
    EXPECT_EQ(r.store().mainList->channels, before);
    EXPECT_EQ(r.ws.history().undoCount(), 0u);

    r.prompter.answers = {Answer::Yes}; // renumber in the order shown
    EXPECT_TRUE(done(r.ws.importCsv(path)));
    EXPECT_FALSE(r.store().numbersUnsorted);
    EXPECT_EQ(r.name(0), decodeName(before[2].name(), kNameUnits, r.store().newListFormat));
}

} // namespace
} // namespace cf
