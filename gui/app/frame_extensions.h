#pragma once
// Where the features built outside the shell plug into the main frame.
//
// A feature (box link, editing, tools, ...) registers an installer in one of
// its own .cpp files:
//
//     CHANFORGE_FRAME_EXTENSION(boxCommands, [](CMainFrame& frame) {
//         frame.router().setHandler(cf::cmd::LoadFromBox, [&frame] { ... });
//         frame.router().setHandler(cf::cmd::RemoteControl, [&frame] { ... });
//     })
//
// A feature only registers command handlers (the start-up tools are
// commands too); it never rewires another part's signal connections. What
// it changes in the store it reports through frame.host().
//
// Every CMainFrame runs all installers at the end of its construction, when
// its menus, toolbar, view and router exist. Installers run in the order of
// their names, so the result does not depend on the link order. The GUI
// library is an object library, so an installer is never dropped by the
// linker.
//
// Demo steps run at the first activation of a `--demo` run: after the sample
// list is in the store, or, when a start-up tool runs, before that tool (no
// list is loaded then). The box stand-in, for one, is started by such a
// step, so the tools of the demo reach it. The frame still writes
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
