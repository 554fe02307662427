// The recovery copy of unsaved changes: where it lives and how it is named,
// the sidecar's text, the debounce, the workspace keeping a copy exactly
// while the list has unsaved changes, and the start-up offer that restores,
// discards, keeps or refuses copies.

#include "core/app/recovery.h"
#include "core/app/recovery_keeper.h"
#include "core/app/recovery_offer.h"
#include "core/app/shell_texts.h"
#include "core/app/workspace.h"

#include "../edit/edit_fixture.h"

#include "core/base/command_ids.h"
#include "core/edit/sort.h"
#include "core/model/model_test_support.h"
#include "core/model/sample_list.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace cf {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using recovery::Clock;
using recovery::SessionKind;

// Passed as the process's own id to the keepers and offers below; a copy carrying it counts as
// this process's own.
constexpr long kPid = 4242;

// --- Where and names ---------------------------------------------------------

#ifdef _WIN32
TEST(RecoveryRules, DirectoryIsUnderTheLocalApplicationData) {
    // The directory is the given local application-data root plus the program's folder and
    // "recovery", and a trailing separator is not doubled. An empty root gives an empty path,
    // meaning no directory.
    EXPECT_EQ(recovery::recoveryDirectory("C:\\Users\\u\\AppData\\Local"),
              "C:\\Users\\u\\AppData\\Local\\Chanforge\\recovery");
    EXPECT_EQ(recovery::recoveryDirectory("D:\\data\\"), "D:\\data\\Chanforge\\recovery");
    EXPECT_EQ(recovery::recoveryDirectory(""), "");
}
#else
// An absolute state home wins. An empty or relative one falls back to HOME's .local/state. Without
// an absolute HOME there is no directory, returned as an empty string.
TEST(RecoveryRules, DirectoryFollowsTheStateHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    for (const Case& c : {
             Case{"/x/state", "/home/u", "/x/state/Chanforge/recovery"},
             Case{"/x/state/", "/home/u", "/x/state/Chanforge/recovery"},
             Case{"", "/home/u", "/home/u/.local/state/Chanforge/recovery"},
             Case{"relative/state", "/home/u/", "/home/u/.local/state/Chanforge/recovery"},
             Case{"", "", ""},
             Case{"", "relative", ""},
         })
        EXPECT_EQ(recovery::recoveryDirectory(c.xdg, c.home), c.expected) << c.xdg << " " << c.home;
}
#endif

// Normal and demo copies differ by a "demo-" prefix, so each kind parses only its own names.
// pidOfFileName accepts only the .cxf and .info suffixes and a positive decimal with no leading
// zero that fits its type. Anything else, including suffixed leftovers such as .damaged or .tmp,
// yields no pid.
TEST(RecoveryRules, NamesCarryTheProcessAndKeepDemoApart) {
    EXPECT_EQ(recovery::listFileName(SessionKind::Normal, 17), "recovery-17.cxf");
    EXPECT_EQ(recovery::sidecarFileName(SessionKind::Demo, 17), "demo-recovery-17.info");
    struct Case {
        const char* name;
        SessionKind kind;
        long pid; // 0: not a copy of that kind
    };
    for (const Case& c : {
             Case{"recovery-17.cxf", SessionKind::Normal, 17},
             Case{"recovery-17.info", SessionKind::Normal, 17},
             Case{"demo-recovery-17.info", SessionKind::Demo, 17},
             Case{"demo-recovery-17.info", SessionKind::Normal, 0},
             Case{"recovery-17.info", SessionKind::Demo, 0},
             Case{"recovery-17.info.damaged", SessionKind::Normal, 0},
             Case{"recovery-17.cxf.tmp123", SessionKind::Normal, 0},
             Case{"recovery-.cxf", SessionKind::Normal, 0},
             Case{"recovery-0.cxf", SessionKind::Normal, 0},
             Case{"recovery-1x.cxf", SessionKind::Normal, 0},
             Case{"recovery-017.cxf", SessionKind::Normal, 0},
             Case{"recovery-99999999999999999999.cxf", SessionKind::Normal, 0},
         }) {
        const auto pid = recovery::pidOfFileName(c.name, c.kind);
        EXPECT_EQ(pid.value_or(0), c.pid) << c.name;
    }
}

