// chanforge-print: chanforge-cli with the printout painter linked in. The
// command line's print verb runs this program with its own arguments, so that
// only a print loads Qt.

#include "cli/commands.h"
#include "cli/print_program.h"
#include "print/list_printer.h"

#include <QGuiApplication>

#include <iostream>
#include <memory>

namespace {

bool writePdf(const std::string& path, const cf::PrintText& text, cf::Prompter& prompter) {
    // Fonts need an application object; a script has no display to show one on.
    std::unique_ptr<QGuiApplication> app;
    if (QGuiApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "chanforge-print";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return listprint::writePdf(path, text, prompter);
}

} // namespace

int main(int argc, char** argv) {
    cf::cli::setPdfWriter(writePdf);
    return cf::cli::runCli(argc, argv, std::cout, std::cerr);
}
