/*
 * Checks the transponder edit form in three steps that must run in this order. First,
 * openTransponderEdit reads one transponder of the main tables into a TransponderForm, together
 * with flags for the fields its delivery system hides and a list of choices. Then
 * readTransponderForm parses and range-checks the form's text fields. Last, applyTransponderForm
 * writes the read values back into the record. In smallStore, slot 0 is a satellite transponder,
 * slot 1 a terrestrial one and slot 2 a cable one, as the expectations below show.
 */
#include "core/edit/transponder_edit.h"

#include "edit_fixture.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using test::smallStore;

TEST(TransponderEdit, FieldsPerDeliverySystem) {
    ChannelStore s = smallStore();
    const ListTables& t = *s.mainList;
    const auto sat = openTransponderEdit(s, t, 0);
    ASSERT_TRUE(sat);
    EXPECT_EQ(sat->number, 1);
    EXPECT_FALSE(sat->hidePolarisation || sat->hideSatellite || sat->hideSymbolRate ||
                 sat->qamCaption);
    // Satellite slot 1 is missing from the choices, so each choice carries its slot index rather
    // than its place in the list.
    EXPECT_EQ(sat->choices,
              (std::vector<ListChoice>{{0, "Astra 19.2\xB0 O"}, {2, "Hotbird 13.0\xB0 O"}}));
    EXPECT_EQ(sat->form, (TransponderForm{2, 1, "11034", "27500", "318", "1500"}));

    const auto terrestrial = openTransponderEdit(s, t, 1);
    ASSERT_TRUE(terrestrial);
    EXPECT_TRUE(terrestrial->hidePolarisation && terrestrial->hideSatellite &&
                terrestrial->hideSymbolRate);
    EXPECT_TRUE(terrestrial->choices.empty());

    const auto cable = openTransponderEdit(s, t, 2);
    ASSERT_TRUE(cable);
    EXPECT_TRUE(cable->qamCaption && cable->hidePolarisation);
    EXPECT_FALSE(cable->hideSymbolRate);
    // For cable the choices are modulation codes 1 to 5, and the selected choice is the record's
    // own code, 3.
    EXPECT_EQ(cable->choices,
              (std::vector<ListChoice>{{1, "16"}, {2, "32"}, {3, "64"}, {4, "128"}, {5, "256"}}));
    EXPECT_EQ(cable->form.choice, 3);

    // Slot 4 lies past the table and -1 before it, so neither opens a form.
    EXPECT_FALSE(openTransponderEdit(s, t, 4));
    EXPECT_FALSE(openTransponderEdit(s, t, -1));
}

TEST(TransponderEdit, SatelliteChoiceFallsBackToTheFirstEntry) {
    ChannelStore s = smallStore();
    s.mainList->transponders[0].setSatelliteIndex(1); // vacant satellite
    // When the satellite index points at a vacant slot, the choice falls back to 0, the first
    // entry. A modulation code of 0 has no entry and gives -1 instead.
    EXPECT_EQ(openTransponderEdit(s, *s.mainList, 0)->form.choice, 0);
    s.mainList->transponders[2].setModulationCode(0);
    EXPECT_EQ(openTransponderEdit(s, *s.mainList, 2)->form.choice, -1);
}

TEST(TransponderEdit, ReadingOrderAndRanges) {
    struct Case {
        const char* what;
        TransponderForm form;
        TransponderField failed;
        int messageId;
    };
    // Every field sits at its accepted limit: frequency 16383, symbol rate 65535, network id 0 and
    // transport stream id 65535.
    const TransponderForm good{0, 0, "16383", "65535", "0", "65535"};
    // The cases trace the order of reading. Network "x" fails first although the frequency is also
    // "x". Next the ts id 65536 fails while the frequency is still "x". Then symbol rate -1 fails
    // while frequency 16384 is also too large. Last, 16384 fails alone.
    const Case cases[] = {
        {"network before the rest", {0, 0, "x", "x", "x", "1"}, TransponderField::NetworkId, 60618},
        {"ts id", {0, 0, "x", "1", "1", "65536"}, TransponderField::TransportStreamId, 60619},
        {"symbol rate before frequency",
         {0, 0, "16384", "-1", "1", "1"},
         TransponderField::SymbolRate,
         60619},
        {"frequency", {0, 0, "16384", "1", "1", "1"}, TransponderField::Frequency, 60619},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TransponderRead r = readTransponderForm(c.form, Lang::English);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_EQ(r.message.id, c.messageId);
    }
    EXPECT_TRUE(readTransponderForm(good, Lang::English).ok);
}

TEST(TransponderEdit, OkWritesWhatTheSystemHas) {
    struct Case {
        const char* what;
        int index;
        int choice;
        unsigned satelliteIndex, modulationCode, symbolRate, polarisation;
    };
    // Satellite: choice 0 becomes satellite index 0, and -1 becomes 255. Terrestrial ignores the
    // form's symbol rate and polarisation and keeps 6875 and 3. Cable writes choice 5 as the
    // modulation code and takes the symbol rate but keeps polarisation 3. A choice of -1 on cable
    // keeps code 7.
    const Case cases[] = {
        {"satellite", 0, 0, 0, 7, 100, 2},
        {"satellite, none chosen", 0, -1, 255, 7, 100, 2},
        {"terrestrial keeps symbol rate and polarisation", 1, -1, 255, 7, 6875, 3},
        {"cable", 2, 5, 255, 5, 100, 3},
        {"cable, none chosen", 2, -1, 255, 7, 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = smallStore();
        TransponderRecord& tp = s.mainList->transponders[static_cast<std::size_t>(c.index)];
        const DeliverySystem system = tp.deliverySystem();
        TransponderForm form{c.choice, 2, "123", "100", "7", "8"};
        const TransponderRead r = readTransponderForm(form, Lang::English);
        ASSERT_TRUE(r.ok);
        applyTransponderForm(tp, form, r.values);
        EXPECT_EQ(tp.satelliteIndex(), c.satelliteIndex);
        EXPECT_EQ(tp.modulationCode(), c.modulationCode);
        EXPECT_EQ(tp.symbolRate(), c.symbolRate);
        EXPECT_EQ(tp.polarisation(), c.polarisation);
        EXPECT_EQ(tp.frequency(), 123u);
        EXPECT_EQ(tp.networkId(), 7u);
        EXPECT_EQ(tp.transportStreamId(), 8u);
        // The form never changes the delivery system, and writing a record leaves it in use rather
        // than vacant.
        EXPECT_EQ(tp.deliverySystem(), system);
        EXPECT_FALSE(tp.isVacant());
    }
}

} // namespace
} // namespace cf
