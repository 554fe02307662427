// The commands of channel and transponder editing: edit or create the
// channel of a row, the transponder list, the satellite list and the list of
// the channels of the current row's transponder. The workspace opens each
// dialog's step and refills the rows when it ends.

#include "core/app/command_rules.h"
#include "core/base/command_ids.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/edit/channel_edit_dialog.h"
#include "gui/edit/satellite_list_dialog.h"
#include "gui/edit/transponder_channels_dialog.h"
#include "gui/edit/transponder_list_dialog.h"

namespace {

void transponderList(CMainFrame& frame) {
    if (!cf::commandEnabled(cf::cmd::TransponderList, frame.uiState()))
        return;
    cf::Workspace& ws = frame.workspace();
    ws.begin(cf::cmd::TransponderList);
    TransponderListDialog dialog(frame, -1, &frame);
    dialog.exec();
    // Its changes are made as they are confirmed, Cancel or not.
    ws.commit(dialog.transpondersEdited());
}

void satelliteList(CMainFrame& frame) {
    if (!cf::commandEnabled(cf::cmd::SatelliteList, frame.uiState()))
        return;
    cf::Workspace& ws = frame.workspace();
    ws.begin(cf::cmd::SatelliteList);
    SatelliteListDialog dialog(frame, &frame);
    if (dialog.exec() == QDialog::Accepted)
        ws.commit(true);
    else
        ws.cancel();
}

void rowTransponderList(CMainFrame& frame) {
    if (frame.workspace().editSlot(false) < 0)
        return;
    TransponderChannelsDialog dialog(frame, -1, &frame);
    dialog.exec();
}

} // namespace

CHANFORGE_FRAME_EXTENSION(channelEdit, [](CMainFrame& frame) {
    for (int command : {cf::cmd::EditChannel, cf::cmd::NewChannel, cf::cmd::KeyEnter})
        frame.router().setHandler(command,
                                  [&frame, command] { (void)editRowChannel(frame, command); });
    frame.router().setHandler(cf::cmd::TransponderList, [&frame] { transponderList(frame); });
    frame.router().setHandler(cf::cmd::SatelliteList, [&frame] { satelliteList(frame); });
    frame.router().setHandler(cf::cmd::RowTransponderList, [&frame] { rowTransponderList(frame); });
})
