// dump FILE: the whole list as JSON, every record with its decoded fields
// and its raw words, so that reserved bits are visible too.

#include "cli/json.h"
#include "cli/verbs.h"
#include "core/model/text_helpers.h"

#include <ostream>

namespace cf::cli {

namespace {

const char* boolText(bool b) {
    return b ? "true" : "false";
}

// Prints a record's raw 16-bit words as a JSON array; for example, words {3,0,7} give
// "words":[3,0,7]. Each caller writes the comma that comes before it.
template <std::size_t N> void writeWords(std::ostream& os, const std::array<std::uint16_t, N>& w) {
    os << "\"words\":[";
    for (std::size_t i = 0; i < N; ++i)
        os << (i ? "," : "") << w[i];
    os << ']';
}

// Decoding depends on the format flag, and kNameUnits units are read. The result is converted from
// Latin-1 to UTF-8 before JSON quoting.
std::string nameOf(const std::uint16_t* units, bool newFormat) {
    return jsonString(latin1ToUtf8(decodeName(units, kNameUnits, newFormat)));
}

// The decoded fields come first and the raw words after them, so bits that no accessor covers
// still show up in the output.
void writeChannel(std::ostream& os, const ChannelRecord& c, bool newFormat) {
    os << "{\"videoPid\":" << c.videoPid() << ",\"isFree\":" << boolText(c.isFree())
       << ",\"audioPid\":" << c.audioPid() << ",\"pcrPid\":" << c.pcrPid()
       << ",\"teletextPid\":" << c.teletextPid() << ",\"serviceId\":" << c.serviceId()
       << ",\"transponderIndex\":" << c.transponderIndex()
       << ",\"name\":" << nameOf(c.name(), newFormat) << ',';
    writeWords(os, c.w);
    os << '}';
}

// deliverySystem is cast to unsigned so that it prints as a number whatever its underlying type,
// rather than possibly as a character.
void writeTransponder(std::ostream& os, const TransponderRecord& t) {
    os << "{\"frequency\":" << t.frequency() << ",\"polarisation\":" << t.polarisation()
       << ",\"symbolRate\":" << t.symbolRate() << ",\"satelliteIndex\":" << t.satelliteIndex()
       << ",\"isVacant\":" << boolText(t.isVacant())
       << ",\"deliverySystem\":" << static_cast<unsigned>(t.deliverySystem())
       << ",\"modulationCode\":" << t.modulationCode() << ",\"networkId\":" << t.networkId()
       << ",\"transportStreamId\":" << t.transportStreamId() << ',';
    writeWords(os, t.w);
    os << '}';
}

void writeSatellite(std::ostream& os, const SatelliteRecord& s, bool newFormat) {
    os << "{\"name\":" << nameOf(s.name(), newFormat) << ",\"position\":" << s.position()
       << ",\"isVacant\":" << boolText(s.isVacant()) << ",\"reservedWord\":" << s.reservedWord()
       << ',';
    writeWords(os, s.w);
    os << '}';
}

// Writes "key": [ ... ] with one record on each indented line and a comma before every element
// after the first. An empty table gives "key": [] on one line. No trailing comma is written, so
// the caller adds ",\n" between arrays.
template <typename Records, typename Write>
void writeArray(std::ostream& os, const char* key, const Records& records, Write write) {
    os << "  \"" << key << "\": [";
    for (std::size_t i = 0; i < records.size(); ++i) {
        os << (i ? ",\n    " : "\n    ");
        write(records[i]);
    }
    os << (records.empty() ? "]" : "\n  ]");
}

// The object is built in a fixed order: format, text, counts and favourites, then channels,
// transponders and satellites. Only the final stream state decides the exit status, so a write
// error at any point gives kExitFailure.
int printDump(Invocation& inv, const ListFileContents& list) {
    std::ostream& os = inv.out;
    const bool nf = list.newFormat;
    // The list text goes through the same Latin-1 to UTF-8 conversion as the names before quoting.
    os << "{\n  \"format\": " << (nf ? "\"new\"" : "\"old\"")
       << ",\n  \"text\": " << jsonString(latin1ToUtf8(list.text))
       << ",\n  \"tvSlots\": " << list.tvSlotCount << ",\n  \"radioSlots\": " << list.radioSlotCount
       << ",\n  \"transponderCount\": " << list.transponderCount
       << ",\n  \"satelliteCount\": " << list.satelliteCount << ",\n  \"favourites\": [";
    for (std::size_t i = 0; i < list.favourites.size(); ++i)
        os << (i ? "," : "") << list.favourites[i];
    os << "],\n";
    writeArray(os, "channels", list.tables.channels,
               [&](const ChannelRecord& c) { writeChannel(os, c, nf); });
    os << ",\n";
    writeArray(os, "transponders", list.tables.transponders,
               [&](const TransponderRecord& t) { writeTransponder(os, t); });
    os << ",\n";
    writeArray(os, "satellites", list.tables.satellites,
               [&](const SatelliteRecord& s) { writeSatellite(os, s, nf); });
    os << "\n}\n";
    return os.good() ? kExitOk : kExitFailure;
}

} // namespace

extern const Command dumpCommand{
    .name = "dump",
    .synopsis = "FILE",
    .summary = "the whole list as JSON: counts, favourites, every record's fields and words",
    .minArgs = 1,
    .maxArgs = 1,
    .run = [](Invocation& inv) { return showListFile(inv, printDump); },
};

} // namespace cf::cli
