// Favourites follow their channels: every command that moves channels between
// slots leaves each favourite naming the channel it named before, drops the
// entries of channels it deleted or freed, keeps the block's counts and word
// count in step with its entries, and undo and redo bring the block back with
// the channels.

#include "core/app/workspace.h"

#include "../edit/edit_fixture.h"
#include "core/base/command_ids.h"
#include "core/compare/compare_channels.h"
#include "core/edit/duplicates.h"
#include "core/edit/favourites_follow.h"
#include "core/edit/sort.h"
#include "core/io/list_export.h"
#include "core/model/favourites_block.h"
#include "core/model/file_write.h"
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
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cf {
namespace {

// Entries that name no channel: a free radio slot at the end of the radio
// rows and a slot beyond the table. They are kept as they are.
constexpr std::uint16_t kFreeEntry = 799;
// The tests treat these two values specially: named() labels them by slot, and the file test skips
// its range check for them. Both must therefore still be present, unchanged, after every command.
constexpr std::uint16_t kBeyondEntry = 950;

// Owns one Workspace wired to a recording prompter, a recording host and an in-memory clipboard.
// Those three members are declared before ws because ws is built from them and members are
// initialised in declaration order.
struct Rig {
    RecordingPrompter prompter;
    RecordingHost host;
    MemoryClipboard clipboard;
    Workspace ws{prompter, host, clipboard};

    // The sample list (unique names, nine favourite lists), with one entry
    // of each kind that names no channel added to list 7 and list 1.
    Rig() {
        // A throwaway store is loaded first because readFavourites and writeFavourites work on a
        // store. The rewritten block and its word count are then copied into a fresh sample list,
        // which is handed to the workspace.
        ListFileContents list = makeSampleList();
        ChannelStore probe;
        loadIntoStore(probe, std::move(list));
        FavouritesContent content = *readFavourites(probe);
        // Each added entry goes at the end of its list; the drag test relies on this when it
        // checks back() of lists 1 and 7.
        content.lists[6].push_back(kFreeEntry);
        content.lists[0].push_back(kBeyondEntry);
        EXPECT_TRUE(probe.mainList->channels[kFreeEntry].isFree());
        EXPECT_TRUE(writeFavourites(probe, content));
        ListFileContents again = makeSampleList();
        again.favourites = *probe.favourites;
        again.favouritesWordCount = probe.favouritesWordCount;
        ws.takeList(std::move(again));
    }
    ChannelStore& store() { return ws.store(); }
    // Maps a row of the TV or radio sub-list to its slot by adding the sub-list's first slot, then
    // reads that channel's name.
    std::string nameOfRow(int row, bool radio = false) {
        const int slot = store().subListStart(radio) + row;
        return name(store(), static_cast<std::uint16_t>(slot));
    }
    // Decodes the fixed-width name in the store's format and trims trailing padding, so names
    // compare as plain strings.
    static std::string name(const ChannelStore& s, std::uint16_t slot) {
        const ChannelRecord& ch = s.mainList->channels[slot];
        return trimRight(decodeName(ch.name(), kNameUnits, s.newListFormat));
    }
};

// What each list names: a channel's name, or the slot of an entry that names
// no channel.
using Named = std::vector<std::vector<std::string>>;

// Returns an empty result when the block cannot be read. An entry pointing at a free or missing
// slot is labelled "free N", so a favourite left behind by a move shows up as a changed label in
// the comparison.
Named named(const ChannelStore& s) {
    Named out;
    const std::optional<FavouritesContent> content = readFavourites(s);
    if (!content)
        return out;
    for (const auto& list : content->lists) {
        std::vector<std::string> names;
        for (const std::uint16_t entry : list) {
            if (entry == kFreeEntry || entry == kBeyondEntry)
                names.push_back("slot " + std::to_string(entry));
            else if (entry >= s.mainList->channels.size() || s.mainList->channels[entry].isFree())
                names.push_back("free " + std::to_string(entry));
            else
                names.push_back(Rig::name(s, entry));
        }
        out.push_back(std::move(names));
    }
    return out;
}

// Takes the lists by value and drops every name in removed from each list, keeping the order of
// what remains.
Named without(Named n, const std::set<std::string>& removed) {
    for (auto& list : n)
        std::erase_if(list, [&](const std::string& s) { return removed.count(s) != 0; });
    return n;
}

// The block agrees with itself: nine lists, counts that add up to the
// entries, and the word count that the file and the box carry.
void expectConsistentBlock(const ChannelStore& s) {
    ASSERT_TRUE(s.favourites);
    const FavouritesBlock& b = *s.favourites;
    EXPECT_EQ(s.favouritesWordCount, b.size());
    ASSERT_GE(b.size(), kFavouritesHeaderWords);
    EXPECT_EQ(b[0], 9);
    std::size_t entries = 0;
    // Words 1 to 9 are the per-list counts; for example, counts 3 and 2 with the rest zero mean
    // five entries after the header.
    for (std::size_t k = 1; k <= 9; ++k)
        entries += b[k];
    EXPECT_EQ(kFavouritesHeaderWords + entries, b.size()); // the sample has no trailing words
}

// One command under test: optional preparation, the command itself, the names it is expected to
// delete or free, and the names it changes in place. An empty old name stands for the channel in
// slot 7.
struct MoveCase {
    const char* what;
    std::function<void(Rig&)> setUp; // may be empty
    std::function<void(Rig&)> act;
    // Names (taken after setUp) of the channels the command deletes or frees.
    std::function<std::set<std::string>(Rig&)> removed;
    // Names the command changes in place: old name -> new name.
    std::vector<std::pair<std::string, std::string>> renamed = {};
};

std::vector<MoveCase> moveCases() {
    namespace c = cmd;
    using R = Rig&;
    // Builders for the cases. none expects no removals, rows collects the names at the given TV
    // rows, select sets the selection and optionally the current row, and copyRow copies one row
    // and then selects the target. pick sets the current row, starts a move or swap, and picks the
    // target row with a gesture.
    const auto none = [](R) { return std::set<std::string>{}; };
    const auto rows = [](std::vector<int> rs) {
        return [rs](R r) {
            std::set<std::string> names;
            for (int row : rs)
                names.insert(r.nameOfRow(row));
            return names;
        };
    };
    const auto select = [](std::vector<int> rs, int current = -1) {
        return [rs, current](R r) {
            r.ws.setSelection(rs);
            if (current >= 0)
                r.ws.setCurrentRow(current);
        };
    };
    const auto copyRow = [](int from, int to) {
        return [from, to](R r) {
            r.ws.setSelection({from});
            (void)r.ws.run(c::Copy);
            r.ws.setSelection({to});
        };
    };
    const auto run = [](int command) { return [command](R r) { (void)r.ws.run(command); }; };
    const auto pick = [](int command, int from, int to) {
        return [command, from, to](R r) {
            r.ws.setCurrentRow(from);
            (void)r.ws.run(command);
            (void)r.ws.run(c::PickRow, Gesture{-1, to, -1});
        };
    };
    // Turns on sorting of the main list and sets sortNumbers. The cases use it both for sorting
    // with new numbers and for sorting that leaves the numbers unsorted.
    const auto sortable = [](bool sortNumbers) {
        return [sortNumbers](R r) {
            ViewOptions o = r.ws.options();
            o.sortMainList = true;
            o.sortNumbers = sortNumbers;
            r.ws.setOptions(o);
        };
    };
    // Held by a shared pointer so the temporary directory outlives moveCases and is shared by the
    // set-up and action lambdas of the CSV case that capture it.
    const auto csv = std::make_shared<test::TempDir>();
    // Calls runSortAction on rows 0 to 60 directly, wrapped in ws.run under the Sort-Selection
    // command, so the workspace handles it as that command, including the undo step the test
    // demands.
    const auto blockSort = [](SortAction action) {
        return [action](R r) {
            r.ws.run(c::SortSelection, [&] {
                (void)runSortAction(r.store(), RowBlock{0, 60}, action, r.ws.host());
            });
        };
    };

    return {
        {"delete a block", select({0, 1, 7}), run(c::Delete), rows({0, 1, 7})},
        {"Del key", select({3}), run(c::KeyDelete), rows({3})},
        {"cut", select({2, 3}), run(c::Cut), rows({2, 3})},
        {"paste a copy after row 1", copyRow(7, 1), run(c::Paste), none},
        {"Ctrl+V", copyRow(14, 0), run(c::KeyPaste), none},
        {"paste direct into a free slot", copyRow(7, 7), run(c::PasteDirect), none},
        {"delete channel", select({}, 14), run(c::DeleteChannel), rows({14})},
        {"move by picking", {}, pick(c::MoveChannels, 0, 9), none},
        {"swap by picking", {}, pick(c::SwapChannels, 0, 9), none},
        {"drag a row up",
         {},
         [](R r) {
             (void)r.ws.run(c::DragMove, Gesture{21, 1, -1});
         },
         none},
        {"drag a row down",
         {},
         [](R r) {
             (void)r.ws.run(c::DragMove, Gesture{0, 30, -1});
         },
         none},
        {"header sort by name, numbered anew", sortable(true),
         [](R r) {
             (void)r.ws.run(c::HeaderSort, Gesture{-1, -1, SortByName});
         },
         none},
        {"header sort by frequency, numbers unsorted", sortable(false),
         [](R r) {
             (void)r.ws.run(c::HeaderSort, Gesture{-1, -1, SortByFrequency});
         },
         none},
        {"sort a block by name", {}, blockSort(SortAction::ByName), none},
        {"sort a block by satellite", {}, blockSort(SortAction::BySatellite), none},
        {"free slots of a block to its end", {}, blockSort(SortAction::FreeToEnd), none},
        {"renumber: back into number order",
         [sortable](R r) {
             // Sorts by name while keeping the old numbers, which leaves them unsorted, and queues
             // a No for the prompter. Switching to Radio is then the command under test.
             sortable(false)(r);
             (void)r.ws.run(c::HeaderSort, Gesture{-1, -1, SortByName});
             r.prompter.answers.push_back(Answer::No);
         },
         run(c::Radio), none},
        {"radio sub-list sorted by name",
         [](R r) {
             (void)r.ws.run(c::Radio);
             ViewOptions o = r.ws.options();
             o.sortMainList = true;
             r.ws.setOptions(o);
         },
         [](R r) {
             (void)r.ws.run(c::HeaderSort, Gesture{-1, -1, SortByName});
         },
         none},
        {"a duplicate deleted",
         {},
         [](R r) {
             // Deletes row 5 directly inside a Find-Duplicates run, so the deletion is handled as
             // that command.
             r.ws.run(c::FindDuplicates,
                      [&] { (void)deleteChannelRow(r.store(), 5, r.ws.host()); });
         },
         rows({5})},
        {"a new channel over a used slot", select({}, 0),
         [](R r) {
             // Starts a new-channel edit on current row 0 and commits it; the channel that held
             // row 0 is expected to lose its entries.
             ASSERT_GE(r.ws.beginChannelEdit(c::NewChannel), 0);
             r.ws.commit();
         },
         rows({0})},
        {"take-over from the update list",
         [](R r) {
             // The update list starts as a copy of the main list with slot 7 renamed. The
             // take-over copies that record back into slot 7, so favourites of slot 7 must now
             // read the new name.
             r.store().updateList = r.store().mainList;
             test::rename(r.store().updateList->channels[7], "Anders");
             (void)r.ws.run(c::UpdateList);
         },
         [](R r) {
             r.ws.run(c::ShowDifferencesName, [&] {
                 (void)takeOverChannel(r.store(), false, 7, 7, false, r.prompter, r.ws.host());
             });
         },
         none,
         {{"", "Anders"}}},
        {"order like the update list",
         [](R r) {
             // The update list holds the TV channels back to front.
             r.store().updateList = r.store().mainList;
             // Reversing only the first tvSlotCount records leaves the radio slots in place, so
             // ordering like the update list moves only TV channels.
             auto& tv = r.store().updateList->channels;
             std::reverse(tv.begin(), tv.begin() + r.store().tvSlotCount);
             (void)r.ws.run(c::UpdateList);
         },
         run(c::OrderLikeUpdate), none},
        {"CSV import: the export back to front, row 7 renamed",
         [csv](R r) {
             // Every column, so rows are matched by service id, frequency and polarisation.
             const ChannelStore& s = r.store();
             // Exports every column with CRLF line ends, then splits the text on CRLF into lines.
             const std::string text = exportCsv(s, *s.mainList, ListLineOptions{.mask = 0xFFF},
                                                listLineRows(s, nullptr, nullptr));
             std::vector<std::string> lines;
             for (std::size_t from = 0; from < text.size();) {
                 const std::size_t end = text.find("\r\n", from);
                 lines.push_back(text.substr(from, end - from));
                 from = end + 2;
             }
             // Reverses every line but the first, keeping the header on top.
             std::reverse(lines.begin() + 1, lines.end());
             for (std::string& line : lines) {
                 // The line numbered 8 is row 7. Its prefix up to the comma after the name is
                 // replaced, so "8,Old,..." becomes "8,Umbenannt,..."; the search starts at index
                 // 2 to skip the first comma.
                 if (line.rfind("8,", 0) == 0)
                     line = "8,Umbenannt" + line.substr(line.find(',', 2));
             }
             std::ofstream out(csv->path() + "/list.csv", std::ios::binary);
             for (const std::string& line : lines)
                 out << line << "\r\n";
         },
         [csv](R r) { ASSERT_TRUE(done(r.ws.importCsv(csv->path() + "/list.csv"))); },
         none,
         {{"", "Umbenannt"}}},
    };
}

// For each case, a fresh rig is prepared and the expected lists are derived from the store before
// the command. After the command, the test checks the names, block consistency, cleared marks, and
// undo and redo.
TEST(FavouritesFollow, EveryMovingCommandKeepsWhatTheListsName) {
    for (const MoveCase& mc : moveCases()) {
        SCOPED_TRACE(mc.what);
        Rig r;
        if (mc.setUp)
            mc.setUp(r);
        // A copy of the whole store, so the expectations and the undo comparison both come from
        // the state before the command.
        const ChannelStore before = r.store();
        std::set<std::string> removed = mc.removed(r);
        Named expected = without(named(before), removed);
        for (const auto& [from, to] : mc.renamed) {
            // The take-over case names its channel by slot (7).
            const std::string old = from.empty() ? Rig::name(before, 7) : from;
            for (auto& list : expected)
                std::replace(list.begin(), list.end(), old, to);
        }
        // The history depth before the command; undoing back to it removes exactly the steps the
        // command added.
        const std::size_t steps = r.ws.history().undoCount();

        mc.act(r);

        // Fails the case if the command added no undo step, since the name comparison could then
        // pass without the command having run.
        ASSERT_GT(r.ws.history().undoCount(), steps) << "the command changed nothing";
        EXPECT_EQ(named(r.store()), expected);
        expectConsistentBlock(r.store());
        // An entry that named a channel before names a slot holding one now.
        if (!removed.empty()) {
            std::size_t entriesBefore = 0, entriesAfter = 0;
            for (const auto& l : named(before))
                entriesBefore += l.size();
            for (const auto& l : named(r.store()))
                entriesAfter += l.size();
            EXPECT_LT(entriesAfter, entriesBefore);
        }
        // The follower's per-record marks must all be cleared once the command is done.
        EXPECT_FALSE(std::any_of(r.store().mainList->channels.begin(),
                                 r.store().mainList->channels.end(),
                                 [](const ChannelRecord& ch) { return ch.followMark != 0; }));

        const FavouritesBlock after = *r.store().favourites;
        // Undoes as many steps as the command added, which must restore both the block and its
        // word count. A single Redo must then give back the block the command produced.
        while (r.ws.history().undoCount() > steps)
            (void)r.ws.run(cmd::Undo);
        EXPECT_EQ(*r.store().favourites, *before.favourites);
        EXPECT_EQ(r.store().favouritesWordCount, before.favouritesWordCount);
        (void)r.ws.run(cmd::Redo);
        EXPECT_EQ(*r.store().favourites, after);
    }
}

TEST(FavouritesFollow, AnEntryFollowsItsChannelToItsNewSlot) {
    Rig r;
    // List 1 starts with TV slot 0; a drag to after row 4 puts it into slot 4.
    ASSERT_EQ(readFavourites(r.store())->lists[0].front(), 0);
    const std::string first = r.nameOfRow(0);
    (void)r.ws.run(cmd::DragMove, Gesture{0, 4, -1});
    ASSERT_EQ(r.nameOfRow(4), first);
    EXPECT_EQ(readFavourites(r.store())->lists[0].front(), 4);
    // The entries naming no channel stay where they are.
    EXPECT_EQ(readFavourites(r.store())->lists[0].back(), kBeyondEntry);
    EXPECT_EQ(readFavourites(r.store())->lists[6].back(), kFreeEntry);
}

// The hand-built 64-byte list file is only needed so that the import brings in one channel.
TEST(FavouritesFollow, DvbImportEmptiesTheListsAndSaysSo) {
    test::TempDir dir;
    // One named TV channel on a satellite transponder.
    std::vector<std::uint8_t> b(64, 0);
    const char magic[] = "DVSO";
    std::copy(magic, magic + 4, b.begin());
    b[5] = 7;
    b[8] = 0x2E, b[9] = 0x3C;
    b[10] = 0x6B, b[11] = 0x6C;
    b[14] = 0xFE, b[15] = 0xFC;
    b[16] = 0xE0, b[17] = 101;
    b[19] = 102, b[21] = 101;
    b[27] = 1;
    const std::string path = dir.file("list.dvb");
    test::writeBytes(path, b);

    // Runs once per language: the message must be raised under its id and carry that language's
    // text.
    for (const Lang lang : {Lang::English, Lang::German}) {
        SCOPED_TRACE(static_cast<int>(lang));
        Rig r;
        r.prompter.lang = lang;
        const FavouritesBlock before = *r.store().favourites;
        r.ws.run(cmd::ImportDvb, [&] { (void)r.ws.importDvb(path, DvbGroups::All); });
        const auto said =
            std::find_if(r.prompter.messages.begin(), r.prompter.messages.end(),
                         [](const auto& m) { return m.id == msg::FavouritesEmptiedByImport; });
        ASSERT_NE(said, r.prompter.messages.end());
        EXPECT_EQ(said->text, text(lang, msg::FavouritesEmptiedByImport));
        // The emptied block keeps the header word 9 and sets all nine counts to zero, ten words in
        // all, and the word count follows it. Undo then restores the original block.
        const FavouritesBlock emptied{9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(*r.store().favourites, emptied);
        EXPECT_EQ(r.store().favouritesWordCount, emptied.size());
        (void)r.ws.run(cmd::Undo);
        EXPECT_EQ(*r.store().favourites, before);
    }
    // Nothing to empty: nothing said.
    Rig r;
    // Writing empty content leaves no entries, so the import must not report emptying the lists.
    FavouritesContent empty;
    ASSERT_TRUE(writeFavourites(r.store(), empty));
    r.ws.run(cmd::ImportDvb, [&] { (void)r.ws.importDvb(path, DvbGroups::All); });
    for (const auto& m : r.prompter.messages)
        EXPECT_NE(m.id, msg::FavouritesEmptiedByImport);
}

// The saved file read by its layout: header, extension block, channel table
// and favourites words, little-endian.
struct FileView {
    std::vector<std::uint8_t> bytes;
    // Assembles four little-endian bytes, so bytes 78 56 34 12 give 0x12345678. The top byte is
    // cast to 32 bits before the shift by 24 so it does not pass through a signed int. at() throws
    // on reads past the end.
    std::uint32_t u32(std::size_t at) const {
        return bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
               static_cast<std::uint32_t>(bytes.at(at + 3)) << 24;
    }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
    }
};

// Pasting two rows after row 1 shifts the later channels. The saved file is then parsed by hand,
// and each favourite entry's slot is resolved to the name stored in that slot's record.
TEST(FavouritesFollow, TheSavedFileNamesTheSameChannels) {
    test::TempDir dir;
    Rig r;
    // Two channels pasted after row 1: every favourite below moves by two.
    r.ws.setSelection({4, 5});
    (void)r.ws.run(cmd::Copy);
    r.ws.setSelection({1});
    const Named before = named(r.store());
    (void)r.ws.run(cmd::Paste);
    const std::string path = dir.file("pasted.cxf");
    ASSERT_TRUE(done(r.ws.save(path)));

    const FileView f{test::readBytes(path)};
    ASSERT_EQ(std::string(f.bytes.begin(), f.bytes.begin() + 4), "CXF2");
    // The channel table offset sits at byte 12, the slot count is the sum of the words at 24 and
    // 28, and the extension block begins at 37 plus the word at 32.
    const std::uint32_t channelOffset = f.u32(12);
    const std::uint32_t slots = f.u32(24) + f.u32(28);
    const std::uint32_t extension = 37 + f.u32(32);
    ASSERT_EQ(f.u32(extension), 0x01085845u);
    const std::uint32_t favOffset = f.u32(extension + 4);
    const std::uint16_t words = f.u16(extension + 8);
    // The favourites begin right after the last 32-byte channel record, and the file must end at
    // the last favourites word.
    EXPECT_EQ(favOffset, channelOffset + 32 * slots);
    ASSERT_EQ(f.bytes.size(), favOffset + 2u * words);
    ASSERT_EQ(f.u16(favOffset), 9);

    Named inFile;
    // Entries begin after the header words. next walks them list by list in order, because the
    // nine lists are stored back to back.
    std::size_t next = favOffset + 2 * kFavouritesHeaderWords;
    std::size_t total = kFavouritesHeaderWords;
    for (std::size_t k = 1; k <= 9; ++k) {
        const std::uint16_t count = f.u16(favOffset + 2 * k);
        total += count;
        std::vector<std::string> names;
        for (std::uint16_t e = 0; e < count; ++e, next += 2) {
            const std::uint16_t slot = f.u16(next);
            if (slot == kFreeEntry || slot == kBeyondEntry) {
                names.push_back("slot " + std::to_string(slot));
                continue;
            }
            // Every entry other than the two kept values must point inside the saved table.
            ASSERT_LT(slot, slots);
            // Packed channel: 12 bytes of words, then the 20 name bytes.
            const std::size_t nameAt = channelOffset + 32u * slot + 12;
            std::string name;
            // A name ends at the first 0xFF or zero byte, or after all 20 bytes.
            for (std::size_t i = 0;
                 i < 20 && f.bytes[nameAt + i] != 0xFF && f.bytes[nameAt + i] != 0; ++i)
                name += static_cast<char>(f.bytes[nameAt + i]);
            names.push_back(name);
        }
        inFile.push_back(std::move(names));
    }
    // The counts plus the header must equal the word count in the extension, which holds only when
    // no trailing words follow the entries.
    EXPECT_EQ(total, words);
    // The store's names are ISO-8859-1, the file's UTF-8.
    Named expected = before;
    // Converts ISO-8859-1 to UTF-8: bytes below 0x80 stay as they are, and others become two
    // bytes. For example, 0xE9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
    for (auto& list : expected) {
        for (std::string& name : list) {
            std::string utf8;
            for (const char ch : name) {
                const auto c = static_cast<unsigned char>(ch);
                if (c < 0x80) {
                    utf8 += ch;
                } else {
                    utf8 += static_cast<char>(0xC0 | c >> 6);
                    utf8 += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            name = utf8;
        }
    }
    EXPECT_EQ(inFile, expected);
}

// Drives the follower by hand. begin marks the records, then a record is copied into free slot 8
// and the source slot is renamed. finish moves the entry to slot 8, where the unedited copy now
// sits, instead of leaving it on the renamed record.
TEST(FavouritesFollow, ACopiedRecordLeavesTheFavouriteWithTheOriginal) {
    ChannelStore s;
    loadIntoStore(s, makeSampleList());
    const std::uint16_t slot = readFavourites(s)->lists[0].front();
    auto& ch = s.mainList->channels;
    FavouritesFollower follower;
    follower.begin(s);
    ASSERT_TRUE(follower.active());
    // The record is copied to slot 8 (free) and the original edited in place.
    ch[8] = ch[slot];
    test::rename(ch[slot], "Anders");
    EXPECT_EQ(follower.finish(s), 0);
    EXPECT_EQ(readFavourites(s)->lists[0].front(), 8);

    // Without favourites nothing is marked.
    ChannelStore bare;
    loadIntoStore(bare, makeSampleList());
    // With the block removed and the word count at zero, begin does not activate and leaves the
    // records' marks at zero.
    bare.favourites.reset();
    bare.favouritesWordCount = 0;
    follower.begin(bare);
    EXPECT_FALSE(follower.active());
    EXPECT_EQ(bare.mainList->channels[0].followMark, 0);
}

// Each block is read, checked against its expected lists and trailing words, written back and read
// again. The round trip must give the same content and set the word count to the new block length.
TEST(FavouritesBlock, ReadAndWriteKeepCountsAndTrailingWords) {
    struct Case {
        const char* what;
        FavouritesBlock block;
        bool interpreted;
        std::vector<std::uint16_t> list1;
        std::vector<std::uint16_t> list9;
        std::vector<std::uint16_t> trailing;
    };
    // Words after the last counted entry are kept as trailing words. A count larger than the words
    // left is cut to what exists, so 40 gives just 3 and 4. A first word other than 9 makes the
    // block unreadable. A block that stops inside the header still reads, with empty lists.
    const std::vector<Case> cases{
        {"lists and trailing words",
         {9, 2, 0, 0, 0, 0, 0, 0, 0, 1, 5, 6, 7, 0xFFFF, 0xFFFF},
         true,
         {5, 6},
         {7},
         {0xFFFF, 0xFFFF}},
        {"counts beyond the block are cut",
         {9, 40, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4},
         true,
         {3, 4},
         {},
         {}},
        {"first word not 9", {8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2}, false, {}, {}, {}},
        {"only the header's first words", {9, 1}, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s;
        s.favouritesWordCount = static_cast<std::uint16_t>(c.block.size());
        s.favourites = c.block;
        const std::optional<FavouritesContent> content = readFavourites(s);
        ASSERT_EQ(content.has_value(), c.interpreted);
        if (!content)
            continue;
        EXPECT_EQ(content->lists[0], c.list1);
        EXPECT_EQ(content->lists[8], c.list9);
        EXPECT_EQ(content->trailing, c.trailing);
        ASSERT_TRUE(writeFavourites(s, *content));
        EXPECT_EQ(s.favouritesWordCount, s.favourites->size());
        EXPECT_EQ(readFavourites(s), content);
    }
}

} // namespace
} // namespace cf
