#pragma once
// What the Options sheet edits and what an OK requires afterwards. The sheet
// only shows the values; storing them and deciding which refresh the view
// needs are rules of their own, so they are tested without a window.

#include "core/app/app_settings.h"
#include "core/app/setting_declarations.h"

#include "core/edit/field_reading.h"
#include "core/text/catalogue.h"

#include <optional>
#include <string_view>

namespace cf {

// The sheet's texts; each name is the text's id in the catalogue.
enum class OptionsText {
    Caption = 61000,
    GeneralTab = 61001,
    UpdateTab = 61002,
    PidTab = 61003,
    AutoloadTab = 61004,
    BoxModel = 61005,
    CloseWindow = 61006,
    TransferAsk = 61007,
    SortIntro = 61008,
    SortMainList = 61009,
    DontSortNumbers = 61010,
    UpdateIntro = 61011,
    IgnoreNames = 61012,
    RedLines = 61013,
    PidIntro = 61014,
    Decimal = 61015,
    Hexadecimal = 61016,
    AutoloadIntro = 61017,
    Browse = 61018,
    Ok = 61019,
    Cancel = 61020,
    BackupBeforeUpload = 61603,
};
[[nodiscard]] std::string_view optionsText(Lang lang, OptionsText id);

// The AutoLoad edit takes at most this many characters.
inline constexpr int kAutoLoadLimit = 250;
// The message that refuses a longer AutoLoad path (UTF-8, counted in
// characters), or nullopt when it fits.
[[nodiscard]] std::optional<FieldMessage> autoLoadRefusal(std::string_view path, Lang lang);

// A check box of the sheet bound to an integer setting. An inverted box is
// checked when the setting is 0 ("Don't sort channel numbers").
struct OptionCheck {
    const IntSetting* setting;
    bool inverted = false;
};

[[nodiscard]] bool optionChecked(const OptionCheck& check, int value);
[[nodiscard]] int optionValue(const OptionCheck& check, bool checked);

// The "VESTA S6" box: checked for box type 2; OK stores 2 or 1 (never 0,
// so the question at start-up is answered too).
[[nodiscard]] bool boxTypeChecked(int boxType);
[[nodiscard]] int boxTypeFromCheck(bool checked);

// The list the frame shows when the sheet is closed with OK.
struct OptionsContext {
    bool updateListExists = false;
    bool mainShown = true;
    bool updateShown = false;
};

struct OptionsRefresh {
    bool rebuildRows = false;     // rebuild the shown sub-list without renumbering
    bool markDifferences = false; // select the update list's differences again
    bool operator==(const OptionsRefresh&) const = default;
};

// Compares the settings before and after an OK: a new PID base always
// refills the rows; new "RedLines" only while the main list is shown next to
// an update list (the red rows mark what the update list lacks); new
// "IgnoreNames" re-marks the differences while the update list is shown.
[[nodiscard]] OptionsRefresh optionsRefresh(const ViewOptions& before, const ViewOptions& after,
                                            const OptionsContext& context);
[[nodiscard]] OptionsRefresh optionsRefresh(const AppSettings& before, const AppSettings& after,
                                            const OptionsContext& context);

} // namespace cf
