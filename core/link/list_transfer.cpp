#include "core/link/list_transfer.h"

#include "core/base/byte_codec.h"
#include "core/link/box_exchange.h"
#include "core/link/pauses.h"
#include "core/model/list_file.h"
#include "core/model/record_codec.h"
#include "core/text/message_ids.h"

#include <algorithm>

namespace cf {

namespace {

using Fixed = OldListSizes;

// A format-1 box keeps packed records, a format-0 box the in-memory ones.
RecordLayout wireLayout(int format) {
    return format == 1 ? RecordLayout::Packed : RecordLayout::Unpacked;
}
std::size_t channelWireBytes(int format) {
    return channelBytes(wireLayout(format));
}
std::size_t satelliteWireBytes(int format) {
    return satelliteBytes(wireLayout(format));
}

bool fitsU16(int v) {
    return v >= 0 && v <= 0xFFFF;
}

enum class SizeResult { Ok, NoReply, WrongReply, Unsupported };

// A box that sent nothing at all is not answering; one that sent something
// unusable answered wrongly.
SizeResult failedQuery(const BoxLink& link) {
    return link.lastReplyBytes > 0 ? SizeResult::WrongReply : SizeResult::NoReply;
}

// The format, sizes and split of the box's lists. A split that does not add
// up to the channel slot count is a wrong reply: the store cannot hold it.
// Older software of a type-2 box may not answer the favourites size: that
// counts as no favourites, and favouritesUnanswered says it happened.
SizeResult queryBoxSizes(BoxLink& link, int boxType, BoxListSizes& s, bool& favouritesUnanswered) {
    favouritesUnanswered = false;
    const int format = queryListFormat(link);
    if (format < 0)
        return failedQuery(link);
    if (format != 0 && format != 1)
        return SizeResult::Unsupported;
    s = {};
    s.format = format;
    if (format == 0) {
        s.channelSlots = Fixed::kChannelSlots;
        s.tvSlots = Fixed::kSlotsPerSubList;
        s.radioSlots = Fixed::kChannelSlots - Fixed::kSlotsPerSubList;
        s.transponders = Fixed::kTransponders;
        s.satellites = Fixed::kSatellites;
        return SizeResult::Ok;
    }
    if (!queryListSize(link, BoxList::Channels, s.channelSlots) ||
        !queryListSize(link, BoxList::Transponders, s.transponders) ||
        !queryListSize(link, BoxList::Satellites, s.satellites))
        return failedQuery(link);
    if (boxType == 2) {
        if (!queryListSize(link, BoxList::Favourites, s.favouritesWords) ||
            !fitsU16(s.favouritesWords)) {
            s.favouritesWords = 0;
            favouritesUnanswered = true;
        }
    }
    if (!queryTvRadioSplit(link, s.tvSlots, s.radioSlots))
        return failedQuery(link);
    if (!fitsU16(s.channelSlots) || !fitsU16(s.transponders) || !fitsU16(s.satellites) ||
        !fitsU16(s.tvSlots) || !fitsU16(s.radioSlots) || s.tvSlots + s.radioSlots != s.channelSlots)
        return SizeResult::WrongReply;
    return SizeResult::Ok;
}

// Progress bar, status text and wait cursor of one transfer, ended on every
// path. Status pane 0 keeps the exchange's "Waiting for the box on ..." while
// the lists travel; the bar says which phase runs and fills over the pieces
// of every list.
class TransferScope {
public:
    explicit TransferScope(Prompter& p) : p_(p) {}
    ~TransferScope() { end(""); }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

    void beginWait() {
        if (!waiting_) {
            p_.beginWait();
            waiting_ = true;
        }
    }
    // The scope has the last word in status pane 0 when it ends.
    void ownStatus() { statusShown_ = true; }
    void beginProgress(int pieces, int labelId) {
        p_.progressLabel(text(p_.language(), labelId));
        p_.progressBegin(0, pieces);
        progress_ = true;
        steps_ = 0;
        listsEnd_ = 0;
    }
    PieceCallback stepper() {
        return [this] { step(); };
    }
    // A list went whole. A received list may come in a piece fewer (its
    // first bytes arrive with the block header), so the bar is brought to
    // where the list ends.
    void listDone(int pieces) {
        listsEnd_ += pieces;
        while (steps_ < listsEnd_)
            step();
    }
    // Ends the bar and the wait cursor and leaves statusText in pane 0.
    void end(std::string_view statusText) {
        if (progress_) {
            p_.progressEnd();
            p_.progressLabel("");
            progress_ = false;
        }
        if (statusShown_) {
            p_.status(statusText);
            statusShown_ = false;
        }
        if (waiting_) {
            p_.endWait();
            waiting_ = false;
        }
    }

private:
    void step() {
        ++steps_;
        p_.progressStep();
    }