// --- Sidecar ---------------------------------------------------------------

recovery::Sidecar sampleSidecar() {
    // A sidecar with awkward content. The path holds a space, a percent sign, a newline and
    // non-ASCII bytes. One label sits at the 16-bit limit 65535, and the size is above it.
    recovery::Sidecar s;
    s.pid = 31337;
    s.processStart = 123456789;
    s.savedAt = 1800000000;
    s.documentPath = "/home/u/Listen 100%/a\nb\xC3\xA4.cxf";
    s.documentTitle = "a\nb\xC3\xA4.cxf";
    s.radioShown = true;
    s.labels = {3, 1, 2, 65535};
    s.listSize = 70000;
    s.listChecksum = 0x0badf00d;
    return s;
}

// Format then parse must give back an equal sidecar, both for the full sample and for one with
// only the pid set.
TEST(RecoveryRules, SidecarRoundTripsAnyPathAndTheLabels) {
    const recovery::Sidecar s = sampleSidecar();
    const std::string text = recovery::formatSidecar(s);
    const auto back = recovery::parseSidecar(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, s);

    recovery::Sidecar plain;
    plain.pid = 1;
    const auto plainBack = recovery::parseSidecar(recovery::formatSidecar(plain));
    ASSERT_TRUE(plainBack.has_value());
    EXPECT_EQ(*plainBack, plain);
}

TEST(RecoveryRules, SidecarCutShortOrChangedIsRefused) {
    const std::string text = recovery::formatSidecar(sampleSidecar());
    // Every proper prefix of the text, down to the empty string, must be refused, so a text is
    // accepted only with its closing line.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(recovery::parseSidecar(text.substr(0, n)).has_value()) << n;

    // Replaces the first occurrence of from. When from is missing, the test fails there and the
    // text is returned unchanged.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Each variant breaks one rule. They cover an unknown version, a pid of 0 or below, an unknown
    // sublist and a label above 65535. Others give a changed label list, a doubled or comma
    // separator and a non-decimal size. The rest give an overlong or non-hex checksum, a bad
    // percent escape, text after the end line and a misspelt key.
    for (const std::string& bad : {
             replaced("chanforge-recovery 1", "chanforge-recovery 2"),
             replaced("pid 31337", "pid -4"),
             replaced("pid 31337", "pid 0"),
             replaced("sublist radio", "sublist both"),
             replaced("labels 3 1 2 65535", "labels 3 1 2 65536"),
             replaced("labels 3 1 2 65535", "labels 3 0"),
             replaced("labels 3 1 2 65535", "labels 3  1"),
             replaced("labels 3 1 2 65535", "labels 3,1"),
             replaced("size 70000", "size 7e4"),
             replaced("checksum badf00d", "checksum 1badf00d0"),
             replaced("checksum badf00d", "checksum xyz"),
             replaced("%0A", "%0Z"),
             replaced("%0A", "%G1"),
             replaced("end\n", "end\nmore\n"),
             replaced("time ", "tim "),
         })
        EXPECT_FALSE(recovery::parseSidecar(bad).has_value()) << bad;
}

// --- When ------------------------------------------------------------------

