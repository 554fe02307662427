/*
 * Shows a teletext session's page in a resizable modal dialog and turns keys, clicks and menu
 * commands into calls on that session. Calls never run here: session() hands each one to the queue
 * and counts it in pending_ until its completion runs. The session's answer arrives through
 * showView, which copies the view and calls render(). render() draws the page with the core
 * renderer, converts it with teletextQImage and repaints. The file, print and help commands cancel
 * digit entry first, and the file and print commands also pause the session's poller around their
 * dialogs.
 */
#include "gui/tools/teletext_viewer.h"

#include "core/model/file_write.h"
#include "core/text/message_ids.h"
#include "core/tools/page_links.h"
#include "core/tools/teletext_texts.h"
#include "core/tools/ttx_file.h"

#include "gui/app/file_dialogs.h"
#include "gui/app/qt_text.h"
#include "gui/io/print_job.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace id {
// Text ids for this window's captions, menus and dialogs. Each menu action stores its id in the
// "textId" property, which action() searches for. FirstSet + i for i = 0..10 gives the eleven
// character-set entries, and FirstSet + 10 equals AutomaticSet.
constexpr int Caption = cf::kTextTeletextCaption, File = 61901, Open = 61902, Save = 61903,
              ExportText = 61904, ExportBitmap = 61905, ExportPng = 61906, Print = 61907,
              MonoPrint = 61908, Exit = 61909, Settings = 61910, ControlBox = 61911,
              AutoLoad = 61912, Beep = 61913, OnBox = 61914, DontShow = 61915, Show = 61916,
              CharacterSet = 61917, FirstSet = 61918, AutomaticSet = 61928, OriginalSize = 61929,
              Help = 61930, HelpCaption = 61931, HelpTitle = 61932, HelpLines = 61933,
              Close = 61934, PngFilter = 61935, PrintDocument = 61936, TextWindow = 61937;
} // namespace id

// kImageHeight is the full screen image, bar row included. The PNG export and printing use the
// shorter cf::PrintImage::kHeight instead.
constexpr int kImageWidth = cf::TeletextBitmap::kWidth;
constexpr int kImageHeight = cf::PageImage::kHeight;

} // namespace

// Works for any bitmap height. The width is always kImageWidth, and each byte fills two indexed
// pixels.
QImage teletextQImage(const cf::TeletextBitmap& bitmap) {
    const int h = bitmap.height();
    QImage image(kImageWidth, h, QImage::Format_Indexed8);
    QList<QRgb> colours;
    // Sixteen table entries cover every value a 4-bit nibble can hold, so each pixel index has a
    // colour.
    for (int i = 0; i < 16; ++i) {
        const cf::Rgb c = bitmap.paletteColour(i);
        colours.push_back(qRgb(c.red, c.green, c.blue));
    }
    image.setColorTable(colours);
    const auto& block = bitmap.block();
    // Image row y reads stored row h - 1 - y. With h = 500, image row 0 comes from the last stored
    // row, 499.
    for (int y = 0; y < h; ++y) {
        // Stored bottom-up, two pixels a byte, the left one in the high nibble.
        const std::size_t offset =
            cf::TeletextBitmap::kPixelOffset +
            static_cast<std::size_t>(h - 1 - y) * cf::TeletextBitmap::kRowBytes;
        // If the block is too short for a row, the copy stops at that row and goes no further.
        if (offset + cf::TeletextBitmap::kRowBytes > block.size())
            break;
        const std::uint8_t* src = block.data() + offset;
        uchar* dst = image.scanLine(y);
        // For example, byte 0x3A gives a left pixel of 3 (the high nibble) and a right pixel of 10
        // (the low nibble).
        for (std::size_t i = 0; i < cf::TeletextBitmap::kRowBytes; ++i) {
            dst[2 * i] = src[i] >> 4;
            dst[2 * i + 1] = src[i] & 0x0F;
        }
    }
    return image;
}

