#include "boxsim/box_behaviour.h"

#include "core/link/protocol.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace cf::boxsim {

namespace {

// A line that reaches this length without a newline is dropped as a whole, up to its newline.
constexpr std::size_t kMaxLine = 512;
// 4u << 20 is 4,194,304 bytes; a 910 header stating more than this is answered with "911 2" and no
// block is started.
constexpr std::size_t kMaxBlock = 4u << 20;
// Quiet time after which a block that stopped arriving is given up, and
// after which the software loader takes its data as complete.
constexpr auto kBlockGap = std::chrono::milliseconds(500);
constexpr auto kLoaderGap = std::chrono::milliseconds(300);

// This is the reply to 998; a ResyncBytes fault cuts it to, or pads it with '.' up to, the fault's
// value in bytes.
const char kResyncText[] = "998 Chanforge box stand-in ready\r\n";
// Sent in place of the real reply when a Garbage fault's prefix matches the line.
const char kGarbage[] = "x12 Hxy ?? zz\n";

// Splits on spaces and accepts only plain unsigned decimals; at the first bad token, ok becomes
// false and the tokens read so far are returned. For example, "500 0 001" gives {500, 0, 1}, while
// "910 H3E8" fails at "H3E8", and a sign or an out-of-range value fails too.
std::vector<long> decimalTokens(const std::string& line, bool& ok) {
    std::vector<long> tokens;
    ok = true;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i >= line.size())
            break;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ')
            ++j;
        const std::string token = line.substr(i, j - i);
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(token.c_str(), &end, 10);
        if (errno != 0 || end == token.c_str() || *end != '\0' || token[0] == '-' ||
            token[0] == '+') {
            ok = false;
            return tokens;
        }
        tokens.push_back(v);
        i = j;
    }
    return tokens;
}

// Every argument is passed as long, so fmt must use %ld for each value and at most four of them;
// results longer than 95 characters are cut off by snprintf.
std::string format(const char* fmt, long a = 0, long b = 0, long c = 0, long d = 0) {
    char text[96];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

// Every enumerator up to List3 counts as a list, and listNumber uses the enumerator's value as the
// list index; handleList casts list numbers 0 to 3 to Target the same way.
bool isList(Target t) {
    return t <= Target::List3;
}
int listNumber(Target t) {
    return static_cast<int>(t);
}

} // namespace

BoxBehaviour::BoxBehaviour(BoxSimOptions options, BoxLists lists,
                           std::vector<std::uint8_t> settings, std::map<int, PageRecord> pages)
    : options_(std::move(options)), lists_(std::move(lists)), settings_(std::move(settings)),
      pages_(std::move(pages)) {
    // Faults are counted down in this copy, so options_.faults keeps its original counts.
    faults_ = options_.faults;
}

void BoxBehaviour::addLog(const std::string& entry) {
    log_.push_back(entry);
    if (onLog)
        onLog(entry);
}

void BoxBehaviour::noise(std::size_t n) {
    addLog("[noise " + std::to_string(n) + " bytes: line speed does not match]");
}

// Returns the first fault of this kind with times not zero, and also matching target when one is
// given. A positive times counts down, so times = 1 fires once, while a negative times never
// reaches zero and fires on every call.
const Fault* BoxBehaviour::takeFault(FaultKind kind, std::optional<Target> target) {
    for (auto& f : faults_) {
        if (f.kind != kind || f.times == 0)
            continue;
        if (target && f.target != *target)
            continue;
        if (f.times > 0)
            --f.times;
        return &f;
    }
    return nullptr;
}

// rfind(prefix, 0) == 0 means the line starts with the prefix, so an empty prefix matches every
// line.
const Fault* BoxBehaviour::takePrefixFault(FaultKind kind, const std::string& line) {
    for (auto& f : faults_) {
        if (f.kind != kind || f.times == 0 || line.rfind(f.prefix, 0) != 0)
            continue;
        if (f.times > 0)
            --f.times;
        return &f;
    }
    return nullptr;
}

