// export FILE OUT: the TV or radio list as fixed-column text, or as CSV
// when OUT ends in .csv.

#include "cli/list_output_options.h"
#include "cli/verbs.h"
#include "core/io/list_export.h"

namespace cf::cli {

namespace {

int runExport(Invocation& inv) {
    const auto options = listOutputOptions(inv);
    if (!options)
        return kExitUsage;
    auto store = readList(inv, inv.args[0]);
    if (!store)
        return kExitFailure;
    store->radioShown = options->radioShown;
    const std::string& out = inv.args[1];
    return exitStatus(exportList(*store, *options, listLineRows(*store, nullptr, nullptr), out,
                                 exportFormatOfPath(out), inv.prompter));
}

} // namespace

extern const Command exportCommand{
    .name = "export",
    .synopsis = "FILE OUT",
    .summary = "write the list as fixed-column text (OUT ending .csv: CSV, UTF-8)",
    .options = listOutputOptionInfo(),
    .minArgs = 2,
    .maxArgs = 2,
    .run = runExport,
};

} // namespace cf::cli
