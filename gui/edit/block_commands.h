#pragma once
// The clipboard and block commands of the main window: Copy, Cut, Paste,
// Paste direct, Delete, their keys, "Delete channel" and the move / swap
// row pick. Core does the work on the store (core/edit/block_ops.h); this
// part moves the block to and from the system clipboard under the format of
// the shown sub-list, so other running instances can paste it.

#include "core/edit/block_ops.h"

#include <QByteArray>

#include <optional>

class CMainFrame;

namespace blockcommands {

// Puts the selected rows on the clipboard; true when a block was placed.
bool copyChannels(CMainFrame& frame);
void cutChannels(CMainFrame& frame);
void pasteChannels(CMainFrame& frame, cf::PasteMode mode);
void deleteChannels(CMainFrame& frame);
void deleteChannel(CMainFrame& frame);
// Del, Ctrl+X, Ctrl+V, Ctrl+B (their key command ids).
void blockKey(CMainFrame& frame, int keyCommand);

// The clipboard's block in the format of that sub-list, if it holds one.
std::optional<QByteArray> clipboardBlock(bool radio);

} // namespace blockcommands
