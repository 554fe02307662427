/*
 * Links the core's channel-block operations to the system clipboard and the command router. Copy
 * builds a block from the selected rows and places it under a format name chosen by
 * store.radioShown, so a paste finds only blocks of the kind now shown. Cut copies first and
 * deletes only if the copy was placed. Paste passes the clipboard bytes, or nothing, to the core.
 * The extension registers one handler per command. The key commands go through blockKeyDecision,
 * which either reports a message or dispatches another command.
 */
#include "gui/edit/block_commands.h"

#include "core/base/command_ids.h"
#include "core/edit/clipboard_block.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/view/row_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <span>

namespace blockcommands {

namespace {

QString formatName(bool radio) {
    return QLatin1String(cf::clipboardFormat(radio));
}

} // namespace

// Returns nullopt when the clipboard has no data or no data in this format, for example plain text
// copied from another program.
std::optional<QByteArray> clipboardBlock(bool radio) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr || !mime->hasFormat(formatName(radio)))
        return std::nullopt;
    return mime->data(formatName(radio));
}

bool copyChannels(CMainFrame& frame) {
    CRowListView* view = frame.view();
    if (view == nullptr)
        return false;
    // Ends any pending move or swap pick before the selection is read.
    view->endRowPickMode();
    const cf::ChannelStore& store = frame.store();
    if (!store.listLoaded)
        return false;
    const std::vector<std::uint8_t> block = cf::buildClipboardBlock(store, view->selectedRows());
    // An empty block places nothing and returns false, which also stops cutChannels from deleting
    // anything.
    if (block.empty())
        return false;
    auto* mime = new QMimeData;
    mime->setData(formatName(store.radioShown),
                  QByteArray(reinterpret_cast<const char*>(block.data()),
                             static_cast<qsizetype>(block.size())));
    // The clipboard owns the data from here on; the program keeps no copy.
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

void cutChannels(CMainFrame& frame) {
    if (!frame.store().mainShown())
        return;
    const std::vector<int> rows = frame.view()->selectedRows();
    if (!copyChannels(frame))
        return; // nothing placed, nothing deleted
    cf::cutChannels(frame.store(), rows, frame.host(), frame.prompter());
}

void pasteChannels(CMainFrame& frame, cf::PasteMode mode) {
    CRowListView* view = frame.view();
    if (view == nullptr || !frame.store().listLoaded)
        return;
    const std::optional<QByteArray> data = clipboardBlock(frame.store().radioShown);
    // The span points into data's bytes, so data must live until pasteChannels returns. A missing
    // block is passed as nullopt for the core to handle.
    std::optional<std::span<const std::uint8_t>> block;
    if (data)
        block = std::span(reinterpret_cast<const std::uint8_t*>(data->constData()),
                          static_cast<std::size_t>(data->size()));
    cf::pasteChannels(frame.store(), view->selectedRows(), block, mode, frame.host(),
                      frame.prompter());
}

void deleteChannels(CMainFrame& frame) {
    if (CRowListView* view = frame.view())
        cf::deleteChannels(frame.store(), view->selectedRows(), frame.host(), frame.prompter());
}

void deleteChannel(CMainFrame& frame) {
    if (CRowListView* view = frame.view())
        cf::deleteChannel(frame.store(), view->currentRow(), frame.host());
}

void blockKey(CMainFrame& frame, int keyCommand) {
    const cf::KeyDecision d =
        cf::blockKeyDecision(keyCommand, frame.store(), frame.view() != nullptr);
    // A message id takes precedence over a command; when both are zero, the key does nothing.
    if (d.messageId != 0)
        cf::report(frame.prompter(), d.messageId);
    else if (d.command != 0)
        frame.router().dispatch(d.command);
}

} // namespace blockcommands

CHANFORGE_FRAME_EXTENSION(blockCommands, [](CMainFrame& frame) {
    using namespace blockcommands;
    namespace cmd = cf::cmd;
    CommandRouter& router = frame.router();
    router.setHandler(cmd::Copy, [&frame] { copyChannels(frame); });
    router.setHandler(cmd::Cut, [&frame] { cutChannels(frame); });
    router.setHandler(cmd::Paste, [&frame] { pasteChannels(frame, cf::PasteMode::Insert); });
    router.setHandler(cmd::PasteDirect, [&frame] { pasteChannels(frame, cf::PasteMode::Direct); });
    router.setHandler(cmd::Delete, [&frame] { deleteChannels(frame); });
    router.setHandler(cmd::DeleteChannel, [&frame] { deleteChannel(frame); });
    // key is captured by value, so each handler keeps its own command id after the loop moves on.
    for (int key : {cmd::KeyDelete, cmd::KeyCut, cmd::KeyPaste, cmd::KeyPasteDirect})
        router.setHandler(key, [&frame, key] { blockKey(frame, key); });
    // The pick itself is the next left click in the list; the command only
    // starts the mode on the row it was chosen for.
    router.setHandler(cmd::MoveChannels, [&frame] {
        CRowListView* view = frame.view();
        // The pick starts on the current row; the target is taken from the next left click in the
        // list.
        view->startRowPickMode(cf::RowPickMode::Move, view->currentRow());
    });
    router.setHandler(cmd::SwapChannels, [&frame] {
        CRowListView* view = frame.view();
        view->startRowPickMode(cf::RowPickMode::Swap, view->currentRow());
    });
})