TEST(RecoveryRules, CopyFollowsAPauseButNoLaterThanTwoSecondsAndAtMostOncePerSecond) {
    // Times are milliseconds from t0. A copy falls due 1000 ms after the last edit, at most 2000
    // ms after the first edit, and no sooner than 1000 ms after the previous copy. E.g. edits at
    // 0, 300 and 600 are due at 1600, and edits every 500 ms or less are capped at 2000.
    const Clock::time_point t0{};
    struct Case {
        const char* what;
        std::vector<int> edits; // ms
        int lastWrite;          // ms, -1: none
        int due;                // ms
    };
    for (const Case& c : {
             Case{"one edit: after the pause", {0}, -1, 1000},
             Case{"a burst: a pause after its last edit", {0, 300, 600}, -1, 1600},
             Case{"steady editing: two seconds after the first",
                  {0, 500, 1000, 1500, 1900},
                  -1,
                  2000},
             Case{"soon after a copy: a second after it", {100}, 0, 1100},
             Case{"long after a copy: the pause alone", {5000}, 0, 6000},
         }) {
        recovery::Schedule s;
        // A previous copy is simulated by an edit followed by a write at lastWrite, after which
        // nothing may be pending.
        if (c.lastWrite >= 0) {
            s.edited(t0);
            s.written(t0 + std::chrono::milliseconds(c.lastWrite));
        }
        EXPECT_FALSE(s.pending());
        for (int e : c.edits)
            s.edited(t0 + std::chrono::milliseconds(e));
        ASSERT_TRUE(s.due().has_value()) << c.what;
        EXPECT_EQ(*s.due() - t0, std::chrono::milliseconds(c.due)) << c.what;
        // due() is exact: one millisecond before it is not yet due.
        EXPECT_FALSE(s.isDue(*s.due() - 1ms)) << c.what;
        EXPECT_TRUE(s.isDue(*s.due())) << c.what;
    }
    recovery::Schedule s;
    s.edited(t0);
    // cancel drops a pending copy, so due() has no value.
    s.cancel();
    EXPECT_FALSE(s.due().has_value());
}

// An editor that was killed is gone even before its parent collects it, and
// a process that took the id of a gone editor later is not that editor.
TEST(RecoveryRules, WriterRunningOnlyForTheLiveWriterItself) {
#ifndef _WIN32
    // A child that waits in pause() until it is killed gives a live process whose id and start
    // mark are known.
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    // The start mark tells a process apart from a later one that reuses its id. Per these checks,
    // a mark of 0 accepts whatever runs under that id.
    const std::uint64_t mark = recovery::processStartMark(live);
    EXPECT_NE(mark, 0u);
    EXPECT_TRUE(recovery::writerRunning(live, mark));
    EXPECT_TRUE(recovery::writerRunning(live, 0));
    EXPECT_FALSE(recovery::writerRunning(live, mark + 1)) << "another process under that id";
    ::kill(live, SIGKILL);
    // Not collected yet: a zombie.
    for (int i = 0; i < 500 && recovery::writerRunning(live, mark); ++i)
        ::usleep(2000);
    // The loop polls up to 500 times at 2 ms for the kill to land. A zombie must already count as
    // not running before waitpid reaps it, and after.
    EXPECT_FALSE(recovery::writerRunning(live, mark));
    EXPECT_EQ(::waitpid(live, nullptr, 0), live);
    EXPECT_FALSE(recovery::writerRunning(live, mark));
#endif
    // On every platform, the test's own process with its own mark counts as running.
    EXPECT_TRUE(recovery::writerRunning(recovery::currentProcessId(),
                                        recovery::processStartMark(recovery::currentProcessId())));
}

// --- The workspace keeps a copy ------------------------------------------------

// A workspace on the sample list with a favourites block, keeping copies in a
// directory of its own on a clock the test moves.
struct Rig {
    test::TempDir dir;
    Clock::time_point now{};
    RecordingPrompter prompter;
    RecordingHost host;
    MemoryClipboard clipboard;
    std::string recoveryDir = dir.file("state");
    // The keeper's clock reads the rig's now, which only the tests move, and its wall time is a
    // fixed value, so timing in these tests does not depend on real time.
    RecoveryKeeper keeper{RecoveryKeeper::Config{recoveryDir, SessionKind::Normal, kPid, 0,
                                                 [this] { return now; },
                                                 [] { return 1800000000; }}};
    Workspace ws{prompter, host, clipboard};