    Prompter& p_;
    bool waiting_ = false, statusShown_ = false, progress_ = false;
    int steps_ = 0, listsEnd_ = 0;
};

// Fails the current command: ends the scope, shows the message, closes the port.
Outcome fail(TransferScope& scope, Prompter& p, BoxPort& port, int id) {
    scope.end("");
    report(p, id);
    port.closeBoxPort();
    return Outcome::Failed;
}

std::vector<std::uint8_t> receiveBuffer(int records, std::size_t recordBytes) {
    // One spare record, and never less than a first reply's worth of spare
    // bytes, behind the expected data.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(records) * recordBytes +
                                     std::max<std::size_t>(recordBytes, 32));
}

void unpackInto(const BoxListSizes& box, const std::vector<std::uint8_t>& channels,
                const std::vector<std::uint8_t>& transponders,
                const std::vector<std::uint8_t>& satellites,
                const std::vector<std::uint8_t>& favourites, ListFileContents& out) {
    const bool packed = box.format == 1;
    out.newFormat = packed;
    out.tvSlotCount = static_cast<std::uint16_t>(box.tvSlots);
    out.radioSlotCount = static_cast<std::uint16_t>(box.radioSlots);
    out.transponderCount = static_cast<std::uint16_t>(box.transponders);
    out.satelliteCount = static_cast<std::uint16_t>(box.satellites);
    out.favouritesWordCount = packed ? static_cast<std::uint16_t>(box.favouritesWords) : 0;

    // The receive buffers hold at least the counted records (see
    // receiveBuffer); a short one would leave zeros, never read outside.
    const RecordLayout layout = wireLayout(box.format);
    ByteReader in(channels.data(), channels.size());
    out.tables.channels.resize(static_cast<std::size_t>(box.channelSlots));
    for (auto& ch : out.tables.channels)
        ch = readChannel(in, layout);
    in = ByteReader(transponders.data(), transponders.size());
    out.tables.transponders.resize(static_cast<std::size_t>(box.transponders));
    for (auto& tp : out.tables.transponders)
        tp = readTransponder(in);
    in = ByteReader(satellites.data(), satellites.size());
    out.tables.satellites.resize(static_cast<std::size_t>(box.satellites));
    for (auto& sat : out.tables.satellites)
        sat = readSatellite(in, layout);
    in = ByteReader(favourites.data(), favourites.size());
    out.favourites.resize(out.favouritesWordCount);
    for (auto& word : out.favourites)
        word = in.u16();
}

} // namespace

int listPieces(const BoxListSizes& box, BoxList list) {
    const auto bytes = [](int records, std::size_t recordBytes) {
        return records > 0 ? blockPieces(static_cast<std::size_t>(records) * recordBytes) : 0;
    };
    switch (list) {
    case BoxList::Channels:
        return bytes(box.channelSlots, channelWireBytes(box.format));
    case BoxList::Transponders:
        return bytes(box.transponders, TransponderRecord::kBytes);
    case BoxList::Satellites:
        return bytes(box.satellites, satelliteWireBytes(box.format));
    case BoxList::Favourites:
        return bytes(box.favouritesWords, 2);
    }
    return 0;
}

int transferPieces(const BoxListSizes& box) {
    return listPieces(box, BoxList::Satellites) + listPieces(box, BoxList::Transponders) +
           listPieces(box, BoxList::Channels) + listPieces(box, BoxList::Favourites);
}

