#pragma once
// Catalogue ids of the teletext and remote control texts without a number of
// their own.

namespace cf {

inline constexpr int kTextInternalError = 61200;
inline constexpr int kTextNoTeletext = 61201;
// "Page:%d, Subpage:%d, Language:%s" of the page information.
inline constexpr int kTextPageInformation = 61202;
inline constexpr int kTextRemoteCaption = 61203;
// The teletext viewer's caption.
inline constexpr int kTextTeletextCaption = 61900;

} // namespace cf