    // The favourites block gives the favourites edit something to change and the restore
    // comparison something to check.
    Rig() {
        ListFileContents list = makeSampleList();
        list.favouritesWordCount = 12;
        list.favourites = FavouritesBlock{9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
        ws.takeList(std::move(list));
        ws.attachRecovery(&keeper);
    }
    // Lets time pass and the front end's timer fire.
    void wait(std::chrono::milliseconds ms) {
        // Moves the clock first so keepRecoveryCopy sees the elapsed time, then flushes the keeper
        // so the files can be checked right after.
        now += ms;
        ws.keepRecoveryCopy();
        keeper.flush();
    }
    bool copyExists() const {
        // A copy counts only when both the list file and its sidecar exist.
        return fs::exists(keeper.listPath()) && fs::exists(keeper.sidecarPath());
    }
    bool nothingLeft() const { return fs::is_empty(recoveryDir); }
};

struct EditKind {
    const char* what;
    std::function<void(Rig&)> edit;
};

// Seven edits that reach the list by different routes. They go through commands, drag and
// header-sort gestures and a paste in the radio list, and through the channel, transponder and
// favourites editors with commit.
std::vector<EditKind> editKinds() {
    return {
        {"delete a row",
         [](Rig& r) {
             r.ws.setSelection({2});
             (void)r.ws.run(cmd::Delete);
         }},
        {"drag a row",
         [](Rig& r) {
             (void)r.ws.run(cmd::DragMove, Gesture{6, 0, -1});
         }},
        {"sort by a column (numbers out of order)",
         [](Rig& r) {
             ViewOptions o = r.ws.options();
             o.sortMainList = true;
             r.ws.setOptions(o);
             (void)r.ws.run(cmd::HeaderSort, Gesture{-1, -1, SortByName});
         }},
        {"paste in the radio list",
         [](Rig& r) {
             (void)r.ws.run(cmd::Radio);
             r.ws.setSelection({0});
             (void)r.ws.run(cmd::Copy);
             r.ws.setSelection({1});
             (void)r.ws.run(cmd::Paste);
         }},
        {"edit a channel",
         [](Rig& r) {
             r.ws.setCurrentRow(1);
             // ASSERT inside a lambda leaves only that lambda. The outer test goes on and fails
             // later at its listModified check.
             ASSERT_EQ(r.ws.beginChannelEdit(cmd::EditChannel), 1);
             test::rename(r.ws.store().mainList->channels[1], "Neu");
             r.ws.commit();
         }},
        {"edit a transponder",
         [](Rig& r) {
             r.ws.begin(cmd::TransponderList);
             r.ws.store().mainList->transponders[0].setFrequency(12188);
             r.ws.commit(true);
         }},
        {"edit the favourites",
         [](Rig& r) {
             r.ws.begin(cmd::FavoriteList);
             (*r.ws.store().favourites)[2] = 7;
             r.ws.commit();
         }},
    };
}

// Everything a restored copy must bring back. The tables as a save writes
// them: a free slot's name words, for one, are kept as the file keeps them.
struct Seen {
    std::vector<std::uint8_t> file;
    std::vector<int> counts;
    std::optional<FavouritesBlock> favourites;
    bool numbersUnsorted = false;
    bool radio = false;
    std::vector<int> labels;
    bool operator==(const Seen&) const = default;
};

Seen seen(const Workspace& ws) {
    const ChannelStore& s = ws.store();
    // Serializing with a default std::tm keeps any written time out of the byte comparison between
    // the edited and the restored workspace.
    Seen v{serializeListFile(s, std::tm{}),
           {s.channelSlotCount, s.tvSlotCount, s.radioSlotCount, s.transponderCount,
            s.satelliteCount, s.favouritesWordCount},
           s.favourites,
           s.numbersUnsorted,
           s.radioShown,
           {}};
    // The row labels record what the rows show after a restore, including which sublist is shown.
    for (int r = 0; r < ws.rows().rowCount(); ++r)
        v.labels.push_back(ws.rows().label(r));
    return v;
}

// gtest calls PrintTo to show a failing Seen. It prints the sublist, the counts and at most the
// first 12 labels instead of the raw bytes.
void PrintTo(const Seen& v, std::ostream* os) {
    *os << (v.radio ? "radio" : "TV") << (v.numbersUnsorted ? " unsorted" : "") << ", counts";
    for (int c : v.counts)
        *os << ' ' << c;
    *os << ", favourites " << (v.favourites ? v.favourites->size() : 0) << ", labels";
    for (std::size_t i = 0; i < v.labels.size() && i < 12; ++i)
        *os << ' ' << v.labels[i];
}

// Reports every writer as gone, so every copy in the directory may be offered.
const WriterRunning kNoneRunning = [](long, std::uint64_t) { return false; };

// For each edit kind there is no copy while the list is unmodified, none 999 ms after the edit,
// and one at 1000 ms. A fresh workspace then restores it on Yes and must match the edited one in
// file bytes, counts, favourites, flags and labels.
TEST(RecoveryCopy, EveryEditIsCopiedAfterThePauseAndRestoresAsEdited) {
    for (const EditKind& k : editKinds()) {
        SCOPED_TRACE(k.what);
        Rig r;
        r.ws.document().documentPath = r.dir.file("mine.cxf");
        r.ws.document().documentTitle = "mine.cxf";
        r.wait(5s);
        EXPECT_FALSE(r.copyExists()) << "an unmodified list has no copy";
        k.edit(r);
        ASSERT_TRUE(r.ws.store().listModified);
        r.wait(999ms);
        EXPECT_FALSE(r.copyExists()) << "still within the pause";
        r.wait(1ms);
        ASSERT_TRUE(r.copyExists());

        RecordingPrompter prompter;
        prompter.answers = {Answer::Yes};
        RecordingHost host;
        MemoryClipboard clipboard;
        Workspace restored(prompter, host, clipboard);
        // The offering process's id 1 differs from the copy's kPid, so the copy is not taken as
        // the offerer's own.
        ASSERT_TRUE(
            offerRecoveryCopies(restored, r.recoveryDir, SessionKind::Normal, 1, kNoneRunning));
        EXPECT_EQ(seen(restored), seen(r.ws));
        EXPECT_TRUE(restored.store().listModified);
        EXPECT_EQ(restored.document().documentPath, r.dir.file("mine.cxf"));
        EXPECT_EQ(restored.windowTitle(), "mine - Chanforge");
        // A restored list starts with an empty undo history yet keeps its modified mark.
        EXPECT_FALSE(restored.history().canUndo());
        ASSERT_EQ(prompter.questions.size(), 1u);
        EXPECT_NE(prompter.questions[0].text.find("mine"), std::string::npos);
        EXPECT_TRUE(r.nothingLeft()) << "a restored copy is not offered again";
    }
}

// Crosses every edit kind with every ending. Five seconds after the ending the recovery directory
// must be empty. Only "No" on close leaves the list modified.
TEST(RecoveryCopy, EveryEditsCopyGoesWhenTheChangesAreSavedDroppedOrUndone) {
    struct Ending {
        const char* what;
        std::function<void(Rig&)> act;
        bool stillModified = false; // the program ends after this
    };
    const std::vector<Ending> endings{
        {"saved", [](Rig& r) { ASSERT_TRUE(done(r.ws.save(r.dir.file("saved.cxf")))); }},
        {"'No' on close",
         [](Rig& r) {
             r.prompter.answers = {Answer::No};
             EXPECT_EQ(r.ws.askSaveChanges(), SaveDecision::Continue);
         },
         true},
        {"'No' before another list is opened",
         [](Rig& r) {
             r.prompter.answers = {Answer::No};
             const std::string other = r.dir.file("other.cxf");
             ChannelStore s;
             loadIntoStore(s, makeSampleList());
             RecordingPrompter p;
             ASSERT_TRUE(done(writeListFile(s, other, p)));
             // The open goes through prepareReplace, whose save question gets the scripted No
             // before the other list loads.
             r.ws.run(cmd::Open, [&] {
                 if (r.ws.prepareReplace())
                     (void)r.ws.open(other);
             });
         }},
        {"undone to the saved state", [](Rig& r) { (void)r.ws.run(cmd::Undo); }},
    };
    for (const EditKind& k : editKinds()) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(k.what) + ", " + e.what);
            Rig r;
            k.edit(r);
            // Two seconds is well past the one-second pause, so a copy exists whatever the edit.
            r.wait(2s);
            ASSERT_TRUE(r.copyExists());
            e.act(r);
            r.wait(5s);
            EXPECT_EQ(r.ws.store().listModified, e.stillModified);
            EXPECT_TRUE(r.nothingLeft());
        }
    }
}

