/*
 * Builds a fixed new-format list in memory for showing the editor without a box. makeSampleList
 * fills the satellites from five seeds, then the transponders, then 800 channel slots and the
 * favourites block, all with vacant or free records padding each table to its count. Every
 * pseudo-random value comes from one Lcg started at the same state and drawn in a fixed order, so
 * each call returns the same list. Changing the order or number of draws changes every value drawn
 * after it.
 */
#include "core/model/sample_list.h"

#include "core/model/text_helpers.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace cf {

namespace {

// 500 + 300 = 800 channel slots; the transponder and satellite counts equal
// OldListSizes::kTransponders and kSatellites.
constexpr std::uint16_t kTvSlots = 500;
constexpr std::uint16_t kRadioSlots = 300;
constexpr std::uint16_t kTransponders = 300;
constexpr std::uint16_t kSatellites = 50;

// Reproducible pseudo-random numbers (a plain LCG), so the list never changes.
struct Lcg {
    std::uint32_t state = 0x5EED1234u;
    // State wraps modulo 2^32. The low 8 bits are dropped before the modulo because an LCG's low
    // bits repeat with short periods. The result lies in [0, bound), so bound must be nonzero.
    unsigned next(unsigned bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// transponders is how many satellite transponders makeTransponders creates for the seed; networkId
// goes to each of them.
struct SatelliteSeed {
    const char* name;
    unsigned position;
    unsigned transponders;
    std::uint16_t networkId;
};

// Invented satellites at real-looking positions (3550 is 5.0 degrees west).
constexpr std::array<SatelliteSeed, 5> kSatelliteSeeds{{
    {"Helios", 192, 20, 1},
    {"Zenit", 130, 14, 318},
    {"Meridian", 282, 12, 2},
    {"Boreal", 3550, 6, 1070},
    {"Atlantis", 235, 8, 3},
}};

// Channel names are made up for this list; written in UTF-8 here and stored
// as ISO-8859-1 through the name encoder.
constexpr std::array<std::string_view, 64> kTvNames{
    "Nordlicht TV",   "Alpenblick",     "Kanal Kompass",  "Stadtfunk TV",    "Kino Mosaik",
    "Filmhaus Eins",  "Serienwelt",     "Sportarena",     "Sportarena 2",    "Motorwelt TV",
    "Wetterfenster",  "Nachrichten 24", "Infokanal Plus", "Kinderinsel",     "Zeichentrick Zoo",
    "Dokuwelt",       "Naturbild",      "Reiseziel TV",   "Küchenstudio",    "Gartenzeit",
    "Heimwerker TV",  "Musikbox TV",    "Schlagerstube",  "Rockbühne",       "Jazzkeller TV",
    "Klassikhalle",   "Télé Riviera",   "Ciné Étoile",    "Canal Soleil",    "Info Continu",
    "Rete Azzurra",   "Cinema Aurora",  "Onda Verde TV",  "Bühne Eins",      "Öko Kanal",
    "Grünwald TV",    "Gesundheit TV",  "Börsenblick",    "Auktionshaus TV", "Shopping Stern",
    "Teleshop Mond",  "Regional Nord",  "Regional Süd",   "Regional West",   "Regional Ost",
    "Bildung Plus",   "Sprachkurs TV",  "Geschichte TV",  "Technikwelt",     "Wissen Kompakt",
    "Comedy Club TV", "Krimikanal",     "Western Saloon", "Tierfreunde TV",  "Anglerwelt",
    "Pferdesport TV", "Fußball Live",   "Eisbahn TV",     "Bergsteiger TV",  "Segelwelt",
    "Oldtimer TV",    "Märchenwald",    "Café Europa",    "Lichtspielhaus"};

constexpr std::array<std::string_view, 30> kRadioNames{
    "Radio Nordlicht", "Welle Alpen",     "Hafenwelle",    "Radio Sonnenschein", "Jazzwelle",
    "Schlagerfunk",    "Rockradio Nord",  "Info Radio 24", "Kulturwelle",        "Radio Bergland",
    "Stadtradio",      "Radio Flussufer", "Oldie Welle",   "Dance FM Süd",       "Radio Mélodie",
    "Chansons FM",     "Radio Côte",      "Radio Étoile",  "Kinderfunk",         "Verkehrswelle",
    "Kirchenfunk",     "Radio Domblick",  "Lounge Radio",  "Klassik Eins",       "Volksmusik Welle",
    "Heimatklang",     "Radio Möwe",      "Nachtexpress",  "Bluesradio",         "Sportfunk"};

// Freed slots and vacant satellites as a new-format box delivers them: all
// bits set, names being bytes (0xFF) rather than 16-bit units.
ChannelRecord freeSlot() {
    ChannelRecord c = ChannelRecord::allOnes();
    std::fill(c.name(), c.name() + kNameUnits, 0x00FF);
    return c;
}

TransponderRecord vacantTransponder() {
    TransponderRecord t;
    t.w.fill(0xFFFF);
    return t;
}

SatelliteRecord vacantSatellite() {
    SatelliteRecord s;
    s.w.fill(0xFFFF);
    std::fill(s.name(), s.name() + kNameUnits, 0x00FF);
    return s;
}

// A satellite's index in the table is its seed's index, which makeTransponders uses as the
// satellite index.
SatelliteRecord makeSatellite(const SatelliteSeed& seed) {
    SatelliteRecord s;
    s.w.fill(0xFFFF); // reserved block as the box leaves it
    encodeName(seed.name, s.name(), true);
    // Word 20 is zeroed first because setPosition and setVacant touch only bits 0 to 12. Bits 13
    // to 15 would otherwise stay set from the fill.
    s.w[layout::position.word] = 0;
    s.setPosition(seed.position);
    s.setVacant(false);
    // Only the reserved word is cleared; the eight-word reserved block stays all ones.
    s.w[layout::satelliteReservedWord] = 0;
    return s;
}

TransponderRecord makeTransponder(unsigned frequency, unsigned pol, unsigned symbolRate,
                                  unsigned satellite, DeliverySystem system, unsigned modulation,
                                  unsigned networkId, unsigned tsid) {
    // Starts from all zeros, so word 2's unnamed bits 14 and 15 stay 0. Each setter masks to its
    // width, so a value such as a frequency above 16383 would lose its high bits.
    TransponderRecord t;
    t.setFrequency(frequency);
    t.setPolarisation(pol);
    t.setSymbolRate(symbolRate);
    t.setSatelliteIndex(satellite);
    t.setVacant(false);
    t.setDeliverySystem(system);
    t.setModulationCode(modulation);
    t.setNetworkId(networkId);
    t.setTransportStreamId(tsid);
    return t;
}

// A fresh channel: every reserved bit set, as the editor creates channels.
ChannelRecord makeChannel(std::string_view utf8Name, unsigned transponder, unsigned serviceId,
                          unsigned videoPid, unsigned audioPid, unsigned teletextPid) {
    ChannelRecord c = ChannelRecord::allOnes();
    c.setFree(false);
    c.setVideoPid(videoPid);
    c.setAudioPid(audioPid);
    // Radio channels pass 0x1FFF as the video PID, so their PCR PID is the audio PID.
    c.setPcrPid(videoPid == 0x1FFF ? audioPid : videoPid);
    c.setTeletextPid(teletextPid);
    c.setServiceId(serviceId);
    c.setTransponderIndex(transponder);
    encodeName(utf8ToLatin1(utf8Name), c.name(), true);
    return c;
}

// Satellite transponders come first, seed by seed, with satellite index s: 20+14+12+6+8 = 60, with
// TSIDs 1001 to 1060. Polarisation alternates through i % 2.
std::vector<TransponderRecord> makeTransponders(Lcg& rng) {
    std::vector<TransponderRecord> tps;
    unsigned tsid = 1001;
    for (unsigned s = 0; s < kSatelliteSeeds.size(); ++s) {
        const SatelliteSeed& seed = kSatelliteSeeds[s];
        // Starts between 10714 and 10743 and rises by 80 to 119 per transponder. Above 12700 it
        // restarts between 10729 and 10768.
        unsigned frequency = 10714 + rng.next(30);
        for (unsigned i = 0; i < seed.transponders; ++i) {
            static constexpr std::array<unsigned, 4> kRates{22000, 27500, 27500, 29700};
            tps.push_back(makeTransponder(frequency, i % 2, kRates[rng.next(4)], s,
                                          DeliverySystem::Satellite, 0, seed.networkId, tsid++));
            frequency += 80 + rng.next(40);
            if (frequency > 12700)
                frequency = 10729 + rng.next(40);
        }
    }
    // A small cable network (64- and 256-QAM) and three terrestrial multiplexes.
    for (unsigned i = 0; i < 4; ++i)
        tps.push_back(makeTransponder(346 + 8 * i, 0, 6900, 0, DeliverySystem::Cable, i < 2 ? 5 : 3,
                                      61441, 201 + i));
    // Terrestrial at 474, 490 and 506 with symbol rate 0, bringing the used total to 67.
    for (unsigned i = 0; i < 3; ++i)
        tps.push_back(
            makeTransponder(474 + 16 * i, 0, 0, 0, DeliverySystem::Terrestrial, 0, 8468, 769 + i));
    return tps;
}

} // namespace

ListFileContents makeSampleList() {
    Lcg rng;
    ListFileContents list;
    list.newFormat = true;
    list.tvSlotCount = kTvSlots;
    list.radioSlotCount = kRadioSlots;
    list.transponderCount = kTransponders;
    list.satelliteCount = kSatellites;
    list.text = "Chanforge sample list";
    // Taken from the string so the header length and the text agree.
    list.textLength = static_cast<std::uint32_t>(list.text.size());

    auto& sats = list.tables.satellites;
    for (const auto& seed : kSatelliteSeeds)
        sats.push_back(makeSatellite(seed));
    // Five seeded satellites and 45 vacant ones.
    sats.resize(kSatellites, vacantSatellite());

    auto& tps = list.tables.transponders;
    tps = makeTransponders(rng);
    // Counted before padding, so channels reference only the 67 real transponders and never a
    // vacant one.
    const unsigned usedTransponders = static_cast<unsigned>(tps.size());
    tps.resize(kTransponders, vacantTransponder());

    auto& channels = list.tables.channels;
    // Every slot starts free; those the loops skip or never reach stay free.
    channels.assign(std::size_t{kTvSlots} + kRadioSlots, freeSlot());

    // TV: every base name once, most of them a second time as an HD service;
    // every ninth slot stays free, as after deletions on the box.
    std::vector<std::uint16_t> tvUsed;
    unsigned slot = 0;
    unsigned serviceId = 10001;
    for (unsigned round = 0; round < 2; ++round) {
        for (unsigned i = 0; i < kTvNames.size(); ++i) {
            // Round 1 skips 8 of the 64 names, giving 64 + 56 = 120 TV channels with service IDs
            // 10001 to 10120.
            if (round == 1 && i % 8 == 7)
                continue;
            // Slots 8, 17, 26, … stay free. 120 channels fill slots 0 to 133 with 14 gaps, and
            // slots 134 to 499 stay free.
            if (slot % 9 == 8)
                ++slot;
            std::string name(kTvNames[i]);
            if (round == 1)
                name += " HD";
            const unsigned tp = rng.next(usedTransponders);
            // Video PIDs range from 101 to 4091 in steps of 10. Audio is video+1 and teletext
            // video+3, all under the 13-bit limit.
            const unsigned video = 101 + 10 * rng.next(400);
            channels[slot] = makeChannel(name, tp, serviceId++, video, video + 1, video + 3);
            tvUsed.push_back(static_cast<std::uint16_t>(slot));
            ++slot;
        }
    }

    // Radio: the base names, then a regional second programme of half of them.
    std::vector<std::uint16_t> radioUsed;
    slot = kTvSlots;
    for (unsigned round = 0; round < 2; ++round) {
        for (unsigned i = 0; i < kRadioNames.size(); ++i) {
            // Slots 510, 521, … stay free. Both rounds place all 30 names, so the 60 radio
            // channels end at slot 564, with service IDs 10121 to 10180.
            if ((slot - kTvSlots) % 11 == 10)
                ++slot;
            std::string name(kRadioNames[i]);
            if (round == 1)
                name += i % 2 ? " Süd" : " Nord";
            const unsigned tp = rng.next(usedTransponders);
            // Odd audio PIDs from 2001 to 7999.
            const unsigned audio = 2001 + 2 * rng.next(3000);
            channels[slot] = makeChannel(name, tp, serviceId++, 0x1FFF, audio, 0x1FFF);
            radioUsed.push_back(static_cast<std::uint16_t>(slot));
            ++slot;
        }
    }

    // Nine favourites lists: six of TV channels, three of radio channels.
    std::array<std::vector<std::uint16_t>, 9> favs;
    for (unsigned k = 0; k < 6; ++k) {
        // Entries are slot numbers, not indices into tvUsed. List 0 takes indices 0, 7, …, 119,
        // which is 18 channels.
        for (unsigned i = k; i < tvUsed.size(); i += 7 + k)
            favs[k].push_back(tvUsed[i]);
    }
    for (unsigned k = 6; k < 9; ++k) {
        // Steps are 10, 11 and 12. List 6 takes radio indices 0, 10, …, 50, which is 6 channels.
        for (unsigned i = k - 6; i < radioUsed.size(); i += 4 + k)
            favs[k].push_back(radioUsed[i]);
    }
    // Block layout: the list count 9, then the nine lengths, then all slot numbers list by list.
    // favouritesWordCount is therefore 10 plus the total number of entries.
    list.favourites.push_back(9);
    for (const auto& f : favs)
        list.favourites.push_back(static_cast<std::uint16_t>(f.size()));
    for (const auto& f : favs)
        list.favourites.insert(list.favourites.end(), f.begin(), f.end());
    list.favouritesWordCount = static_cast<std::uint16_t>(list.favourites.size());
    return list;
}

} // namespace cf