// The order matters. buildMenus must fill charsetActions_ before selectCharacterSet ticks one of
// them. Rendering waits until the end, when view_ holds a blank page.
TeletextViewer::TeletextViewer(Queue queue, cf::Prompter& prompter, cf::Lang lang, int characterSet,
                               std::string& directory, QWidget* parent)
    : QDialog(parent), queue_(std::move(queue)), prompter_(prompter), lang_(lang),
      directory_(directory) {
    setObjectName(QStringLiteral("TeletextViewer"));
    setWindowTitle(text(id::Caption));
    setModal(true);
    setSizeGripEnabled(true);
    setFocusPolicy(Qt::StrongFocus);
    // The page covers the whole client area on every paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildMenus();
    layout->setMenuBar(menuBar_);
    layout->addStretch();
    // If the renderer rejects the requested set, the German set is used instead. Passing false
    // defers the render to the end of the constructor.
    if (!selectCharacterSet(characterSet, false))
        (void)selectCharacterSet(cf::kGermanSet, false);

    // Filling with the space code gives a blank page until the session's first showView arrives.
    view_.display.fill(0x20);
    render();
}

TeletextViewer::~TeletextViewer() {
    // textWindow_ is a QPointer, so it is already null here if the text window was deleted through
    // deleteLater.
    delete textWindow_;
}

// Without a queue the call is dropped, done never runs and pending_ does not change. With a queue,
// pending_ goes up now and down in the completion, so pendingCalls() counts calls still in flight.
void TeletextViewer::session(SessionCall call, std::function<void()> done) {
    if (!queue_)
        return;
    ++pending_;
    // The completion may run after this dialog is gone. The QPointer then reads null, and both the
    // counter and done are skipped.
    QPointer<TeletextViewer> self(this);
    queue_(std::move(call), [self, done = std::move(done)] {
        if (!self)
            return;
        --self->pending_;
        if (done)
            done();
    });
}

// Every change the session reports goes through here. The copy replaces view_ in full, then the
// image, text window and menu ticks are rebuilt.
void TeletextViewer::showView(const cf::TeletextView& view) {
    view_ = view;
    render();
}

QString TeletextViewer::text(int textId) const {
    return qtext::fromUtf8(cf::text(lang_, textId));
}

// Linear search over every child action, the submenus included. It returns the first action whose
// "textId" matches, or nullptr when none does.
QAction* TeletextViewer::action(int textId) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->property("textId").toInt() == textId)
            return a;
    return nullptr;
}

void TeletextViewer::buildMenus() {
    menuBar_ = new QMenuBar(this);
    // Each action gets its text id as a property so that action() and updateMenuState can find it
    // later. Checkable is off unless asked for.
    auto add = [this](QMenu* menu, int textId, auto handler, bool checkable = false) {
        QAction* a = menu->addAction(text(textId));
        a->setProperty("textId", textId);
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = menuBar_->addMenu(text(id::File));
    add(file, id::Open, [this] { fileCommand(id::Open); });
    add(file, id::Save, [this] { fileCommand(id::Save); });
    file->addSeparator();
    add(file, id::ExportText, [this] { fileCommand(id::ExportText); });
    add(file, id::ExportBitmap, [this] { fileCommand(id::ExportBitmap); });
    add(file, id::ExportPng, [this] { fileCommand(id::ExportPng); });
    file->addSeparator();
    add(file, id::Print, [this] { printCommand(true); });
    add(file, id::MonoPrint, [this] { printCommand(false); });
    file->addSeparator();
    add(file, id::Exit, [this] { reject(); });

    QMenu* settings = menuBar_->addMenu(text(id::Settings));
    add(
        settings, id::ControlBox,
        [this] { session([](cf::TeletextSession& s) { s.toggleControlBox(); }); }, true);
    add(
        settings, id::AutoLoad,
        [this] { session([](cf::TeletextSession& s) { s.toggleAutoPageLoad(); }); }, true);
    add(
        settings, id::Beep, [this] { session([](cf::TeletextSession& s) { s.toggleBeep(); }); },
        true);
    QMenu* onBox = settings->addMenu(text(id::OnBox));
    // The On-box submenu's own action gets the id too, so updateMenuState can enable or disable
    // the whole submenu.
    onBox->menuAction()->setProperty("textId", id::OnBox);
    auto* onBoxGroup = new QActionGroup(this);
    onBoxGroup->addAction(add(
        onBox, id::DontShow,
        [this] { session([](cf::TeletextSession& s) { s.setTeletextOnBox(false); }); }, true));
    onBoxGroup->addAction(add(
        onBox, id::Show,
        [this] { session([](cf::TeletextSession& s) { s.setTeletextOnBox(true); }); }, true));
    QMenu* sets = settings->addMenu(text(id::CharacterSet));
    charsetGroup_ = new QActionGroup(this);
    // Entries 0..9 select sets 0..9, and entry 10 selects the automatic set. charsetActions_ uses
    // the same index, which selectCharacterSet maps back. The action group makes the ticks
    // exclusive.
    for (int i = 0; i <= 10; ++i) {
        const int value = i < 10 ? i : cf::kAutomaticCharacterSet;
        QAction* a = add(
            sets, id::FirstSet + i, [this, value] { (void)selectCharacterSet(value, true); }, true);
        charsetGroup_->addAction(a);
        charsetActions_[static_cast<std::size_t>(i)] = a;
    }
    settings->addSeparator();
    add(settings, id::OriginalSize, [this] { originalWindowSize(); });

    QMenu* help = menuBar_->addMenu(text(id::Help));
    add(help, id::Help, [this] { showHelp(); });

    // A menu that closes (a command chosen, or Escape) leaves the menu bar
    // in its keyboard mode with the focus, where it would take the page's
    // keys, the next Escape among them. Once no menu is open any more, the
    // page takes the focus back, which ends that mode.
    for (QMenu* menu : menuBar_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // The zero delay lets the closing menu finish hiding first. The popup check leaves the
            // focus alone while a parent menu or another menu is still open, for example after a
            // submenu closes.
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget() && focusWidget() == menuBar_)
                    setFocus(Qt::OtherFocusReason);
            });
        });
    updateMenuState();
}

