#pragma once
// Names for the texts of the channel and transponder dialogs that have no
// number of their own. Each name is the text's id in the catalogue.

#include "core/text/catalogue.h"

#include <string_view>

namespace cf {

enum class EditText {
    EditTitle = 60600, // "Edit"
    Name = 60601,
    TransponderData = 60602,
    Number = 60603,
    Satellite = 60604,
    Qam = 60605,
    Frequency = 60606,
    Polarisation = 60607,
    SymbolRate = 60608,
    NetworkId = 60609,
    TransportStreamId = 60610,
    TransponderListButton = 60611,
    PcrPid = 60612,
    VideoPid = 60613,
    AudioPid = 60614,
    TeletextPid = 60615,
    ServiceId = 60616,
    TooLong = 60617,      // "... no more than %d characters." (printf format)
    NotAnInteger = 60618, // "Please enter an integer."
    IntegerRange = 60619, // "... between %1 and %2." (inserts)
    TransponderListTitle = 60620,
    EditButton = 60621,
    NewButton = 60622,
    ChannelsButton = 60623,
    DeleteButton = 60624,
    DeleteUnusedButton = 60625,
    CloseButton = 60626,
    ColumnNumber = 60627, // list columns: "Nr" .. "TS-ID"
    ColumnSatellite = 60628,
    ColumnFrequency = 60629,
    ColumnPolarisation = 60630,
    ColumnSymbolRate = 60631,
    ColumnNetworkId = 60632,
    ColumnTransportStreamId = 60633,
    EditTransponderTitle = 60634,
    TransponderNumber = 60635, // the transponder edit dialog's number caption
    ChannelsTitle = 60636,     // "Transponder %d: %s %u %c" (printf format)
    Tv = 60637,
    Radio = 60638,
    ListButton = 60639,
    SatelliteListTitle = 60640,
    Ok = 60641,
    Cancel = 60642,
    ChannelsColumnList = 60643, // "List" column caption of the channels dialog
    ChannelsColumnName = 60644,
    SatelliteColumnPosition = 60645,
    SatelliteColumnExtra = 60646,
};

inline constexpr int textId(EditText which) {
    return static_cast<int>(which);
}

inline std::string_view editText(Lang lang, EditText which) {
    return text(lang, textId(which));
}

} // namespace cf
