#pragma once
// The teletext viewer without its window: the box's teletext mode, page
// loading and reloading, digit entry, page and subpage stepping, hold,
// reveal, page information, showing teletext on the box, the options and the
// background poller. It renders nothing: the viewer draws what the observer
// is shown (the display record, the bar entries and the header overlay).
//
// The session belongs to the viewer's tool on the box session: every method
// runs on the box session's worker, inside a job of that tool (the viewer
// queues one per key, click or menu command, in order), and the poll is a
// timer job of the same tool. So no two exchanges meet on the port, and the
// window never waits: it hears what changed through the observer.

#include "core/link/box_session.h"
#include "core/link/protocol.h"
#include "core/tools/page_poller.h"
#include "core/tools/subpage_cache.h"
#include "core/tools/teletext_page.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cf {

// The "TTXcontrol" setting.
struct TeletextOptions {
    bool controlBox = false;   // bit 0: press the page's digit keys in mode 0
    bool autoPageLoad = false; // bit 1: poll for new pages
    bool hideOnBox = false;    // bit 2: no teletext on the box's own screen
    bool beepOnPage = false;   // bit 3

    [[nodiscard]] static TeletextOptions fromBits(int bits);
    [[nodiscard]] int bits() const;
};

// Teletext colours the overlay uses.
inline constexpr int kTtxBlack = 0;
inline constexpr int kTtxBlue = 4;
inline constexpr int kTtxWhite = 7;
inline constexpr int kTtxLightGrey = 8;

// One header cell drawn over the rendered page (typed digits, "STOP", or the
// blanks that wipe them). Shown until the page is rendered again.
struct OverlayCell {
    bool shown = false;
    char ch = ' ';
    int foreground = kTtxWhite;
    int background = kTtxBlack;
    bool operator==(const OverlayCell&) const = default;
};
// Header columns 0..4; the overlay uses 1..4.
using HeaderOverlay = std::array<OverlayCell, 5>;

// What a page request brought.
enum class PageRequest { Delivered = 1, NotAvailable = 0, NoReply = -1, TransferError = -2 };

// Menu checks and enabled states of the Settings menu.
struct TeletextMenuState {
    bool controlBoxChecked = false, controlBoxEnabled = false;
    bool autoPageLoadChecked = false, autoPageLoadEnabled = false;
    bool beepChecked = false;
    bool onBoxEnabled = false;    // the "Teletext on Box" submenu
    bool dontShowChecked = false; // radio pair: "don't show" (else "show")
};

// The page information text of a record (F9).
[[nodiscard]] std::string pageInformation(const TeletextPageRecord& record, Lang lang);

// Everything the viewer shows, as one copy it can keep on its own thread.
struct TeletextView {
    int mode = -1;
    int currentPage = 100;
    int previousPage = 100;
    int currentSubpage = 0;
    bool revealOn = false;
    bool boxTeletextHidden = false;
    bool pollerRunning = false;
    int digitCount = 0;
    TeletextPageRecord display{};
    SubpageBarEntries bar{};
    bool holdsSubpages = false;
    int cachedSubpages = 0;
    HeaderOverlay overlay{};
    TeletextMenuState menu;
    TeletextOptions options;
};

// What the session tells the window that shows it; called on the worker.
class TeletextObserver {
public:
    virtual ~TeletextObserver() = default;
    // After a command or a poll that changed anything the viewer shows.
    virtual void viewChanged(const TeletextView& view) { (void)view; }
    // A new page came in automatically and beepOnPage is on.
    virtual void newPageArrived() {}
};

class TeletextSession {
public:
    // tool: the viewer's tool on session, which holds the open port.
    TeletextSession(BoxSession& session, int tool, TeletextOptions options);
    ~TeletextSession();
    TeletextSession(const TeletextSession&) = delete;
    TeletextSession& operator=(const TeletextSession&) = delete;

