#include "cli/commands.h"
#include "core/model/safe_file.h"

#include <iostream>

int main(int argc, char** argv) {
    cf::ignoreFileSizeSignal();
    return cf::cli::runCli(argc, argv, std::cout, std::cerr);
}
