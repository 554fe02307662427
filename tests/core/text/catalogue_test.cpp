// The English and German string tables: completeness, byte-exact English
// wording, matching placeholders and file filters, valid UTF-8, and the
// small helpers around them.

#include "core/text/catalogue.h"
#include "core/text/string_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace cf {
namespace {

// Every string id the program looks up: messages, filters, progress texts,
// document strings, the language marker and the command prompts.
const std::vector<int> kMessageIds = {
    102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 119, 121, 122, 123,  124,
    127, 128, 129, 130, 131, 132, 134, 135, 136, 137, 138, 140, 141, 142, 143, 144, 145,  146,
    147, 152, 153, 154, 157, 158, 165, 166, 167, 168, 169, 170, 180, 181, 183, 184, 185,  186,
    187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 57344};

// Command prompts; in English the text before a newline is the prompt and the rest is its tool
// tip, as in 32815. 32950 and 32951 are commands without a prompt, so they are absent here and
// must stay absent from the table.
const std::vector<int> kPromptIds = {32789, 32790, 32791, 32795, 32796, 32800, 32802, 32804, 32805,
                                     32806, 32807, 32809, 32810, 32811, 32812, 32815, 32819, 32820,
                                     32822, 32823, 32825, 32826, 32831, 32832, 32834, 32837, 32840,
                                     32841, 32842, 32843, 32852, 32854, 32855, 32856, 32875, 32935,
                                     32937, 32946, 57665, 59392, 59393};

// Texts without a number of their own: column headers and the shell's texts.
const std::vector<int> kShellIds = {60100, 60101, 60102, 60103, 60104, 60105, 60106, 60107,
                                    60108, 60109, 60110, 60111, 60120, 60121, 60122, 60123,
                                    60124, 60125, 60126, 60127, 60128, 60129, 60130, 60131,
                                    60132, 60133, 60134, 60135, 60136, 60137, 60138};

// Texts that read the same in both languages: the program's name, most
// column headers (abbreviations) and two bare formats.
const std::set<int> kSameInBoth = {
    57344, 60101, 60102, 60105, 60106, 60107, 60108, 60109, 60110, 60111, 60125, 60129,
    // dialog captions that German writes alike
    60601, 60605, 60607, 60608, 60627, 60629, 60630, 60631, 60632, 60633, 60636, 60637, 60638,
    60641, 60644, 60645, 60801,
    // favourites dialog: the add arrow, TV, Radio and OK
    60834, 60836, 60837, 60838,
    // compare dialog: a label and the take-over arrow
    60904, 60907, 60919,
    // options sheet: its caption, two tab names, the box model and OK
    61000, 61002, 61004, 61005, 61019,
    // list configuration: column names German writes alike, and OK
    61402, 61406, 61407, 61414,
    // settings pages: technical terms, signal names and arrows; update window: Start
    61302, 61323, 61325, 61343, 61344, 61345, 61346, 61347, 61348, 61349, 61353, 61354, 61355,
    61356, 61357, 61360, 61361, 61374, 61376, 61382, 61383};

// printf conversions and %N inserts of a text, in order.
std::vector<std::string> placeholders(std::string_view s) {
    // Scans for '%' and collects each conversion with its flags, width, precision and length
    // modifier; "%%" yields nothing and a trailing lone '%' ends the scan. For "%lu%% %-5.2f" it
    // returns {"%lu", "%-5.2f"}.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%')
            continue;
        // start keeps the position of the '%', and i moves on to the character after it.
        const std::size_t start = i++;
        if (i >= s.size())
            break;
        // "%%" is a literal percent; the loop's own ++i steps past the second '%', so it never
        // opens a new placeholder.
        if (s[i] == '%')
            continue;
        // A %N insert takes only one digit, so "%12" yields "%1".
        if (s[i] >= '1' && s[i] <= '9') {
            out.emplace_back(s.substr(start, 2));
            continue;
        }
        // Flags come first, then width and precision (digits, '*' and '.'), then length modifiers,
        // as printf orders them.
        while (i < s.size() && std::string_view("-+ #0").find(s[i]) != std::string_view::npos)
            ++i;
        while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '*' || s[i] == '.'))
            ++i;
        while (i < s.size() && std::string_view("hlLqjzt").find(s[i]) != std::string_view::npos)
            ++i;
        // i now rests on the conversion character, hence the +1. For "%-5.2f", start is 0 and i is
        // 5, giving six characters. If the text ends early, substr clamps to the end.
        out.emplace_back(s.substr(start, i - start + 1));
    }
    return out;
}

