// chanforge-cli starts without Qt: only chanforge-print, which its print verb
// runs, loads the painter. A verb on a list must not pay for Qt's libraries.

#include "cli_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace cf {
namespace {

std::string neededLibraries(const std::string& program) {
    std::string out;
    if (std::FILE* pipe = ::popen(("ldd '" + program + "' 2>&1").c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        ::pclose(pipe);
    }
    return out;
}

TEST(CliStart, OnlyThePrintProgramLinksQt) {
    const std::string cli = test::cliBinary();
    const std::string cliLibraries = neededLibraries(cli);
    ASSERT_NE(cliLibraries.find("libc.so"), std::string::npos) << cliLibraries;
    EXPECT_EQ(cliLibraries.find("libQt"), std::string::npos) << cliLibraries;

    // Without the Qt part of the build there is no painter to run.
    const std::string printer = cli.substr(0, cli.rfind('/')) + "/chanforge-print";
    if (::access(printer.c_str(), X_OK) != 0)
        GTEST_SKIP() << "built without the Qt part";
    EXPECT_NE(neededLibraries(printer).find("libQt6Gui"), std::string::npos);
}

} // namespace
} // namespace cf
