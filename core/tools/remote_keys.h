#pragma once
// The remote control window's rules: its buttons (control id, label, place in
// dialog units, key number), the command range that maps to keys, the
// keyboard keys the window takes over, its stored placement and the power
// button's symbol. The window only shows these and sends the keys.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cf {

struct RemoteButton {
    int control;             // command id of the button
    std::string_view label;  // same in both languages; '&' marks the mnemonic
    int x, y, width, height; // dialog units
    int key;                 // key number sent with "503 %d"
};

inline constexpr int kRemoteDialogWidth = 115; // dialog units
inline constexpr int kRemoteDialogHeight = 230;
inline constexpr int kRemoteFirstControl = 1041;
inline constexpr int kRemoteLastControl = 1073;
inline constexpr int kRemotePowerControl = 1073;

inline constexpr std::array<RemoteButton, 25> kRemoteButtons{{
    {1072, "M&ute", 7, 7, 26, 14, 13},    {1073, "&Power", 83, 7, 25, 14, 12},
    {1058, "&TV", 7, 33, 26, 14, 69},     {1051, "&List", 45, 33, 26, 14, 42},
    {1062, "&Radio", 82, 33, 26, 14, 68}, {1041, "&1", 7, 60, 26, 14, 1},
    {1042, "&2", 44, 60, 26, 14, 2},      {1043, "&3", 81, 59, 26, 14, 3},
    {1044, "&4", 7, 79, 26, 14, 4},       {1045, "&5", 44, 79, 26, 14, 5},
    {1046, "&6", 81, 78, 26, 14, 6},      {1047, "&7", 7, 97, 26, 14, 7},
    {1048, "&8", 44, 97, 26, 14, 8},      {1049, "&9", 81, 97, 26, 14, 9},
    {1066, "&AV", 7, 116, 26, 14, 56},    {1050, "&0", 44, 116, 26, 14, 0},
    {1071, "&Swap", 82, 116, 26, 14, 34}, {1054, "&OK", 7, 143, 26, 14, 87},
    {1067, "E&xit", 82, 143, 26, 14, 45}, {1053, "P+", 44, 163, 26, 14, 32},
    {1055, "--", 7, 175, 26, 14, 17},     {1056, "+", 82, 175, 26, 14, 16},
    {1057, "P-", 44, 189, 26, 14, 33},    {1060, "&EPG", 7, 209, 26, 14, 44},
    {1052, "&Menu", 82, 209, 26, 14, 82},
}};

// The key a command of the window's range sends; -1 for numbers that send
// nothing (1065, 1068 and anything outside 1041..1073).
[[nodiscard]] int remoteKeyForControl(int control);

// Keyboard keys as the window sees them.
enum class RemoteKey { Enter, Escape, Left, Up, Right, Down, F8, Other };

struct RemoteKeyAction {
    enum class Kind { PassOn, Send, Close };
    Kind kind = Kind::PassOn;
    int key = -1; // for Send
};

// What a key-down does before the dialog's own processing. Of the keys
// flagged as extended (keypad Enter, for one) only the arrows are taken over.
[[nodiscard]] RemoteKeyAction remoteKeyAction(RemoteKey key, bool extended);

// The button a typed character presses without any modifier: the character
// its label marks with '&' (letters in either case, the digits), and '+' and
// '-' for the buttons labelled "+" and "--". 0 for any other character.
[[nodiscard]] int remoteControlForCharacter(char c);

// The window's normal-position rectangle, in screen pixels.
struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WindowRect&) const = default;
};

// "RemoteWindow": "show left right top bottom". Nothing unless the text holds
// exactly five decimal integers separated by single spaces; the show state is
// not used.
[[nodiscard]] std::optional<WindowRect> parseRemotePlacement(std::string_view text);
[[nodiscard]] std::string formatRemotePlacement(int showState, const WindowRect& rect);

// A stored rectangle moved (not resized) so that it lies on the screen's
// available area: a value written on a larger or second screen must not put
// the window where nobody can reach it. Left unchanged when it already fits.
[[nodiscard]] WindowRect clampToScreen(const WindowRect& rect, const WindowRect& screen);

// The power button: the inset of the red face (4 pixels when the item state
// is exactly "focused", else 3) and the 14 black pixels of its symbol as
// offsets from the face's centre.
[[nodiscard]] int powerFaceInset(bool focusedOnly);
struct PixelOffset {
    int dx, dy;
};
inline constexpr std::array<PixelOffset, 14> kPowerSymbol{{{0, -3},
                                                           {-2, -2},
                                                           {0, -2},
                                                           {2, -2},
                                                           {-3, -1},
                                                           {0, -1},
                                                           {3, -1},
                                                           {-3, 0},
                                                           {3, 0},
                                                           {-2, 1},
                                                           {2, 1},
                                                           {-1, 2},
                                                           {0, 2},
                                                           {1, 2}}};

} // namespace cf
