// The DVB2000 reader on arbitrary bytes: every record decoded and imported
// into a small list whose counts disagree with its tables.

#include "core/io/dvb_import.h"
#include "core/ui/quiet_prompter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::ChannelStore store;
    store.tvSlotCount = 6;
    store.radioSlotCount = 6;
    store.transponderCount = 8;
    store.satelliteCount = 3;
    cf::ListTables t;
    t.channels.assign(9, cf::ChannelRecord::allOnes());
    t.transponders.assign(5, cf::TransponderRecord{});
    t.satellites.assign(2, cf::SatelliteRecord{});
    store.mainList = t;
    store.shown = cf::ShownList::Main;
    store.listLoaded = true;
    cf::QuietPrompter prompter;
    (void)cf::importDvbRecords(store, std::span<const std::uint8_t>(data, size),
                               cf::DvbGroups::Selected, prompter);
    return 0;
}
