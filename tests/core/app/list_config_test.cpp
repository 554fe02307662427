// The two column selections: the creation rule from the stored masks and
// what the dialog's OK stores.

#include "core/app/list_config.h"
#include "core/app/setting_declarations.h"
#include "core/ui/settings_store.h"

#include <gtest/gtest.h>

#include <optional>

namespace cf {
namespace {

// Each case stores ListView and ListPrint only when given, then reads both back. Per these cases,
// bits from 12 up are dropped (0x7000|0x9 gives 0x9), and a mask with nothing left falls back to
// 0x7FF. Bit 0 ends up set, so 4 becomes 5. When ListPrint is missing or 0, Print takes the screen
// mask, as {5, nullopt} and {4, 0} both show.
TEST(ListConfig, CreationRuleFromTheStoredMasks) {
    struct Case {
        std::optional<int> listView, listPrint;
        unsigned screen, print;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0x7FF, 0x7FF},
        {0, std::nullopt, 0x7FF, 0x7FF},
        {5, std::nullopt, 5, 5}, // number and satellite number
        {4, 0, 5, 5},            // column 0 forced on
        {5, 0x803, 5, 0x803},
        {0x7000 | 0x9, 0, 0x9, 0x9}, // bits above 11 dropped
        {0x7000, 0, 0x7FF, 0x7FF},   // nothing left: the defaults
    };
    for (const Case& c : cases) {
        MemorySettings settings;
        if (c.listView)
            writeSetting(settings, setting::ListView, *c.listView);
        if (c.listPrint)
            writeSetting(settings, setting::ListPrint, *c.listPrint);
        const ListConfig config = ListConfig::read(settings);
        EXPECT_EQ(config.mask(ListConfig::Selection::Screen), c.screen);
        EXPECT_EQ(config.mask(ListConfig::Selection::Print), c.print);
        EXPECT_TRUE(config.flags(ListConfig::Selection::Print)[0]);
    }
}

// store reports whether the mask changed. Storing 0x7FF on the default screen selection returns
// false, yet ListView is still written. 0x6 gains bit 0 and becomes 0x7, and 0x1FFFF is cut to
// 0xFFF. Each call writes only its own selection, as the missing ListView after the print store
// shows.
TEST(ListConfig, StoreWritesOnlyTheEditedSelection) {
    MemorySettings settings;
    ListConfig config = ListConfig::read(settings);
    EXPECT_TRUE(config.store(ListConfig::Selection::Print, 0x6, settings));
    EXPECT_EQ(config.mask(ListConfig::Selection::Print), 0x7u);
    EXPECT_EQ(readSetting(settings, setting::ListPrint), 0x7);
    EXPECT_FALSE(settings.readInt("Settings", "ListView").has_value());
    EXPECT_EQ(config.mask(ListConfig::Selection::Screen), 0x7FFu);

    EXPECT_FALSE(config.store(ListConfig::Selection::Screen, 0x7FF, settings));
    EXPECT_EQ(readSetting(settings, setting::ListView), 0x7FF);
    EXPECT_TRUE(config.store(ListConfig::Selection::Screen, 0x1FFFF, settings));
    EXPECT_EQ(config.mask(ListConfig::Selection::Screen), 0xFFFu);
    // The next start reads what was stored.
    EXPECT_EQ(ListConfig::read(settings).masks().print, 0x7u);
    EXPECT_EQ(ListConfig::read(settings).masks().screen, 0xFFFu);
}

} // namespace
} // namespace cf
