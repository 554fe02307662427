// print FILE OUT.pdf: the printout of the TV or radio list as a PDF file,
// painted as the editor prints it, without a window.

#include "cli/list_output_options.h"
#include "cli/verbs.h"
#include "core/io/print_layout.h"

#ifdef CHANFORGE_CLI_PRINT
#include "gui/io/list_printer.h"

#include <QGuiApplication>

#include <memory>
#endif

namespace cf::cli {

namespace {

#ifndef CHANFORGE_CLI_PRINT
constexpr int kCannotPrint = 166;
#endif

int runPrint(Invocation& inv) {
    const auto options = listOutputOptions(inv);
    if (!options)
        return kExitUsage;
    auto store = readList(inv, inv.args[0]);
    if (!store)
        return kExitFailure;
    store->radioShown = options->radioShown;
    const PrintText text =
        printText(*store, *store->shownList(), *options, listLineRows(*store, nullptr, nullptr));
#ifdef CHANFORGE_CLI_PRINT
    // Fonts need an application object; a script has no display to show one on.
    std::unique_ptr<QGuiApplication> app;
    if (QGuiApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "chanforge-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return listprint::writePdf(inv.args[1], text, inv.prompter) ? kExitOk : kExitFailure;
#else
    (void)text;
    report(inv.prompter, kCannotPrint, Icon::Error);
    return kExitFailure;
#endif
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