// The ticks follow the session's last reported menu state, not the clicks. A toggle queued from
// the menu is re-ticked once showView brings the new state back.
void TeletextViewer::updateMenuState() {
    const cf::TeletextMenuState& m = view_.menu;
    auto set = [this](int textId, bool checked, bool enabled) {
        if (QAction* a = action(textId)) {
            a->setChecked(checked);
            a->setEnabled(enabled);
        }
    };
    set(id::ControlBox, m.controlBoxChecked, m.controlBoxEnabled);
    set(id::AutoLoad, m.autoPageLoadChecked, m.autoPageLoadEnabled);
    set(id::Beep, m.beepChecked, true);
    set(id::OnBox, false, m.onBoxEnabled);
    set(id::DontShow, m.dontShowChecked, true);
    set(id::Show, !m.dontShowChecked, true);
}

// A value the renderer rejects changes nothing and returns false. An accepted one also drops any
// digits being typed in the session.
bool TeletextViewer::selectCharacterSet(int value, bool render) {
    if (!renderer_.selectCharacterSet(value))
        return false;
    session([](cf::TeletextSession& s) { s.cancelDigitEntry(); });
    // The automatic set maps to menu entry 10, and every other value is its own index.
    const int index = value == cf::kAutomaticCharacterSet ? 10 : value;
    if (QAction* a = charsetActions_[static_cast<std::size_t>(index)])
        a->setChecked(true);
    if (render)
        this->render();
    return true;
}

// The order matters. Reveal and bar settings must be in place before renderPage, and the header
// overlay is drawn after it so the page render cannot overwrite it. Only cells marked shown are
// drawn on row 0, at their own column.
void TeletextViewer::render() {
    renderer_.setReveal(view_.revealOn);
    renderer_.setBar(view_.bar);
    renderer_.renderPage(view_.display, cf::RenderMode::Screen);
    const cf::HeaderOverlay& overlay = view_.overlay;
    for (int column = 0; column < static_cast<int>(overlay.size()); ++column) {
        const cf::OverlayCell& cell = overlay[static_cast<std::size_t>(column)];
        if (cell.shown)
            renderer_.drawOverlayCell(static_cast<unsigned char>(cell.ch), column, 0,
                                      cell.foreground, cell.background);
    }
    // The text window, when open, is refreshed from the same display record as the image.
    image_ = teletextQImage(renderer_.pageImage());
    if (textWindow_)
        textWindow_->setPageText(renderer_.pageText(view_.display));
    updateMenuState();
    update();
}

// The page sits below the menu bar. Its height is at least 1, which keeps the division in
// mousePressEvent defined even in a collapsed window.
QRect TeletextViewer::pageArea() const {
    const int top = menuBar_ ? menuBar_->height() : 0;
    return QRect(0, top, width(), std::max(1, height() - top));
}

