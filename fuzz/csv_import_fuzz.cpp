// The CSV reader and import on arbitrary bytes: rows matched against a small
// list whose counts disagree with its tables, the plan applied, and the
// reader alone under tight limits.

#include "core/io/csv_import.h"
#include "core/io/csv_reader.h"
#include "core/model/text_helpers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

cf::ChannelStore smallList() {
    cf::ChannelStore store;
    store.newListFormat = true;
    store.tvSlotCount = 6;
    store.radioSlotCount = 6;
    store.transponderCount = 4;
    store.satelliteCount = 3;
    cf::ListTables t;
    t.channels.assign(9, cf::ChannelRecord::allOnes());
    for (unsigned i = 0; i < 7; ++i) {
        cf::ChannelRecord& ch = t.channels[i];
        ch.setFree(false);
        ch.setServiceId(10000 + i % 3);
        ch.setTransponderIndex(i); // some beyond the table
        cf::encodeName(i % 2 ? "Nordlicht TV" : "Alpenblick", ch.name(), true);
    }
    t.transponders.assign(2, cf::TransponderRecord{});
    t.transponders[0].setFrequency(12616);
    t.transponders[1].setFrequency(10719);
    t.transponders[1].setPolarisation(1);
    t.satellites.assign(2, cf::SatelliteRecord{});
    store.mainList = t;
    store.shown = cf::ShownList::Main;
    store.listLoaded = true;
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool radio : {false, true}) {
        cf::ChannelStore store = smallList();
        cf::CsvImportPlan plan;
        cf::CsvImportError error;
        cf::ListHost host;
        if (cf::planCsvImport(store, radio, text, cf::Lang::German, plan, error))
            cf::applyCsvImport(store, radio, plan, host);
    }
    std::vector<cf::CsvRow> rows;
    (void)cf::readCsv(text, rows,
                      {.maxBytes = 4096, .maxRows = 8, .maxFields = 4, .maxFieldBytes = 16});
    return 0;
}
