#pragma once
// Loading the channel list from the box and sending it back: the format and
// size queries, the four list blocks, packing for boxes of the new list
// format. Everything is received or packed into temporaries; the store is
// only written after the whole transfer has succeeded.

#include "core/link/protocol.h"
#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/model/list_file.h"
#include "core/ui/list_host.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cf {

// Where the box is and how the line is set up.
struct BoxConnection {
    std::string portName; // a device path, or COM1..COM4 (the port's device table)
    int boxType = 1;      // 2: 115200 8N1 and favourites, else 38400 8E1
};

struct TransferOptions {
    BoxConnection connection;
    bool transferAsk = true; // "TransferAsk": ask message 124 before an upload
};

// The sizes of one list as the box keeps it.
struct BoxListSizes {
    int format = 0; // 0 old fixed-size lists, 1 new packed lists
    int channelSlots = 0, tvSlots = 0, radioSlots = 0;
    int transponders = 0, satellites = 0, favouritesWords = 0;
};

// The progress bar range of a transfer: 0..125 for format 1, 0..109 for format 0.
[[nodiscard]] int transferProgressMaximum(int format);

// ---- packing (pure, bounds-checked) ---------------------------------------
// Records travel in the layouts of core/model/record_codec.h: packed for a
// format-1 box, unpacked (as in memory) for a format-0 box.
// The four send buffers of an upload, in the box's layout.
struct UploadBuffers {
    std::vector<std::uint8_t> channels, transponders, satellites, favourites;
    int channelRecords = 0, transponderRecords = 0, satelliteRecords = 0, favouritesWords = 0;
};

// Packs the main list for a box of the given sizes. Returns false, leaving
// the buffers empty, when the list does not fit the box's tables (more TV or
// radio slots, transponders, satellites or favourites words than the box
// holds) or, for a format-0 box, when the list is not of the fixed sizes.
[[nodiscard]] bool packForBox(const ChannelStore& store, const BoxListSizes& box,
                              UploadBuffers& out);

// ---- the two commands -------------------------------------------------------
// "&Load Settings from Box": receives the box's lists (receiveBoxList) and
// puts them in place of the main list (applyBoxList). Done, or Failed when
// failed (reported). The caller asks the questions before a list is replaced
// first (prepareReplace). A box that sends nothing at all to the first
// questions is reported as not answering (131), one whose answer is
// unusable as answering wrongly (132). On any path but success the store,
// its counts, flags (listModified included) and the document state are as
// before. On success the host hears that the list was replaced and the
// document changed.
Outcome downloadList(ChannelStore& store, DocumentState& doc, BoxLink& link, Prompter& prompter,
                     const TransferOptions& options, ListHost& host);

// What a download brought, for the status pane: the rows of the TV and the
// radio list, and that the box reported no favourites list when it did not.
std::string downloadSummary(Lang lang, const ChannelStore& store, bool favouritesUnanswered);

// The lists on the box, received into out without touching any store: the
// same exchange as a download, failures reported (port closed) as there.
// favouritesUnanswered: the box did not answer the favourites size, so the
// list came without favourites.
Outcome receiveBoxList(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                       ListFileContents& out, bool& favouritesUnanswered);

// Puts a list received with receiveBoxList in place of the main list: the
// list has no file name and is not modified; the host hears that the list
// was replaced and the document changed; the status pane says what arrived
// (a notice when the favourites were left out).
void applyBoxList(ChannelStore& store, DocumentState& doc, ListFileContents contents,
                  bool favouritesUnanswered, Prompter& prompter, ListHost& host);

// "&Send Settings to Box": Done, or Failed when aborted or failed (reported).
// Never changes the store; ends the host's row gestures first.
Outcome uploadList(const ChannelStore& store, BoxLink& link, Prompter& prompter,
                   const TransferOptions& options, ListHost& host);

} // namespace cf
