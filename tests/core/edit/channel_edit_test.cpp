/*
 * Tests the channel edit dialog's logic, away from any window. openChannelForm turns a channel
 * record into form strings. The parseUnsigned, readPidField and readIntegerField readers check
 * single fields, and readChannelForm reads the whole form field by field and stops at the first
 * failure. applyChannelValues writes the parsed values back into the record's bit fields, and
 * finishChannelEdit decides, after OK or Cancel, whether the list is modified, what to refresh and
 * whether the saved record comes back.
 */
#include "core/edit/channel_edit.h"

#include "core/ui/recording_host.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using test::smallStore;

TEST(FieldReading, UnsignedNumbersAreReadWhole) {
    struct Case {
        const char* text;
        bool hex;
        std::optional<std::uint32_t> value;
    };
    // The whole text must be a number apart from surrounding spaces. Signs, inner spaces and
    // trailing letters fail. Hex allows an optional 0x, and "1F" fails in decimal. 4294967295 is
    // the last value that fits 32 bits, so 4294967296 and the nine-digit hex "100000000" both
    // fail.
    const Case cases[] = {
        {"8191", false, 8191},
        {" 42 ", false, 42},
        {"FFFF", true, 0xFFFF},
        {"0x1f", true, 0x1F},
        {"4294967295", false, 0xFFFFFFFFu},
        {"4294967296", false, {}},
        {"100000000", true, {}},
        {"-1", false, {}},
        {"", false, {}},
        {"12ab", false, {}},
        {"1F", false, {}},
        {"abc", false, {}},
        {"+5", false, {}},
        {"1 2", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseUnsigned(c.text, c.hex), c.value);
    }
}

TEST(FieldReading, PidFieldRangeAppliesOnlyWhileValidatingWithoutNoLimits) {
    struct Case {
        const char* text;
        bool hex, noLimits, validating;
        std::optional<std::uint32_t> value;
    };
    // The range 0-8191 is checked only while validating and without NoLimits. Empty or non-numeric
    // text fails in every mode, and so does text longer than the field accepts, even without
    // limits.
    const Case cases[] = {
        {"8191", false, false, true, 8191},
        {"8192", false, false, true, {}},
        {"8192", false, false, false, 8192}, // choosing a transponder reads without ranges
        {"9000", false, true, true, 9000},   // NoLimits
        {"", false, true, true, {}},         // empty fails also without limits
        {"x", false, true, false, {}},
        {"1FFF", true, false, true, 0x1FFF},
        {"2000", true, false, true, {}},
        {"0000000000000000001", false, true, false, {}}, // longer than the field takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readPidField(c.text, 0, 8191, {c.hex, c.noLimits}, c.validating), c.value);
    }
    // Hex display pads to four digits.
    EXPECT_EQ(showPidField(255, true), "00FF");
    EXPECT_EQ(showPidField(255, false), "255");
}

TEST(FieldReading, MessagesCarryTheFieldRange) {
    // Id 152 carries a decimal PID range and 153 a hex one. Integer fields give a range text when
    // the value is outside the bounds and a plain text when the input is not a number. The leading
    // space in " 7" is accepted.
    EXPECT_EQ(pidRangeMessage(Lang::English, false, 0, 8191),
              (FieldMessage{152, "Please enter a PID value in the range from 0 to 8191."}));
    EXPECT_EQ(pidRangeMessage(Lang::English, true, 0, 65535),
              (FieldMessage{153, "Please enter a PID value in the range from 0000 to FFFF."}));
    EXPECT_EQ(readIntegerField("70000", 0, 65535, Lang::English).message.text,
              "Please enter an integer between 0 and 65535.");
    EXPECT_EQ(readIntegerField("-1", 0, 16383, Lang::German).message.text,
              "Bitte geben Sie eine ganze Zahl zwischen 0 und 16383 ein.");
    EXPECT_EQ(readIntegerField("1x", 0, 9, Lang::English).message.text, "Please enter an integer.");
    EXPECT_EQ(readIntegerField(" 7", 0, 9, Lang::English).value, 7);
}

// Every field holds a value inside its range, so each case below spoils a field and checks that
// field's failure.
ChannelForm validForm() {
    ChannelForm f;
    f.name = "Name";
    f.pcrPid = f.videoPid = f.audioPid = f.teletextPid = f.serviceId = "1";
    f.transponderChoice = 0;
    f.frequency = f.symbolRate = f.networkId = f.transportStreamId = "0";
    return f;
}

