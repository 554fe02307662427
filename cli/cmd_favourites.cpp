// favourites FILE: the nine favourite lists as the favourites dialog shows
// them, TV part and radio part.
// favourites FILE --add N ROW... OUT / --remove N INDEX... OUT: the
// favourites editor's "-------->>" and "Delete" on list N, saved to OUT.

#include "cli/json.h"
#include "cli/list_tools.h"
#include "core/base/command_ids.h"
#include "core/edit/favourites.h"

#include <ostream>

namespace cf::cli {

namespace {

// The dialog's radio buttons.
constexpr int kTvText = 60836, kRadioText = 60837;

// For each favourite list this prints the TV lines first, then the radio lines. A text line holds
// the list number, the part name and the line text, separated by tabs. The JSON entry for index k
// is {"list":k+1,"tv":[...],"radio":[...]}.
int showFavourites(Invocation& inv) {
    const auto store = readList(inv, inv.args.front());
    if (!store)
        return kExitFailure;
    const FavouriteLists lists = unpackFavourites(*store);
    std::vector<std::string> lines, json;
    for (int k = 0; k < kFavouriteLists; ++k) {
        std::string entry = "{\"list\":" + std::to_string(k + 1);
        for (const bool radio : {false, true}) {
            // The part name here is always the English text, whatever inv.global.lang is, while
            // the edit path's error message uses the global language.
            const std::string part(text(Lang::English, radio ? kRadioText : kTvText));
            std::vector<std::string> columns;
            for (const FavouriteLine& line : favouriteLines(*store, lists, k, radio)) {
                lines.push_back(std::to_string(k + 1) + "\t" + part + "\t" + plainLine(line.text));
                columns.push_back(jsonColumns(line.text));
            }
            entry += std::string(radio ? ",\"radio\":" : ",\"tv\":") + jsonArray(columns);
        }
        json.push_back(entry + "}");
    }
    return printResult(inv, lines, jsonArray(json));
}

// Rows or entries: every argument between FILE and OUT, counted from 0.
std::optional<std::vector<int>> numbersBetween(Invocation& inv, const char* what) {
    std::vector<int> numbers;
    // The arguments are FILE, the numbers and OUT, so the first and last are skipped; for example,
    // FILE 3 7 OUT gives {3,7}. Each number must lie in 0..0xFFFF, and the first one that does not
    // prints the usage text and stops.
    for (std::size_t i = 1; i + 1 < inv.args.size(); ++i) {
        const auto n = parseNumber(inv.args[i], 0, 0xFFFF);
        if (!n) {
            (void)usageText(inv, WholeNumber, what, 0, 0xFFFF);
            return std::nullopt;
        }
        numbers.push_back(*n);
    }
    return numbers;
}

// Options and numbers are all checked before any file is read, and the edit then runs inside
// rewriteList's callback. That callback can only return true or false, so a usage error found
// inside it is carried out through status.
int editFavourites(Invocation& inv) {
    const bool add = inv.has("add");
    if (add && inv.has("remove"))
        return usageText(inv, AddWithRemove);
    const char* option = add ? "--add" : "--remove";
    // At least FILE, one number and OUT are needed.
    if (inv.args.size() < 3)
        return usageText(inv, FavouritesArguments, option);
    bool ok = true;
    // The option's 1-based value becomes a 0-based list index; for example, --add 3 selects index
    // 2.
    const int list =
        numberOption(inv, add ? "add" : "remove", 1, kFavouriteLists, ok).value_or(1) - 1;
    if (!ok)
        return kExitUsage;
    const auto numbers = numbersBetween(inv, add ? "ROW" : "INDEX");
    if (!numbers)
        return kExitUsage;
    const bool radio = inv.has("radio");

    int status = kExitOk;
    // Returning false from this callback abandons the save.
    const int saved = rewriteList(inv, [&](Workspace& ws) {
        const ChannelStore& store = ws.store();
        std::optional<FavouritesContent> content = readFavourites(store);
        if (!content) {
            report(inv.prompter, NoFavouritesToEdit);
            return false;
        }
        if (add) {
            const int length = store.subListLength(radio);
            for (const int row : *numbers) {
                // Every row is checked against the chosen sub-list's length before anything is
                // added, so a single bad row stops the run before addFavourites is called and
                // before the save.
                if (row >= length) {
                    status =
                        usageText(inv, radio ? RowsOutsideRadio : RowsOutsideTv, row, row, length);
                    return false;
                }
            }
            const int added = addFavourites(*content, store, list, radio, *numbers);
            // addFavourites returns how many rows it added. If that is fewer than requested, a
            // note goes to stderr, but the save still goes ahead.
            if (added < static_cast<int>(numbers->size()))
                inv.err << formatString(text(inv.global.lang, SomeNotAdded).data(), added,
                                        static_cast<int>(numbers->size()))
                        << '\n';
        } else {
            // Indices are positions among the lines the show form prints for this list and part;
            // for example, 3 lines allow indices 0 to 2.
            const int entries =
                static_cast<int>(favouriteLines(store, *content, list, radio).size());
            for (const int index : *numbers) {
                if (index >= entries) {
                    const std::string part(text(inv.global.lang, radio ? kRadioText : kTvText));
                    status = usageText(inv, EntryOutside, index, list + 1, part.c_str(), entries);
                    return false;
                }
            }
            (void)removeFavourites(*content, store, list, radio, *numbers);
        }
        // One step of the editor's favourites command, as the dialog's OK.
        ws.run(cmd::FavoriteList, [&] { (void)writeFavourites(ws.store(), *content); });
        return true;
    });
    // A usage status set inside the callback takes precedence over rewriteList's result.
    return status != kExitOk ? status : saved;
}

// Either edit option switches to editing. Without them, only FILE is accepted and the lists are
// shown.
int runFavourites(Invocation& inv) {
    if (inv.has("add") || inv.has("remove"))
        return editFavourites(inv);
    if (inv.args.size() != 1)
        return inv.usageError("too many arguments");
    return showFavourites(inv);
}

} // namespace

extern const Command favouritesCommand{
    .name = "favourites",
    .synopsis = "FILE [ROW|INDEX... OUT]",
    .summary = "the lines of the nine favourite lists, TV and radio; with --add or --remove, "
               "edit list N and save OUT",
    .options = {{"json", "", "print a JSON array of {list, tv, radio}"},
                {"add", "N",
                 "add the channels of the ROW arguments (rows of the TV or --radio sub-list, "
                 "from 0) to the end of list N (1-9)"},
                {"remove", "N",
                 "remove the entries at the INDEX arguments (positions in the TV or --radio "
                 "part of list N as the lines show them, from 0)"},
                {"radio", "", "add radio rows / remove from the radio part"}},
    .minArgs = 1,
    .maxArgs = -1,
    .run = runFavourites,
};

} // namespace cf::cli
