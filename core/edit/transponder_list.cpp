/*
 * Produces the lines of the transponder, transponder-channel and satellite lists and carries out
 * those lists' edit commands on the main list. Every transponder access is bounded by
 * transponderLimit, the smaller of the store's count and the table's size. A channel line's value
 * packs the sub-list kind and position into one int, which slotOfChannelLine unpacks for
 * deleteChannelOfLine. Deletions that change the table call markListModified, and deleting a
 * channel also refreshes its row when its sub-list is shown.
 */
#include "core/edit/transponder_list.h"

#include "core/edit/channel_edit.h"
#include "core/edit/edit_texts.h"
#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

#include <algorithm>

namespace cf {
namespace {

std::size_t transponderLimit(const ChannelStore& store, const ListTables& list) {
    return std::min<std::size_t>(store.transponderCount, list.transponders.size());
}

// The satellite a transponder line names: none for terrestrial and cable,
// for an index outside the table and for a vacant satellite slot.
const SatelliteRecord* lineSatellite(const ChannelStore& store, const ListTables& list,
                                     const TransponderRecord& tp) {
    if (tp.isTerrestrialOrCable())
        return nullptr;
    // A null or vacant satellite leaves the line's satellite name and position empty.
    const SatelliteRecord* sat = satelliteOf(store, list, tp);
    return sat != nullptr && !sat->isVacant() ? sat : nullptr;
}

} // namespace

std::string transponderLine(const ChannelStore& store, const ListTables& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= transponderLimit(store, list))
        return {};
    const TransponderRecord& tp = list.transponders[static_cast<std::size_t>(i)];
    std::string satName, satPosition;
    if (const SatelliteRecord* sat = lineSatellite(store, list, tp)) {
        satName = decodeName(sat->name(), kNameUnits, store.newListFormat);
        satPosition = formatPosition(sat->position());
    }
    // Terrestrial and cable transponders count as satellite 255, and a
    // satellite transponder may carry 255 itself: neither has a polarisation.
    const bool noSatellite = tp.isTerrestrialOrCable() || tp.satelliteIndex() == 255;
    // Terrestrial lines get a blank symbol-rate column; cable and satellite lines show the number.
    const std::string symbolRate = tp.deliverySystem() == DeliverySystem::Terrestrial
                                       ? std::string(" ")
                                       : formatString("%d", static_cast<int>(tp.symbolRate()));
    // The number is the index plus one in two digits, e.g. index 4 shows "05"; the columns are
    // tab-separated.
    return formatString("%02d\t%s %s\t%d\t%s\t%s\t%d\t%d", i + 1, satName.c_str(),
                        satPosition.c_str(), static_cast<int>(tp.frequency()),
                        noSatellite ? " " : polarisationLetter(tp.polarisation()),
                        symbolRate.c_str(), static_cast<int>(tp.networkId()),
                        static_cast<int>(tp.transportStreamId()));
}

std::vector<ListChoice> transponderLines(const ChannelStore& store, const ListTables& list) {
    std::vector<ListChoice> out;
    const std::size_t n = transponderLimit(store, list);
    for (std::size_t i = 0; i < n; ++i) {
        // Vacant transponders are skipped while the value keeps the table index, so values can
        // have gaps.
        if (!list.transponders[i].isVacant())
            out.push_back({static_cast<int>(i), transponderLine(store, list, static_cast<int>(i))});
    }
    return out;
}

bool transponderInUse(const ListTables& list, int t) {
    // Looks at every slot of the table, in either sub-list or neither; free slots never count as a
    // use.
    return std::any_of(list.channels.begin(), list.channels.end(), [t](const ChannelRecord& c) {
        return !c.isFree() && static_cast<int>(c.transponderIndex()) == t;
    });
}

void vacateTransponder(TransponderRecord& record) {
    record.w.fill(0xFFFF);
}

