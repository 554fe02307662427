// "Find name...", "Find frequency..." and "Find next". The search state and
// what the dialog offers again live as long as the program, so F3 keeps
// working across lists and sub-lists.

#include "core/base/command_ids.h"
#include "core/edit/find.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/edit/find_dialog.h"

namespace {

cf::FindState& findState() {
    static cf::FindState state;
    return state;
}

cf::FindDialogMemory& dialogMemory() {
    static cf::FindDialogMemory memory;
    return memory;
}

void findNext(CMainFrame& frame) {
    cf::FindState& state = findState();
    if (!state.canFindNext())
        return;
    (void)cf::findNext(frame.store(), state, frame.prompter(), frame.host());
    frame.setPreviousSearchExists(state.canFindNext());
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
    if (mode == cf::FindMode::Name) {
        memory.text = dialog.text();
        memory.matchCase = dialog.matchCase();
        cf::startNameSearch(findState(), memory.text, memory.matchCase);
    } else {
        memory.frequency = dialog.frequency();
        memory.satellite = dialog.satellite();
        cf::startFrequencySearch(findState(), memory.frequency, memory.satellite);
    }
    findNext(frame);
}

} // namespace

CHANFORGE_FRAME_EXTENSION(findCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::FindName,
                              [&frame] { findChannel(frame, cf::FindMode::Name); });
    frame.router().setHandler(cf::cmd::FindFrequency,
                              [&frame] { findChannel(frame, cf::FindMode::Frequency); });
    frame.router().setHandler(cf::cmd::FindNext, [&frame] { findNext(frame); });
    frame.setPreviousSearchExists(findState().canFindNext());
})
