#pragma once
// Where the features built outside the shell plug into the main frame.
//
// A feature (box link, editing, tools, ...) registers an installer in one of
// its own .cpp files:
//
//     CHANFORGE_FRAME_EXTENSION(boxCommands, [](CMainFrame& frame) {
//         frame.router().setHandler(cf::cmd::LoadFromBox, [&frame] { ... });
//         frame.setToolHook('r', [&frame] { ... });
//     })
//
// Every CMainFrame runs all installers at the end of its construction, when
// its menus, toolbar, view and router exist. Installers run in the order of
// their names, so the result does not depend on the link order. The GUI
// library is an object library, so an installer is never dropped by the
// linker.
//
// Demo steps run after `--demo` has put the sample list into the store (the
// box stand-in, for one, is started by such a step). The frame still writes
// its settings when it closes, so a step that points a COM port at the
// stand-in should put the user's device back when the frame is destroyed.

#include <functional>

class CMainFrame;

namespace frameext {

using Installer = std::function<void(CMainFrame&)>;

// Returns true so it can initialise a namespace-scope constant.
bool addInstaller(const char* name, Installer installer);
bool addDemoStep(const char* name, Installer step);

void installAll(CMainFrame& frame);
void runDemoSteps(CMainFrame& frame);

} // namespace frameext

#define CHANFORGE_FRAME_EXTENSION(name, ...)                                                       \
    namespace {                                                                                    \
    [[maybe_unused]] const bool chanforgeExtension_##name =                                        \
        frameext::addInstaller(#name, __VA_ARGS__);                                                \
    }

#define CHANFORGE_DEMO_STEP(name, ...)                                                             \
    namespace {                                                                                    \
    [[maybe_unused]] const bool chanforgeDemoStep_##name =                                         \
        frameext::addDemoStep(#name, __VA_ARGS__);                                                 \
    }