void BoxBehaviour::reply(std::vector<Outgoing>& out, const std::string& text) {
    out.push_back({std::vector<std::uint8_t>(text.begin(), text.end()), {}});
}

// Faults apply in a fixed order: Short drops up to value bytes from the end, Length changes only
// the stated length, and Crc spoils the checksum. For example, with 1024 bytes and a Length value
// of -24, the header states 1000 (H3E8), the CRC covers the first 1000 bytes, and all 1024 bytes
// are still sent.
std::vector<std::uint8_t> BoxBehaviour::blockBytes(Target target, std::vector<std::uint8_t> data) {
    if (const Fault* f = takeFault(FaultKind::Short, target)) {
        const auto drop = std::min<std::size_t>(static_cast<std::size_t>(f->value), data.size());
        data.resize(data.size() - drop);
    }
    std::size_t stated = data.size();
    if (const Fault* f = takeFault(FaultKind::Length, target)) {
        const long s = static_cast<long>(data.size()) + f->value;
        stated = s < 0 ? 0 : static_cast<std::size_t>(s);
    }
    std::uint32_t crc = boxCrc(data.data(), std::min(stated, data.size()));
    if (takeFault(FaultKind::Crc, target))
        crc ^= 0x5A5A5A5Au;
    char header[48];
    std::snprintf(header, sizeof header, "910 H%lX H%lX 1\n ", static_cast<unsigned long>(stated),
                  static_cast<unsigned long>(crc));
    std::vector<std::uint8_t> bytes(header, header + std::char_traits<char>::length(header));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// Bytes are handled in order, and a single chunk can change mode along the way: a block that
// completes mid-chunk hands the rest of the chunk back to line parsing on the next turn of the
// loop.
void BoxBehaviour::feed(const std::uint8_t* data, std::size_t n, Clock::time_point now,
                        std::vector<Outgoing>& out) {
    std::size_t i = 0;
    while (i < n) {
        if (loader_ == Loader::Receiving) {
            // While receiving, the loader swallows everything up to the end of the chunk, so a
            // "030" line within that data is recognised only later, by finishLoader.
            loaderBuffer_.insert(loaderBuffer_.end(), data + i, data + n);
            loaderLast_ = now;
            return;
        }
        if (incoming_) {
            Incoming& in = *incoming_;
            in.last = now;
            // A pending separator byte is skipped without counting toward the block's length.
            if (in.separatorPending) {
                in.separatorPending = false;
                ++i;
            } else {
                // Takes no more than the block still needs, so any bytes after the block stay for
                // the next turn.
                const std::size_t take = std::min(n - i, in.length - in.data.size());
                in.data.insert(in.data.end(), data + i, data + i + take);
                i += take;
            }
            if (!in.separatorPending && in.data.size() == in.length)
                finishIncoming(out);
            continue;
        }
        const auto c = static_cast<char>(data[i++]);
        if (c != '\n') {
            // Once the buffer is full, it is cleared and everything up to the next newline is
            // discarded; that newline only logs the drop.
            if (lineBuffer_.size() >= kMaxLine) {
                discardingLine_ = true;
                lineBuffer_.clear();
            }
            if (!discardingLine_)
                lineBuffer_.push_back(c);
            continue;
        }
        if (discardingLine_) {
            addLog("[overlong line dropped]");
            discardingLine_ = false;
            continue;
        }
        std::string line;
        line.swap(lineBuffer_);
        // Removing a trailing CR makes CRLF and LF lines parse alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        handleLine(line, now, out);
    }
}

void BoxBehaviour::tick(Clock::time_point now, std::vector<Outgoing>& out) {
    // An empty loader buffer is never finished here, so after 902 the loader waits with no time
    // limit until the first data arrives.
    if (loader_ == Loader::Receiving && !loaderBuffer_.empty() && now - loaderLast_ >= kLoaderGap)
        finishLoader(out);
    if (incoming_ && now - incoming_->last >= kBlockGap) {
        addLog("[block abandoned after " + std::to_string(incoming_->data.size()) + " of " +
               std::to_string(incoming_->length) + " bytes]");
        incoming_.reset();
        // Dropping the announce as well means a retry has to announce again before it sends its
        // block.
        announce_.reset();
    }
}

void BoxBehaviour::finishLoader(std::vector<Outgoing>& out) {
    // The loader is switched off first, so every outcome below leaves the loader.
    loader_ = Loader::Off;
    std::vector<std::uint8_t> data;
    data.swap(loaderBuffer_);
    // "030" alone, before any data, leaves the loader.
    if (data.size() == 4 && std::equal(data.begin(), data.end(), "030\n")) {
        addLog("030");
        return;
    }
    // "030" at the end of the data: the program stopped mid-file and left the
    // loader before it fell quiet. Nothing is stored.
    static const std::string kLeave = "030\n";
    // Data that is longer than "030\n" and ends with it counts as cancelled: 1000 file bytes
    // followed by "030\n" log "cancelled after 1000 bytes", and nothing is stored.
    if (data.size() > kLeave.size() &&
        std::equal(kLeave.begin(), kLeave.end(), data.end() - static_cast<long>(kLeave.size()))) {
        addLog("[loader cancelled after " + std::to_string(data.size() - kLeave.size()) +
               " bytes]");
        addLog("030");
        return;
    }
    // The fault is spent even when the data is no longer than its value, and in that case the data
    // is stored as usual.
    if (const Fault* f = takeFault(FaultKind::LoaderSilent)) {
        // A loader that died mid-file stores nothing and says nothing.
        if (data.size() > static_cast<std::size_t>(f->value)) {
            addLog("[loader silent after " + std::to_string(f->value) + " of " +
                   std::to_string(data.size()) + " bytes]");
            return;
        }
    }
    appData_ = std::move(data);
    addLog("[loader data " + std::to_string(appData_.size()) + " bytes]");
    if (onAppReceived)
        onAppReceived(appData_);
    // The writing notice, a 200 ms pause entry with no bytes, and then the finished line are
    // queued in this order.
    reply(out, format("005 Writing %ld bytes, do not switch off\r\n",
                      static_cast<long>(appData_.size())));
    out.push_back({{}, std::chrono::milliseconds(200)});
    reply(out, "998 Update finished, press Close\r\n");
}

// Reads from list 0's wire bytes; the name starts 12 bytes into the record, and format 0 has name
// units on every second byte. Reading stops at 0 or 0xFF, unprintable bytes become '?', and a slot
// outside the list gives an empty name.
std::string BoxBehaviour::slotName(int slot) const {
    const std::size_t rec = wireRecordBytes(lists_.format, 0);
    const auto& w = lists_.wire[0];
    if (slot < 0 || (static_cast<std::size_t>(slot) + 1) * rec > w.size())
        return {};
    const std::size_t at = static_cast<std::size_t>(slot) * rec + 12;
    const std::size_t step = lists_.format == 0 ? 2 : 1;
    std::string name;
    for (std::size_t i = 0; i < kNameUnits; ++i) {
        const std::uint8_t b = w[at + i * step];
        if (b == 0 || b == 0xFF)
            break;
        name.push_back(b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '?');
    }
    return name;
}

void BoxBehaviour::handleLine(const std::string& line, Clock::time_point now,
                              std::vector<Outgoing>& out) {
    // Every line is logged before any fault can swallow it; Silent is checked before Garbage.
    addLog(line);
    if (takePrefixFault(FaultKind::Silent, line))
        return;
    if (takePrefixFault(FaultKind::Garbage, line)) {
        reply(out, kGarbage);
        return;
    }
    // 910 headers carry hex values that decimalTokens would reject, so they are checked first.
    if (line.rfind("910 ", 0) == 0) {
        startIncoming(line, now, out);
        return;
    }
    bool ok = false;
    const std::vector<long> t = decimalTokens(line, ok);
    // A line that does not parse is ignored with no reply.
    if (!ok || t.empty())
        return;
    switch (t[0]) {
    case 500:
        handleList(t, out);
        break;
    case 501:
        reply(out, options_.versionText
                       ? *options_.versionText
                       : format("Chanforge box stand-in 1.0\r\nBox type %ld, list format %ld\r\n",
                                options_.boxType, lists_.format));
        break;
    case 502:
        // Only "502 0 <slot> ..." with at least four tokens counts as tuning to a slot.
        if (t.size() >= 4 && t[1] == 0) {
            lastSlot_ = static_cast<int>(t[2]);
            tunedSlots_.push_back(lastSlot_);
        }
        break;
    case 503:
        if (t.size() >= 2) {
            const int key = static_cast<int>(t[1]);
            keys_.push_back(key);
            if (key >= 0 && key <= 9) {
                digits_.push_back(static_cast<char>('0' + key));
                // Only the last three digit keys are kept: keys 1, 2, 3, 4 leave "234", which
                // teletext mode 0 uses as the page number.
                if (digits_.size() > 3)
                    digits_.erase(0, digits_.size() - 3);
            }
            // Key 87 answers with the configured event text, otherwise with the name of the last
            // tuned slot, otherwise with no information.
            if (key == 87) {
                if (options_.eventText)
                    reply(out, *options_.eventText);
                else if (lastSlot_ >= 0)
                    reply(out, format("Slot %ld: ", lastSlot_) + slotName(lastSlot_) +
                                   "\r\nNow: Stand-in programme\r\nNext: More of the same\r\n");
                else
                    reply(out, "No event information\r\n");
            }
        }
        break;
    case 504:
        handleTeletext(t, out);
        break;
    case 505:
        handleSettings(t, out);
        break;
    case 911:
        break;
    case 998: {
        // A resync also drops any announced upload.
        announce_.reset();
        std::string text = kResyncText;
        if (const Fault* f = takeFault(FaultKind::ResyncBytes))
            text.resize(static_cast<std::size_t>(f->value), '.');
        reply(out, text);
        break;
    }
    case 902:
        loader_ = Loader::Receiving;
        loaderBuffer_.clear();
        reply(out, "Box software loader 1.0\r\n");
        break;
    // "030" parses to 30 because of its leading zeros; while the loader is receiving, feed hands
    // every byte to the loader buffer instead, so this case sees only lines sent outside that
    // state.
    case 30:
        loader_ = Loader::Off;
        break;
    default:
        break;
    }
}

// Handles "500 <list> <op> ...": op 0 gives the format, 1 the count and record size, 5 the
// TV/radio split, 2 downloads records, 3 announces an upload and 4 stores it.
void BoxBehaviour::handleList(const std::vector<long>& t, std::vector<Outgoing>& out) {
    if (t.size() < 3 || t[1] < 0 || t[1] > 3)
        return;
    const int list = static_cast<int>(t[1]);
    const std::size_t rec = wireRecordBytes(lists_.format, list);
    switch (t[2]) {
    case 0: {
        long fmt = lists_.format;
        if (const Fault* f = takeFault(FaultKind::Format))
            fmt = f->value;
        reply(out, format("500 %ld 000 %ld\n", list, fmt));
        break;
    }
    case 1:
        reply(out,
              format("500 %ld 001 %ld %ld\n", list, lists_.count(list), static_cast<long>(rec)));
        break;
    case 5: {
        long radio = lists_.radioSlots;
        if (takeFault(FaultKind::SplitMismatch))
            radio += 1;
        reply(out, format("500 %ld 005 %ld %ld\n", list, lists_.tvSlots, radio));
        break;
    }
    case 2: {
        if (t.size() < 5 || t[4] < 0)
            return;
        const auto& w = lists_.wire[static_cast<std::size_t>(list)];
        // Records 0 to t[4] are sent, capped at the list's count: t[4] = 9 with a count of 5 sends
        // 5 records.
        const std::size_t records = std::min(static_cast<std::size_t>(t[4]) + 1,
                                             static_cast<std::size_t>(lists_.count(list)));
        std::vector<std::uint8_t> data(w.begin(), w.begin() + static_cast<long>(records * rec));
        out.push_back({blockBytes(static_cast<Target>(list), std::move(data)), {}});
        break;
    }
    case 3: {
        if (t.size() < 5 || t[4] < 0)
            return;
        const long records = t[4] + 1;
        // An upload must cover exactly the list's current count, so a count of 999 needs "500 0
        // 003 998"; a list with no records always refuses.
        const bool fits = records == lists_.count(list) && records > 0;
        if (!fits || takeFault(FaultKind::RefuseAnnounce, static_cast<Target>(list))) {
            announce_.reset();
            reply(out, format("500 %ld 003 1\n", list));
            break;
        }
        announce_ = Announce{static_cast<Target>(list), static_cast<std::size_t>(records) * rec};
        reply(out, format("500 %ld 003 0\n", list));
        break;
    }
    case 4: {
        // A store whose fourth token is not 1 discards whatever is pending but still answers with
        // success code 0.
        const bool store = t.size() >= 4 && t[3] == 1;
        if (!store) {
            pendingLists_.clear();
            reply(out, format("500 %ld 004 0\n", list));
            break;
        }
        // RefuseStore is always checked against List0, whichever list the command names.
        if (takeFault(FaultKind::RefuseStore, Target::List0)) {
            pendingLists_.clear();
            reply(out, format("500 %ld 004 1\n", list));
            break;
        }
        // Every pending list is committed together, whichever list the command names.
        for (auto& [l, bytes] : pendingLists_)
            lists_.wire[static_cast<std::size_t>(l)] = std::move(bytes);
        pendingLists_.clear();
        ++storeCount_;
        addLog("[lists stored]");
        if (onListsStored)
            onListsStored(lists_);
        reply(out, format("500 %ld 004 0\n", list));
        break;
    }
    default:
        break;
    }
}

void BoxBehaviour::handleTeletext(const std::vector<long>& t, std::vector<Outgoing>& out) {
    if (t.size() < 2)
        return;
    // "504 1" reports the mode, "504 2" polls for a new page and "504 0 <page>" fetches a page.
    switch (t[1]) {
    case 1:
        reply(out, format("504 1 %ld\n", options_.teletextMode));
        break;
    case 2: {
        // A new page turns up on every Nth poll.
        const int every = options_.ttxNewEvery;
        // pollCount_ advances only when every is above zero: with every = 3, polls 3, 6 and 9
        // report 1.
        const bool ready = every > 0 && ++pollCount_ % every == 0;
        reply(out, format("504 2 %ld\n", ready ? 1 : 0));
        break;
    }
    case 0: {
        if (t.size() < 3)
            return;
        long page = t[2];
        // In the basic mode the box delivers the page its digit keys chose.
        if (options_.teletextMode == 0 && digits_.size() == 3)
            page = std::strtol(digits_.c_str(), nullptr, 10);
        bool missing = page < 100 || page > 899;
        // A TeletextMissing fault whose value is -1 matches any page; once a fault matches,
        // missing is true, so at most one fault is counted down for each fetch.
        for (auto& f : faults_)
            if (!missing && f.kind == FaultKind::TeletextMissing && f.times != 0 &&
                (f.value == -1 || f.value == page)) {
                if (f.times > 0)
                    --f.times;
                missing = true;
            }
        if (missing) {
            reply(out, "504 0 1\n");
            break;
        }
        PageRecord record;
        // A stored page comes first; the rotating page cycles through subpages 1 to
        // kRotatingSubpages, one per fetch, and any other page is generated with subpage 0.
        const auto it = pages_.find(static_cast<int>(page));
        if (it != pages_.end()) {
            record = it->second;
        } else if (page == kRotatingPage) {
            record = generatedPage(static_cast<int>(page), rotation_ % kRotatingSubpages + 1);
            ++rotation_;
        } else {
            record = generatedPage(static_cast<int>(page), 0);
        }
        // The status line and the block go out in a single Outgoing, so they are sent back to
        // back.
        std::vector<std::uint8_t> bytes{'5', '0', '4', ' ', '0', ' ', '0', '\n'};
        const auto block =
            blockBytes(Target::Teletext, pageWireData(record, options_.teletextMode));
        bytes.insert(bytes.end(), block.begin(), block.end());
        out.push_back({std::move(bytes), {}});
        break;
    }
    default:
        break;
    }
}

void BoxBehaviour::handleSettings(const std::vector<long>& t, std::vector<Outgoing>& out) {
    if (t.size() < 2)
        return;
    // Blocks have the size the last "505 0" reported.
    const std::size_t size = reportedSettingsSize_.value_or(settings_.size());
    switch (t[1]) {
    case 0: {
        std::size_t reported = settings_.size();
        if (const Fault* f = takeFault(FaultKind::SettingsSize))
            reported = static_cast<std::size_t>(f->value);
        reportedSettingsSize_ = reported;
        reply(out, format("505 0 %ld 0\n", static_cast<long>(reported)));
        break;
    }
    case 1:
    case 2: {
        std::vector<std::uint8_t> data = settings_;
        // The settings are padded with zeros or cut to the reported size, so a SettingsSize fault
        // also changes what is downloaded.
        data.resize(size, 0);
        out.push_back({blockBytes(Target::Settings, std::move(data)), {}});
        break;
    }
    case 3:
        if (takeFault(FaultKind::RefuseAnnounce, Target::Settings)) {
            announce_.reset();
            reply(out, "505 3 1\n");
            break;
        }
        // The announced size is the reported one, so an upload has to match what the last "505 0"
        // said.
        announce_ = Announce{Target::Settings, size};
        reply(out, "505 3 0\n");
        break;
    case 4:
        // A store fails when no block has been taken since the last store.
        if (!pendingSettings_ || takeFault(FaultKind::RefuseStore, Target::Settings)) {
            pendingSettings_.reset();
            reply(out, "505 4 1\n");
            break;
        }
        settings_ = std::move(*pendingSettings_);
        pendingSettings_.reset();
        addLog("[settings stored]");
        if (onSettingsStored)
            onSettingsStored(settings_);
        reply(out, "505 4 0\n");
        break;
    default:
        break;
    }
}

void BoxBehaviour::startIncoming(const std::string& line, Clock::time_point now,
                                 std::vector<Outgoing>& out) {
    std::array<std::int32_t, 10> values{};
    // At least four values are needed: values[1] is the length and values[2] the CRC. A rejected
    // header starts no block, so the bytes after it are parsed as lines.
    if (parseReplyValues(line, values) < 4) {
        reply(out, "911 2\n");
        return;
    }
    const auto length = static_cast<std::uint32_t>(values[1]);
    if (length > kMaxBlock) {
        reply(out, "911 2\n");
        return;
    }
    Incoming in;
    in.length = length;
    in.crc = static_cast<std::uint32_t>(values[2]);
    in.last = now;
    incoming_ = std::move(in);
}

void BoxBehaviour::finishIncoming(std::vector<Outgoing>& out) {
    Incoming in = std::move(*incoming_);
    incoming_.reset();
    const std::optional<Announce> announce = announce_;
    // The announce is spent whatever happens to the block, so every upload needs a fresh announce.
    announce_.reset();
    const bool crcOk = boxCrc(in.data.data(), in.data.size()) == in.crc;
    bool ok = crcOk && announce && announce->bytes == in.length;
    // RefuseBlock is consumed only for a block that would otherwise be taken.
    if (ok && takeFault(FaultKind::RefuseBlock, announce->target))
        ok = false;
    addLog("[block " + std::to_string(in.length) + " bytes, " +
           (ok      ? "taken"
            : crcOk ? "refused"
                    : "bad CRC") +
           "]");
    if (ok) {
        // A second block taken for the same list before a store replaces the first.
        if (isList(announce->target))
            pendingLists_[listNumber(announce->target)] = std::move(in.data);
        else
            pendingSettings_ = std::move(in.data);
    }
    reply(out, ok ? "911 0\n" : "911 2\n");
}

} // namespace cf::boxsim