TEST(RecoveryCopy, SteadyEditingWritesAtMostOncePerSecond) {
    Rig r;
    int copies = 0;
    // Each tick deletes row 1 and then moves the clock 100 ms. No one-second pause ever occurs, so
    // copies come only from the two-second cap.
    for (int i = 0; i < 40; ++i) {
        r.ws.setSelection({1});
        (void)r.ws.run(cmd::Delete);
        r.now += 100ms;
        // isDue is read before keepRecoveryCopy, which may write the copy, so it tells whether
        // this tick wrote one.
        const bool due = r.keeper.isDue();
        r.ws.keepRecoveryCopy();
        r.keeper.flush();
        if (due) {
            ++copies;
            ASSERT_TRUE(r.copyExists());
        }
    }
    // Four seconds of edits every 100 ms: a copy every two seconds.
    EXPECT_EQ(copies, 2);
}

// A plain file where the recovery directory's parent should be makes every write fail. Three
// failed writes two seconds apart must call the failure handler only once.
TEST(RecoveryCopy, AFailedWriteIsReportedOnceUntilACopyIsWrittenAgain) {
    test::TempDir dir;
    const std::string blocked = dir.file("file");
    std::ofstream(blocked) << "not a directory";
    Clock::time_point now{};
    std::atomic<int> failures = 0;
    {
        RecoveryKeeper keeper{RecoveryKeeper::Config{
            blocked + "/recovery", SessionKind::Normal, kPid, 0, [&] { return now; }, {}}};
        keeper.setFailureHandler([&] { ++failures; });
        ChannelStore store;
        loadIntoStore(store, makeSampleList());
        for (int i = 0; i < 3; ++i) {
            keeper.settled(true, true);
            now += 2s;
            keeper.write(store, {}, {});
            keeper.flush();
        }
    }
    EXPECT_EQ(failures, 1);
}

