#include "cli/commands.h"
#include "core/base/platform.h"
#include "core/base/safe_file.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    cf::ignoreFileSizeSignal();
    const cf::Utf8Console console;
    // File names in UTF-8 on every system (on Windows argv could not spell them all).
    std::vector<std::string> arguments = cf::programArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& a : arguments)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    return cf::cli::runCli(static_cast<int>(arguments.size()), pointers.data(), std::cout,
                           std::cerr);
}
