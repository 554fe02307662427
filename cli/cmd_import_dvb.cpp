// import-dvb LIST DVB OUT: the channels of LIST replaced by those of a
// DVB2000 list (every group), saved as OUT.

#include "cli/verbs.h"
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
            return rewriteList(inv, [&inv](ChannelStore& store) {
                DocumentState doc;
                return done(importDvbFile(store, doc, inv.args[1], DvbGroups::All, inv.prompter,
                                          quietHost()));
            });
        },
};

} // namespace cf::cli