void TeletextViewer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A plain stretched copy: no smoothing, the cells stay sharp.
    painter.drawImage(pageArea(), image_);
}

// During start() the window is not shown yet, so the normal-state check is skipped. The client
// size is the image plus the menu bar's preferred height.
void TeletextViewer::originalWindowSize() {
    if (!initialising_ && (isMinimized() || isMaximized()))
        showNormal();
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    resize(kImageWidth, kImageHeight + menuHeight);
    // The frame is centred in the screen's available area and clamped at 0. With a desk 1920 wide
    // at x 0 and a frame 660 wide, x = (1920 - 660) / 2 = 630.
    if (const QScreen* screen = this->screen()) {
        const QRect desk = screen->availableGeometry();
        const QSize frame = frameGeometry().size();
        move(std::max(0, desk.x() + (desk.width() - frame.width()) / 2),
             std::max(0, desk.y() + (desk.height() - frame.height()) / 2));
    }
}

// initialising_ must be set before originalWindowSize. It stays true until the initialise call
// completes, so without a queue it never clears and running_ stays false.
void TeletextViewer::start() {
    initialising_ = true;
    originalWindowSize();
    setModal(true);
    show();
    session([](cf::TeletextSession& s) { (void)s.initialise(); },
            [this] {
                initialising_ = false;
                updateMenuState();
                // Without teletext (reported) the viewer closes at once.
                if (view_.mode == 3) {
                    reject();
                    return;
                }
                running_ = true;
            });
}

// This runs before QDialog's own key and focus handling. Any key handleKey accepts is consumed
// here, which is how Tab reaches the session.
bool TeletextViewer::event(QEvent* event) {
    // Tab is a page command here, not focus movement.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::event(event);
}

void TeletextViewer::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

// Returns true when the key was turned into a session call or closed the window. False lets Qt
// handle the key as usual.
bool TeletextViewer::handleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        session([](cf::TeletextSession& s) { s.enter(); });
        return true;
    case Qt::Key_PageUp:
    // Up and PageUp go to the next page number, and Down and PageDown go to the previous one.
    case Qt::Key_Up:
        session([](cf::TeletextSession& s) { s.nextPage(); });
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        session([](cf::TeletextSession& s) { s.previousPage(); });
        return true;
    case Qt::Key_Home:
        session([](cf::TeletextSession& s) { s.home(); });
        return true;
    case Qt::Key_Left:
        session([](cf::TeletextSession& s) { s.previousSubpage(); });
        return true;
    case Qt::Key_Right:
        session([](cf::TeletextSession& s) { s.nextSubpage(); });
        return true;
    case Qt::Key_Insert:
    case Qt::Key_F1:
        session([](cf::TeletextSession& s) { s.toggleReveal(); });
        return true;
    case Qt::Key_F4:
        toggleTextWindow();
        return true;
    case Qt::Key_F9:
        session([](cf::TeletextSession& s) { s.showPageInformation(); });
        return true;
    case Qt::Key_Backspace:
        session([](cf::TeletextSession& s) { s.backspace(); });
        return true;
    case Qt::Key_Tab:
        session([](cf::TeletextSession& s) { s.tab(); });
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        break;
    }
    // Characters: typed ones only, no auto-repeat, no Alt.
    if (event->isAutoRepeat() || (event->modifiers() & Qt::AltModifier))
        return false;
    // Only a single typed character counts. A character outside Latin-1 converts to 0, matches no
    // case below and returns false.
    const QString typed = event->text();
    if (typed.size() != 1)
        return false;
    const char c = typed.at(0).toLatin1();
    if (c >= '0' && c <= '9')
        session([c](cf::TeletextSession& s) { s.typeDigit(c); });
    else if (c == ' ')
        session([](cf::TeletextSession& s) { s.space(); });
    else if (c == '+')
        session([](cf::TeletextSession& s) { s.nextSubpage(); });
    else if (c == '-')
        session([](cf::TeletextSession& s) { s.previousSubpage(); });
    else if (c == '?')
        session([](cf::TeletextSession& s) { s.toggleReveal(); });
    else
        return false;
    return true;
}

