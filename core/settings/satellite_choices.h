#pragma once
// The satellite side of the settings pages: the texts of satellite numbers
// from the loaded list, the four Reception lists, and the table of activated
// satellites at bytes 27..77 of the settings block.

#include "core/model/channel_store.h"
#include "core/text/catalogue.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cf {

inline constexpr std::size_t kActivatedFirstByte = 27;
// Byte 78 holds another setting, so the table has room for 51 entries.
inline constexpr std::size_t kActivatedMaxEntries = 51;
inline constexpr std::uint8_t kActivatedEnd = 0xFF;

enum class SatelliteTextUse { AllOrReception, Activated };

// The text of satellite number n (from 0) of the shown list. Texts are
// ISO-8859-1 like every name of the program.
std::string satelliteText(const ChannelStore& store, int n, SatelliteTextUse use, Lang lang);

// The satellite count the pages work with: the store's, which is 50 until a
// list is loaded.
[[nodiscard]] int pagesSatelliteCount(const ChannelStore& store);

// The activated table: read from byte 27 until 0xFF, until satelliteCount
// entries or until byte 77.
std::vector<int> activatedSatellites(std::span<const std::uint8_t> block, int satelliteCount);

// Appends n unless it is there already or the table is full; true when it changed.
bool activateSatellite(std::vector<int>& activated, int n);
// Removes n; true when it changed. A negative n (no selection) changes nothing.
bool deactivateSatellite(std::vector<int>& activated, int n);

// Fills bytes 27 .. 27 + satelliteCount - 1 with 0xFF (never past byte 77),
// then writes the activated numbers from byte 27 in order.
void storeActivated(std::span<std::uint8_t> block, const std::vector<int>& activated,
                    int satelliteCount);

// One item of a Reception satellite list: the byte it stores and its text.
struct ReceptionChoice {
    int value;
    std::string text;
};
// "unused" (0), "<*>" (1), then each activated satellite (number + 2).
std::vector<ReceptionChoice> receptionChoices(const ChannelStore& store,
                                              const std::vector<int>& activated, Lang lang);

} // namespace cf
