// print FILE OUT.pdf: the printout of the TV or radio list as a PDF file,
// painted as the editor prints it, without a window.

#include "cli/list_output_options.h"
#include "cli/print_program.h"
#include "cli/verbs.h"
#include "core/io/print_layout.h"

namespace cf::cli {

namespace {

int runPrint(Invocation& inv) {
    // The painter is linked into chanforge-print only, which registers it.
    const PdfWriter write = pdfWriter();
    if (write == nullptr)
        return runPrintProgram(inv);
    const auto options = listOutputOptions(inv);
    if (!options)
        return kExitUsage;
    auto store = readList(inv, inv.args[0]);
    if (!store)
        return kExitFailure;
    store->radioShown = options->radioShown;
    const PrintText text =
        printText(*store, *store->shownList(), *options, listLineRows(*store, nullptr, nullptr));
    // The writer says why when the file could not be written.
    return write(inv.args[1], text, inv.prompter) ? kExitOk : kExitFailure;
}

} // namespace

extern const Command printCommand{
    .name = "print",
    .synopsis = "FILE OUT.pdf",
    .summary = "print the list into a PDF file (A4), as the editor prints it",
    .options = listOutputOptionInfo(),
    .minArgs = 2,
    .maxArgs = 2,
    .run = runPrint,
};

} // namespace cf::cli