TEST(ChannelForm, FirstFailureStopsTheReadingAndNamesTheField) {
    struct Case {
        const char* what;
        void (*spoil)(ChannelForm&);
        ChannelField field;
        int messageId;
    };
    const Case cases[] = {
        {"name", [](ChannelForm& f) { f.name = std::string(21, 'x'); }, ChannelField::Name, 60617},
        {"pcr before video",
         [](ChannelForm& f) {
             f.videoPid = "8192";
             f.pcrPid = "abc";
         },
         ChannelField::PcrPid, 152},
        {"video", [](ChannelForm& f) { f.videoPid = "8192"; }, ChannelField::VideoPid, 152},
        {"audio", [](ChannelForm& f) { f.audioPid = "-1"; }, ChannelField::AudioPid, 152},
        {"teletext", [](ChannelForm& f) { f.teletextPid = ""; }, ChannelField::TeletextPid, 152},
        {"service id", [](ChannelForm& f) { f.serviceId = "65536"; }, ChannelField::ServiceId, 152},
        {"frequency", [](ChannelForm& f) { f.frequency = "fast"; }, ChannelField::Frequency, 154},
        {"symbol rate", [](ChannelForm& f) { f.symbolRate = "?"; }, ChannelField::SymbolRate,
         60618},
        {"network id", [](ChannelForm& f) { f.networkId = "70000"; }, ChannelField::NetworkId, 152},
        {"ts id", [](ChannelForm& f) { f.transportStreamId = "99999"; },
         ChannelField::TransportStreamId, 152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelForm f = validForm();
        c.spoil(f);
        const ChannelRead r = readChannelForm(f, {}, true, Lang::English);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failed, c.field);
        EXPECT_EQ(r.message.id, c.messageId);
    }
    EXPECT_TRUE(readChannelForm(validForm(), {}, true, Lang::English).ok);
}

TEST(ChannelForm, HexModeAndNoLimits) {
    ChannelForm f = validForm();
    // In hex mode the service id range is shown as 0000-FFFF, so FFFF fits and 10000 fails with
    // the hex message.
    f.serviceId = "FFFF";
    EXPECT_TRUE(readChannelForm(f, {true, false}, true, Lang::English).ok);
    f.serviceId = "10000";
    const ChannelRead r = readChannelForm(f, {true, false}, true, Lang::English);
    EXPECT_EQ(r.message.text, "Please enter a PID value in the range from 0000 to FFFF.");

    f = validForm();
    f.videoPid = "9000";
    const ChannelRead free = readChannelForm(f, {false, true}, true, Lang::English);
    ASSERT_TRUE(free.ok);
    ChannelRecord ch = test::channel("x", 0);
    applyChannelValues(ch, free.values, false);
    // NoLimits lets 9000 through, but the record keeps only the low bits: 9000 % 8192 = 808.
    EXPECT_EQ(ch.videoPid(), 9000u % 8192u);
}

TEST(ChannelForm, OkWritesLowBitsAndKeepsTheFlagBits) {
    ChannelRecord ch = test::channel("Old   ", 0);
    // The top three bits of the audio PID word must survive the write, so setting audio PID 7
    // gives 0xE007.
    ch.w[1] |= 0xE000; // reserved bits above the audio PID
    ChannelRead r = readChannelForm(validForm(), {}, true, Lang::English);
    ASSERT_TRUE(r.ok);
    r.values.name = "New";
    r.values.audioPid = 7;
    // A transponder choice of -1 is stored as index 1023.
    r.values.transponderChoice = -1;
    applyChannelValues(ch, r.values, false);
    EXPECT_EQ(ch.w[1], 0xE007);
    EXPECT_FALSE(ch.isFree());
    EXPECT_EQ(ch.transponderIndex(), 1023u);
    EXPECT_EQ(decodeName(ch.name(), kNameUnits, false), "New");
}

TEST(ChannelForm, OpensWithTheChannelsValues) {
    const ChannelStore s = smallStore();
    ChannelRecord ch = test::channel("Trailing   ", 0);
    ChannelForm f = openChannelForm(s, *s.mainList, ch, true, Lang::English);
    // The name's trailing spaces are trimmed, the hex mode shows the video PID with four digits,
    // and the polarisation text follows the language.
    EXPECT_EQ(f.name, "Trailing");
    EXPECT_EQ(f.videoPid, "0065");
    EXPECT_EQ(f.transponderChoice, 0);
    EXPECT_EQ(f.satellite, "Hotbird 13.0\xB0 O");
    EXPECT_EQ(f.frequency, "11034");
    EXPECT_EQ(f.polarisation, "vertical");
    EXPECT_EQ(openChannelForm(s, *s.mainList, ch, true, Lang::German).polarisation, "vertikal");
    EXPECT_EQ(f.networkId, "013E");

    // A vacant transponder in range is shown, but no entry is chosen.
    ch.setTransponderIndex(3);
    // Index 3 is vacant, so no entry is chosen, and the choice list skips it, numbering the three
    // used transponders from "1".
    f = openChannelForm(s, *s.mainList, ch, false, Lang::English);
    EXPECT_EQ(f.transponderChoice, -1);
    EXPECT_EQ(transponderChoices(s, *s.mainList),
              (std::vector<TransponderChoice>{{0, "1"}, {1, "2"}, {2, "3"}}));
}

