/*
 * Keeps two registries of frame callbacks keyed by name. The registration macros fill them during
 * static initialisation, and installAll and runDemoSteps run them in name order. Registering a
 * name again replaces the earlier callback instead of adding a second one.
 */
#include "gui/app/frame_extensions.h"

#include <map>
#include <string>

namespace frameext {

namespace {
// Function-local statics: safe to use from other files' static initialisers.
std::map<std::string, Installer>& installers() {
    static std::map<std::string, Installer> m;
    return m;
}
std::map<std::string, Installer>& demoSteps() {
    static std::map<std::string, Installer> m;
    return m;
}
} // namespace

bool addInstaller(const char* name, Installer installer) {
    installers()[name] = std::move(installer);
    return true;
}

bool addDemoStep(const char* name, Installer step) {
    demoSteps()[name] = std::move(step);
    return true;
}

// std::map iterates in key order, which gives the name order that does not depend on link order.
void installAll(CMainFrame& frame) {
    for (auto& [name, installer] : installers())
        installer(frame);
}

void runDemoSteps(CMainFrame& frame) {
    for (auto& [name, step] : demoSteps())
        step(frame);
}

} // namespace frameext
