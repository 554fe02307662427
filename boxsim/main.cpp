// chanforge-boxsim: the box stand-in as a program. Prints the slave path of
// its pseudo-terminal and serves until SIGTERM or SIGINT.

#include "boxsim/box_simulator.h"
#include "boxsim/options.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>

int main(int argc, char** argv) {
    using namespace cf::boxsim;
    BoxSimOptions options;
    std::string error;
    switch (parseArguments(argc, argv, options, error)) {
    case ParseOutcome::Help:
        std::cout << usageText();
        return 0;
    case ParseOutcome::Error:
        std::cerr << "chanforge-boxsim: " << error << "\n(see --help)\n";
        return 2;
    case ParseOutcome::Run:
        break;
    }

    // The signals are taken synchronously below; the serving thread started
    // afterwards inherits the mask and never sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    BoxSimulator box(options);
    if (!box.start(&error)) {
        std::cerr << "chanforge-boxsim: " << error << "\n";
        return 1;
    }
    std::cout << box.slavePath() << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    box.stop();
    return 0;
}