TEST(ChannelForm, TransponderBlockPerDeliverySystemAndBadIndices) {
    ChannelStore s = smallStore();
    ListTables& t = *s.mainList;
    struct Case {
        const char* what;
        int index;
        TransponderShown shown;
    };
    TransponderShown cable{"64", 400, "right", 6875, 1, 2, true, false, false, true};
    TransponderShown terrestrial{"", 4000, "right", 6875, 1, 2, true, true, true, false};
    t.transponders[0].setSatelliteIndex(1); // the vacant satellite
    TransponderShown vacantSat{"", 11034, "vertical", 27500, 318, 1500, false, false, false, false};
    // Cable and terrestrial transponders each show their own field set. A transponder on the
    // vacant satellite shows an empty satellite name. Indices past the table, 1023 and -1 give an
    // empty TransponderShown.
    const Case cases[] = {
        {"cable", 2, cable},
        {"terrestrial", 1, terrestrial},
        {"vacant satellite", 0, vacantSat},
        {"beyond the table", 4, {}},
        {"1023", 1023, {}},
        {"negative", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(showTransponder(s, t, c.index, Lang::English), c.shown);
    }
    // A table shorter than its count is never read past its end.
    t.transponders.resize(2);
    // After shrinking the table to two entries, index 2 reads as empty rather than past the end,
    // and a satellite index beyond the satellite table gives an empty name.
    EXPECT_EQ(showTransponder(s, t, 2, Lang::English), TransponderShown{});
    t.transponders[0].setSatelliteIndex(200);
    EXPECT_EQ(showTransponder(s, t, 0, Lang::English).satellite, "");
}

TEST(ChannelEdit, NewChannelDefaults) {
    // A radio channel gets video PID 0 and a TV channel gets video PID 1. Both have audio, PCR and
    // service id 1, reserved bits set and a zeroed name.
    const ChannelRecord radio = defaultNewChannel(true);
    EXPECT_FALSE(radio.isFree());
    EXPECT_EQ(radio.videoPid(), 0u);
    EXPECT_EQ(radio.audioPid(), 1u);
    EXPECT_EQ(radio.pcrPid(), 1u);
    EXPECT_EQ(radio.teletextPid(), 0u);
    EXPECT_EQ(radio.serviceId(), 1u);
    EXPECT_EQ(radio.transponderIndex(), 0u);
    EXPECT_EQ(radio.w[0] & 0xC000, 0xC000); // reserved bits set
    EXPECT_EQ(radio.w[5] & 0xFC00, 0xFC00);
    for (std::size_t i = 0; i < kNameUnits; ++i)
        EXPECT_EQ(radio.name()[i], 0);
    EXPECT_EQ(defaultNewChannel(false).videoPid(), 1u);
}

TEST(ChannelEdit, FinishMarksModifiedOnlyForChangesAndCancelRestores) {
    struct Case {
        const char* what;
        bool change, accepted, transpondersEdited;
        bool modified;
        std::vector<std::string> notices;
    };
    // OK marks the list modified only when the record differs from the saved copy. Cancel restores
    // the saved record, so the check after the call holds, and marks the list modified only when
    // transponders were edited, which also refreshes rows 0-2 before "document".
    const Case cases[] = {
        {"ok unchanged", false, true, false, false, {"rows 2-2"}},
        {"ok changed", true, true, false, true, {"rows 2-2", "document"}},
        {"cancel", true, false, false, false, {"rows 2-2"}},
        {"cancel, transponders edited",
         true,
         false,
         true,
         true,
         {"rows 2-2", "rows 0-2", "document"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = smallStore();
        RecordingHost host;
        const ChannelRecord saved = s.mainList->channels[2];
        if (c.change)
            s.mainList->channels[2].setVideoPid(1234);
        finishChannelEdit(s, host, 2, 2, saved, c.accepted, c.transpondersEdited);
        EXPECT_EQ(s.listModified, c.modified);
        EXPECT_EQ(host.notices, c.notices);
        EXPECT_EQ(s.mainList->channels[2] == saved, !c.change || !c.accepted);
    }
}

} // namespace
} // namespace cf