// Only the left and right buttons act. Other buttons are ignored without a session call.
void TeletextViewer::mousePressEvent(QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    if (!left && event->button() != Qt::RightButton)
        return;
    // Window pixels in the page image's own scale, so a stretched window
    // keeps the 16 x 20 pixel cells of the bar and the page.
    const QRect area = pageArea();
    const QPoint p = event->position().toPoint() - area.topLeft();
    // The click is mapped to image coordinates. In an area twice the image's width, window x 320
    // becomes image x 160, which is column 160 / 16 = 10.
    const int x = p.x() * kImageWidth / area.width();
    const int y = p.y() * kImageHeight / area.height();
    // A left click below the bar row may hit a page number. Image y 65 gives row (65 - 20) / 20 =
    // 2 of the display record.
    if (left && y >= 20) {
        const int page = cf::pageNumberAt(view_.display, (y - 20) / 20, x / 16);
        // A page found there is typed as digits after cancelling any half-typed number. Page 123
        // becomes '1', '2', '3' in one queued call.
        if (page > 0) {
            const std::string digits = std::to_string(page);
            session([digits](cf::TeletextSession& s) {
                s.cancelDigitEntry();
                for (char c : digits)
                    s.typeDigit(c);
            });
            return;
        }
    }
    // Any other click, on the bar or off a page number, goes to the session with image coordinates
    // and the button.
    session([x, y, left](cf::TeletextSession& s) { s.clickAt(x, y, left); });
}

void TeletextViewer::toggleTextWindow() {
    if (textWindow_) {
        // F4 may come from the text window itself: let its event end first.
        textWindow_->hide();
        // Deletion is deferred and the pointer cleared at once, so a second F4 opens a new window
        // instead of reusing the dying one.
        textWindow_->deleteLater();
        textWindow_ = nullptr;
        activateWindow();
        return;
    }
    textWindow_ = new TeletextTextWindow(*this, text(id::TextWindow));
    textWindow_->setPageText(renderer_.pageText(view_.display));
    const QScreen* shownOn = screen();
    // The window goes beside the viewer's frame. With no screen an invalid rectangle is passed,
    // and placement then returns the right-hand position unclamped.
    textWindow_->setGeometry(TeletextTextWindow::placement(
        frameGeometry(), textWindow_->size(), shownOn ? shownOn->availableGeometry() : QRect()));
    textWindow_->show();
}

// The dialog starts in the shared directory. An empty result means cancelled, and every caller
// checks for that.
QString TeletextViewer::chooseFile(bool save, int filterId, const char* suffix) {
    filedialogs::Request request;
    request.directory = qtext::fromPath(directory_);
    request.filterText = qtext::fromUtf8(cf::text(lang_, filterId));
    request.defaultSuffix = QLatin1String(suffix);
    return save ? filedialogs::saveFileName(this, request)
                : filedialogs::openFileName(this, request);
}

// Stores only the folder, written through the reference, so the owner of directory_ sees it.
// Callers invoke this only after a successful read or write.
void TeletextViewer::rememberDirectory(const QString& path) {
    directory_ = qtext::toPath(QFileInfo(path).absolutePath());
}

// The three calls are queued in order, so the poller is stopped before any dialog opens and
// started again after the command. Open is the exception and leaves the poller stopped.
void TeletextViewer::fileCommand(int command) {
    session([](cf::TeletextSession& s) { s.cancelDigitEntry(); });
    session([](cf::TeletextSession& s) { s.stopPoller(); });
    QString path;
    switch (command) {
    case id::Open:
        path = chooseFile(false, cf::msg::TeletextFileFilter, "ttx");
        if (!path.isEmpty())
            (void)openPage(path);
        return; // the next navigation starts polling again
    case id::Save:
        path = chooseFile(true, cf::msg::TeletextFileFilter, "ttx");
        if (!path.isEmpty())
            (void)savePage(path);
        break;
    case id::ExportText:
        path = chooseFile(true, cf::msg::TextFileFilter, "txt");
        if (!path.isEmpty())
            (void)exportText(path);
        break;
    case id::ExportBitmap:
        path = chooseFile(true, cf::msg::BitmapFileFilter, "bmp");
        if (!path.isEmpty())
            (void)exportBitmap(path);
        break;
    case id::ExportPng:
        path = chooseFile(true, id::PngFilter, "png");
        if (!path.isEmpty())
            (void)exportPng(path);
        break;
    default:
        break;
    }
    session([](cf::TeletextSession& s) { s.startPoller(); });
}

