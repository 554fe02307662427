/*
 * Describes each settings-page control as a row of one static table (page, byte offset, width,
 * item kind, range, scale) and converts between the bytes of a settings block and what the
 * controls show. pageFields picks a page's rows in table order, and readPage and storePage rely on
 * that order: the i-th value they exchange belongs to the i-th row. readPage turns stored bytes
 * into list indexes or typed text. storePage checks every typed text before it writes anything,
 * then stores index times scale, typed numbers or satellite values.
 */
#include "core/settings/settings_map.h"

#include "core/settings/settings_texts.h"

#include <charconv>
#include <cstdio>

namespace cf {

namespace {

using P = SettingsPageId;
using K = ItemKind;

// Catalogue text ids shared by the off/on rows and by the three video-output rows.
constexpr int kOff = 61340, kOn = 61341;
constexpr int kVideo[] = {61355, 61356, 61357};

// clang-format off
constexpr SettingsField kFields[] = {
    // page, control, label, unit, offset, width, editable, chars, min, max, scale, items, first, count, texts
    {P::General,    1076, 61307, 0,     12, 1, false, 0, 0, 0, 1,  K::Texts,     0, 3,  {61337, 61338, 61339}},
    {P::General,    1315, 61309, 0,     14, 2, false, 0, 0, 0, 50, K::HalfHours, 0, 49, {}},
    {P::General,    1317, 61322, 0,     79, 1, false, 0, 0, 0, 1,  K::Texts,     0, 2,  {61349, 61350}},
    {P::General,    1316, 61326, 0,     98, 1, false, 0, 0, 0, 1,  K::Integers,  0, 29, {}},
    {P::General,    1318, 61334, 0,    204, 1, false, 0, 0, 0, 1,  K::Texts,     0, 2,  {kOff, kOn}},

    {P::OsdEpg,     1319, 61308, 61335, 13, 1, true,  2, 0, 99, 1, K::Integers,  0, 10, {}},
    {P::OsdEpg,     1320, 61330, 61335,104, 1, false, 0, 0, 0, 5,  K::HalvesTo10, 0, 21, {}},
    {P::OsdEpg,     1321, 61310, 0,     16, 1, false, 0, 0, 0, 1,  K::Integers,  0, 11, {}},
    {P::OsdEpg,     1322, 61321, 0,     78, 1, false, 0, 0, 0, 1,  K::Texts,     0, 2,  {kOff, kOn}},

    {P::Reception,  1328, 61316, 0,     22, 1, false, 0, 0, 0, 1,  K::Texts,     0, 4,  {61340, 61346, 61347, 61348}},
    {P::Reception,  1329, 61317, 0,     23, 1, false, 0, 0, 0, 1,  K::Satellite, 0, 0,  {}},
    {P::Reception,  1330, 61318, 0,     24, 1, false, 0, 0, 0, 1,  K::Satellite, 0, 0,  {}},
    {P::Reception,  1331, 61319, 0,     25, 1, false, 0, 0, 0, 1,  K::Satellite, 0, 0,  {}},
    {P::Reception,  1332, 61320, 0,     26, 1, false, 0, 0, 0, 1,  K::Satellite, 0, 0,  {}},

    {P::Output,     1323, 61311, 0,     17, 1, false, 0, 0, 0, 1,  K::Texts,     0, 2,  {61353, 61354}},
    {P::Output,     1324, 61312, 0,     18, 1, false, 0, 0, 0, 1,  K::Texts,     0, 3,  {kVideo[0], kVideo[1], kVideo[2]}},
    {P::Output,     1325, 61313, 0,     19, 1, false, 0, 0, 0, 1,  K::Texts,     0, 3,  {kVideo[0], kVideo[1], kVideo[2]}},
    {P::Output,     1326, 61314, 0,     20, 1, false, 0, 0, 0, 1,  K::Texts,     0, 3,  {kVideo[0], kVideo[1], kVideo[2]}},
    {P::Output,     1327, 61315, 0,     21, 1, false, 0, 0, 0, 1,  K::Texts,     0, 4,  {61342, 61343, 61344, 61345}},

    {P::Other,      1310, 61323, 0,     81, 2, true,  5, 11000, 12000, 1, K::Integers, 11800, 1, {}},
    {P::Other,      1311, 61324, 0,     89, 2, true,  5, 10500, 11000, 1, K::Integers, 10600, 1, {}},
    {P::Other,      1315, 61328, 0,    100, 2, true,  3, 85, 100, 1,     K::Integers, 100, 1,   {}},
    {P::Other,      1316, 61329, 0,    102, 2, true,  3, 160, 200, 1,    K::Integers, 180, 1,   {}},
    {P::Other,      1312, 61333, 0,    203, 1, false, 0, 0, 0, 1,  K::Texts,     0, 2,  {kOff, kOn}},
    {P::Other,      1313, 61325, 0,     97, 1, false, 0, 0, 0, 1,  K::Texts,     0, 2,  {kOff, kOn}},
    {P::Other,      1314, 61327, 0,     99, 1, false, 0, 0, 0, 1,  K::Texts,     0, 2,  {kOff, kOn}},
    {P::Other,      1317, 61331, 61336,201, 1, false, 0, 0, 0, 5,  K::Halves,    0, 41, {}},
    {P::Other,      1318, 61332, 0,    202, 1, false, 0, 0, 0, 1,  K::Texts,     0, 3,  {kOff, 61351, 61352}},
};
// clang-format on

bool fits(std::size_t blockBytes, const SettingsField& f) {
    // Offset plus width must lie inside the block: offset 204 with width 1 needs at least 205
    // bytes, the smallest block the box may report.
    return static_cast<std::size_t>(f.offset) + f.width <= blockBytes;
}

} // namespace

std::span<const SettingsField> settingsFields() {
    return kFields;
}

// The pointers point into the static table, so they stay valid for the whole run; within the page
// they keep the table's order.
std::vector<const SettingsField*> pageFields(SettingsPageId page) {
    std::vector<const SettingsField*> out;
    for (const SettingsField& f : kFields) {
        if (f.page == page)
            out.push_back(&f);
    }
    return out;
}

int pageTitleId(SettingsPageId page) {
    // Page titles are taken as consecutive catalogue ids in the order of SettingsPageId, starting
    // at the General title.
    return settings_text::kPageGeneral + static_cast<int>(page);
}

int storedValue(std::span<const std::uint8_t> block, const SettingsField& f) {
    if (!fits(block.size(), f))
        return 0;
    int v = block[f.offset];
    // Two-byte fields are little-endian: bytes 0x18, 0x2E at offset 81 read as 11800.
    if (f.width == 2)
        v |= block[f.offset + 1u] << 8;
    return v;
}

void storeValue(std::span<std::uint8_t> block, const SettingsField& f, int value) {
    if (!fits(block.size(), f))
        return;
    // Bits beyond the field's width are lost: a one-byte field keeps only value & 0xFF.
    block[f.offset] = static_cast<std::uint8_t>(value & 0xFF);
    if (f.width == 2)
        block[f.offset + 1u] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::vector<std::string> itemTexts(const SettingsField& f, Lang lang) {
    std::vector<std::string> out;
    char buf[16];
    for (int i = 0; i < f.itemCount; ++i) {
        switch (f.items) {
        case ItemKind::Texts:
            // A row holds at most four texts; any item past the fourth would be an empty text.
            out.emplace_back(i < 4 ? text(lang, f.itemTexts[static_cast<std::size_t>(i)]) : "");
            break;
        case ItemKind::Integers:
            out.push_back(std::to_string(f.itemFirst + i));
            break;
        case ItemKind::HalfHours: {
            // Item 24 is zero: item 0 reads "-12.00", item 25 "00.30" and item 48 "12.00".
            const int halfHours = i - 24;
            const int a = halfHours < 0 ? -halfHours : halfHours;
            std::snprintf(buf, sizeof buf, "%s%02d.%02d", halfHours < 0 ? "-" : "", a / 2,
                          (a % 2) * 30);
            out.emplace_back(buf);
            break;
        }
        case ItemKind::Halves:
        case ItemKind::HalvesTo10:
            // HalvesTo10 ends at item 20 as "10" rather than "10.0"; item 3 reads "1.5".
            if (f.items == ItemKind::HalvesTo10 && i == 20)
                std::snprintf(buf, sizeof buf, "10");
            else
                std::snprintf(buf, sizeof buf, "%d.%d", i / 2, (i % 2) * 5);
            out.emplace_back(buf);
            break;
        // Satellite rows have count 0, so the loop never reaches this case for them; their items
        // come from the satellite values passed to readPage and storePage.
        case ItemKind::Satellite:
            break;
        }
    }
    return out;
}

int itemIndexFor(const SettingsField& f, int stored) {
    if (f.scale <= 0 || stored < 0)
        return -1;
    // The stored byte is index times scale: 1250 in the half-hour field gives item 25, and 15 in a
    // halves field gives item 3. itemFirst is not subtracted, and a result at or past itemCount
    // gives -1, meaning no selection.
    const int index = stored / f.scale;
    return index < f.itemCount ? index : -1;
}

std::optional<int> parseTyped(const SettingsField& f, std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || text.size() > f.maxChars)
        return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars must consume the whole trimmed text, so "118 00" fails. A leading '-' is refused
    // even where it would parse, as in "-0".
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    // Example: "  11800 " on the field at offset 81 trims to five characters and lies within
    // 11000..12000; "12001" fails here.
    if (v < f.minimum || v > f.maximum)
        return std::nullopt;
    return v;
}

std::vector<FieldValue> readPage(SettingsPageId page, std::span<const std::uint8_t> work,
                                 std::span<const int> satelliteValues) {
    std::vector<FieldValue> out;
    for (const SettingsField* f : pageFields(page)) {
        FieldValue v;
        const int stored = storedValue(work, *f);
        // Typed fields show the raw stored number, even one outside their range.
        if (f->editable) {
            v.text = std::to_string(stored);
        } else if (f->items == ItemKind::Satellite) {
            // A satellite that is not among the items shows as "unused".
            v.index = 0;
            for (std::size_t i = 0; i < satelliteValues.size(); ++i) {
                if (satelliteValues[i] == stored) {
                    v.index = static_cast<int>(i);
                    break;
                }
            }
        } else {
            // This may be -1 when the stored value has no item; storePage then leaves that byte
            // alone.
            v.index = itemIndexFor(*f, stored);
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::string typedRangeText(const SettingsField& f, Lang lang) {
    std::string label(text(lang, f.labelId));
    // Trailing colons and spaces are dropped so the label reads well inside the message.
    while (!label.empty() && (label.back() == ':' || label.back() == ' '))
        label.pop_back();
    return formatString(text(lang, settings_text::kOutOfRange).data(), label.c_str(), f.minimum,
                        f.maximum);
}

int storePage(SettingsPageId page, std::span<const FieldValue> values, std::span<std::uint8_t> work,
              std::span<const int> satelliteValues) {
    const auto fields = pageFields(page);
    // A value list whose size does not match the page's rows returns 0 without writing anything.
    if (values.size() != fields.size())
        return 0;
    std::vector<int> typed(fields.size(), 0);
    // The first pass only parses. If any typed field fails, its position is returned and the work
    // block is untouched, so a page is stored whole or not at all.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i]->editable)
            continue;
        const auto v = parseTyped(*fields[i], values[i].text);
        if (!v)
            return static_cast<int>(i);
        typed[i] = *v;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const SettingsField& f = *fields[i];
        const int index = values[i].index;
        if (f.editable) {
            storeValue(work, f, typed[i]);
        } else if (f.items == ItemKind::Satellite) {
            // An index outside the satellite values keeps the stored byte.
            if (index >= 0 && static_cast<std::size_t>(index) < satelliteValues.size())
                storeValue(work, f, satelliteValues[static_cast<std::size_t>(index)]);
        } else if (index >= 0 && index < f.itemCount) {
            // No selection (a stored code no item has) keeps the stored byte.
            storeValue(work, f, index * f.scale);
        }
    }
    return -1;
}

} // namespace cf
