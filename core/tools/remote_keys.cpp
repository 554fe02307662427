/*
 * Pure functions behind the remote window: they map commands and typed characters to key numbers
 * through kRemoteButtons, turn keyboard keys into actions, and read, write and clamp the stored
 * placement text. parseRemotePlacement and formatRemotePlacement use the same field order: show,
 * left, right, top, bottom.
 */
#include "core/tools/remote_keys.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace cf {

int remoteKeyForControl(int control) {
    for (const auto& b : kRemoteButtons)
        if (b.control == control)
            return b.key;
    // Command numbers of the range that no button carries.
    switch (control) {
    case 1059:
        return 37;
    case 1061:
        return 34;
    case 1063:
        return 60;
    case 1064:
        return 14;
    case 1069:
        return 54;
    case 1070:
        return 50;
    default:
        return -1;
    }
}

int remoteControlForCharacter(char c) {
    const auto lower = [](char ch) {
        return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    };
    // '+' and '-' are checked before the labels because the buttons "+" and "--" carry no '&'.
    if (c == '+')
        return 1056;
    if (c == '-')
        return 1055;
    for (const auto& b : kRemoteButtons) {
        const auto at = b.label.find('&');
        // Only the character right after the first '&' counts; a label ending in '&' marks
        // nothing.
        if (at != std::string_view::npos && at + 1 < b.label.size() &&
            lower(b.label[at + 1]) == lower(c))
            return b.control;
    }
    return 0;
}

RemoteKeyAction remoteKeyAction(RemoteKey key, bool extended) {
    using K = RemoteKeyAction::Kind;
    switch (key) {
    case RemoteKey::Left:
        return {K::Send, 17};
    case RemoteKey::Up:
        return {K::Send, 32};
    case RemoteKey::Right:
        return {K::Send, 16};
    case RemoteKey::Down:
        return {K::Send, 33};
    default:
        break;
    }
    // Extended keys other than the arrows, such as keypad Enter, pass on to the dialog.
    if (extended)
        return {};
    switch (key) {
    case RemoteKey::Enter:
        return {K::Send, 87};
    case RemoteKey::Escape:
        return {K::Send, 45};
    case RemoteKey::F8:
        return {K::Close, -1};
    default:
        return {};
    }
}

std::optional<WindowRect> parseRemotePlacement(std::string_view text) {
    int values[5];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            if (p == end || *p != ' ')
                return std::nullopt;
            ++p;
        }
        // from_chars takes a leading '-' but no '+' or blank: decimal integers only.
        const auto r = std::from_chars(p, end, values[i]);
        if (r.ec != std::errc{})
            return std::nullopt;
        p = r.ptr;
    }
    if (p != end)
        return std::nullopt;
    // Fields 1..4 are left, right, top and bottom; the show state in field 0 is dropped. Example:
    // "1 10 210 20 400" gives left 10, top 20, right 210, bottom 400.
    return WindowRect{values[1], values[3], values[2], values[4]};
}

std::string formatRemotePlacement(int showState, const WindowRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d", showState, r.left, r.right, r.top, r.bottom);
    return buf;
}

WindowRect clampToScreen(const WindowRect& rect, const WindowRect& screen) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    WindowRect r = rect;
    const auto place = [](int at, int size, int lo, int hi) {
        // Larger than the screen: keep its top-left corner on it.
        if (size >= hi - lo)
            return lo;
        // Example: a window 200 wide at 1900 on a screen spanning 0..1920 moves to 1720.
        return std::clamp(at, lo, hi - size);
    };
    r.left = place(rect.left, w, screen.left, screen.right);
    r.top = place(rect.top, h, screen.top, screen.bottom);
    // Right and bottom follow from the new corner, so the size is kept.
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

int powerFaceInset(bool focusedOnly) {
    return focusedOnly ? 4 : 3;
}

} // namespace cf
