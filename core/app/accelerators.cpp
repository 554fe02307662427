/*
 * Holds the fixed key-to-command table as a constexpr array; accelerators hands out all of it, and
 * acceleratorFor scans it linearly for a command's key.
 */
#include "core/app/accelerators.h"

#include "core/base/command_ids.h"

#include <array>

namespace cf {

namespace {
// The element type and size are deduced. Each command appears once, so acceleratorFor's first
// match is the only one.
constexpr std::array kTable{
    Accelerator{"Ctrl+O", cmd::Open},
    Accelerator{"Ctrl+S", cmd::Save},
    Accelerator{"Ctrl+U", cmd::OpenUpdate},
    Accelerator{"Ctrl+C", cmd::Copy},
    Accelerator{"Ctrl+F", cmd::FindName},
    Accelerator{"F3", cmd::FindNext},
    Accelerator{"Ctrl+F9", cmd::LoadFromBox},
    Accelerator{"Ctrl+F10", cmd::SendToBox},
    Accelerator{"F7", cmd::Teletext},
    Accelerator{"F8", cmd::RemoteControl},
    Accelerator{"Ctrl+T", cmd::Tv},
    Accelerator{"Ctrl+R", cmd::Radio},
    Accelerator{"Ctrl+1", cmd::MainList},
    Accelerator{"Ctrl+2", cmd::UpdateList},
    Accelerator{"F1", cmd::HelpContents},
    // Quits as on every Linux desktop; the menu text keeps showing Alt+F4.
    Accelerator{"Ctrl+Q", cmd::Exit},
    Accelerator{"Del", cmd::KeyDelete},
    Accelerator{"Ctrl+X", cmd::KeyCut},
    Accelerator{"Ctrl+V", cmd::KeyPaste},
    Accelerator{"Ctrl+B", cmd::KeyPasteDirect},
    Accelerator{"Ctrl+Z", cmd::Undo},
    Accelerator{"Ctrl+Y", cmd::Redo},
};
} // namespace

std::span<const Accelerator> accelerators() {
    return kTable;
}

std::string_view acceleratorFor(int command) {
    // A command missing from the table gives an empty view, which callers take as no key.
    for (const auto& a : kTable) {
        if (a.command == command)
            return a.key;
    }
    return {};
}

} // namespace cf
