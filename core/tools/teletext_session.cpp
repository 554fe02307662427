/*
 * Drives the box's teletext through one link and keeps what the viewer shows. Each command stops
 * the poller, fetches a page into receive_, copies it into display_ (or a blank record carrying
 * the page number), updates the subpage cache and restarts the poller. The Publish guard counts
 * nested commands, so the observer receives a single TeletextView copy when the outermost one
 * returns. render() only clears the header overlay and repaint() does nothing; the viewer draws
 * from the view it is given.
 */
#include "core/tools/teletext_session.h"

#include "core/link/pauses.h"
#include "core/text/catalogue.h"
#include "core/text/message_ids.h"
#include "core/tools/teletext_texts.h"

#include <cstdio>

namespace cf {

namespace {

// These match the clickAt contract in the header: the bar is the top 20 pixels and each column is
// 16 pixels wide.
constexpr int kBarHeightPixels = 20;
constexpr int kCellWidthPixels = 16;

constexpr int kKeyTeletextOn = 60;
constexpr int kKeyExit = 45;

// A negative result from hammingDecode means the byte could not be decoded; treating it as 0 keeps
// the page-information arithmetic producing a number.
int decodedOrZero(std::uint8_t byte) {
    const int v = hammingDecode(byte);
    return v < 0 ? 0 : v;
}

} // namespace

// Bits 0..3 each map to one option and higher bits are ignored, so fromBits(b).bits() equals b &
// 15; for example, 5 turns on controlBox and hideOnBox.
TeletextOptions TeletextOptions::fromBits(int bits) {
    TeletextOptions o;
    o.controlBox = (bits & 1) != 0;
    o.autoPageLoad = (bits & 2) != 0;
    o.hideOnBox = (bits & 4) != 0;
    o.beepOnPage = (bits & 8) != 0;
    return o;
}

int TeletextOptions::bits() const {
    return (controlBox ? 1 : 0) | (autoPageLoad ? 2 : 0) | (hideOnBox ? 4 : 0) |
           (beepOnPage ? 8 : 0);
}

// The first line is a hex dump of the header control bytes and the record's last byte. The
// magazine is the low three bits of that last byte, with 0 standing for 8, so magazine 0 with r[1]
// decoding to 5 and r[2] to 2 gives 800 + 5 + 20 = 825.
std::string pageInformation(const TeletextPageRecord& r, Lang lang) {
    static const char* const kLanguages[8] = {"English", "French",  "Swedish", "Czech",
                                              "German",  "Spanish", "Italian", "Rumanian"};
    std::string out;
    char buf[64];
    for (std::size_t i = 0; i < kHeaderControlBytes; ++i) {
        std::snprintf(buf, sizeof buf, "%02x ", r[kHeaderControlOffset + i]);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "%02x\n", r[kPageRecordBytes - 1]);
    out += buf;
    const int magazine = r[kPageRecordBytes - 1] & 7;
    const int page =
        100 * (magazine == 0 ? 8 : magazine) + decodedOrZero(r[1]) + 10 * decodedOrZero(r[2]);
    // As the subcode, but without refusing a bad byte or digit.
    const int subpage = decodedOrZero(r[3]) + 10 * (decodedOrZero(r[4]) & 7) +
                        100 * decodedOrZero(r[5]) + 1000 * (decodedOrZero(r[6]) & 3);
    const int c11 = hammingDecode(r[8]);
    // (c11 >> 1) & 7 always falls in 0..7, so the index stays inside the table; an undecodable
    // byte falls back to entry 0.
    const char* language = kLanguages[c11 < 0 ? 0 : (c11 >> 1) & 7];
    const std::string_view format = text(lang, kTextPageInformation);
    out += formatString(format.data(), page, subpage, language);
    return out;
}

// Commands call one another, for example stepPage calls loadPage and loadPage calls render. Each
// Publish raises the depth, and only the destructor that brings it back to 0 sends viewChanged, so
// a whole command produces one notification.
class TeletextSession::Publish {
public:
    explicit Publish(TeletextSession& s) : s_(s) { ++s_.publishDepth_; }
    ~Publish() {
        if (--s_.publishDepth_ == 0 && s_.observer_)
            s_.observer_->viewChanged(s_.view());
    }
    Publish(const Publish&) = delete;
    Publish& operator=(const Publish&) = delete;

private:
    TeletextSession& s_;
};

// The poller's callback runs serveReload on this session. Both records start as spaces, so a page
// that was never loaded shows blank.
TeletextSession::TeletextSession(BoxSession& session, int tool, TeletextOptions options)
    : link_(session.link()), prompter_(session.jobPrompter()), options_(options),
      poller_(session, tool, [this] { serveReload(); }) {
    display_.fill(0x20);
    receive_.fill(0x20);
}

TeletextSession::~TeletextSession() = default;

void TeletextSession::open() {
    sendBoxKey(kKeyTeletextOn);
}

// Mode 3 means the box has no teletext and the viewer must close. Any mode above 0 forces
// controlBox on. The wait cursor covers only the query and the settle pause. A failed first load
// still returns Done.
Outcome TeletextSession::initialise() {
    Publish publish(*this);
    {
        WaitCursor wait(prompter_);
        mode_ = queryTeletextMode(link_);
        if (mode_ == 3) {
            report(prompter_, kTextNoTeletext, Icon::Error);
            return Outcome::Failed;
        }
        if (mode_ > 0)
            options_.controlBox = true;
        // The box needs a moment after switching teletext on.
        link_.timing.pause(pauses::kTeletextSettle);
    }
    if (options_.hideOnBox) {
        link_.timing.pause(pauses::kTeletextHide);
        sendBoxKey(kKeyExit);
        boxTeletextHidden_ = true;
    }
    pressPageKeys(kFirstPage);
    currentPage_ = kFirstPage;
    (void)loadPage(kFirstPage); // a failure was reported; the viewer stays open
    startPoller();
    return Outcome::Done;
}

// Skipping the exit key when teletext is already hidden avoids sending it a second time.
void TeletextSession::close() {
    Publish publish(*this);
    stopPoller();
    if (!boxTeletextHidden_)
        sendBoxKey(kKeyExit);
    link_.timing.pause(pauses::kTeletextBeforeClose);
}

// receive_ is cleared and the port purged before the fetch, so a failed transfer leaves spaces
// instead of the previous page, and old input is not read as the reply. The returned int is taken
// as the PageRequest with the same value.
PageRequest TeletextSession::requestPage(int page) {
    receive_.fill(0x20);
    link_.port.purgeBoxPort();
    return static_cast<PageRequest>(fetchTeletextPage(link_, page, mode_, receive_.data()));
}

// Digit keys are sent only in mode 0, and only when controlBox is on.
void TeletextSession::pressPageKeys(int page) {
    if (mode_ != 0 || !options_.controlBox)
        return;
    (void)sendPageDigits(link_, page); // keys are never answered
}

void TeletextSession::sendBoxKey(int key) {
    (void)sendKey(link_, key); // keys are never answered
}

void TeletextSession::render() {
    overlay_ = {};
}

void TeletextSession::repaint() {}

void TeletextSession::blankRecord(TeletextPageRecord& record, int page) const {
    std::fill(record.begin() + 1, record.end(), std::uint8_t{0x20});
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", page);
    for (int i = 0; i < 3; ++i)
        record[pageCellOffset(0, 8 + i)] = static_cast<std::uint8_t>(digits[i]);
}

// Returns Failed without a report when mode_ is negative or the page is out of range. A missing
// page shows a blank record with its number. An undecodable or too-large subcode counts as subpage
// 0. The cache is cleared on every load, and only a nonzero subpage is stored in it.
Outcome TeletextSession::loadPage(int page) {
    Publish publish(*this);
    if (mode_ < 0 || page < kFirstPage || page > kLastPage)
        return Outcome::Failed;
    WaitCursor wait(prompter_);
    switch (requestPage(page)) {
    case PageRequest::NoReply:
        report(prompter_, msg::NoReply);
        return Outcome::Failed;
    case PageRequest::TransferError:
        report(prompter_, msg::TransferError);
        return Outcome::Failed;
    case PageRequest::NotAvailable:
        blankRecord(display_, page);
        currentSubpage_ = 0;
        break;
    case PageRequest::Delivered: {
        const int s = decodeSubcode(receive_);
        currentSubpage_ = s < 0 || s > kMaxSubpage ? 0 : s;
        display_ = receive_;
        break;
    }
    }
    cache_.clear();
    if (currentSubpage_ != 0)
        cache_.store(currentSubpage_, display_);
    render();
    return Outcome::Done;
}

// In mode 0 this is a full loadPage. quiet, which the poller uses, suppresses reports and leaves
// digit entry alone. A record whose status byte is not 1 is blanked and does not touch the cache.
// An undecodable subcode (negative) leaves the cache as it is, while subcode 0 clears it.
Outcome TeletextSession::reloadPage(bool quiet) {
    Publish publish(*this);
    if (mode_ == 0)
        return loadPage(currentPage_);
    if (!quiet)
        cancelDigitEntry();
    if (mode_ < 0)
        return Outcome::Failed;
    WaitCursor wait(prompter_);
    switch (requestPage(currentPage_)) {
    case PageRequest::NoReply:
        if (!quiet)
            report(prompter_, msg::NoReply);
        return Outcome::Failed;
    case PageRequest::TransferError:
        if (!quiet)
            report(prompter_, msg::TransferError);
        return Outcome::Failed;
    case PageRequest::NotAvailable:
        if (!quiet)
            report(prompter_, msg::NoPage);
        return Outcome::Failed;
    case PageRequest::Delivered:
        break;
    }
    int s = decodeSubcode(receive_);
    if (s > kMaxSubpage)
        s = 0;
    const bool valid = receive_[kPageStatusOffset] == 1;
    if (!valid)
        blankRecord(receive_, currentPage_);
    bool hadSubpages = false;
    if (s >= 0 && valid) {
        hadSubpages = cache_.holdsSubpages();
        if (s != 0)
            cache_.store(s, receive_);
        else
            cache_.clear();
    }
    // Example: the user is reading subpage 2 while subpage 3 arrives during a poll. The cache
    // stores 3 and display_ stays on 2.
    if (quiet && cache_.holdsSubpages() && hadSubpages && s != currentSubpage_) {
        // The user keeps reading the subpage on screen; the bar grows.
        repaint();
    } else {
        display_ = receive_;
        currentSubpage_ = s < 0 ? 0 : s;
        render();
    }
    return Outcome::Done;
}

// previousPage_ is set before the load, so it changes even when the load fails; only currentPage_
// waits for success.
void TeletextSession::stepPage(int delta) {
    Publish publish(*this);
    cancelDigitEntry();
    const int target = currentPage_ + delta;
    if (target < kFirstPage || target > kLastPage)
        return;
    stopPoller();
    revealOn_ = false;
    previousPage_ = currentPage_;
    pressPageKeys(target);
    if (done(loadPage(target)))
        currentPage_ = target;
    startPoller();
}

void TeletextSession::nextPage() {
    stepPage(1);
}
void TeletextSession::previousPage() {
    stepPage(-1);
}

void TeletextSession::home() {
    Publish publish(*this);
    cancelDigitEntry();
    stopPoller();
    pressPageKeys(kFirstPage);
    if (done(loadPage(kFirstPage))) {
        previousPage_ = currentPage_;
        currentPage_ = kFirstPage;
    }
    startPoller();
}

// The swap makes repeated backspaces alternate between two pages. On 150 with previous 100, the
// result is current 100 and previous 150.
void TeletextSession::backspace() {
    Publish publish(*this);
    cancelDigitEntry();
    stopPoller();
    pressPageKeys(previousPage_);
    if (done(loadPage(previousPage_)))
        std::swap(currentPage_, previousPage_);
    startPoller();
}

// With subpages held, a non-quiet reload keeps the cache and adds to it; otherwise loadPage
// fetches again and clears it.
void TeletextSession::enter() {
    Publish publish(*this);
    cancelDigitEntry();
    stopPoller();
    // Failures were reported; the page on screen stays.
    if (cache_.holdsSubpages())
        (void)reloadPage(false);
    else
        (void)loadPage(currentPage_);
    startPoller();
}

void TeletextSession::tab() {
    Publish publish(*this);
    cancelDigitEntry();
    stopPoller();
    (void)reloadPage(false); // failures were reported
    startPoller();
}

// With subpages held, space steps to the next subpage. Otherwise it toggles hold, but only when
// autoPageLoad is on: "STOP" fills header columns 1..4 while stopped, and four blanks wipe it when
// polling resumes.
void TeletextSession::space() {
    Publish publish(*this);
    if (cache_.holdsSubpages()) {
        nextSubpage();
        return;
    }
    if (!options_.autoPageLoad)
        return;
    cancelDigitEntry();
    if (poller_.running()) {
        stopPoller();
        drawOverlay(1, "STOP", kTtxBlue, kTtxLightGrey);
    } else {
        drawOverlay(1, "    ", kTtxWhite, kTtxBlack);
        (void)reloadPage(false); // failures were reported
        startPoller();
    }
}

// Characters past the last overlay cell, column 4, are dropped.
void TeletextSession::drawOverlay(int firstColumn, const char* text, int fg, int bg) {
    for (int i = 0; text[i] != '\0' && firstColumn + i < static_cast<int>(overlay_.size()); ++i)
        overlay_[static_cast<std::size_t>(firstColumn + i)] = {true, text[i], fg, bg};
    repaint();
}

// A page is typed as three digits. A first digit of 0 or 9 is ignored, so typed pages run from 100
// to 899; '2', '3', '4' gives 234. digitCount_ goes back to 0 before the load, and a failed load
// wipes the typed digits.
void TeletextSession::typeDigit(char c) {
    Publish publish(*this);
    if (c < '0' || c > '9')
        return;
    const int d = c - '0';
    if (digitCount_ == 0) {
        if (d == 0 || d == 9)
            return;
        stopPoller();
        const char text[] = {c, '-', '-', '\0'};
        drawOverlay(1, text, kTtxBlue, kTtxLightGrey);
        digits_[0] = d;
        digitCount_ = 1;
        return;
    }
    if (digitCount_ == 1) {
        const char text[] = {c, '\0'};
        drawOverlay(2, text, kTtxBlue, kTtxLightGrey);
        digits_[1] = d;
        digitCount_ = 2;
        return;
    }
    const char text[] = {c, '\0'};
    drawOverlay(3, text, kTtxBlue, kTtxLightGrey);
    digitCount_ = 0;
    const int page = 100 * digits_[0] + 10 * digits_[1] + d;
    stopPoller();
    pressPageKeys(page);
    revealOn_ = false;
    if (done(loadPage(page))) {
        previousPage_ = currentPage_;
        currentPage_ = page;
    } else {
        drawOverlay(1, "   ", kTtxWhite, kTtxBlack);
    }
    startPoller();
}

// Blanks header columns 1..3, where the typed digits appear.
void TeletextSession::cancelDigitEntry() {
    Publish publish(*this);
    if (digitCount_ == 0)
        return;
    digitCount_ = 0;
    drawOverlay(1, "   ", kTtxWhite, kTtxBlack);
}

// A subpage the cache does not hold (null record) is ignored.
void TeletextSession::showSubpage(int s) {
    const TeletextPageRecord* r = cache_.record(s);
    if (r == nullptr)
        return;
    display_ = *r;
    currentSubpage_ = s;
    render();
}

void TeletextSession::nextSubpage() {
    Publish publish(*this);
    if (!cache_.holdsSubpages())
        return;
    cancelDigitEntry();
    showSubpage(cache_.nextSubpage(currentSubpage_));
}

void TeletextSession::previousSubpage() {
    Publish publish(*this);
    if (!cache_.holdsSubpages())
        return;
    cancelDigitEntry();
    showSubpage(cache_.previousSubpage(currentSubpage_));
}

SubpageBarEntries TeletextSession::barEntries() const {
    return cache_.barEntries(currentSubpage_);
}

void TeletextSession::selectBarEntry(int index) {
    Publish publish(*this);
    if (!cache_.holdsSubpages())
        return;
    cancelDigitEntry();
    showSubpage(barEntrySubpage(cache_, barEntries(), index));
}

void TeletextSession::toggleReveal() {
    Publish publish(*this);
    cancelDigitEntry();
    revealOn_ = !revealOn_;
    render();
}

void TeletextSession::showRecord(const TeletextPageRecord& record) {
    Publish publish(*this);
    stopPoller();
    cancelDigitEntry();
    display_ = record;
    revealOn_ = false;
    cache_.clear();
    currentSubpage_ = 0;
    previousPage_ = currentPage_;
    render();
}

// Columns 3..5 select bar entry 0, columns 6..8 entry 1, and so on. Column 2 gives (2 − 3) / 3 = 0
// and also selects entry 0. Below the bar, the left button goes to the next page and any other
// button to the previous one.
void TeletextSession::clickAt(int x, int y, bool leftButton) {
    Publish publish(*this);
    if (y >= 0 && y < kBarHeightPixels) {
        const int column = x / kCellWidthPixels;
        if (column == 1)
            previousSubpage();
        else if (column == kPageColumns - 1)
            nextSubpage();
        else
            selectBarEntry((column - 3) / 3); // truncates toward zero: column 0 gives -1
        return;
    }
    if (leftButton)
        nextPage();
    else
        previousPage();
}

// Uses no Publish guard, because it changes no state.
void TeletextSession::showPageInformation() {
    prompter_.message(0, pageInformation(display_, prompter_.language()), Icon::Information);
}

// Turning controlBox off also turns automatic loading off and stops the poller.
void TeletextSession::toggleControlBox() {
    Publish publish(*this);
    options_.controlBox = !options_.controlBox;
    if (!options_.controlBox && options_.autoPageLoad) {
        options_.autoPageLoad = false;
        stopPoller();
    }
}

// Turning automatic loading on forces controlBox on as well.
void TeletextSession::toggleAutoPageLoad() {
    Publish publish(*this);
    options_.autoPageLoad = !options_.autoPageLoad;
    if (options_.autoPageLoad) {
        options_.controlBox = true;
        startPoller();
    } else {
        stopPoller();
    }
}

void TeletextSession::toggleBeep() {
    Publish publish(*this);
    options_.beepOnPage = !options_.beepOnPage;
}

// Only in modes above 0. The poller is stopped around the key exchange, and the choice is also
// stored in hideOnBox.
void TeletextSession::setTeletextOnBox(bool show) {
    Publish publish(*this);
    if (mode_ <= 0)
        return;
    stopPoller();
    link_.port.purgeBoxPort();
    sendBoxKey(show ? kKeyTeletextOn : kKeyExit);
    boxTeletextHidden_ = !show;
    options_.hideOnBox = !show;
    startPoller();
}

// The control-box item is enabled only for mode 0 or below, because initialise forces controlBox
// on for higher modes.
TeletextMenuState TeletextSession::menuState() const {
    TeletextMenuState m;
    m.controlBoxChecked = options_.controlBox;
    m.controlBoxEnabled = mode_ <= 0;
    m.autoPageLoadChecked = mode_ > 0 && options_.autoPageLoad;
    m.autoPageLoadEnabled = mode_ > 0;
    m.beepChecked = options_.beepOnPage;
    m.onBoxEnabled = mode_ > 0;
    m.dontShowChecked = options_.hideOnBox;
    return m;
}

// Runs only in modes above 0, and only with autoPageLoad on; stopPoller likewise acts only above
// mode 0.
void TeletextSession::startPoller() {
    Publish publish(*this);
    if (mode_ <= 0 || !options_.autoPageLoad)
        return;
    poller_.start();
}

void TeletextSession::stopPoller() {
    Publish publish(*this);
    if (mode_ <= 0)
        return;
    poller_.stop();
}

// newPageArrived is called whenever beepOnPage is on and an observer is set, whatever reloadPage
// returned.
void TeletextSession::serveReload() {
    Publish publish(*this);
    link_.port.purgeBoxPort();
    (void)reloadPage(true); // quiet: nothing to report
    if (options_.beepOnPage && observer_)
        observer_->newPageArrived();
}

// Everything is copied by value, so the viewer can keep the view on its own thread.
TeletextView TeletextSession::view() const {
    TeletextView v;
    v.mode = mode_;
    v.currentPage = currentPage_;
    v.previousPage = previousPage_;
    v.currentSubpage = currentSubpage_;
    v.revealOn = revealOn_;
    v.boxTeletextHidden = boxTeletextHidden_;
    v.pollerRunning = poller_.running();
    v.digitCount = digitCount_;
    v.display = display_;
    v.bar = barEntries();
    v.holdsSubpages = cache_.holdsSubpages();
    v.cachedSubpages = cache_.count();
    v.overlay = overlay_;
    v.menu = menuState();
    v.options = options_;
    return v;
}

} // namespace cf
