// import-csv LIST FILE.csv OUT: names and order of the TV (or radio)
// sub-list of LIST read from a CSV file as the export writes it, saved as OUT.

#include "cli/verbs.h"
#include "core/base/command_ids.h"
#include "core/text/catalogue.h"

#include <ostream>

namespace cf::cli {

extern const Command import_csvCommand{
    .name = "import-csv",
    .synopsis = "LIST.cxf FILE.csv OUT.cxf",
    .summary = "give the channels of LIST the order and names of a CSV file as export writes "
               "it, and save",
    .options = {{"radio", "", "apply the CSV to the radio sub-list instead of the TV sub-list"}},
    .minArgs = 3,
    .maxArgs = 3,
    .run =
        [](Invocation& inv) {
            return rewriteList(inv, [&inv](Workspace& ws) {
                if (inv.has("radio"))
                    (void)ws.run(cmd::Radio);
                std::vector<CsvUnmatchedRow> unmatched;
                if (failed(ws.importCsv(inv.args[1], &unmatched)))
                    return false;
                // Every row left out, not only the first few the message names.
                for (const CsvUnmatchedRow& row : unmatched)
                    inv.err << "line " << row.line << ": " << row.name << '\n';
                return true;
            });
        },
};

} // namespace cf::cli
