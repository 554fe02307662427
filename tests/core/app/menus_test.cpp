// Menus 128 and 136 as data: every command in its place with its exact
// English text, German menus that carry the same commands and keys,
// mnemonics that do not collide.

#include "core/app/menus.h"
#include "core/base/command_ids.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace cf {
namespace {

// The main menu's commands with their English item texts.
const std::map<int, std::string_view> kMainMenuEnglish = {
    {cmd::Open, "&Open...\tCtrl+O"},
    {cmd::Save, "&Save\tCtrl+S"},
    {cmd::SaveAs, "Save &As..."},
    {cmd::OpenUpdate, "Open &Update...\tCtrl+U"},
    {cmd::Export, "&Export..."},
    {cmd::ImportDvb, "&Import DVB List..."},
    {cmd::ImportCsv, "Import &CSV..."},
    {cmd::Print, "&Print...\tCtrl+P"},
    {cmd::Exit, "E&xit\tAlt+F4"},
    {cmd::Undo, "Und&o\tCtrl+Z"},
    {cmd::Redo, "R&edo\tCtrl+Y"},
    {cmd::Cut, "Cu&t\tCtrl+X"},
    {cmd::Copy, "&Copy\tCtrl+C"},
    {cmd::Paste, "&Paste\tCtrl+V"},
    {cmd::PasteDirect, "Paste di&rect\tCtrl+B"},
    {cmd::Delete, "&Delete\tDel"},
    {cmd::SelectAll, "Select &All"},
    {cmd::FindName, "&Find name...\tCtrl+F"},
    {cmd::FindFrequency, "Find freque&ncy..."},
    {cmd::FindNext, "Find ne&xt\tF3"},
    {cmd::SortSelection, "&Sort Selection..."},
    {cmd::FindDuplicates, "Find D&uplicates"},
    {cmd::CheckList, "Check &List..."},
    {cmd::OrderLikeUpdate, "Order L&ike Update List"},
    {cmd::LoadFromBox, "&Load Settings from Box\tCtrl+F9"},
    {cmd::SendToBox, "&Send Settings to Box\tCtrl+F10"},
    {cmd::Teletext, "&Teletext\tF7"},
    {cmd::RemoteControl, "&Remote control...\tF8"},
    {cmd::SystemSettings, "System S&ettings..."},
    {cmd::SoftwareUpdate, "Box Software &Update..."},
    {cmd::Com1, "COM &1"},
    {cmd::Com2, "COM &2"},
    {cmd::Com3, "COM &3"},
    {cmd::Com4, "COM &4"},
    {cmd::Tv, "T&V\tCtrl+T"},
    {cmd::Radio, "&Radio\tCtrl+R"},
    {cmd::MainList, "&1 Main-List\tCtrl+1"},
    {cmd::UpdateList, "&2 Update-List\tCtrl+2"},
    {cmd::ToolBar, "&Toolbar"},
    {cmd::StatusBar, "&Status bar"},
    {cmd::FavoriteList, "&Favorite List..."},
    {cmd::TransponderList, "&Transponder List..."},
    {cmd::SatelliteList, "&Satellite List..."},
    {cmd::ConfigureScreen, "&Screen..."},
    {cmd::ConfigurePrinter, "&Printer, Export..."},
    {cmd::Options, "&Options..."},
    {cmd::TraceLine, "Trace box &line..."},
    {cmd::DefaultColumnWidths, "&Default Columns Width"},
    {cmd::HelpContents, "&Contents\tF1"},
    {cmd::BoxSoftwareVersion, "&Box Software Version..."},
    {cmd::About, "&About Chanforge..."},
};

// Walks a node depth-first and files each non-separator leaf's text under its command id. Pop-ups
// only recurse, so their own titles are never collected. A vector per id lets the tests spot a
// command placed twice.
void collect(const MenuNode& n, std::map<int, std::vector<std::string_view>>& out) {
    if (n.isPopup()) {
        for (const MenuNode& c : n.children)
            collect(c, out);
    } else if (!n.separator) {
        out[n.id].push_back(n.text);
    }
}

// Merges the leaves of every pop-up in a menu bar into one id-to-texts map.
std::map<int, std::vector<std::string_view>> itemsOf(const std::vector<MenuNode>& bar) {
    std::map<int, std::vector<std::string_view>> out;
    for (const MenuNode& p : bar)
        collect(p, out);
    return out;
}

// Returns the accelerator after the tab, e.g. "Ctrl+O" for "&Open...\tCtrl+O", or an empty view
// when the text has no tab. English and German items are compared through this.
std::string_view keyOf(std::string_view text) {
    const auto tab = text.find('\t');
    return tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);
}

