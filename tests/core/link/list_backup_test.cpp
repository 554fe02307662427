// The backup of the box's list before an upload: names, folder, rotation,
// and the whole rule against the stand-in.

#include "core/base/safe_file.h"
#include "core/link/list_backup.h"
#include "core/ui/recording_prompter.h"
#include "stand_in.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

namespace cf {
namespace {

namespace fs = std::filesystem;
using test::StandIn;
using test::TempDir;

// Every write to a file fails as on a full disk.
ssize_t diskFull(int, const void*, std::size_t) {
    // errno is set before failing so that code reading it after the write sees a full disk; the
    // failed-backup cases install this through setFileWriteCall.
    errno = ENOSPC;
    return -1;
}

// Collects bare file names, folders included, into a sorted set so that comparisons ignore
// directory order.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// The stamp reads as year, month, day, hour, minute, second, and each field after the year is
// zero-padded, so second 5 becomes "05". A sequence number, when present, follows a dash before
// ".cxf".
TEST(BackupName, MadeAndReadBack) {
    const BackupStamp stamp{2026, 12, 16, 19, 30, 5};
    EXPECT_EQ(backupFileName(stamp), "box-2026-12-16_19-30-05.cxf");
    EXPECT_EQ(backupFileName(stamp, 12), "box-2026-12-16_19-30-05-12.cxf");
    // Sequence 1 reads back here, yet "…-1.cxf" is rejected below, so sequence 1 must be written
    // without any suffix.
    for (int sequence : {1, 2, 37}) {
        const auto back = parseBackupFileName(backupFileName(stamp, sequence));
        ASSERT_TRUE(back.has_value()) << sequence;
        EXPECT_EQ(*back, (BackupName{stamp, sequence}));
    }
}

// Rejected: extra or other extensions, a "-1" suffix, a leading zero in the sequence, an empty or
// non-numeric sequence, a capital B, an unpadded month, a space instead of the underscore, a
// missing stamp, and unrelated or empty names.
TEST(BackupName, OtherNamesAreNotOurs) {
    for (const char* name : {"box-2026-12-16_19-30-05.cxf.bak", "box-2026-12-16_19-30-05.bak",
                             "box-2026-12-16_19-30-05-1.cxf", "box-2026-12-16_19-30-05-02.cxf",
                             "box-2026-12-16_19-30-05-.cxf", "box-2026-12-16_19-30-05-2x.cxf",
                             "Box-2026-12-16_19-30-05.cxf", "box-2026-1-16_19-30-05.cxf",
                             "box-2026-12-16 19-30-05.cxf", "box-.cxf", "list.cxf", ""})
        EXPECT_FALSE(parseBackupFileName(name).has_value()) << name;
}

// XDG_DATA_HOME is used only when it is set, non-empty and absolute; otherwise the home folder's
// .local/share is used, and with neither variable the result is empty.
TEST(BackupFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/data/u", "/home/u", "/data/u/Chanforge/backups"},
        {nullptr, "/home/u", "/home/u/.local/share/Chanforge/backups"},
        {"", "/home/u", "/home/u/.local/share/Chanforge/backups"},
        {"relative/data", "/home/u", "/home/u/.local/share/Chanforge/backups"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultBackupFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    // A folder the user chose is taken as it stands, with nothing appended.
    EXPECT_EQ(backupFolderFor("/chosen"), "/chosen");
}

TEST(BackupRotation, DeletesTheOldestOfOurOwnNamingOnly) {
    TempDir dir;
    // 23 backups written in no particular order, three within one second.
    std::vector<std::string> ours;
    // All twenty are in 2026 and so newer than the 2025 trio; for example, i = 13 gives the 14th
    // of February.
    for (int i = 0; i < 20; ++i)
        ours.push_back(backupFileName({2026, 1 + i % 12, 1 + i, 10, 0, 0}));
    // The trio is written in the order 3, 2, unsuffixed, so rotation has to sort by stamp and
    // sequence rather than by write order.
    ours.push_back(backupFileName({2025, 6, 1, 8, 0, 0}, 3));
    ours.push_back(backupFileName({2025, 6, 1, 8, 0, 0}, 2));
    ours.push_back(backupFileName({2025, 6, 1, 8, 0, 0}));
    const std::vector<std::string> foreign{"notes.cxf", "box-old.cxf",
                                           "box-2020-01-01_00-00-00.bak"};
    for (const auto& n : ours)
        test::writeBytes(dir.file(n), {1});
    for (const auto& n : foreign)
        test::writeBytes(dir.file(n), {1});
    // A folder named like a backup is not a backup.
    fs::create_directory(dir.file("box-2019-01-01_00-00-00.cxf"));

    // With 23 of our names and 20 kept, the three oldest go: the unsuffixed name first, then
    // sequences 2 and 3. They come back as full paths. Foreign files and the backup-named folder
    // are neither counted nor touched.
    const std::vector<std::string> removed = rotateBackups(dir.path(), 20);
    const std::vector<std::string> expected{dir.file(backupFileName({2025, 6, 1, 8, 0, 0})),
                                            dir.file(backupFileName({2025, 6, 1, 8, 0, 0}, 2)),
                                            dir.file(backupFileName({2025, 6, 1, 8, 0, 0}, 3))};
    EXPECT_EQ(removed, expected);
    std::set<std::string> left(ours.begin(), ours.begin() + 20);
    left.insert(foreign.begin(), foreign.end());
    left.insert("box-2019-01-01_00-00-00.cxf");
    EXPECT_EQ(namesIn(dir.path()), left);
    // Once the count is at the limit, a second rotation removes nothing.
    EXPECT_TRUE(rotateBackups(dir.path(), 20).empty());
}

// The stand-in serving boxList, storing what it is sent in its --store file.
struct BoxWithStore {
    explicit BoxWithStore(const ChannelStore& boxList, std::vector<std::string> faults = {})
        : box(options(boxList, faults, dir)) {}
    static boxsim::BoxSimOptions options(const ChannelStore& boxList,
                                         const std::vector<std::string>& faults,
                                         const TempDir& dir) {
        boxsim::BoxSimOptions o;
        o.listFile = dir.file("served.cxf");
        test::writeBytes(o.listFile, serializeListFile(boxList, test::fixedTime()));
        o.storeFile = dir.file("stored.cxf");
        for (const auto& f : faults)
            o.faults.push_back(test::parsedFault(f));
        return o;
    }
    TempDir dir; // first: the served list must exist before the stand-in starts
    StandIn box;
};

// A parse failure is recorded as a test failure, but the (possibly empty) tables are still
// returned so the caller's comparison also fails.
ListTables tablesOfFile(const std::string& path) {
    const auto bytes = test::readBytes(path);
    ListFileContents c;
    EXPECT_EQ(parseListFile(bytes.data(), bytes.size(), c), ParseResult::Ok) << path;
    return c.tables;
}

TEST(UploadWithBackup, SavesTheBoxListFirstAndKeepsTheNewest) {
    const ChannelStore boxList = test::randomStore(true, 50, 20, 12, 4, 0, 7);
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 0, 8);
    BoxWithStore s(boxList);
    ASSERT_TRUE(s.box.started());
    TempDir backups;
    const BackupStamp now{2026, 12, 16, 19, 30, 5};
    // The clock always returns now, so the backup's name can be predicted. The twenty existing
    // files plus the new one leave twenty, which holds only if kBackupsKept is twenty.
    BackupRequest request{backups.path(), [now] { return now; }, kBackupsKept};
    // Twenty older backups, one of them of this very second.
    for (int day = 1; day <= 19; ++day)
        test::writeBytes(backups.file(backupFileName({2026, 11, day, 12, 0, 0})), {1});
    // Taking the name for this very second forces the new backup onto sequence 2.
    test::writeBytes(backups.file(backupFileName(now)), {1});

    RecordingPrompter p;
    ASSERT_EQ(uploadListWithBackup(list, s.box.link(), p, s.box.options(), &request, quietHost()),
              Outcome::Done)
        << ::testing::PrintToString(p.messageIds());
    // Success produces no message, only the status line checked below.
    EXPECT_TRUE(p.messages.empty());

    // The backup took a name of its own and holds what the box held.
    const std::string written = backups.file(backupFileName(now, 2));
    EXPECT_TRUE(tablesOfFile(written) == *boxList.mainList);
    EXPECT_EQ(p.lastStatus(), substitute1(text(Lang::English, 61601), written));
    // Then the box got the new list.
    EXPECT_TRUE(tablesOfFile(s.box.box().options().storeFile) == *list.mainList);
    // Twenty remain: the oldest went.
    const std::set<std::string> left = namesIn(request.folder);
    // 19 + 1 existing files plus the new backup make 21, and rotation removes the oldest, 1
    // November.
    EXPECT_EQ(left.size(), 20u);
    EXPECT_EQ(left.count(backupFileName({2026, 11, 1, 12, 0, 0})), 0u);
    EXPECT_EQ(left.count(backupFileName({2026, 11, 2, 12, 0, 0})), 1u);
    EXPECT_EQ(left.count(backupFileName(now)), 1u);
}

TEST(UploadWithBackup, AFailedBackupSendsNothingAndNamesTheOption) {
    const ChannelStore boxList = test::randomStore(true, 50, 20, 12, 4, 0, 7);
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 0, 8);
    struct Case {
        const char* what;
        std::vector<std::string> faults;
        bool folderBlocked;
        int reason; // the text inside the message
        bool diskFull = false;
    };
    // The reason is a text id. The first three cases break the download of the box's list, the
    // fourth blocks the folder, and the last makes the file write fail.
    const Case cases[] = {
        {"channels block broken", {"crc:0"}, false, 185},
        {"no answer to the format", {"silent:500 0 000"}, false, 131},
        {"a wrong answer to the format", {"garbage:500 0 000"}, false, 132},
        {"folder cannot be made", {}, true, 61602},
        {"backup cannot be written", {}, false, 107, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWithStore s(boxList, c.faults);
        ASSERT_TRUE(s.box.started());
        TempDir backups;
        BackupRequest request;
        request.folder = backups.file("b");
        // A regular file at the folder's path makes creating the folder fail.
        if (c.folderBlocked)
            test::writeBytes(request.folder, {1});
        for (const Lang lang : {Lang::English, Lang::German}) {
            RecordingPrompter p;
            p.lang = lang;
            // The old write call is restored before any ASSERT below, because an ASSERT returns
            // from the test and would otherwise leave diskFull installed for later tests.
            const FileWriteCall before = setFileWriteCall(c.diskFull ? diskFull : nullptr);
            const Outcome result =
                uploadListWithBackup(list, s.box.link(), p, s.box.options(), &request, quietHost());
            setFileWriteCall(before);
            ASSERT_EQ(result, Outcome::Failed);
            ASSERT_EQ(p.messageIds(), std::vector<int>{61600});
            const std::string& shown = p.messages[0].text;
            EXPECT_NE(shown.find(backupOptionName(lang)), std::string::npos) << shown;
            // Only 61602 takes a substitution, the folder path.
            const std::string reason = c.reason == 61602
                                           ? substitute1(text(lang, 61602), request.folder)
                                           : std::string(text(lang, c.reason));
            EXPECT_NE(shown.find(reason), std::string::npos) << shown;
        }
        // A failed backup must mean the box never received or stored the new list.
        EXPECT_FALSE(test::fileExists(s.box.box().options().storeFile));
        EXPECT_EQ(s.box.box().storeCount(), 0);
        EXPECT_FALSE(s.box.received("500 2 003")) << "no list was announced";
        // In the blocked case the path is a file and cannot be listed.
        if (!c.folderBlocked) {
            // A failed write leaves no partial backup behind.
            EXPECT_TRUE(namesIn(request.folder).empty());
        }
    }
}

TEST(UploadWithBackup, AFailedSendNamesTheBackupThatHoldsTheBoxsList) {
    const ChannelStore boxList = test::randomStore(true, 50, 20, 12, 4, 0, 7);
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 0, 8);
    // The fault makes sending the new list fail with message 185 after the backup has already been
    // written.
    BoxWithStore s(boxList, {"refuse-block:0"});
    ASSERT_TRUE(s.box.started());
    for (const Lang lang : {Lang::English, Lang::German}) {
        // A fresh folder for each language means exactly one backup is found.
        TempDir backups;
        BackupRequest request;
        request.folder = backups.file("b");
        RecordingPrompter p;
        p.lang = lang;
        ASSERT_EQ(
            uploadListWithBackup(list, s.box.link(), p, s.box.options(), &request, quietHost()),
            Outcome::Failed);
        ASSERT_EQ(p.messageIds(), std::vector<int>{185});
        const auto names = namesIn(request.folder);
        ASSERT_EQ(names.size(), 1u);
        const std::string newest = request.folder + "/" + *names.begin();
        EXPECT_EQ(p.messages[0].text,
                  std::string(text(lang, 185)) + "\n\n" + substitute1(text(lang, 60310), newest));
        // The file named holds the box's list as it was.
        ChannelStore back;
        RecordingPrompter quiet;
        ASSERT_TRUE(done(readListFile(back, newest, quiet, quietHost())));
        EXPECT_TRUE(back.mainList == boxList.mainList);
    }
    // Neither run stored anything on the box.
    EXPECT_EQ(s.box.box().storeCount(), 0);
}

TEST(UploadWithBackup, WithoutBackupOnlySends) {
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 0, 8);
    BoxWithStore s(test::randomStore(true, 50, 20, 12, 4, 0, 7));
    ASSERT_TRUE(s.box.started());
    RecordingPrompter p;
    ASSERT_EQ(uploadListWithBackup(list, s.box.link(), p, s.box.options(), nullptr, quietHost()),
              Outcome::Done);
    // With no request, the box's list is never fetched; only the upload happens.
    EXPECT_FALSE(s.box.received("500 2 002")) << "nothing downloaded";
    EXPECT_TRUE(tablesOfFile(s.box.box().options().storeFile) == *list.mainList);
    EXPECT_EQ(p.lastStatus(), "OK");
}

TEST(UploadWithBackup, TheQuestionComesBeforeTheBackup) {
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 0, 8);
    BoxWithStore s(test::randomStore(true, 50, 20, 12, 4, 0, 7));
    ASSERT_TRUE(s.box.started());
    TempDir backups;
    BackupRequest request;
    request.folder = backups.file("b");
    TransferOptions asking = s.box.options();
    // transferAsk makes the upload ask first, and the recorded answer is No.
    asking.transferAsk = true;
    RecordingPrompter p;
    p.answers.push_back(Answer::No);
    ASSERT_EQ(uploadListWithBackup(list, s.box.link(), p, asking, &request, quietHost()),
              Outcome::Failed);
    EXPECT_EQ(p.questions.size(), 1u);
    // No line reached the box and no folder was made, so the question comes before both the
    // download and the backup.
    EXPECT_TRUE(s.box.lines().empty()) << "the box heard nothing";
    EXPECT_FALSE(test::fileExists(request.folder));
}

} // namespace
} // namespace cf