// Decodes lead bytes and checks that each is followed by the right number of continuation bytes.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<std::uint8_t>(s[i]);
        std::size_t extra = 0;
        // 0xC0, 0xC1 and anything above 0xF4 are rejected as lead bytes, as are stray continuation
        // bytes (0x80 to 0xBF). So in "Gr\xF6\xDF", 0xF6 fails at once.
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // The last byte of the sequence is at i + extra and must be inside the text. For "ab\xC3",
        // i is 2 and extra is 1, and 3 is not below the size of 3.
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            // Continuation bytes have the form 10xxxxxx.
            if ((static_cast<std::uint8_t>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// Splits at every '|' and keeps empty pieces. "a|b||" gives {"a", "b", "", ""}, so a filter ending
// in "||" has an even number of parts.
std::vector<std::string> splitBar(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (true) {
        const std::size_t bar = s.find('|', pos);
        if (bar == std::string_view::npos) {
            parts.emplace_back(s.substr(pos));
            return parts;
        }
        parts.emplace_back(s.substr(pos, bar - pos));
        pos = bar + 1;
    }
}

// Joins all three id lists. Each id must exist and must be non-empty in both languages.
TEST(Catalogue, EveryUsedIdHasBothLanguages) {
    std::vector<int> ids = kMessageIds;
    ids.insert(ids.end(), kPromptIds.begin(), kPromptIds.end());
    ids.insert(ids.end(), kShellIds.begin(), kShellIds.end());
    for (int id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(hasText(Lang::English, id));
        EXPECT_TRUE(hasText(Lang::German, id));
        EXPECT_FALSE(text(Lang::English, id).empty());
        EXPECT_FALSE(text(Lang::German, id).empty());
    }
}

// Entries missing a language are skipped here; EveryTextHasBothLanguages reports them.
TEST(Catalogue, GermanIsATranslation) {
    for (const StringEntry& e : stringTable()) {
        if (e.english == nullptr || e.german == nullptr)
            continue;
        SCOPED_TRACE(e.id);
        // The exceptions are listed one by one, so none hides a missed translation.
        if (kSameInBoth.count(e.id) != 0)
            EXPECT_STREQ(e.english, e.german);
        else
            EXPECT_STRNE(e.english, e.german);
    }
}

// The byte just past each view must be NUL so that .data() can go to C formatting functions, as
// FormatString does with texts 152 and 153.
TEST(Catalogue, TextsAreTerminatedForPrintf) {
    for (const StringEntry& e : stringTable()) {
        for (Lang lang : {Lang::English, Lang::German}) {
            const std::string_view t = text(lang, e.id);
            if (!t.empty()) {
                EXPECT_EQ(t.data()[t.size()], '\0') << e.id;
            }
        }
    }
}

TEST(Catalogue, EveryTextHasBothLanguages) {
    for (const StringEntry& e : stringTable()) {
        SCOPED_TRACE(e.id);
        EXPECT_NE(e.english, nullptr);
        EXPECT_NE(e.german, nullptr);
    }
    // 32952 is in none of the id lists. This line pins its German wording.
    EXPECT_EQ(text(Lang::German, 32952), "Favoritenlisten bearbeiten");
}

TEST(Catalogue, CommandsWithoutPromptAndUnknownIds) {
    // 101 and 203 sit just outside the message range 102 to 202; 0, -1 and 99999 are never ids. An
    // unknown id gives an empty text, not a failure.
    for (int id : {32950, 32951, 0, -1, 101, 203, 99999}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(hasText(Lang::English, id));
        EXPECT_FALSE(hasText(Lang::German, id));
        EXPECT_TRUE(text(Lang::English, id).empty());
    }
}

TEST(Catalogue, PlaceholdersMatchBetweenLanguages) {
    for (const StringEntry& e : stringTable()) {
        if (e.english == nullptr || e.german == nullptr)
            continue;
        SCOPED_TRACE(e.id);
        // Lists are compared in order, so swapped or missing conversions or %N inserts fail for
        // that entry.
        EXPECT_EQ(placeholders(e.english), placeholders(e.german));
    }
    // The parser itself: a fault here would make the loop above vacuous.
    EXPECT_EQ(placeholders(text(Lang::English, 153)), (std::vector<std::string>{"%04X", "%04X"}));
    // German 129 has only a %1 insert.
    EXPECT_EQ(placeholders(text(Lang::German, 129)), (std::vector<std::string>{"%1"}));
    EXPECT_EQ(placeholders("%lu%% %-5.2f"), (std::vector<std::string>{"%lu", "%-5.2f"}));
}

// Any English text containing '|' is treated as a file filter. Descriptions at even parts may be
// translated, but the patterns at odd parts must be byte-equal.
TEST(Catalogue, FileFiltersKeepTheirPatterns) {
    for (const StringEntry& e : stringTable()) {
        if (e.english == nullptr || e.german == nullptr)
            continue;
        const std::string_view en = e.english;
        if (en.find('|') == std::string_view::npos)
            continue;
        SCOPED_TRACE(e.id);
        const std::string_view de = e.german;
        // ASSERT inside the loop ends the whole test at the first malformed filter.
        ASSERT_TRUE(en.ends_with("||"));
        ASSERT_TRUE(de.ends_with("||"));
        const auto enParts = splitBar(en);
        const auto deParts = splitBar(de);
        ASSERT_EQ(enParts.size(), deParts.size());
        // For "vesta Channel Lists (*.cxf)|*.cxf|All Files (*.*)|*.*||" there are six parts. The
        // odd indexes 1, 3 and 5 hold "*.cxf", "*.*" and the empty tail.
        for (std::size_t i = 1; i < enParts.size(); i += 2)
            EXPECT_EQ(enParts[i], deParts[i]);
    }
}

TEST(Catalogue, AllTextsAreValidUtf8) {
    for (const StringEntry& e : stringTable()) {
        SCOPED_TRACE(e.id);
        if (e.english != nullptr) {
            EXPECT_TRUE(validUtf8(e.english));
        }
        if (e.german != nullptr) {
            EXPECT_TRUE(validUtf8(e.german));
        }
    }
    // These three lines check the checker itself: 0xF6 is not a lead byte, 0xC3 lacks its
    // continuation, and the last string is proper UTF-8.
    EXPECT_FALSE(validUtf8("Gr\xF6\xDF")); // ISO-8859-1 bytes
    EXPECT_FALSE(validUtf8("ab\xC3"));     // cut sequence
    EXPECT_TRUE(validUtf8("Gr\xC3\xB6\xC3\x9F"));
}

TEST(Catalogue, EnglishWordingIsExact) {
    struct Case {
        int id;
        std::string_view en;
    };
    const Case cases[] = {
        {143, "Numbers are not sorted. If you save, the numbers will be reassigned.\n"
              "Do you want to save now anyway ?"},
        {192, "ERROR: transferred data cannot be stored."},
        {193, "Function not supported in current version"},
        {130, "Please load channellist first."},
        {157, "\r\nLoading Update\r\n"},
        {158, "\r\nTransfer ok\r\n"},
        {167, "Click on the Start button to start the update.\r\n\r\n"},
        {197, "%d Transponders added.\n"},
        {123, "vesta Channel Lists (*.cxf)|*.cxf|All Files (*.*)|*.*||"},
        {128, "Chanforge\n\nChanforge\n\n\noname.cxf\nChanforge Settings File"},
        {32815, "Load Channel list from Box  to PC\nLoad Channel list from Box"},
        {59393, "Show or hide the statusline"},
        {57344, "Chanforge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(text(Lang::English, c.id), c.en);
    }
    EXPECT_EQ(text(Lang::German, 123), "vesta Senderlisten (*.cxf)|*.cxf|Alle Dateien (*.*)|*.*||");
    EXPECT_EQ(text(Lang::German, 128),
              "Chanforge\n\nChanforge\n\n\noname.cxf\nChanforge Settings Datei");
    EXPECT_EQ(text(Lang::German, 57344), "Chanforge");
    // Text 135 must equal filter 123 in each language.
    EXPECT_EQ(text(Lang::English, 135), text(Lang::English, 123));
    EXPECT_EQ(text(Lang::German, 135), text(Lang::German, 123));
}

TEST(Catalogue, EnglishTextsCarryNoMisspellingsOrGermanWords) {
    // Words that once slipped into English texts; German words belong only
    // to the German column.
    const std::string_view wrong[] = {"supportet",  "cahnnels", "numers",   "nembers", "Setings",
                                      "transfered", "sek.",     "vertikal", "Nummer",  "ungenutzt"};
    // The search is case-sensitive. That lets "sek." ban the German spelling from English while
    // German 61335 may read "Sek.".
    for (const StringEntry& e : stringTable()) {
        if (e.english == nullptr)
            continue;
        const std::string_view en = e.english;
        for (std::string_view w : wrong) {
            SCOPED_TRACE(e.id);
            EXPECT_EQ(en.find(w), std::string_view::npos) << w << " in: " << en;
        }
    }
    // These lines confirm the corrected English wordings exist and that the German column keeps
    // its own words.
    EXPECT_EQ(text(Lang::English, 60635), "Number:");
    EXPECT_EQ(text(Lang::English, 60814), "%d <unused>");
    EXPECT_EQ(text(Lang::German, 60814), "%d <ungenutzt>");
    EXPECT_EQ(text(Lang::English, 61335), "sec.");
    EXPECT_EQ(text(Lang::German, 61335), "Sek.");
}

TEST(Catalogue, ColumnHeadersInBothLanguages) {
    const std::vector<std::string_view> en = {"No.", "Name", "Sat",  "Satname", "Frequency", "Pol",
                                              "SR",  "PCR",  "VPID", "APID",    "TPID",      "SID"};
    const std::vector<std::string_view> de = {"Nr.", "Name", "Sat",  "Sat Name", "Frequenz", "Pol",
                                              "SR",  "PCR",  "VPID", "APID",     "TPID",     "SID"};
    // Each list holds twelve names, so kColumnHeaderCount must not exceed twelve. Indexes just
    // past either end give an empty header.
    for (int c = 0; c < kColumnHeaderCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(columnHeader(Lang::English, c), en[static_cast<std::size_t>(c)]);
        EXPECT_EQ(columnHeader(Lang::German, c), de[static_cast<std::size_t>(c)]);
    }
    EXPECT_TRUE(columnHeader(Lang::English, kColumnHeaderCount).empty());
    EXPECT_TRUE(columnHeader(Lang::German, -1).empty());
}

TEST(Catalogue, PromptsKeepTheirToolTipSplit) {
    // A prompt has a tool tip in German exactly when it has one in English.
    std::vector<int> prompts = kPromptIds;
    prompts.push_back(60122); // the COM port devices entry
    for (int id : prompts) {
        SCOPED_TRACE(id);
        const auto en = text(Lang::English, id);
        const auto de = text(Lang::German, id);
        // The two booleans must agree: either both texts have a newline or neither does.
        EXPECT_EQ(en.find('\n') == std::string_view::npos, de.find('\n') == std::string_view::npos);
    }
}

TEST(Catalogue, LanguageMarker) {
    // Text 141 marks the language, with "0" for English and "1" for German. germanTexts must agree
    // with it.
    EXPECT_EQ(text(Lang::English, 141), "0");
    EXPECT_EQ(text(Lang::German, 141), "1");
    EXPECT_FALSE(germanTexts(Lang::English));
    EXPECT_TRUE(germanTexts(Lang::German));
}

TEST(Catalogue, LanguageFromSettingIsCaseSensitive) {
    struct Case {
        std::string_view value;
        Lang fallback;
        Lang expected;
    };
    // Only the exact spellings "English" and "German" select a language. Other case, a trailing
    // space, an empty value or "Deutsch" all give the fallback.
    const Case cases[] = {
        {"English", Lang::German, Lang::English},  {"German", Lang::English, Lang::German},
        {"english", Lang::German, Lang::German},   {"GERMAN", Lang::English, Lang::English},
        {"", Lang::German, Lang::German},          {"English ", Lang::German, Lang::German},
        {"Deutsch", Lang::English, Lang::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(languageFromSetting(c.value, c.fallback), c.expected);
    }
}

TEST(FormatString, FormatsCatalogueTextsWithoutCutting) {
    EXPECT_EQ(formatString(text(Lang::English, 152).data(), 0u, 8191u),
              "Please enter a PID value in the range from 0 to 8191.");
    EXPECT_EQ(formatString(text(Lang::German, 153).data(), 0u, 0xFFFFu),
              "Bitte geben Sie einen PID-Wert im Bereich von 0000 bis FFFF ein.");
    // A 5000-character argument must come through whole. The result size is 6 for "File: " plus
    // 5000.
    const std::string longName(5000, 'x');
    const std::string out = formatString("%s: %s", "File", longName.c_str());
    EXPECT_EQ(out.size(), 6 + longName.size());
    EXPECT_EQ(out.substr(0, 6), "File: ");
    EXPECT_EQ(formatString("%s", ""), "");
}

TEST(Substitute1, ReplacesEveryMarkerOnce) {
    EXPECT_EQ(substitute1(text(Lang::English, 129), "/tmp/a.cxf"),
              "Would you like to save changes in /tmp/a.cxf ?");
    // With an empty value, 136 becomes " saved.", so its English text is "%1 saved.".
    EXPECT_EQ(substitute1(text(Lang::English, 136), ""), " saved.");
    EXPECT_EQ(substitute1("%1 and %1", "x"), "x and x");
    // Inserted text is not scanned again, so a value containing "%1" is not expanded a second
    // time.
    EXPECT_EQ(substitute1("%1", "%1%1"), "%1%1");
    // Only %1 is a marker. "%2" and a trailing '%' stay as written.
    EXPECT_EQ(substitute1("no marker %2", "x"), "no marker %2");
    EXPECT_EQ(substitute1("ends with %", "x"), "ends with %");
}

} // namespace
} // namespace cf