// The character after the single '&' of a text ("" when it has none), ASCII
// letters folded to lower case; a UTF-8 letter is taken whole.
std::string mnemonic(std::string_view text) {
    const auto amp = text.find('&');
    // No '&', or a '&' as the last character, gives no mnemonic.
    if (amp == std::string_view::npos || amp + 1 >= text.size())
        return {};
    std::string m(1, text[amp + 1]);
    // A lead byte of 0x80 or above takes the next byte too, so a two-byte UTF-8 letter compares as
    // one key.
    if (static_cast<unsigned char>(m[0]) >= 0x80 && amp + 2 < text.size())
        m += text[amp + 2];
    // Only a single ASCII letter is folded, so "&O" and "&o" count as the same mnemonic.
    if (m.size() == 1 && m[0] >= 'A' && m[0] <= 'Z')
        m[0] = static_cast<char>(m[0] - 'A' + 'a');
    return m;
}

// Structural checks of one pop-up and its sub-menus.
void checkPopup(const MenuNode& p) {
    // Tags every failure below with the pop-up's title; the tags nest for sub-menus because
    // checkPopup recurses.
    SCOPED_TRACE(std::string(p.text));
    // ASSERT returns from this helper only, so an empty pop-up skips its remaining checks while
    // the caller carries on.
    ASSERT_FALSE(p.children.empty());
    // A pop-up may neither start nor end with a separator.
    EXPECT_FALSE(p.children.front().separator);
    EXPECT_FALSE(p.children.back().separator);
    std::set<std::string> seen;
    bool lastWasSeparator = false;
    for (const MenuNode& c : p.children) {
        if (c.separator) {
            EXPECT_FALSE(lastWasSeparator) << "two separators in a row";
            EXPECT_TRUE(c.text.empty());
            lastWasSeparator = true;
            continue;
        }
        lastWasSeparator = false;
        EXPECT_FALSE(c.text.empty());
        // find and rfind agree only when the text has at most one '&', which mnemonic assumes.
        EXPECT_EQ(c.text.find('&'), c.text.rfind('&')) << c.text;
        const std::string m = mnemonic(c.text);
        if (!m.empty()) {
            // Mnemonics must be unique among the items of one pop-up level. A sub-menu's title
            // counts in its parent's set, and its children get a fresh set through the recursive
            // call.
            EXPECT_TRUE(seen.insert(m).second) << "mnemonic '" << m << "' twice: " << c.text;
        }
        // A sub-menu must carry id 0 and passes the same checks; every command item needs a
        // non-zero id.
        if (c.isPopup()) {
            EXPECT_EQ(c.id, 0);
            checkPopup(c);
        } else {
            EXPECT_NE(c.id, 0) << c.text;
        }
    }
}

// Checks both directions. Every listed command appears with its exact text, and no unlisted id
// appears except the recent-file entry, which must be present.
TEST(MainMenu, EnglishHoldsEveryCommandOnceWithItsText) {
    const auto items = itemsOf(mainMenu(Lang::English));
    for (const auto& [id, expected] : kMainMenuEnglish) {
        SCOPED_TRACE(id);
        const auto it = items.find(id);
        ASSERT_NE(it, items.end());
        // A size of 1 rules out a command placed in two pop-ups.
        ASSERT_EQ(it->second.size(), 1u);
        EXPECT_EQ(it->second.front(), expected);
    }
    for (const auto& [id, texts] : items) {
        if (id != cmd::RecentFileFirst) {
            EXPECT_EQ(kMainMenuEnglish.count(id), 1u) << "unexpected command " << id;
        }
    }
    // The recent-file id is checked only for presence, not for its text.
    EXPECT_EQ(items.count(cmd::RecentFileFirst), 1u);
}

// The bar has six pop-ups in a fixed order in both languages. Index 0 is File, 5 is Help, and 4 is
// the settings pop-up, whose first child is the Configure List sub-menu with its two commands.
TEST(MainMenu, PopupTitlesAndOrder) {
    const std::vector<std::string_view> en = {"&File",   "&Edit",     "&View",
                                              "&Serial", "Se&ttings", "&Help"};
    const std::vector<std::string_view> de = {"&Datei",   "&Bearbeiten",    "&Ansicht",
                                              "&Seriell", "&Einstellungen", "&Hilfe"};
    const auto barEn = mainMenu(Lang::English);
    const auto barDe = mainMenu(Lang::German);
    ASSERT_EQ(barEn.size(), en.size());
    ASSERT_EQ(barDe.size(), de.size());
    for (std::size_t i = 0; i < en.size(); ++i) {
        EXPECT_EQ(barEn[i].text, en[i]);
        EXPECT_EQ(barDe[i].text, de[i]);
        EXPECT_TRUE(barEn[i].isPopup());
    }
    // A few placements that users rely on.
    EXPECT_EQ(barEn[0].children.front().id, cmd::Open);
    EXPECT_EQ(barEn[0].children.back().id, cmd::Exit);
    EXPECT_EQ(barEn[5].children.back().id, cmd::About);
    const MenuNode& configure = barEn[4].children.front();
    ASSERT_TRUE(configure.isPopup());
    EXPECT_EQ(configure.text, "&Configure List");
    ASSERT_EQ(configure.children.size(), 2u);
    EXPECT_EQ(configure.children[0].id, cmd::ConfigureScreen);
    EXPECT_EQ(configure.children[1].id, cmd::ConfigurePrinter);
}

