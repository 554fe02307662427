#pragma once
// The byte map of the box's system settings block: which page edits which
// bytes, how wide they are, and which items a drop-down list offers with the
// code each item stores. The pages of the settings sheet are built from this
// table; every byte it does not name is carried through unchanged.

#include "core/text/catalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

inline constexpr std::size_t kSettingsBlockBytes = 512;

enum class SettingsPageId : int { General, OsdEpg, Reception, Satellites, Output, Other };
inline constexpr int kSettingsPageCount = 6;

// How a field's items are made.
enum class ItemKind : std::uint8_t {
    Texts,      // catalogue texts itemTexts[0..itemCount)
    Integers,   // "first" .. "first + count - 1"
    HalfHours,  // "-12.00", "-11.30", ... "12.00"
    Halves,     // "0.0", "0.5", ...
    HalvesTo10, // "0.0", "0.5", ... "9.5", "10": the box lists its last item whole
    Satellite,  // built from the activated satellites of the block (Reception)
};

struct SettingsField {
    SettingsPageId page;
    int controlId;
    int labelId; // catalogue text of the label
    int unitId;  // catalogue text after the field, 0 for none
    std::uint16_t offset;
    std::uint8_t width; // bytes: 1, or 2 for a little-endian word
    bool editable;      // a typed number; the items are suggestions
    std::uint8_t maxChars;
    int minimum, maximum; // editable fields only
    int scale;            // drop-down lists: stored value = item index * scale
    ItemKind items;
    int itemFirst; // Integers: the first number
    int itemCount;
    std::array<int, 4> itemTexts; // Texts: catalogue ids
};

// Every field of the six pages, in page and tab order.
std::span<const SettingsField> settingsFields();
// The fields of one page, in tab order.
std::vector<const SettingsField*> pageFields(SettingsPageId page);
// Catalogue id of a page's tab title.
[[nodiscard]] int pageTitleId(SettingsPageId page);

// The stored value of a field (byte or little-endian word); 0 when the field
// does not fit a block of blockBytes.
[[nodiscard]] int storedValue(std::span<const std::uint8_t> block, const SettingsField& f);
void storeValue(std::span<std::uint8_t> block, const SettingsField& f, int value);

// The texts of a drop-down list or the suggestions of an editable field
// (empty for Satellite fields, which the page builds from the list).
std::vector<std::string> itemTexts(const SettingsField& f, Lang lang);

// The item a stored value shows (value / scale), or -1 when no item has
// that index: the list then shows no selection and leaving it stores nothing.
[[nodiscard]] int itemIndexFor(const SettingsField& f, int stored);

// A typed value of an editable field: a decimal number within its range.
[[nodiscard]] std::optional<int> parseTyped(const SettingsField& f, std::string_view text);
// What the user is told when parseTyped refuses a field's text: its label
// and its range.
std::string typedRangeText(const SettingsField& f, Lang lang);

// What one control of a page holds: the chosen item (drop-down lists) or the
// typed text (editable fields).
struct FieldValue {
    int index = -1;
    std::string text;
};

// The controls of a page as the work copy gives them, in pageFields order.
// satelliteValues: the values of the Reception satellite items, in order.
std::vector<FieldValue> readPage(SettingsPageId page, std::span<const std::uint8_t> work,
                                 std::span<const int> satelliteValues = {});

// Checks the editable fields in order and, when all pass, stores every
// control into the work copy. Returns -1, or the position (in pageFields) of
// the first failing field, in which case nothing at all is stored.
[[nodiscard]] int storePage(SettingsPageId page, std::span<const FieldValue> values,
                            std::span<std::uint8_t> work,
                            std::span<const int> satelliteValues = {});

} // namespace cf