bool packForBox(const ChannelStore& store, const BoxListSizes& box, UploadBuffers& out) {
    out = {};
    if (!store.mainList)
        return false;
    const ListTables& list = *store.mainList;
    const std::size_t tv = store.tvSlotCount, radio = store.radioSlotCount;
    // The counts are the store's; the tables must really hold that many.
    if (list.channels.size() < tv + radio || list.transponders.size() < store.transponderCount ||
        list.satellites.size() < store.satelliteCount)
        return false;
    const std::size_t favWords = store.favourites ? std::min<std::size_t>(store.favouritesWordCount,
                                                                          store.favourites->size())
                                                  : 0;

    UploadBuffers b;
    if (box.format == 0) {
        // The fixed tables go as they are in memory.
        if (tv + radio != Fixed::kChannelSlots || store.transponderCount != Fixed::kTransponders ||
            store.satelliteCount != Fixed::kSatellites)
            return false;
        b.channelRecords = Fixed::kChannelSlots;
        b.transponderRecords = Fixed::kTransponders;
        b.satelliteRecords = Fixed::kSatellites;
        ByteWriter channels = ByteWriter::append(b.channels);
        for (std::size_t i = 0; i < Fixed::kChannelSlots; ++i)
            writeChannel(channels, list.channels[i], RecordLayout::Unpacked);
        ByteWriter transponders = ByteWriter::append(b.transponders);
        for (std::size_t i = 0; i < Fixed::kTransponders; ++i)
            writeTransponder(transponders, list.transponders[i]);
        ByteWriter satellites = ByteWriter::append(b.satellites);
        for (std::size_t i = 0; i < Fixed::kSatellites; ++i)
            writeSatellite(satellites, list.satellites[i], RecordLayout::Unpacked);
        out = std::move(b);
        return true;
    }

    // A list larger than the box's tables is refused rather than cut.
    if (tv > static_cast<std::size_t>(box.tvSlots) ||
        radio > static_cast<std::size_t>(box.radioSlots) ||
        store.transponderCount > box.transponders || store.satelliteCount > box.satellites ||
        (box.favouritesWords > 0 && favWords > static_cast<std::size_t>(box.favouritesWords)))
        return false;

    b.channelRecords = box.channelSlots;
    b.transponderRecords = box.transponders;
    b.satelliteRecords = box.satellites;
    b.favouritesWords = box.favouritesWords;
    b.channels.assign(static_cast<std::size_t>(box.channelSlots) * ChannelRecord::kPackedBytes,
                      0xFF);
    b.transponders.assign(static_cast<std::size_t>(box.transponders) * TransponderRecord::kBytes,
                          0xFF);
    b.satellites.assign(static_cast<std::size_t>(box.satellites) * SatelliteRecord::kPackedBytes,
                        0xFF);
    if (box.favouritesWords > 0)
        b.favourites.assign(static_cast<std::size_t>(box.favouritesWords) * 2, 0xFF);

    ByteWriter channels = ByteWriter::into(b.channels);
    for (std::size_t i = 0; i < tv; ++i)
        writeChannel(channels, list.channels[i], RecordLayout::Packed);
    // A new-format list keeps its radio slots right behind its TV slots; an
    // old-format list puts them where the box's radio sub-list begins.
    const std::size_t radioStart = store.newListFormat ? tv : static_cast<std::size_t>(box.tvSlots);
    channels.seek(radioStart * ChannelRecord::kPackedBytes);
    for (std::size_t i = 0; i < radio; ++i)
        writeChannel(channels, list.channels[tv + i], RecordLayout::Packed);
    ByteWriter transponders = ByteWriter::into(b.transponders);
    for (std::size_t i = 0; i < store.transponderCount; ++i)
        writeTransponder(transponders, list.transponders[i]);
    ByteWriter satellites = ByteWriter::into(b.satellites);
    for (std::size_t i = 0; i < store.satelliteCount; ++i)
        writeSatellite(satellites, list.satellites[i], RecordLayout::Packed);
    if (box.favouritesWords > 0) {
        ByteWriter favourites = ByteWriter::into(b.favourites);
        for (std::size_t i = 0; i < favWords; ++i)
            favourites.u16((*store.favourites)[i]);
    }
    out = std::move(b);
    return true;
}