void presetTransponder(TransponderRecord& record, DeliverySystem dominant,
                       const ChannelStore& store, const ListTables& list) {
    // The ids are cleared and the slot made non-vacant before the system-specific presets.
    record.setNetworkId(0);
    record.setTransportStreamId(0);
    record.setVacant(false);
    if (dominant == DeliverySystem::Satellite) {
        record.setFrequency(12000);
        record.setPolarisation(0);
        record.setSymbolRate(27500);
        // The first non-vacant satellite within the bounds is chosen; 0 when there is none.
        unsigned satellite = 0;
        const std::size_t sats =
            std::min<std::size_t>(store.satelliteCount, list.satellites.size());
        for (std::size_t j = 0; j < sats; ++j) {
            if (!list.satellites[j].isVacant()) {
                satellite = static_cast<unsigned>(j);
                break;
            }
        }
        record.setSatelliteIndex(satellite);
        record.setDeliverySystem(DeliverySystem::Satellite);
        return;
    }
    // Terrestrial and cable share these presets and differ only in frequency.
    record.setFrequency(dominant == DeliverySystem::Terrestrial ? 4000 : 400);
    record.setPolarisation(3);
    record.setSymbolRate(6875);
    record.setSatelliteIndex(255);
    record.setDeliverySystem(dominant);
}

int newTransponder(ChannelStore& store, Prompter& prompter) {
    if (!store.mainList)
        return -1;
    ListTables& list = *store.mainList;
    const std::size_t n = transponderLimit(store, list);
    // The first vacant slot within the limit is taken.
    for (std::size_t i = 0; i < n; ++i) {
        if (list.transponders[i].isVacant()) {
            presetTransponder(list.transponders[i], store.dominantSystem, store, list);
            return static_cast<int>(i);
        }
    }
    // Reached only when every slot within the limit is in use.
    report(prompter, msg::TransponderListFull);
    return -1;
}

bool deleteTransponder(ChannelStore& store, ListHost& host, Prompter& prompter, int t) {
    if (!store.mainList || t < 0 ||
        static_cast<std::size_t>(t) >= transponderLimit(store, *store.mainList))
        return false;
    // Any non-free channel in the table referring to t blocks the deletion.
    if (transponderInUse(*store.mainList, t)) {
        report(prompter, msg::TransponderInUse);
        return false;
    }
    vacateTransponder(store.mainList->transponders[static_cast<std::size_t>(t)]);
    markListModified(store, host);
    return true;
}

int deleteUnusedTransponders(ChannelStore& store, ListHost& host, Prompter& prompter) {
    int count = 0;
    if (store.mainList) {
        ListTables& list = *store.mainList;
        const std::size_t n = transponderLimit(store, list);
        for (std::size_t i = 0; i < n; ++i) {
            // Transponders already vacant are not counted, so count is the number freed by this
            // call.
            if (!list.transponders[i].isVacant() && !transponderInUse(list, static_cast<int>(i))) {
                vacateTransponder(list.transponders[i]);
                ++count;
            }
        }
    }
    if (count != 0)
        markListModified(store, host);
    // The message is shown even when nothing was freed; its text is a format that takes the count.
    prompter.message(
        msg::TranspondersDeleted,
        formatString(text(prompter.language(), msg::TranspondersDeleted).data(), count),
        Icon::Information);
    return count;
}

std::string channelLineName(const ChannelStore& store, const ListTables& list, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.channels.size())
        return {};
    // Trailing spaces of the decoded name are trimmed.
    return trimRight(decodeName(list.channels[static_cast<std::size_t>(slot)].name(), kNameUnits,
                                store.newListFormat));
}

