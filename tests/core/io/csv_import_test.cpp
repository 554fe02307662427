// The CSV import: an export edited in its text (order and a name) comes back
// as that order and name and nothing else; rows are matched by service id,
// frequency and polarisation or by name; unknown rows are listed; a malformed
// CSV is refused with its line and leaves the list as it was.

#include "core/io/csv_import.h"
#include "core/io/list_export.h"
#include "core/text/message_ids.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"
#include "io_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace cf {
namespace {

// Each slot of the sub-list gives its decoded, trimmed name, or "-" for a free slot, so both order
// and names can be compared.
std::vector<std::string> subListNames(const ChannelStore& s, bool radio) {
    std::vector<std::string> names;
    for (int p = 0; p < s.subListLength(radio); ++p) {
        const ChannelRecord& ch = s.mainList->channels[s.subListStart(radio) + p];
        names.push_back(ch.isFree() ? "-" : trimRight(decodeName(ch.name(), kNameUnits, true)));
    }
    return names;
}

// The records with their names blanked: what an import must not touch.
std::vector<ChannelRecord> withoutNames(std::vector<ChannelRecord> channels) {
    // Free slots are left as they are, and only channels in use lose their name.
    for (ChannelRecord& ch : channels) {
        if (!ch.isFree())
            encodeName("", ch.name(), true);
    }
    return channels;
}

// Every column, the service id included (the default selection leaves it out).
std::string exported(const ChannelStore& s, bool hexPid = false, unsigned mask = 0xFFF) {
    // A mask of 0xFFF turns on every column, the SID included, while 0x7FF is the selection
    // without it.
    return exportCsv(s, *s.mainList, ListLineOptions{.mask = mask, .hexPid = hexPid},
                     listLineRows(s, nullptr, nullptr));
}

// The data lines of an exported CSV (header first), split at CR LF.
std::vector<std::string> lines(const std::string& csv) {
    std::vector<std::string> out;
    // Each line of an export ends in CR LF, and `from` jumps past those two characters to the next
    // line.
    for (std::size_t from = 0; from < csv.size();) {
        const std::size_t end = csv.find("\r\n", from);
        out.push_back(csv.substr(from, end - from));
        from = end + 2;
    }
    return out;
}

std::string joined(const std::vector<std::string>& ls) {
    std::string out;
    for (const std::string& l : ls)
        out += l + "\r\n";
    return out;
}

void replaceIn(std::string& s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    // A failed ASSERT only leaves this helper, and the test goes on with the unedited text.
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

CsvImportPlan plan(const ChannelStore& s, const std::string& csv, bool radio = false) {
    CsvImportPlan p;
    CsvImportError e;
    // A refused plan shows the error text and returns an empty plan.
    EXPECT_TRUE(planCsvImport(s, radio, csv, Lang::English, p, e)) << e.text;
    return p;
}

TEST(CsvImport, ExportEditedInTextComesBackAsOrderAndName) {
    for (const bool hex : {false, true}) {
        SCOPED_TRACE(hex ? "hexadecimal PIDs" : "decimal PIDs");
        ChannelStore s = test::ioStore();
        const auto before = s.mainList->channels;
        std::vector<std::string> ls = lines(exported(s, hex));
        ASSERT_EQ(ls.size(), 4u); // header and three channels
        std::swap(ls[1], ls[3]);
        replaceIn(ls[2], "Kabel Eins", "\"Kabel 1, \"\"HD\"\"\"");
        RecordingHost host;
        applyCsvImport(s, false, plan(s, joined(ls)), host);

        EXPECT_EQ(subListNames(s, false),
                  (std::vector<std::string>{"DVB-T Eins", "Kabel 1, \"HD\"", "Das Erste", "-"}));
        // Apart from the names, the records are the old ones moved into the new order, and the
        // free slot stays last.
        const std::vector<ChannelRecord> want = {before[2], before[1], before[0], before[3]};
        const std::vector<ChannelRecord> tv(s.mainList->channels.begin(),
                                            s.mainList->channels.begin() + 4);
        EXPECT_EQ(withoutNames(tv), withoutNames(want));
        // The radio sub-list starts at slot 4 of this store.
        EXPECT_TRUE(std::equal(before.begin() + 4, before.end(), s.mainList->channels.begin() + 4))
            << "the radio sub-list is not touched";
        EXPECT_TRUE(s.listModified);
    }
}

TEST(CsvImport, DefaultExportWithoutServiceIdReordersByName) {
    ChannelStore s = test::ioStore();
    // Without an SID column there is no key to match by, so the swapped rows are matched by name.
    std::vector<std::string> ls = lines(exported(s, false, 0x7FF));
    ASSERT_EQ(ls[0].find("SID"), std::string::npos);
    std::swap(ls[1], ls[2]);
    RecordingHost host;
    applyCsvImport(s, false, plan(s, joined(ls)), host);
    EXPECT_EQ(subListNames(s, false),
              (std::vector<std::string>{"Kabel Eins", "Das Erste", "DVB-T Eins", "-"}));
}

struct MatchCase {
    const char* what;
    std::string csv;
    bool radio;
    std::vector<std::string> names; // the sub-list afterwards
    std::vector<int> unmatchedLines;
    std::size_t renamed;
};

TEST(CsvImport, MatchesRowsToChannels) {
    const std::vector<MatchCase> cases = {
        {"by name alone; a channel the file lacks follows the matched ones",
         "Name\nDVB-T Eins\nDas Erste\n",
         false,
         {"DVB-T Eins", "Das Erste", "Kabel Eins", "-"},
         {},
         0},
        {"by key: the name in the file is the new name",
         "Nr.,Name,Frq,Pol,SID\n1,Kabel 1,346,,12\n2,Erstes,11836,H,28106\n",
         false,
         {"Kabel 1", "Erstes", "DVB-T Eins", "-"},
         {},
         2},
        {"the key decides, not the name: a wrong frequency is unknown",
         "Name,Frq,Pol,SID\nDas Erste,11837,H,28106\nKabel Eins,346,,12\n",
         false,
         {"Kabel Eins", "Das Erste", "DVB-T Eins", "-"},
         {2},
         0},
        {"an empty key cell falls back to the name",
         "Name,Frq,Pol,SID\nDVB-T Eins,538,,\n",
         false,
         {"DVB-T Eins", "Das Erste", "Kabel Eins", "-"},
         {},
         0},
        {"a row repeated matches once; unknown names and empty rows are listed",
         "Name\nKabel Eins\nKabel Eins\nNobody\n\"\"\n",
         false,
         {"Kabel Eins", "Das Erste", "DVB-T Eins", "-"},
         {3, 4, 5},
         0},
        {"the radio sub-list, a channel without transponder matched by name",
         "Name,Frq,Pol,SID\nFar Away,,,\nNo Satellite,12000,V,6\nBayern 3,11836,h,28400\n",
         true,
         {"Far Away", "No Satellite", "Bayern 3"},
         {},
         0},
        {"a name does not match across the sub-lists",
         "Name\nBayern 3\n",
         false,
         {"Das Erste", "Kabel Eins", "DVB-T Eins", "-"},
         {2},
         0},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = test::ioStore();
        const CsvImportPlan p = plan(s, c.csv, c.radio);
        RecordingHost host;
        applyCsvImport(s, c.radio, p, host);
        EXPECT_EQ(subListNames(s, c.radio), c.names);
        std::vector<int> unmatched;
        for (const CsvUnmatchedRow& r : p.unmatched)
            unmatched.push_back(r.line);
        EXPECT_EQ(unmatched, c.unmatchedLines);
        EXPECT_EQ(p.renames.size(), c.renamed);
    }
}

TEST(CsvImport, DuplicateChannelsTakeTheRowsInTurn) {
    ChannelStore s = test::ioStore();
    auto& ch = s.mainList->channels;
    // Slot 3 copies slot 0 whole, key included, and only its name differs.
    ch[3] = ch[0]; // the free slot now holds a second "Das Erste"
    encodeName("Zweites", ch[3].name(), true);
    const CsvImportPlan p =
        plan(s, "Name,Frq,Pol,SID\nA,11836,H,28106\nB,11836,H,28106\nC,11836,H,28106\n");
    EXPECT_EQ(p.positions, (std::vector<int>{0, 3}));
    ASSERT_EQ(p.unmatched.size(), 1u);
    EXPECT_EQ(p.unmatched[0], (CsvUnmatchedRow{4, "C"}));
}

struct ErrorCase {
    const char* what;
    std::string csv;
    int id;
    std::string says;
};

TEST(CsvImport, RefusesMalformedFilesWithTheirLine) {
    // A 21-digit name is one place too long. The ten two-byte characters plus "x" need 21 places.
    // "118360" is refused because it has one digit more than any accepted frequency.
    const std::vector<ErrorCase> cases = {
        {"unterminated quote", "Name\nA\n\"B\n", msg::CsvOpenQuote, "Line 3 "},
        {"wrong field count", "Name,SID\nA,1\nB\n", msg::CsvFieldCount,
         "Line 3 of the CSV file has 1 fields; the header row has 2."},
        {"name longer than the field", "Name\nDas Erste\n123456789012345678901\n",
         msg::CsvNameTooLong, "Line 3 "},
        {"umlauts take two places of a new-format name",
         "Name\n\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "x\n",
         msg::CsvNameTooLong, "Line 2 "},
        {"a character beyond ISO-8859-1", "Name\n\xE2\x82\xAC TV\n", msg::CsvNameCharacters,
         "Line 2 "},
        {"a line break inside a name", "Name\n\"A\nB\"\n", msg::CsvNameCharacters, "Line 2 "},
        {"bad frequency", "Name,Frq,Pol,SID\nA,11a36,H,1\n", msg::CsvBadNumber,
         "Line 2 of the CSV file: \"11a36\" in column Frq"},
        {"bad polarisation", "Name,Frq,Pol,SID\nA,11836,X,1\n", msg::CsvBadNumber, "column Pol"},
        {"bad service id", "Name,Frq,Pol,SID\nA,11836,H,12G\n", msg::CsvBadNumber, "column SID"},
        {"too long a number", "Name,Frq,Pol,SID\nA,118360,H,1\n", msg::CsvBadNumber, "column Frq"},
        {"no column to match by", "Nr.,Sat\n1,2\n", msg::CsvNoKeyColumns, "neither"},
        {"empty file", "", msg::CsvNoHeader, "no header"},
        {"not UTF-8", "Name\nM\xFCnchen\n", msg::CsvNotUtf8, "Line 2 "},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelStore s = test::ioStore();
        CsvImportPlan p;
        CsvImportError e;
        EXPECT_FALSE(planCsvImport(s, false, c.csv, Lang::English, p, e));
        EXPECT_EQ(e.id, c.id);
        EXPECT_NE(e.text.find(c.says), std::string::npos) << e.text;
    }
    CsvImportPlan p;
    CsvImportError e;
    // With German text the same error starts with "Zeile 3 ". rfind from position 0 tests that
    // prefix.
    EXPECT_FALSE(planCsvImport(test::ioStore(), false, "Name\nA\n\"B\n", Lang::German, p, e));
    EXPECT_EQ(e.text.rfind("Zeile 3 ", 0), 0u) << e.text;
}

class CsvImportFile : public ::testing::Test {
protected:
    // Every test gets its own temporary folder, and TearDown removes it again.
    void SetUp() override {
        dir = test::makeTempFolder("cfcsv");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { test::removeFolder(dir); }
    std::string path() const { return dir + "/list.csv"; }
    // Binary mode writes the CR LF line ends exactly as given.
    void write(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
    std::string dir;
    ChannelStore store = test::ioStore();
    RecordingPrompter prompter;
    RecordingHost host;
};

TEST_F(CsvImportFile, ReportsUnknownRowsAndTheResult) {
    write("Name\r\nN1\r\nDVB-T Eins\r\nN2\r\nN3\r\nN4\r\nN5\r\nN6\r\n");
    std::vector<CsvUnmatchedRow> unmatched;
    ASSERT_TRUE(done(importCsvFile(store, path(), prompter, host, &unmatched)));
    EXPECT_EQ(subListNames(store, false),
              (std::vector<std::string>{"DVB-T Eins", "Das Erste", "Kabel Eins", "-"}));
    EXPECT_EQ(unmatched.size(), 6u);
    ASSERT_EQ(prompter.messageIds(), std::vector<int>{msg::CsvUnmatched});
    EXPECT_EQ(prompter.messages[0].text,
              "Rows of the CSV file that match no channel were left out: 6. First lines: "
              "2 (N1), 4 (N2), 5 (N3), 6 (N4), 7 (N5), ...");
    // One channel was placed in the file's order and none was renamed, because a name-only CSV
    // cannot rename.
    EXPECT_EQ(prompter.notices,
              std::vector<std::string>{"CSV import: channels in the file's order: 1, renamed: 0."});
    EXPECT_EQ(host.notices.back(), "document");
}

TEST_F(CsvImportFile, MalformedOrMissingFileChangesNothing) {
    store.listModified = false;
    const auto before = store.mainList->channels;
    write("Name\nDVB-T Eins\nDas Erste,extra\n");
    EXPECT_TRUE(failed(importCsvFile(store, path(), prompter, host)));
    EXPECT_TRUE(failed(importCsvFile(store, dir + "/missing.csv", prompter, host)));
    EXPECT_EQ(prompter.messageIds(), (std::vector<int>{msg::CsvFieldCount, msg::CannotOpenFile}));
    EXPECT_EQ(store.mainList->channels, before);
    EXPECT_FALSE(store.listModified);
    EXPECT_TRUE(host.notices.empty());
}

} // namespace
} // namespace cf
