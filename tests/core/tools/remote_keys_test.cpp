// The remote control's key numbers, the keyboard keys it takes over and its
// stored placement.

#include "core/tools/remote_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace cf {
namespace {

// The cases pair each control number with the key it must send, where -1 means nothing is sent.
// Two numbers may share a key: 1061 and 1071 both give 34. So the mapping is not required to be
// one-to-one, and a number no button carries can still send a key.
TEST(RemoteKeys, CommandRangeMapsToKeys) {
    struct Case {
        int control, key;
    };
    const Case cases[] = {
        {1072, 13},
        {1073, 12},
        {1058, 69},
        {1051, 42},
        {1062, 68},
        {1041, 1},
        {1049, 9},
        {1050, 0},
        {1066, 56},
        {1071, 34},
        {1054, 87},
        {1067, 45},
        {1053, 32},
        {1055, 17},
        {1056, 16},
        {1057, 33},
        {1060, 44},
        {1052, 82},
        // Numbers of the range that no button carries.
        {1059, 37},
        {1061, 34},
        {1063, 60},
        {1064, 14},
        {1069, 54},
        {1070, 50},
        // Numbers that send nothing.
        {1065, -1},
        {1068, -1},
        {1040, -1},
        {1074, -1},
        {0, -1},
    };
    // The control number is streamed after each check, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(remoteKeyForControl(c.control), c.key) << c.control;
}

// Runs four checks on each entry of kRemoteButtons. First, its control number is unique: the set's
// insert reports false on a repeat. Second, the number lies within
// kRemoteFirstControl..kRemoteLastControl inclusive. Third, the button's rectangle fits the
// dialog; an edge exactly on the dialog's width or height still passes. Fourth, the table's own
// key agrees with remoteKeyForControl, so the table and the function cannot drift apart.
TEST(RemoteKeys, EveryButtonIsInTheRangeOnceAndInsideTheWindow) {
    std::set<int> controls;
    for (const auto& b : kRemoteButtons) {
        EXPECT_TRUE(controls.insert(b.control).second) << b.control;
        EXPECT_GE(b.control, kRemoteFirstControl);
        EXPECT_LE(b.control, kRemoteLastControl);
        EXPECT_LE(b.x + b.width, kRemoteDialogWidth) << b.label;
        EXPECT_LE(b.y + b.height, kRemoteDialogHeight) << b.label;
        EXPECT_EQ(remoteKeyForControl(b.control), b.key) << b.label;
    }
}

// remoteKeyAction sorts a keyboard key, with its extended flag, into Send with a key number, Close
// or PassOn. The number is compared only for Send cases; elsewhere `sent` is -1 and never read.
TEST(RemoteKeys, KeyboardKeysTakenOver) {
    using K = RemoteKeyAction::Kind;
    struct Case {
        RemoteKey key;
        bool extended;
        K kind;
        int sent;
    };
    // The Send numbers match the control table above: Enter 87 as 1054, Escape 45 as 1067, Left 17
    // as 1055, Up 32 as 1053, Right 16 as 1056 and Down 33 as 1057.
    const Case cases[] = {
        {RemoteKey::Enter, false, K::Send, 87},
        {RemoteKey::Escape, false, K::Send, 45},
        {RemoteKey::Left, false, K::Send, 17},
        {RemoteKey::Up, false, K::Send, 32},
        {RemoteKey::Right, false, K::Send, 16},
        {RemoteKey::Down, false, K::Send, 33},
        {RemoteKey::F8, false, K::Close, -1},
        {RemoteKey::Other, false, K::PassOn, -1},
        // Of the extended keys only the arrows are taken over.
        {RemoteKey::Up, true, K::Send, 32},
        {RemoteKey::Left, true, K::Send, 17},
        {RemoteKey::Enter, true, K::PassOn, -1},
        {RemoteKey::F8, true, K::PassOn, -1},
    };
    for (const Case& c : cases) {
        const RemoteKeyAction a = remoteKeyAction(c.key, c.extended);
        // The key is cast to int so the failure message shows its enumerator value.
        EXPECT_EQ(a.kind, c.kind) << static_cast<int>(c.key) << " " << c.extended;
        if (c.kind == K::Send) {
            EXPECT_EQ(a.key, c.sent) << static_cast<int>(c.key);
        }
    }
}

// remoteControlForCharacter gives the control number of the button a typed character stands for,
// or 0 when none does. Letters match in either case, so 'u' and 'U' both give 1072.
TEST(RemoteKeys, TypedCharactersPressTheButtonsTheyAreOn) {
    struct Case {
        char typed;
        int control; // 0: no button
    };
    const Case cases[] = {// The digits, and the marked letters in either case.
                          {'1', 1041},
                          {'9', 1049},
                          {'0', 1050},
                          {'u', 1072},
                          {'U', 1072},
                          {'p', 1073},
                          {'P', 1073},
                          {'t', 1058},
                          {'l', 1051},
                          {'r', 1062},
                          {'a', 1066},
                          {'s', 1071},
                          {'o', 1054},
                          {'x', 1067},
                          {'e', 1060},
                          {'m', 1052},
                          {'M', 1052},
                          // The buttons printed "+" and "--".
                          {'+', 1056},
                          {'-', 1055},
                          // Letters of a label that are not its mnemonic, and others.
                          {'i', 0},
                          {'v', 0},
                          {'g', 0},
                          {'&', 0},
                          {' ', 0},
                          {'\0', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(remoteControlForCharacter(c.typed), c.control) << "'" << c.typed << "'";
    // Every marked character leads back to its own button: no two buttons share one.
    for (const RemoteButton& b : kRemoteButtons) {
        // A label marks its character by putting '&' before it. Only the first '&' is looked at,
        // and labels without one are skipped.
        const auto at = b.label.find('&');
        if (at != std::string_view::npos) {
            EXPECT_EQ(remoteControlForCharacter(b.label[at + 1]), b.control) << b.label;
        }
    }
}

// A placement is exactly five integers, each separated by one space, with no leading or trailing
// space. The leading number is not part of the rectangle. The text order is the rectangle's first,
// third, second and fourth fields, so "1 10 200 20 400" gives {10, 20, 200, 400}. Negative numbers
// are accepted, and the eleven-digit value is refused.
TEST(RemotePlacement, FiveNumbersSeparatedBySingleSpaces) {
    struct Case {
        const char* text;
        std::optional<WindowRect> rect;
    };
    const Case cases[] = {
        {"1 10 200 20 400", WindowRect{10, 20, 200, 400}},
        {"3 -5 100 -7 300", WindowRect{-5, -7, 100, 300}},
        {"", std::nullopt},
        {"1 10 200 20", std::nullopt},
        {"1 10 200 20 400 5", std::nullopt},
        {"1  10 200 20 400", std::nullopt},
        {"1 10 200 20 400 ", std::nullopt},
        {" 1 10 200 20 400", std::nullopt},
        {"1 10 200 20 x", std::nullopt},
        {"1 10 200 20 99999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseRemotePlacement(c.text), c.rect) << '"' << c.text << '"';

    // formatRemotePlacement writes the leading number and then the same field order the parser
    // reads. A round trip with leading number 2 still yields the rectangle.
    const WindowRect r{11, 22, 133, 344};
    EXPECT_EQ(formatRemotePlacement(1, r), "1 11 133 22 344");
    EXPECT_EQ(parseRemotePlacement(formatRemotePlacement(2, r)), r);
}

// The rectangle is shifted until it lies on the screen, keeping its size. For example, {1900, 20,
// 2100, 420} is 200 wide, so it ends at 1000 and starts at 800. A rectangle larger than the screen
// is pinned at the top-left and overhangs.
TEST(RemotePlacement, ClampedOntoTheScreenWithoutResizing) {
    const WindowRect screen{0, 0, 1000, 800};
    struct Case {
        WindowRect in, out;
    };
    const Case cases[] = {
        {{10, 20, 210, 420}, {10, 20, 210, 420}},   {{1900, 20, 2100, 420}, {800, 20, 1000, 420}},
        {{-300, -50, -100, 350}, {0, 0, 200, 400}}, {{10, 700, 210, 1100}, {10, 400, 210, 800}},
        {{50, 50, 1250, 1050}, {0, 0, 1200, 1000}}, // larger than the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampToScreen(c.in, screen), c.out) << c.in.left << "," << c.in.top;
}

// Each point must lie within 3 of the origin on both axes and have a partner (-dx, dy) in the
// table. A point with dx 0 is its own partner.
TEST(RemotePowerButton, SymbolIsSymmetric) {
    // The symbol is symmetric about its vertical axis and stays within 3 pixels.
    for (const auto& p : kPowerSymbol) {
        EXPECT_LE(std::abs(p.dx), 3);
        EXPECT_LE(std::abs(p.dy), 3);
        bool mirrored = false;
        for (const auto& q : kPowerSymbol)
            mirrored = mirrored || (q.dx == -p.dx && q.dy == p.dy);
        EXPECT_TRUE(mirrored) << p.dx << "," << p.dy;
    }
}

} // namespace
} // namespace cf