// --- The offer at start ----------------------------------------------------------

// Leaves a copy as an editor with that id would: edits the sample list and
// writes its copy.
std::string leaveCopy(const std::string& directory, long pid, SessionKind kind,
                      const std::string& title) {
    Clock::time_point now{};
    RecoveryKeeper keeper{RecoveryKeeper::Config{directory, kind, pid, 0, [&] { return now; }, {}}};
    ChannelStore store;
    loadIntoStore(store, makeSampleList());
    // Renaming the first channel to the title makes each copy's list differ. The title also names
    // the document, so questions and restores can be told apart by it.
    test::rename(store.mainList->channels[0], title.c_str());
    DocumentState doc{"/lists/" + title + ".cxf", title + ".cxf", {}};
    keeper.settled(true, true);
    keeper.write(store, doc, {});
    keeper.flush();
    // Returns the list path; the tests below find the sidecar in the same directory under the
    // matching .info name.
    return keeper.listPath();
}

struct OfferRig {
    test::TempDir dir;
    std::string recoveryDir = dir.file("state");
    RecordingPrompter prompter;
    RecordingHost host;
    MemoryClipboard clipboard;
    Workspace ws{prompter, host, clipboard};

    // Offers as this process, kPid, with no other writer running unless a case passes its own
    // check.
    bool offer(SessionKind kind = SessionKind::Normal,
               const WriterRunning& running = kNoneRunning) {
        return offerRecoveryCopies(ws, recoveryDir, kind, kPid, running);
    }
    // Sorted file names make the directory contents comparable.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(recoveryDir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Yes restores the copy and removes both files. No removes them without loading. Cancel keeps list
// and sidecar for a later start. Each answer follows exactly one question.
TEST(RecoveryOffer, AnswersRestoreDiscardOrKeepTheCopy) {
    struct Case {
        Answer answer;
        bool restored;
        std::size_t filesLeft;
    };
    for (const Case& c :
         {Case{Answer::Yes, true, 0}, Case{Answer::No, false, 0}, Case{Answer::Cancel, false, 2}}) {
        OfferRig r;
        (void)leaveCopy(r.recoveryDir, 77, SessionKind::Normal, "Erste");
        r.prompter.answers = {c.answer};
        EXPECT_EQ(r.offer(), c.restored);
        EXPECT_EQ(r.files().size(), c.filesLeft) << static_cast<int>(c.answer);
        EXPECT_EQ(r.ws.store().mainList.has_value(), c.restored);
        ASSERT_EQ(r.prompter.questions.size(), 1u);
        EXPECT_EQ(r.prompter.questions[0].id, textId(ShellText::RecoveryQuestion));
    }
}

// Leaves three copies: one from a writer still running, one under this process's own id, and one
// of the demo kind. A normal offer asks nothing. A demo offer asks about its own copy only, and
// Cancel leaves all six files.
TEST(RecoveryOffer, OffersNoCopyOfARunningEditorOfItselfOrOfTheOtherKind) {
    OfferRig r;
    (void)leaveCopy(r.recoveryDir, 77, SessionKind::Normal, "Laufend");
    (void)leaveCopy(r.recoveryDir, kPid, SessionKind::Normal, "Eigene");
    (void)leaveCopy(r.recoveryDir, 78, SessionKind::Demo, "Demo");
    const WriterRunning only77 = [](long pid, std::uint64_t) { return pid == 77; };
    EXPECT_FALSE(r.offer(SessionKind::Normal, only77));
    EXPECT_TRUE(r.prompter.questions.empty());

    // The demo sees its own kind only.
    r.prompter.answers = {Answer::Cancel};
    EXPECT_FALSE(r.offer(SessionKind::Demo, only77));
    ASSERT_EQ(r.prompter.questions.size(), 1u);
    EXPECT_NE(r.prompter.questions[0].text.find("Demo"), std::string::npos);
    EXPECT_EQ(r.files().size(), 6u);
}

TEST(RecoveryOffer, NewestCopyFirstAndNoMoreQuestionsAfterARestore) {
    OfferRig r;
    (void)leaveCopy(r.recoveryDir, 80, SessionKind::Normal, "Alt");
    // The sidecar of 81 says it is newer.
    const std::string newer = leaveCopy(r.recoveryDir, 81, SessionKind::Normal, "Neu");
    // The sidecar is rewritten with savedAt 60 seconds later, and the offer must put this copy
    // first by that value.
    const std::string sidecar = r.recoveryDir + "/recovery-81.info";
    std::string text;
    { // closed again: Windows removes no file that is open
        std::ifstream in(sidecar, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto info = recovery::parseSidecar(text);
    ASSERT_TRUE(info);
    info->savedAt += 60;
    std::ofstream(sidecar, std::ios::binary | std::ios::trunc) << recovery::formatSidecar(*info);

    r.prompter.answers = {Answer::Yes};
    EXPECT_TRUE(r.offer());
    ASSERT_EQ(r.prompter.questions.size(), 1u);
    EXPECT_EQ(r.ws.document().documentTitle, "Neu.cxf");
    // Only one question is asked. After Yes restores the newer copy, the older one stays on disk
    // without being asked about.
    EXPECT_EQ(r.files(), (std::vector<std::string>{"recovery-80.cxf", "recovery-80.info"}));
}

TEST(RecoveryOffer, ADamagedCopyIsKeptAsideAndNeverLoaded) {
    struct Case {
        const char* what;
        std::function<void(const std::string& list, const std::string& sidecar)> damage;
    };
    // cut truncates a file to keep bytes; flip changes one byte in place by toggling a single bit.
    const auto cut = [](const std::string& path, std::uintmax_t keep) {
        fs::resize_file(path, keep);
    };
    const auto flip = [](const std::string& path, std::streamoff at) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(at);
        const char c = static_cast<char>(f.get() ^ 0x20);
        f.seekp(at);
        f.put(c);
    };
    // Each case damages one file. In every case the offer must load nothing and ask nothing, and
    // show one damaged-copy message naming the list file. Every file left must carry a .damaged
    // name.
    for (const Case& c : std::vector<Case>{
             {"list cut short", [&](const std::string&l, const std::string&) { cut(l, 100); }},
             {"list changed", [&](const std::string&l, const std::string&) { flip(l, 200); }},
             {"list missing", [](const std::string&l, const std::string&) { fs::remove(l); }},
             {"sidecar cut short",
              [&](const std::string&, const std::string&s) { cut(s, fs::file_size(s) / 2); }},
             {"sidecar empty", [&](const std::string&, const std::string&s) { cut(s, 0); }},
         }) {
        SCOPED_TRACE(c.what);
        OfferRig r;
        const std::string list = leaveCopy(r.recoveryDir, 90, SessionKind::Normal, "Kaputt");
        const std::string sidecar = r.recoveryDir + "/recovery-90.info";
        c.damage(list, sidecar);
        EXPECT_FALSE(r.offer());
        EXPECT_TRUE(r.prompter.questions.empty());
        EXPECT_FALSE(r.ws.store().mainList.has_value());
        ASSERT_EQ(r.prompter.messages.size(), 1u);
        EXPECT_EQ(r.prompter.messages[0].id, textId(ShellText::RecoveryDamaged));
        EXPECT_NE(r.prompter.messages[0].text.find("recovery-90.cxf"), std::string::npos);
        for (const std::string& name : r.files())
            EXPECT_TRUE(name.ends_with(".damaged")) << name;
        EXPECT_TRUE(fs::exists(recovery::damagedName(sidecar)));
        // Kept aside for good: the next start asks nothing.
        r.prompter.messages.clear();
        EXPECT_FALSE(r.offer());
        EXPECT_TRUE(r.prompter.messages.empty());
    }
}

// The question names the title without its .cxf and leaves no % placeholder behind. Each language
// writes the time in its own order. An empty title shows as "Untitled" in English.
TEST(RecoveryOffer, QuestionNamesTheListAndTheTimeInBothLanguages) {
    recovery::Sidecar info;
    info.documentTitle = "Astra.cxf";
    info.savedAt = 1800000000;
    for (const Lang lang : {Lang::English, Lang::German}) {
        const std::string text = recoveryQuestionText(lang, info);
        EXPECT_NE(text.find("Astra"), std::string::npos);
        EXPECT_EQ(text.find(".cxf"), std::string::npos);
        EXPECT_EQ(text.find("%"), std::string::npos);
        EXPECT_NE(text.find(lang == Lang::German ? ".2027 " : "2027-"), std::string::npos) << text;
    }
    info.documentTitle.clear();
    EXPECT_NE(recoveryQuestionText(Lang::English, info).find("Untitled"), std::string::npos);
}

} // namespace
} // namespace cf
