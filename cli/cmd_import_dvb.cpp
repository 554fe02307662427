// import-dvb LIST DVB OUT: the channels of LIST replaced by those of a
// DVB2000 list (every group), saved as OUT.

#include "cli/verbs.h"
#include "core/base/command_ids.h"
#include "core/io/dvb_import.h"

namespace cf::cli {

extern const Command import_dvbCommand{
    .name = "import-dvb",
    .synopsis = "LIST.cxf FILE.dvb OUT.cxf",
    .summary = "replace the channels of LIST by those of a DVB2000 list (all groups) and save",
    .minArgs = 3,
    .maxArgs = 3,
    .run =
        [](Invocation& inv) {
            return rewriteList(inv, [&inv](Workspace& ws) {
                bool imported = false;
                ws.run(cmd::ImportDvb,
                       [&] { imported = done(ws.importDvb(inv.args[1], DvbGroups::All)); });
                return imported;
            });
        },
};

} // namespace cf::cli