    // ---- life cycle -----------------------------------------------------
    // After the port is open: "503 60".
    void open();
    // Window initialisation: mode query, the settle pauses, teletext off on
    // the box when hideOnBox, page 100, the poller. Failed when the box has
    // no teletext (mode 3, reported): the viewer closes at once.
    Outcome initialise();
    // Stops the poller, "503 45" unless teletext is already hidden on the
    // box, then the pause before the port closes (the tool's closing exchange).
    void close();

    // ---- box requests ---------------------------------------------------
    Outcome loadPage(int page);
    Outcome reloadPage(bool quiet);

    // ---- navigation (keys, mouse and menu of the viewer) -----------------
    void nextPage();     // Up, PgUp, left button below the bar
    void previousPage(); // Down, PgDn, right button below the bar
    void home();
    void backspace();
    void enter();
    void tab();
    void space();
    void typeDigit(char c);
    void cancelDigitEntry();
    void nextSubpage();
    void previousSubpage();
    void selectBarEntry(int index);
    void toggleReveal();
    // A button press at window pixel (x, y): the bar is the top 20 pixels,
    // 16 pixels a column.
    void clickAt(int x, int y, bool leftButton);
    // F9: shows the page information of the display record.
    void showPageInformation();
    // A page opened from a file: automatic loading stops (the next navigation
    // starts it again), reveal goes off, the subpages are forgotten and the
    // record is shown; the page number stays.
    void showRecord(const TeletextPageRecord& record);

    // Settings menu.
    void toggleControlBox();
    void toggleAutoPageLoad();
    void toggleBeep();
    void setTeletextOnBox(bool show);
    [[nodiscard]] TeletextMenuState menuState() const;

    // ---- poller -----------------------------------------------------------
    void startPoller();
    void stopPoller();
    [[nodiscard]] bool pollerRunning() const { return poller_.running(); }
    [[nodiscard]] const PagePoller& poller() const { return poller_; }

    // ---- what the viewer shows --------------------------------------------
    [[nodiscard]] TeletextView view() const;
    [[nodiscard]] int mode() const { return mode_; }
    [[nodiscard]] int currentPage() const { return currentPage_; }
    [[nodiscard]] int previousPageNumber() const { return previousPage_; }
    [[nodiscard]] int currentSubpage() const { return currentSubpage_; }
    [[nodiscard]] bool revealOn() const { return revealOn_; }
    [[nodiscard]] bool boxTeletextHidden() const { return boxTeletextHidden_; }
    [[nodiscard]] const TeletextPageRecord& display() const { return display_; }
    [[nodiscard]] const SubpageCache& cache() const { return cache_; }
    [[nodiscard]] SubpageBarEntries barEntries() const;
    [[nodiscard]] const HeaderOverlay& overlay() const { return overlay_; }
    [[nodiscard]] int digitCount() const { return digitCount_; }
    [[nodiscard]] const TeletextOptions& options() const { return options_; }

    // nullptr: nobody is told.
    void setObserver(TeletextObserver* observer) { observer_ = observer; }

private:
    // Tells the observer once, when the outermost command returns.
    class Publish;
    friend class Publish;

    PageRequest requestPage(int page);
    void pressPageKeys(int page);
    void sendBoxKey(int key);
    void render();
    void repaint();
    void showSubpage(int s);
    void blankRecord(TeletextPageRecord& record, int page) const;
    void drawOverlay(int firstColumn, const char* text, int fg, int bg);
    void stepPage(int delta);
    // The poll found a new page: reload it quietly.
    void serveReload();

    BoxLink& link_;
    Prompter& prompter_;
    TeletextOptions options_;
    TeletextObserver* observer_ = nullptr;
    PagePoller poller_;
    int publishDepth_ = 0;

    int mode_ = -1;
    int currentPage_ = 100;
    int previousPage_ = 100;
    int currentSubpage_ = 0;
    bool revealOn_ = false;
    bool boxTeletextHidden_ = false;
    TeletextPageRecord display_{};
    TeletextPageRecord receive_{};
    SubpageCache cache_;
    HeaderOverlay overlay_{};
    int digitCount_ = 0;
    int digits_[2] = {0, 0};
};

} // namespace cf
