#pragma once
// Catalogue ids of the settings dialog, the settings sheet and the software
// update window.

namespace cf::settings_text {

inline constexpr int kSheetCaption = 61300;
inline constexpr int kPageGeneral = 61301; // the six page titles follow in tab order
inline constexpr int kUnitSek = 61335;
inline constexpr int kUnitSec = 61336;
inline constexpr int kAllSatellites = 61358;
inline constexpr int kActivatedSatellites = 61359;
inline constexpr int kRemoveArrow = 61360; // "------>"
inline constexpr int kAddArrow = 61361;    // "<------"
inline constexpr int kLoadListHint = 61362;
inline constexpr int kNewSatellite = 61363;
inline constexpr int kDialogCaption = 61364;
inline constexpr int kTransferGroup = 61365;
inline constexpr int kRead = 61366;
inline constexpr int kWrite = 61367;
inline constexpr int kFileGroup = 61368;
inline constexpr int kLoad = 61369;
inline constexpr int kSave = 61370;
inline constexpr int kEdit = 61371;
inline constexpr int kClose = 61372;
inline constexpr int kUpdateCaption = 61373;
inline constexpr int kStart = 61374;
inline constexpr int kCancel = 61375;
inline constexpr int kVersionUnknown = 61376;
inline constexpr int kFileTruncated = 61377;
inline constexpr int kFileEmpty = 61378;
inline constexpr int kUpdateCancelled = 61379;
inline constexpr int kUpdateFailed = 61380;
inline constexpr int kSoftwareFileEmpty = 61381;
inline constexpr int kAnySatellite = 61382;
inline constexpr int kOk = 61383;
inline constexpr int kBoxSilent = 61384;
// In the update window's text box.
inline constexpr int kFileSentAwaiting = 61385;
inline constexpr int kBoxSilentText = 61386;
inline constexpr int kFileTooShort = 61387; // "%d" file bytes, "%d" the least a block has
inline constexpr int kOutOfRange = 61388;   // "%s" the field's label, "%d" to "%d" its range
inline constexpr int kReadDone = 61389;     // "%d" bytes
inline constexpr int kWriteDone = 61390;    // "%d" bytes

} // namespace cf::settings_text
