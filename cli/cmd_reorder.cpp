// reorder MAIN REF OUT: the editor's "Order Like Update List" with REF
// opened as the update list of MAIN, saved as OUT.

#include "cli/verbs.h"
#include "core/base/command_ids.h"

namespace cf::cli {

extern const Command reorderCommand{
    .name = "reorder",
    .synopsis = "MAIN.cxf REF.cxf OUT.cxf",
    .summary = "put the channels of MAIN that REF also holds into REF's order, the others after "
               "them, free slots last, and save",
    .options = {{"radio", "", "reorder the radio sub-list instead of the TV sub-list"},
                {"ignore-names", "", "a channel that differs only in its name counts as equal"}},
    .minArgs = 3,
    .maxArgs = 3,
    .run =
        [](Invocation& inv) {
            return rewriteList(inv, [&inv](Workspace& ws) {
                ViewOptions options = ws.options();
                options.ignoreNames = inv.has("ignore-names");
                ws.setOptions(options);
                if (inv.has("radio"))
                    (void)ws.run(cmd::Radio);
                if (failed(ws.openUpdate(inv.args[1])))
                    return false;
                (void)ws.run(cmd::OrderLikeUpdate);
                return true;
            });
        },
};

} // namespace cf::cli