namespace {

// Shows the transfer in the status bar under the wait cursor and asks the box
// for its list format and sizes. false: the failure is reported and the port
// closed.
bool beginTransfer(BoxLink& link, Prompter& prompter, TransferScope& scope, int boxType,
                   BoxListSizes& box, bool& favouritesUnanswered) {
    scope.ownStatus();
    scope.beginWait();
    link.port.purgeBoxPort();
    switch (queryBoxSizes(link, boxType, box, favouritesUnanswered)) {
    case SizeResult::NoReply:
        (void)fail(scope, prompter, link.port, msg::NoReply); // the false below is the result
        return false;
    case SizeResult::WrongReply:
        (void)fail(scope, prompter, link.port, msg::WrongReply); // the false below is the result
        return false;
    case SizeResult::Unsupported:
        (void)fail(scope, prompter, link.port, msg::SettingsFormatUnsupported);
        return false;
    case SizeResult::Ok:
        break;
    }
    return true;
}

} // namespace

// What a download brought (the rows of the TV and the radio list), for the
// status pane; it also says when the box reported no favourites list, since
// the list then arrived without them.
std::string downloadSummary(Lang lang, const ChannelStore& store, bool favouritesUnanswered) {
    std::string s = formatString(text(lang, msg::LoadedFromBox).data(), int{store.tvSlotCount},
                                 int{store.radioSlotCount});
    if (favouritesUnanswered) {
        s += ' ';
        s += text(lang, msg::NoFavouritesFromBox);
    }
    return s;
}

Outcome receiveBoxList(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                       ListFileContents& out, bool& favouritesUnanswered, TransferPhase phase) {
    favouritesUnanswered = false;
    BoxPort& port = link.port;
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    TransferScope scope(prompter);
    BoxListSizes box;
    if (!beginTransfer(link, prompter, scope, connection.boxType, box, favouritesUnanswered))
        return Outcome::Failed;

    scope.beginProgress(transferPieces(box), static_cast<int>(phase));
    const std::size_t chBytes = channelWireBytes(box.format);
    const std::size_t satBytes = satelliteWireBytes(box.format);
    std::vector<std::uint8_t> satellites = receiveBuffer(box.satellites, satBytes);
    std::vector<std::uint8_t> transponders =
        receiveBuffer(box.transponders, TransponderRecord::kBytes);
    std::vector<std::uint8_t> channels = receiveBuffer(box.channelSlots, chBytes);
    std::vector<std::uint8_t> favourites;
    if (box.favouritesWords > 0)
        favourites = receiveBuffer(box.favouritesWords, 2);
    link.timing.pause(pauses::kBeforeBlocks);
    port.purgeBoxPort();

    const PieceCallback step = scope.stepper();
    if (receiveList(link, BoxList::Satellites, box.satellites, satellites.data(), satBytes, step) <
        0)
        return fail(scope, prompter, port, msg::SatelliteTransferFailed);
    scope.listDone(listPieces(box, BoxList::Satellites));
    if (receiveList(link, BoxList::Transponders, box.transponders, transponders.data(),
                    TransponderRecord::kBytes, step) < 0)
        return fail(scope, prompter, port, msg::TransponderTransferFailed);
    scope.listDone(listPieces(box, BoxList::Transponders));
    if (receiveList(link, BoxList::Channels, box.channelSlots, channels.data(), chBytes, step) < 0)
        return fail(scope, prompter, port, msg::ChannelTransferFailed);
    scope.listDone(listPieces(box, BoxList::Channels));
    if (box.favouritesWords > 0 &&
        receiveList(link, BoxList::Favourites, box.favouritesWords, favourites.data(), 2, step) < 0)
        return fail(scope, prompter, port, msg::FavouritesTransferFailed);
    scope.listDone(listPieces(box, BoxList::Favourites));
    link.timing.pause(pauses::kBeforeClose);
    exchange.end();

    out = {};
    unpackInto(box, channels, transponders, satellites, favourites, out);
    scope.end("");
    return Outcome::Done;
}

void applyBoxList(ChannelStore& store, DocumentState& doc, ListFileContents contents,
                  bool favouritesUnanswered, Prompter& prompter, ListHost& host) {
    loadIntoStore(store, std::move(contents));
    store.listModified = false;
    doc.documentPath.clear();
    doc.documentTitle.clear();
    host.listReplaced();
    host.documentChanged();
    const std::string arrived = downloadSummary(prompter.language(), store, favouritesUnanswered);
    if (favouritesUnanswered)
        prompter.notice(arrived);
    else
        prompter.status(arrived);
}