bool TeletextViewer::openPage(const QString& path) {
    // The record starts as a copy of the current display, and readTtxFile fills it in place. The
    // viewer itself only changes once the session reports the shown record through showView.
    cf::TeletextPageRecord record = view_.display;
    if (!cf::done(cf::readTtxFile(qtext::toPath(path), record, prompter_)))
        return false;
    rememberDirectory(path);
    session([record](cf::TeletextSession& s) { s.showRecord(record); });
    return true;
}

// Saves the record last reported by the session, not anything still queued. Errors are reported by
// writeTtxFile through the prompter.
bool TeletextViewer::savePage(const QString& path) {
    if (!cf::done(cf::writeTtxFile(qtext::toPath(path), view_.display, prompter_)))
        return false;
    rememberDirectory(path);
    return true;
}

// The text is built by the renderer from the display record, the same text the text window shows.
bool TeletextViewer::exportText(const QString& path) {
    if (!cf::done(cf::writePageTextFile(qtext::toPath(path), renderer_.pageText(view_.display),
                                        prompter_)))
        return false;
    rememberDirectory(path);
    return true;
}

bool TeletextViewer::exportBitmap(const QString& path) {
    if (!cf::done(cf::writePageBitmapFile(qtext::toPath(path), renderer_.pageImage(), prompter_)))
        return false;
    rememberDirectory(path);
    return true;
}

bool TeletextViewer::exportPng(const QString& path) {
    // The page without the bar, as the bitmap export has it.
    const QImage page = image_.copy(0, 20, kImageWidth, cf::PrintImage::kHeight);
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded in memory so that the file write goes through writeFileReported like the
    // other exports. An encoding failure is reported as a file write error.
    if (!buffer.open(QIODevice::WriteOnly) || !page.save(&buffer, "PNG")) {
        prompter_.message(cf::msg::FileWriteError, cf::text(lang_, cf::msg::FileWriteError),
                          cf::Icon::Warning);
        return false;
    }
    buffer.close();
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(png.constData()),
        static_cast<std::size_t>(png.size()));
    if (!cf::done(cf::writeFileReported(qtext::toPath(path), bytes, prompter_)))
        return false;
    rememberDirectory(path);
    return true;
}

void TeletextViewer::printCommand(bool colour) {
    session([](cf::TeletextSession& s) { s.cancelDigitEntry(); });
    session([](cf::TeletextSession& s) { s.stopPoller(); });
    // PrintSelection is turned off because the dialog can only print the whole page. The page is
    // printed only when the dialog is accepted.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() == QDialog::Accepted)
        (void)printPage(printer, colour);
    session([](cf::TeletextSession& s) { s.startPoller(); });
}

bool TeletextViewer::printPage(QPrinter& printer, bool colour) {
    // This renders the display in a print mode. The print image is discarded after printing
    // whether printing succeeded or not.
    renderer_.renderPage(view_.display,
                         colour ? cf::RenderMode::ColourPrint : cf::RenderMode::MonoPrint);
    const cf::PrintImage* print = renderer_.printImage();
    if (print == nullptr) {
        prompter_.message(cf::msg::CannotPrint, cf::text(lang_, cf::msg::CannotPrint),
                          cf::Icon::Error);
        return false;
    }
    printer.setDocName(text(id::PrintDocument));
    const QImage image = teletextQImage(*print);
    // Screen dpi is clamped to at least 1 so the scale below never divides by zero.
    const int screenDpiX = std::max(1, logicalDpiX());
    const int screenDpiY = std::max(1, logicalDpiY());
    const bool ok = printjob::print(
        printer,
        [&](QPagedPaintDevice& device) {
            QPainter painter;
            if (!painter.begin(&device))
                return false;
            // The page keeps its on-screen size: printer dots per screen dot.
            const double sx = double(device.logicalDpiX()) / screenDpiX;
            const double sy = double(device.logicalDpiY()) / screenDpiY;
            const QPageLayout layout = device.pageLayout();
            const QRectF paper = layout.fullRectPixels(device.logicalDpiX());
            const QRectF page = layout.paintRectPixels(device.logicalDpiX());
            const double w = kImageWidth * sx;
            // The painter's origin is the printable area's corner, so the page is centred on the
            // paper and then shifted back by that area's left margin. With paper 4960 wide, w =
            // 4000 and a margin of 100, x = 480 - 100 = 380.
            const double x = (paper.width() - w) / 2 - (page.left() - paper.left());
            // The top edge is 150 screen dots down, scaled the same way as the image.
            painter.drawImage(QRectF(x, 150 * sy, w, cf::PrintImage::kHeight * sy), image);
            return painter.end();
        },
        prompter_);
    renderer_.discardPrintImage();
    return ok;
}

