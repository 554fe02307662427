#include "core/link/list_transfer.h"

#include "core/link/box_exchange.h"
#include "core/model/list_file.h"
#include "core/model/prepare_replace.h"

#include <algorithm>

namespace cf {

namespace {

constexpr int kFixedChannels = 1998, kFixedTv = 999, kFixedRadio = 999;
constexpr int kFixedTransponders = 300, kFixedSatellites = 50;

// Bytes of one record on the wire for the box's format.
std::size_t channelWireBytes(int format) {
    return format == 1 ? ChannelRecord::kPackedBytes : ChannelRecord::kBytes;
}
std::size_t satelliteWireBytes(int format) {
    return format == 1 ? SatelliteRecord::kPackedBytes : SatelliteRecord::kBytes;
}

bool fitsU16(int v) {
    return v >= 0 && v <= 0xFFFF;
}

enum class SizeResult { Ok, WrongReply, Unsupported };

// The format, sizes and split of the box's lists. A split that does not add
// up to the channel slot count is a wrong reply: the store cannot hold it.
// Older software of a type-2 box may not answer the favourites size: that
// counts as no favourites, and favouritesUnanswered says it happened.
SizeResult queryBoxSizes(BoxLink& link, int boxType, BoxListSizes& s, bool& favouritesUnanswered) {
    favouritesUnanswered = false;
    const int format = queryListFormat(link);
    if (format < 0)
        return SizeResult::WrongReply;
    if (format != 0 && format != 1)
        return SizeResult::Unsupported;
    s = {};
    s.format = format;
    if (format == 0) {
        s.channelSlots = kFixedChannels;
        s.tvSlots = kFixedTv;
        s.radioSlots = kFixedRadio;
        s.transponders = kFixedTransponders;
        s.satellites = kFixedSatellites;
        return SizeResult::Ok;
    }
    if (!queryListSize(link, BoxList::Channels, s.channelSlots) ||
        !queryListSize(link, BoxList::Transponders, s.transponders) ||
        !queryListSize(link, BoxList::Satellites, s.satellites))
        return SizeResult::WrongReply;
    if (boxType == 2) {
        if (!queryListSize(link, BoxList::Favourites, s.favouritesWords) ||
            !fitsU16(s.favouritesWords)) {
            s.favouritesWords = 0;
            favouritesUnanswered = true;
        }
    }
    if (!queryTvRadioSplit(link, s.tvSlots, s.radioSlots))
        return SizeResult::WrongReply;
    if (!fitsU16(s.channelSlots) || !fitsU16(s.transponders) || !fitsU16(s.satellites) ||
        !fitsU16(s.tvSlots) || !fitsU16(s.radioSlots) || s.tvSlots + s.radioSlots != s.channelSlots)
        return SizeResult::WrongReply;
    return SizeResult::Ok;
}

// Progress bar, status text and wait cursor of one transfer, ended on every path.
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
    void showStatus() {
        p_.status(text(p_.language(), 140));
        statusShown_ = true;
    }
    void beginProgress(int format) {
        p_.progressBegin(0, transferProgressMaximum(format));
        progress_ = true;
    }
    PieceCallback stepper() {
        return [this] {
            p_.progressStep();
            p_.idle();
        };
    }
    // Ends the bar and the wait cursor and leaves statusText in pane 0.
    void end(std::string_view statusText) {
        if (progress_) {
            p_.progressEnd();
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
    Prompter& p_;
    bool waiting_ = false, statusShown_ = false, progress_ = false;
};

// Fails the current command: ends the scope, shows the message, closes the port.
int fail(TransferScope& scope, Prompter& p, BoxPort& port, int id) {
    scope.end("");
    report(p, id);
    port.closeBoxPort();
    return 0;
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

    const std::size_t chBytes = channelWireBytes(box.format);
    out.tables.channels.resize(static_cast<std::size_t>(box.channelSlots));
    for (std::size_t i = 0; i < out.tables.channels.size(); ++i) {
        const std::uint8_t* rec = channels.data() + i * chBytes;
        if (packed)
            out.tables.channels[i] = unpackChannel(rec);
        else
            getWords(rec, out.tables.channels[i].w);
    }
    out.tables.transponders.resize(static_cast<std::size_t>(box.transponders));
    for (std::size_t i = 0; i < out.tables.transponders.size(); ++i)
        getWords(transponders.data() + i * TransponderRecord::kBytes, out.tables.transponders[i].w);
    const std::size_t satBytes = satelliteWireBytes(box.format);
    out.tables.satellites.resize(static_cast<std::size_t>(box.satellites));
    for (std::size_t i = 0; i < out.tables.satellites.size(); ++i) {
        const std::uint8_t* rec = satellites.data() + i * satBytes;
        if (packed)
            out.tables.satellites[i] = unpackSatellite(rec);
        else
            getWords(rec, out.tables.satellites[i].w);
    }
    out.favourites.clear();
    for (int i = 0; i < out.favouritesWordCount; ++i)
        out.favourites.push_back(
            static_cast<std::uint16_t>(favourites[2 * i] | (favourites[2 * i + 1] << 8)));
}

} // namespace

int transferProgressMaximum(int format) {
    return format == 1 ? 125 : 109;
}

void packChannel(const ChannelRecord& ch, std::uint8_t* out) {
    for (std::size_t i = 0; i < layout::channelNameWord; ++i) {
        out[2 * i] = static_cast<std::uint8_t>(ch.w[i] & 0xFF);
        out[2 * i + 1] = static_cast<std::uint8_t>(ch.w[i] >> 8);
    }
    for (std::size_t i = 0; i < kNameUnits; ++i)
        out[2 * layout::channelNameWord + i] = static_cast<std::uint8_t>(ch.name()[i] & 0xFF);
}

ChannelRecord unpackChannel(const std::uint8_t* in) {
    ChannelRecord ch;
    for (std::size_t i = 0; i < layout::channelNameWord; ++i)
        ch.w[i] = static_cast<std::uint16_t>(in[2 * i] | (in[2 * i + 1] << 8));
    for (std::size_t i = 0; i < kNameUnits; ++i)
        ch.name()[i] = in[2 * layout::channelNameWord + i];
    return ch;
}

void packSatellite(const SatelliteRecord& sat, std::uint8_t* out) {
    for (std::size_t i = 0; i < kNameUnits; ++i)
        out[i] = static_cast<std::uint8_t>(sat.name()[i] & 0xFF);
    for (std::size_t wi = 20; wi < SatelliteRecord::kWords; ++wi) {
        const std::size_t o = kNameUnits + 2 * (wi - 20);
        out[o] = static_cast<std::uint8_t>(sat.w[wi] & 0xFF);
        out[o + 1] = static_cast<std::uint8_t>(sat.w[wi] >> 8);
    }
}

SatelliteRecord unpackSatellite(const std::uint8_t* in) {
    SatelliteRecord sat;
    for (std::size_t i = 0; i < kNameUnits; ++i)
        sat.name()[i] = in[i];
    for (std::size_t wi = 20; wi < SatelliteRecord::kWords; ++wi) {
        const std::size_t o = kNameUnits + 2 * (wi - 20);
        sat.w[wi] = static_cast<std::uint16_t>(in[o] | (in[o + 1] << 8));
    }
    return sat;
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
        if (tv + radio != static_cast<std::size_t>(kFixedChannels) ||
            store.transponderCount != kFixedTransponders ||
            store.satelliteCount != kFixedSatellites)
            return false;
        b.channelRecords = kFixedChannels;
        b.transponderRecords = kFixedTransponders;
        b.satelliteRecords = kFixedSatellites;
        b.channels.resize(kFixedChannels * ChannelRecord::kBytes);
        for (int i = 0; i < kFixedChannels; ++i)
            putWords(list.channels[i].w, b.channels.data() + i * ChannelRecord::kBytes);
        b.transponders.resize(kFixedTransponders * TransponderRecord::kBytes);
        for (int i = 0; i < kFixedTransponders; ++i)
            putWords(list.transponders[i].w, b.transponders.data() + i * TransponderRecord::kBytes);
        b.satellites.resize(kFixedSatellites * SatelliteRecord::kBytes);
        for (int i = 0; i < kFixedSatellites; ++i)
            putWords(list.satellites[i].w, b.satellites.data() + i * SatelliteRecord::kBytes);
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

    for (std::size_t i = 0; i < tv; ++i)
        packChannel(list.channels[i], b.channels.data() + i * ChannelRecord::kPackedBytes);
    // A new-format list keeps its radio slots right behind its TV slots; an
    // old-format list puts them where the box's radio sub-list begins.
    const std::size_t radioStart = store.newListFormat ? tv : static_cast<std::size_t>(box.tvSlots);
    for (std::size_t i = 0; i < radio; ++i)
        packChannel(list.channels[tv + i],
                    b.channels.data() + (radioStart + i) * ChannelRecord::kPackedBytes);
    for (std::size_t i = 0; i < store.transponderCount; ++i)
        putWords(list.transponders[i].w, b.transponders.data() + i * TransponderRecord::kBytes);
    for (std::size_t i = 0; i < store.satelliteCount; ++i)
        packSatellite(list.satellites[i], b.satellites.data() + i * SatelliteRecord::kPackedBytes);
    if (box.favouritesWords > 0) {
        for (std::size_t i = 0; i < favWords; ++i) {
            b.favourites[2 * i] = static_cast<std::uint8_t>((*store.favourites)[i] & 0xFF);
            b.favourites[2 * i + 1] = static_cast<std::uint8_t>((*store.favourites)[i] >> 8);
        }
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
    scope.showStatus();
    scope.beginWait();
    link.port.purgeBoxPort();
    switch (queryBoxSizes(link, boxType, box, favouritesUnanswered)) {
    case SizeResult::WrongReply:
        fail(scope, prompter, link.port, 132);
        return false;
    case SizeResult::Unsupported:
        fail(scope, prompter, link.port, 199);
        return false;
    case SizeResult::Ok:
        break;
    }
    return true;
}

// What a download brought (the rows of the TV and the radio list), for the
// status pane; it also says when the box reported no favourites list, since
// the list then arrived without them.
std::string downloadSummary(Lang lang, const ChannelStore& store, bool favouritesUnanswered) {
    std::string s =
        formatString(text(lang, 60301).data(), int{store.tvSlotCount}, int{store.radioSlotCount});
    if (favouritesUnanswered) {
        s += ' ';
        s += text(lang, 60302);
    }
    return s;
}

} // namespace

int downloadList(ChannelStore& store, DocumentState& doc, BoxLink& link, Prompter& prompter,
                 const TransferOptions& options, ListHost& host) {
    if (!prepareReplace(store, doc, prompter, host))
        return 0;
    // listModified is cleared only when the new list is in place: after a
    // failed transfer the old list with its unsaved changes is still there,
    // and closing the program must still ask about it.

    BoxPort& port = link.port;
    BoxExchange exchange(link, prompter, options.connection);
    if (!exchange.ok())
        return 0;
    TransferScope scope(prompter);
    BoxListSizes box;
    bool favouritesUnanswered = false;
    if (!beginTransfer(link, prompter, scope, options.connection.boxType, box,
                       favouritesUnanswered))
        return 0;

    scope.beginProgress(box.format);
    const std::size_t chBytes = channelWireBytes(box.format);
    const std::size_t satBytes = satelliteWireBytes(box.format);
    std::vector<std::uint8_t> satellites = receiveBuffer(box.satellites, satBytes);
    std::vector<std::uint8_t> transponders =
        receiveBuffer(box.transponders, TransponderRecord::kBytes);
    std::vector<std::uint8_t> channels = receiveBuffer(box.channelSlots, chBytes);
    std::vector<std::uint8_t> favourites;
    if (box.favouritesWords > 0)
        favourites = receiveBuffer(box.favouritesWords, 2);
    link.timing.pause(1000);
    port.purgeBoxPort();

    const PieceCallback step = scope.stepper();
    if (receiveList(link, BoxList::Satellites, box.satellites, satellites.data(), satBytes, step) <
        0)
        return fail(scope, prompter, port, 183);
    if (receiveList(link, BoxList::Transponders, box.transponders, transponders.data(),
                    TransponderRecord::kBytes, step) < 0)
        return fail(scope, prompter, port, 184);
    if (receiveList(link, BoxList::Channels, box.channelSlots, channels.data(), chBytes, step) < 0)
        return fail(scope, prompter, port, 185);
    if (box.favouritesWords > 0 &&
        receiveList(link, BoxList::Favourites, box.favouritesWords, favourites.data(), 2, step) < 0)
        return fail(scope, prompter, port, 202);
    link.timing.pause(100);
    exchange.end();

    ListFileContents contents;
    unpackInto(box, channels, transponders, satellites, favourites, contents);
    loadIntoStore(store, std::move(contents));
    store.listModified = false;
    doc.documentPath.clear();
    doc.documentTitle.clear();
    store.touch();
    host.listReplaced();
    host.documentChanged();
    const std::string arrived = downloadSummary(prompter.language(), store, favouritesUnanswered);
    scope.end("");
    if (favouritesUnanswered)
        prompter.notice(arrived);
    else
        prompter.status(arrived);
    return 1;
}

int uploadList(const ChannelStore& store, BoxLink& link, Prompter& prompter,
               const TransferOptions& options, ListHost& host) {
    host.cancelGestures();
    if (!store.listLoaded || !store.mainList) {
        report(prompter, 130);
        return 0;
    }
    if (options.transferAsk && prompter.ask(124, text(prompter.language(), 124), Buttons::YesNo,
                                            Icon::Question) != Answer::Yes)
        return 0;

    BoxPort& port = link.port;
    BoxExchange exchange(link, prompter, options.connection);
    if (!exchange.ok())
        return 0;
    TransferScope scope(prompter);
    // The store's format flag is never touched: the packed block sizes
    // follow the box's format, held here.
    BoxListSizes box;
    // Without an answer to the favourites size the upload sends no favourites block.
    bool favouritesUnanswered = false;
    if (!beginTransfer(link, prompter, scope, options.connection.boxType, box,
                       favouritesUnanswered))
        return 0;
    if (box.format == 0 && store.newListFormat)
        return fail(scope, prompter, port, 105);
    UploadBuffers buffers;
    if (!packForBox(store, box, buffers))
        return fail(scope, prompter, port, 132);

    scope.beginProgress(box.format);
    link.timing.pause(1000);
    port.purgeBoxPort();
    if (finishListTransfer(link, 0, false, true) == -2)
        return fail(scope, prompter, port, 131);

    const PieceCallback step = scope.stepper();
    const std::size_t chBytes = channelWireBytes(box.format);
    const std::size_t satBytes = satelliteWireBytes(box.format);
    if (sendList(link, BoxList::Satellites, buffers.satelliteRecords, buffers.satellites.data(),
                 satBytes, step) < 0)
        return fail(scope, prompter, port, 183);
    if (sendList(link, BoxList::Transponders, buffers.transponderRecords,
                 buffers.transponders.data(), TransponderRecord::kBytes, step) < 0)
        return fail(scope, prompter, port, 184);
    if (sendList(link, BoxList::Channels, buffers.channelRecords, buffers.channels.data(), chBytes,
                 step) < 0)
        return fail(scope, prompter, port, 185);
    if (buffers.favouritesWords > 0 && sendList(link, BoxList::Favourites, buffers.favouritesWords,
                                                buffers.favourites.data(), 2, step) < 0)
        return fail(scope, prompter, port, 185);
    if (finishListTransfer(link, 0, true, false) != 1)
        return fail(scope, prompter, port, 192);

    link.timing.pause(100);
    exchange.end();
    scope.end("OK");
    return 1;
}

} // namespace cf
