// The commands of channel and transponder editing: edit or create the
// channel of a row, the transponder list, the satellite list and the list of
// the channels of the current row's transponder.

#include "core/base/command_ids.h"
#include "core/edit/channel_edit.h"
#include "core/ui/prompter.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/edit/channel_edit_dialog.h"
#include "gui/edit/satellite_list_dialog.h"
#include "gui/edit/transponder_channels_dialog.h"
#include "gui/edit/transponder_list_dialog.h"
#include "gui/view/row_list_view.h"

namespace {

void editChannel(CMainFrame& frame) {
    const int slot =
        cf::editSlotOfRow(frame.store(), frame.view()->rows(), frame.view()->currentRow(), false);
    if (slot >= 0)
        editChannelDialog(frame, slot);
}

void newChannel(CMainFrame& frame) {
    cf::ChannelStore& store = frame.store();
    const int slot =
        cf::editSlotOfRow(store, frame.view()->rows(), frame.view()->currentRow(), true);
    if (slot < 0)
        return;
    cf::ChannelRecord& channel = store.mainList->channels[static_cast<std::size_t>(slot)];
    const cf::ChannelRecord saved = channel;
    channel = cf::defaultNewChannel(store.radioShown);
    store.touch();
    editChannelDialog(frame, slot, saved);
}

void transponderList(CMainFrame& frame) {
    if (!frame.store().mainShown())
        return;
    TransponderListDialog dialog(frame, -1, &frame);
    dialog.exec();
    if (dialog.transpondersEdited()) {
        cf::WaitCursor wait(frame.prompter());
        cf::refreshAllRows(frame.store(), frame.host());
        cf::markListModified(frame.store(), frame.host());
    }
}

void satelliteList(CMainFrame& frame) {
    if (!frame.store().mainShown())
        return;
    frame.view()->endRowPickMode();
    SatelliteListDialog dialog(frame, &frame);
    if (dialog.exec() == QDialog::Accepted) {
        cf::WaitCursor wait(frame.prompter());
        cf::refreshAllRows(frame.store(), frame.host());
    }
}

void rowTransponderList(CMainFrame& frame) {
    if (cf::editSlotOfRow(frame.store(), frame.view()->rows(), frame.view()->currentRow(), false) <
        0)
        return;
    TransponderChannelsDialog dialog(frame, -1, &frame);
    dialog.exec();
}

} // namespace

CHANFORGE_FRAME_EXTENSION(channelEdit, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::EditChannel, [&frame] { editChannel(frame); });
    frame.router().setHandler(cf::cmd::NewChannel, [&frame] { newChannel(frame); });
    frame.router().setHandler(cf::cmd::TransponderList, [&frame] { transponderList(frame); });
    frame.router().setHandler(cf::cmd::SatelliteList, [&frame] { satelliteList(frame); });
    frame.router().setHandler(cf::cmd::RowTransponderList, [&frame] { rowTransponderList(frame); });
})