std::vector<ListChoice> transponderChannelLines(const ChannelStore& store, const ListTables& list,
                                                int t, Lang lang) {
    std::vector<ListChoice> out;
    // Freed slots carry index 1023: for a transponder outside the table they
    // would all match, so only channels are listed there.
    const bool outside = t < 0 || static_cast<std::size_t>(t) >= transponderLimit(store, list);
    // TV lines come first, then radio lines.
    for (bool radio : {false, true}) {
        const int start = store.subListStart(radio);
        const int length = store.subListLength(radio);
        const std::string kind(editText(lang, radio ? EditText::Radio : EditText::Tv));
        for (int k = 0; k < length; ++k) {
            const std::size_t slot = static_cast<std::size_t>(start + k);
            // A sub-list running past the table stops at its end.
            if (slot >= list.channels.size())
                break;
            if (static_cast<int>(list.channels[slot].transponderIndex()) != t ||
                (outside && list.channels[slot].isFree()))
                continue;
            // TV lines carry the position k, radio lines k plus kRadioLineBit; e.g. radio position
            // 3 carries 65539.
            out.push_back({radio ? k + kRadioLineBit : k,
                           kind + "\t" + channelLineName(store, list, static_cast<int>(slot))});
        }
    }
    return out;
}

std::string transponderChannelsTitle(const ChannelStore& store, const ListTables& list, int t,
                                     Lang lang) {
    const char* format = editText(lang, EditText::ChannelsTitle).data();
    // For an index outside the table the title gets frequency 0 and '-'.
    if (t < 0 || static_cast<std::size_t>(t) >= transponderLimit(store, list))
        return formatString(format, t + 1, "", 0u, '-');
    const TransponderRecord& tp = list.transponders[static_cast<std::size_t>(t)];
    // The letter is picked by the low two bits of the polarisation.
    return formatString(format, t + 1, "", tp.frequency(), "HVLR"[tp.polarisation() & 3]);
}

int slotOfChannelLine(const ChannelStore& store, int value) {
    // The low 16 bits are the position; e.g. 65539 gives radio position 3. Negative values are
    // rejected below.
    const bool radio = (value & kRadioLineBit) != 0;
    const int k = value & (kRadioLineBit - 1);
    if (value < 0 || k >= store.subListLength(radio))
        return -1;
    const int slot = store.subListStart(radio) + k;
    if (!store.mainList || static_cast<std::size_t>(slot) >= store.mainList->channels.size())
        return -1;
    return slot;
}

bool deleteChannelOfLine(ChannelStore& store, ListHost& host, Prompter& prompter, int value) {
    const int slot = slotOfChannelLine(store, value);
    if (slot < 0)
        return false;
    // Nothing changes unless the answer is Yes.
    if (prompter.ask(msg::DeleteChannelQuestion,
                     text(prompter.language(), msg::DeleteChannelQuestion), Buttons::YesNo,
                     Icon::Question) != Answer::Yes)
        return false;
    // The slot is freed by replacing it with an all-ones record.
    store.mainList->channels[static_cast<std::size_t>(slot)] = ChannelRecord::allOnes();
    const bool radio = (value & kRadioLineBit) != 0;
    if (store.mainShown() && radio == store.radioShown) {
        // The row refilled is the sub-list position the line carried.
        const int row = value & (kRadioLineBit - 1);
        host.rowsChanged(row, row);
    }
    markListModified(store, host);
    return true;
}

std::vector<ListChoice> satelliteLines(const ChannelStore& store, const ListTables& list) {
    std::vector<ListChoice> out;
    const std::size_t n = std::min<std::size_t>(store.satelliteCount, list.satellites.size());
    for (std::size_t j = 0; j < n; ++j) {
        const SatelliteRecord& sat = list.satellites[j];
        if (sat.isVacant())
            continue;
        // The number is the index plus one in two digits, e.g. index 0 shows "01".
        out.push_back({static_cast<int>(j),
                       formatString("%02d\t%s\t%s\tSPE", static_cast<int>(j + 1),
                                    decodeName(sat.name(), kNameUnits, store.newListFormat).c_str(),
                                    formatPosition(sat.position()).c_str())});
    }
    return out;
}

} // namespace cf
