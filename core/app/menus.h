#pragma once
// The menus as data: main menu 128 and row context menu 136, in either
// language. Item texts carry the accelerator after a tab ("&Open...\tCtrl+O");
// key names are English in both languages so a front end can parse them. The
// text only shows the key: which keys are bound is the accelerator table's
// business (Ctrl+P, for one, is shown but bound to nothing). The File menu
// holds one item with id cmd::RecentFileFirst where the recent files belong.

#include "core/text/catalogue.h"

#include <string_view>
#include <vector>

namespace cf {

struct MenuNode {
    int id = 0;            // command id of an item; 0 for pop-ups and separators
    std::string_view text; // empty for separators
    bool separator = false;
    std::vector<MenuNode> children; // the items of a pop-up
    bool isPopup() const { return !children.empty(); }
};

// Menu 128: the pop-ups of the menu bar in order.
std::vector<MenuNode> mainMenu(Lang lang);
// Menu 136: popup 0 for the main list, popup 1 for the update list.
MenuNode contextMenu(Lang lang, int popup);

} // namespace cf