// The dialog lives on the stack and exec() blocks until it closes. The help lines are shown as
// plain text, never as rich text.
void TeletextViewer::showHelp() {
    session([](cf::TeletextSession& s) { s.cancelDigitEntry(); });
    QDialog help(this);
    help.setObjectName(QStringLiteral("TeletextHelp"));
    help.setWindowTitle(text(id::HelpCaption));
    auto* layout = new QVBoxLayout(&help);
    layout->addWidget(new QLabel(text(id::HelpTitle), &help));
    auto* lines = new QLabel(text(id::HelpLines), &help);
    lines->setTextFormat(Qt::PlainText);
    layout->addWidget(lines);
    auto* buttons = new QDialogButtonBox(&help);
    QPushButton* close = buttons->addButton(text(id::Close), QDialogButtonBox::AcceptRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, &help, &QDialog::accept);
    layout->addWidget(buttons);
    help.exec();
}

// ---- text window ---------------------------------------------------------

TeletextTextWindow::TeletextTextWindow(TeletextViewer& viewer, const QString& title)
    : QWidget(&viewer, Qt::Tool | Qt::FramelessWindowHint), viewer_(viewer),
      edit_(new QPlainTextEdit(this)) {
    // The window is a frameless tool window owned by the viewer. Its key presses reach the viewer
    // through the event filter on the editor.
    setObjectName(QStringLiteral("TeletextTextWindow"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(14);
    edit_->setFont(font);
    edit_->installEventFilter(this);
    layout->addWidget(edit_);
    const QFontMetrics metrics(font);
    // The size fits 42 'M' widths plus 24 pixels across and 25 lines plus 12 pixels down, at a
    // 14-pixel fixed font.
    resize(metrics.horizontalAdvance(QString(42, QLatin1Char('M'))) + 24,
           metrics.lineSpacing() * 25 + 12);
}

// For example, with the available area 0..1919, the viewer at 1200..1839 and a width of 400, the
// right-hand spot would end at 2247. The left-hand spot 1200 - 8 - 400 = 792 is inside, so it is
// used.
QRect TeletextTextWindow::placement(const QRect& viewer, const QSize& size,
                                    const QRect& available) {
    constexpr int kGap = 8;
    QRect r(QPoint(viewer.right() + 1 + kGap, viewer.top()), size);
    if (!available.isValid())
        return r;
    // The size is shrunk to the screen first, so the clamps below can always fit the rectangle
    // inside.
    r.setSize(size.boundedTo(available.size()));
    if (r.right() > available.right()) {
        const int left = viewer.left() - kGap - r.width();
        // If neither side fits, the window's right edge is placed on the screen's right edge, over
        // the viewer.
        r.moveLeft(left >= available.left() ? left : available.right() - r.width() + 1);
    }
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

// Each row is read as Latin-1 and the rows are joined with newlines, replacing the whole previous
// text.
void TeletextTextWindow::setPageText(const cf::PageText& text) {
    QStringList rows;
    for (const std::string& row : text)
        rows.push_back(QString::fromLatin1(row.data(), static_cast<qsizetype>(row.size())));
    edit_->setPlainText(rows.join(QLatin1Char('\n')));
}

QString TeletextTextWindow::plainText() const {
    return edit_->toPlainText();
}

// A key handleKey accepts never reaches the read-only editor. Other keys, such as selection and
// copy keys, pass through.
bool TeletextTextWindow::eventFilter(QObject* watched, QEvent* event) {
    // The page's keys still steer the viewer while this window has the focus.
    if (event->type() == QEvent::KeyPress && viewer_.handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