Outcome downloadList(ChannelStore& store, DocumentState& doc, BoxLink& link, Prompter& prompter,
                     const TransferOptions& options, ListHost& host) {
    // listModified is cleared only when the new list is in place: after a
    // failed transfer the old list with its unsaved changes is still there,
    // and closing the program must still ask about it.
    ListFileContents contents;
    bool favouritesUnanswered = false;
    if (failed(receiveBoxList(link, prompter, options.connection, contents, favouritesUnanswered)))
        return Outcome::Failed;
    applyBoxList(store, doc, std::move(contents), favouritesUnanswered, prompter, host);
    return Outcome::Done;
}

Outcome uploadList(const ChannelStore& store, BoxLink& link, Prompter& prompter,
                   const TransferOptions& options, ListHost& host) {
    host.cancelGestures();
    if (!store.listLoaded || !store.mainList) {
        report(prompter, msg::LoadListFirst);
        return Outcome::Failed;
    }
    if (options.transferAsk &&
        prompter.ask(msg::SendListQuestion, text(prompter.language(), msg::SendListQuestion),
                     Buttons::YesNo, Icon::Question) != Answer::Yes)
        return Outcome::Failed;

    BoxPort& port = link.port;
    BoxExchange exchange(link, prompter, options.connection);
    if (!exchange.ok())
        return Outcome::Failed;
    TransferScope scope(prompter);
    // The store's format flag is never touched: the packed block sizes
    // follow the box's format, held here.
    BoxListSizes box;
    // Without an answer to the favourites size the upload sends no favourites block.
    bool favouritesUnanswered = false;
    if (!beginTransfer(link, prompter, scope, options.connection.boxType, box,
                       favouritesUnanswered))
        return Outcome::Failed;
    if (box.format == 0 && store.newListFormat)
        return fail(scope, prompter, port, msg::WrongFileVersion);
    UploadBuffers buffers;
    if (!packForBox(store, box, buffers))
        return fail(scope, prompter, port, msg::WrongReply);

    scope.beginProgress(transferPieces(box), static_cast<int>(TransferPhase::Sending));
    link.timing.pause(pauses::kBeforeBlocks);
    port.purgeBoxPort();
    if (finishListTransfer(link, 0, false, true) == -2)
        return fail(scope, prompter, port, msg::NoReply);

    const PieceCallback step = scope.stepper();
    const std::size_t chBytes = channelWireBytes(box.format);
    const std::size_t satBytes = satelliteWireBytes(box.format);
    if (sendList(link, BoxList::Satellites, buffers.satelliteRecords, buffers.satellites.data(),
                 satBytes, step) < 0)
        return fail(scope, prompter, port, msg::SatelliteTransferFailed);
    scope.listDone(listPieces(box, BoxList::Satellites));
    if (sendList(link, BoxList::Transponders, buffers.transponderRecords,
                 buffers.transponders.data(), TransponderRecord::kBytes, step) < 0)
        return fail(scope, prompter, port, msg::TransponderTransferFailed);
    scope.listDone(listPieces(box, BoxList::Transponders));
    if (sendList(link, BoxList::Channels, buffers.channelRecords, buffers.channels.data(), chBytes,
                 step) < 0)
        return fail(scope, prompter, port, msg::ChannelTransferFailed);
    scope.listDone(listPieces(box, BoxList::Channels));
    if (buffers.favouritesWords > 0 && sendList(link, BoxList::Favourites, buffers.favouritesWords,
                                                buffers.favourites.data(), 2, step) < 0)
        return fail(scope, prompter, port, msg::ChannelTransferFailed);
    scope.listDone(listPieces(box, BoxList::Favourites));
    if (finishListTransfer(link, 0, true, false) != 1)
        return fail(scope, prompter, port, msg::CannotStore);

    link.timing.pause(pauses::kBeforeClose);
    exchange.end();
    scope.end("OK");
    return Outcome::Done;
}

} // namespace cf
