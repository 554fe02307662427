// favourites FILE: the nine favourite lists as the favourites dialog shows
// them, TV part and radio part.

#include "cli/json.h"
#include "cli/list_tools.h"
#include "core/edit/favourites.h"

namespace cf::cli {

namespace {

// The dialog's radio buttons; it shows English texts only.
constexpr int kTvText = 60836, kRadioText = 60837;

int runFavourites(Invocation& inv) {
    const auto store = readList(inv, inv.args.front());
    if (!store)
        return kExitFailure;
    const FavouriteLists lists = unpackFavourites(*store);
    std::vector<std::string> lines, json;
    for (int k = 0; k < kFavouriteLists; ++k) {
        std::string entry = "{\"list\":" + std::to_string(k + 1);
        for (const bool radio : {false, true}) {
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

} // namespace

extern const Command favouritesCommand{
    .name = "favourites",
    .synopsis = "FILE",
    .summary = "the lines of the nine favourite lists, TV and radio",
    .options = {{"json", "", "print a JSON array of {list, tv, radio}"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runFavourites,
};

} // namespace cf::cli
