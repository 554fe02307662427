// "Find name..." and "Find frequency...": the dialogs start a search of the
// workspace, which also runs "Find next". What the dialog offers again lives
// as long as the program.

#include "core/base/command_ids.h"
#include "core/edit/find.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/edit/find_dialog.h"

namespace {

cf::FindDialogMemory& dialogMemory() {
    static cf::FindDialogMemory memory;
    return memory;
}

void findChannel(CMainFrame& frame, cf::FindMode mode) {
    if (frame.store().shownList() == nullptr)
        return;
    cf::FindDialogMemory& memory = dialogMemory();
    FindChannelDialog dialog(frame.language(), mode, memory,
                             cf::findSatelliteChoices(frame.store(), frame.language()),
                             frame.prompter(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    cf::Workspace& ws = frame.workspace();
    if (mode == cf::FindMode::Name) {
        memory.text = dialog.text();
        memory.matchCase = dialog.matchCase();
        ws.startNameSearch(memory.text, memory.matchCase);
    } else {
        memory.frequency = dialog.frequency();
        memory.satellite = dialog.satellite();
        ws.startFrequencySearch(memory.frequency, memory.satellite);
    }
    (void)ws.run(cf::cmd::FindNext);
}

} // namespace

CHANFORGE_FRAME_EXTENSION(findCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::FindName,
                              [&frame] { findChannel(frame, cf::FindMode::Name); });
    frame.router().setHandler(cf::cmd::FindFrequency,
                              [&frame] { findChannel(frame, cf::FindMode::Frequency); });
})
