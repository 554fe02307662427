#include "cli/commands.h"
#include "core/base/safe_file.h"

#include <iostream>

int main(int argc, char** argv) {
    cf::ignoreFileSizeSignal();
    return cf::cli::runCli(argc, argv, std::cout, std::cerr);
}