// German texts differ, but each command must be present once with the same accelerator, compared
// through keyOf. The size check at the end catches commands that exist only in German.
TEST(MainMenu, GermanCarriesTheSameCommands) {
    const auto en = itemsOf(mainMenu(Lang::English));
    const auto de = itemsOf(mainMenu(Lang::German));
    for (const auto& [id, texts] : en) {
        SCOPED_TRACE(id);
        const auto it = de.find(id);
        ASSERT_NE(it, de.end());
        ASSERT_EQ(it->second.size(), 1u);
        EXPECT_EQ(keyOf(it->second.front()), keyOf(texts.front()));
    }
    EXPECT_EQ(de.size(), en.size());
    EXPECT_EQ(de.at(cmd::Open).front(), "Ö&ffnen...\tCtrl+O");
    EXPECT_EQ(de.at(cmd::FavoriteList).front(), "&Favoritenliste...");
}

// Pop-up titles need distinct mnemonics across the whole bar, and each pop-up must pass the
// structural checks, in both languages.
TEST(MainMenu, PopupsAreWellFormedInBothLanguages) {
    for (Lang lang : {Lang::English, Lang::German}) {
        SCOPED_TRACE(static_cast<int>(lang));
        std::set<std::string> titles;
        for (const MenuNode& p : mainMenu(lang)) {
            EXPECT_TRUE(titles.insert(mnemonic(p.text)).second) << p.text;
            checkPopup(p);
        }
    }
}

// Context menu 0 holds six commands in a fixed order plus one sub-menu. The loop keeps the last
// pop-up child as the New channel sub-menu and collects the command ids in order.
TEST(ContextMenu, MainListPopup) {
    const MenuNode p = contextMenu(Lang::English, 0);
    checkPopup(p);
    std::vector<int> ids;
    const MenuNode* newChannel = nullptr;
    for (const MenuNode& c : p.children) {
        if (c.isPopup())
            newChannel = &c;
        else if (!c.separator)
            ids.push_back(c.id);
    }
    EXPECT_EQ(ids,
              (std::vector<int>{cmd::EditChannel, cmd::DeleteChannel, cmd::SwitchToChannel,
                                cmd::MoveChannels, cmd::SwapChannels, cmd::RowTransponderList}));
    ASSERT_NE(newChannel, nullptr);
    EXPECT_EQ(newChannel->text, "&New channel");
    ASSERT_EQ(newChannel->children.size(), 1u);
    EXPECT_EQ(newChannel->children[0].id, cmd::NewChannel);
    EXPECT_EQ(newChannel->children[0].text, "&Enter...");

    std::map<int, std::vector<std::string_view>> en;
    collect(p, en);
    EXPECT_EQ(en.at(cmd::EditChannel).front(), "&Edit channel...\tEnter");
    EXPECT_EQ(en.at(cmd::DeleteChannel).front(), "&Delete channel");
    EXPECT_EQ(en.at(cmd::SwitchToChannel).front(), "&Switch to this channel\tCtrl+Enter");
    EXPECT_EQ(en.at(cmd::MoveChannels).front(), "&Move channels");
    EXPECT_EQ(en.at(cmd::SwapChannels).front(), "S&wap channels");
    EXPECT_EQ(en.at(cmd::RowTransponderList).front(), "&Transponder list...");

    const MenuNode g = contextMenu(Lang::German, 0);
    checkPopup(g);
    std::map<int, std::vector<std::string_view>> de;
    collect(g, de);
    ASSERT_EQ(de.size(), en.size());
    // Every German text must differ from its English one while keeping the same accelerator.
    for (const auto& [id, texts] : en) {
        SCOPED_TRACE(id);
        ASSERT_EQ(de.count(id), 1u);
        EXPECT_NE(de.at(id).front(), texts.front());
        EXPECT_EQ(keyOf(de.at(id).front()), keyOf(texts.front()));
    }
}

// Index 1 gives the two show-differences commands in both languages. Any other index, as 2 and -1
// show, gives a node that is not a pop-up.
TEST(ContextMenu, UpdateListPopupAndUnknownIndex) {
    for (Lang lang : {Lang::English, Lang::German}) {
        const MenuNode p = contextMenu(lang, 1);
        checkPopup(p);
        ASSERT_EQ(p.children.size(), 2u);
        EXPECT_EQ(p.children[0].id, cmd::ShowDifferencesName);
        EXPECT_EQ(p.children[1].id, cmd::ShowDifferencesFrequency);
    }
    const MenuNode en = contextMenu(Lang::English, 1);
    EXPECT_EQ(en.children[0].text, "&Show Differences (search for name)...");
    EXPECT_EQ(en.children[1].text, "Show &Differences (search for frequency)...");
    EXPECT_FALSE(contextMenu(Lang::English, 2).isPopup());
    EXPECT_FALSE(contextMenu(Lang::German, -1).isPopup());
}

} // namespace
} // namespace cf
