/*
 * Builds and runs the main window. The frame owns the workspace holding the document and connects
 * it to the row view, the clipboard and the prompter through two adapter classes. Menu, toolbar
 * and key actions all end in runCommand, which sends each command through workspace_.run, either
 * to a router handler or to the workspace itself. Construction order matters: settings before the
 * view, actions before menus and toolbar, the prompter after the status bar, and feature
 * installers last. List loading, tool runs and the demo wait for the first activation after
 * showing, and closing asks to save before writing settings.
 */
#include "gui/app/main_frame.h"

#include "core/app/accelerators.h"
#include "core/app/menus.h"
#include "core/app/recovery.h"
#include "core/app/shell_texts.h"
#include "core/app/startup.h"
#include "core/base/command_ids.h"
#include "core/edit/clipboard_block.h"
#include "core/model/sample_list.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/settings_store.h"

#include "gui/app/about_dialog.h"
#include "gui/app/com_devices_dialog.h"
#include "gui/app/file_commands.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/help_window.h"
#include "gui/app/icons.h"
#include "gui/app/qsettings_store.h"
#include "gui/app/qt_text.h"
#include "gui/app/recovery_copies.h"
#include "gui/link/box_access.h"
#include "gui/view/row_list_view.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace cmd = cf::cmd;

namespace {

// Fixed width of the permanent status pane that holds the progress bar.
constexpr int kPane1Width = 198;

// Toolbar buttons in their order; 0 is a separator.
// clang-format off
constexpr int kToolBarLayout[] = {
    cmd::Tv,  cmd::Radio,         0,          cmd::MainList,    cmd::UpdateList,
    0,        cmd::Open,          cmd::Save,  cmd::Print,       0,
    cmd::Cut, cmd::Copy,          cmd::Paste, cmd::Undo,        cmd::Redo,
    0,        cmd::FindName,      cmd::FindFrequency,
    0,        cmd::RemoteControl, 0,          cmd::LoadFromBox, cmd::SendToBox,
    0,        cmd::HelpContents,
};
// clang-format on

bool checkable(int id) {
    // These commands carry a check or radio mark; updateCommandStates sets their checked state
    // from commandChecked.
    switch (id) {
    case cmd::Com1:
    case cmd::Com2:
    case cmd::Com3:
    case cmd::Com4:
    case cmd::Tv:
    case cmd::Radio:
    case cmd::MainList:
    case cmd::UpdateList:
    case cmd::ToolBar:
    case cmd::StatusBar:
    case cmd::TraceLine:
        return true;
    default:
        return false;
    }
}

// The prompt (before "\n") and the tool tip (after it) of a command.
std::pair<QString, QString> promptAndTip(cf::Lang lang, int id) {
    // The catalogue text is split at its first newline into status prompt and tool tip. Text
    // without a newline is all prompt, with an empty tip.
    const QString all = qtext::fromUtf8(cf::text(lang, id));
    const auto nl = all.indexOf(QLatin1Char('\n'));
    if (nl < 0)
        return {all, QString()};
    return {all.left(nl), all.mid(nl + 1)};
}

// Turns a menu label into a plain tool tip by dropping the accelerator after a tab, the mnemonic
// ampersands and a trailing ellipsis, so "&Open...\tCtrl+O" becomes "Open". With no tab, indexOf
// gives -1, and left then keeps the whole label.
QString plainLabel(const QString& label) {
    QString s = label.left(label.indexOf(QLatin1Char('\t')));
    s.remove(QLatin1Char('&'));
    if (s.endsWith(QLatin1String("...")))
        s.chop(3);
    return s;
}

} // namespace

// What the workspace reports: the view paints the rows, the title bar and
// the command states follow the document.
class CMainFrame::Host : public cf::ListHost {
public:
    // Every notice checks view_, because the workspace can report while the constructor runs,
    // before the view exists.
    explicit Host(CMainFrame& frame) : frame_(frame) {}

    void listReplaced() override {
        if (frame_.view_)
            frame_.view_->showNewRows();
    }
    void rowsChanged(int first, int last) override {
        if (frame_.view_)
            frame_.view_->refreshRows(first, last);
    }
    void selectRows(const std::vector<int>& rows, int current) override {
        if (frame_.view_)
            frame_.view_->selectRows(rows, current);
    }
    void documentChanged() override {
        if (!frame_.view_)
            return; // still being built
        frame_.refreshTitleBar();
        frame_.updateCommandStates();
        frame_.view_->updateSortIndicator();
        // Each document change schedules a recovery copy, but only when recovery copies are kept.
        if (frame_.recovery_)
            frame_.recovery_->schedule();
    }
    void cancelGestures() override {
        if (frame_.view_)
            frame_.view_->endGestures();
    }
    // The workspace's request for Save As goes to the file commands, which ask for the name and
    // write the list.
    bool saveAs() override { return frame_.files_->saveAs(); }
    void showRow(int row) override {
        if (frame_.view_)
            frame_.view_->scrollToRowAndFocus(row);
    }
    void columnsChanged() override {
        if (frame_.view_)
            frame_.view_->applyColumnSelection();
    }

private:
    CMainFrame& frame_;
};

// The system clipboard under the two formats of the channel blocks. Its
// formats are asked only when it changes: asking another program's clipboard
// can take a round trip to that program.
class CMainFrame::Clipboard : public cf::ChannelClipboard {
public:
    // Reads the formats once at construction, so offers is correct before the first change signal
    // arrives.
    Clipboard() { refresh(); }

    // Reads the live clipboard each time instead of the cached flags; returns nullopt when the
    // block's format is absent.
    std::optional<std::vector<std::uint8_t>> block(bool radio) override {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        if (mime == nullptr || !mime->hasFormat(format(radio)))
            return std::nullopt;
        const QByteArray data = mime->data(format(radio));
        return std::vector<std::uint8_t>(data.begin(), data.end());
    }
    // The block goes under the format of its list kind, and any plain text goes in as ordinary
    // text alongside it on the same mime data.
    void place(bool radio, std::vector<std::uint8_t> block, std::string plainText) override {
        auto* mime = new QMimeData;
        mime->setData(format(radio), QByteArray(reinterpret_cast<const char*>(block.data()),
                                                static_cast<qsizetype>(block.size())));
        if (!plainText.empty())
            mime->setText(QString::fromStdString(plainText));
        // The clipboard owns the data from here on; the program keeps no copy.
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    // Answers from the flags cached by refresh, so recomputing command states never queries the
    // clipboard.
    bool offers(bool radio) const override { return radio ? radio_ : tv_; }

    // Must run on each clipboard change; the frame calls it from the dataChanged connection.
    void refresh() {
        tv_ = radio_ = false;
        if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
            tv_ = mime->hasFormat(format(false));
            radio_ = mime->hasFormat(format(true));
        }
    }

private:
    static QString format(bool radio) { return QLatin1String(cf::clipboardFormat(radio)); }

    bool tv_ = false;
    bool radio_ = false;
};

// The workspace is handed the prompter, the host and the clipboard adapter, so its reports reach
// the view and its questions reach this window.
CMainFrame::CMainFrame(cf::SettingsStore& settingsStore, const FrameOptions& options,
                       QWidget* parent)
    : QMainWindow(parent), settingsStore_(settingsStore), lang_(options.lang),
      toolSwitch_(options.toolSwitch), commandLineFile_(options.commandLineFile),
      demo_(options.demo), prompter_(options.lang), host_(std::make_unique<Host>(*this)),
      clipboard_(std::make_unique<Clipboard>()), workspace_(prompter_, *host_, *clipboard_) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(icons::application());

    // Construction: the settings, then the list configuration masks (read
    // with them); the document starts without a title.
    settings_.read(settingsStore_, lang_);
    // A box type in the options wins when it is positive; zero or less means the stored box type
    // is used.
    settings_.boxType =
        options.boxType > 0 ? options.boxType : cf::AppSettings::readBoxType(settingsStore_);
    // Pushes the settings' view options into the workspace before the view is built on it.
    syncViewOptions();

    view_ = new CRowListView(workspace_, this);
    view_->readColumnWidths(settingsStore_);
    setCentralWidget(view_);

    files_ = std::make_unique<FileCommands>(*this);
    // Recovery copies need a directory: the option's, or else the one from the environment. With
    // neither, recovery_ stays null and no copies are kept. A demo run is recorded as its own
    // session kind.
    if (options.keepRecovery) {
        std::string dir = options.recoveryDirectory.empty()
                              ? cf::recovery::recoveryDirectoryFromEnvironment()
                              : options.recoveryDirectory;
        if (!dir.empty())
            recovery_ = std::make_unique<RecoveryCopies>(*this, std::move(dir),
                                                         demo_ ? cf::recovery::SessionKind::Demo
                                                               : cf::recovery::SessionKind::Normal);
    }

    // Window creation: bars, then the stored placement.
    buildActions();
    buildMenus();
    buildToolBar();
    buildStatusBar();
    // Attached only after buildStatusBar, because progressBar_ is created there.
    prompter_.attach(this, statusBar(), progressBar_);
    // Commands with neither a handler nor a workspace action end in the not-available message.
    router_.setFallback([this](int) { notAvailable(); });
    installOwnHandlers();
    // restoreState finds the toolbar by the object name set in buildToolBar, so it runs only after
    // the bars exist.
    restoreBars();
    // Sizes the window and notes the maximised flag but shows nothing; showing is left to
    // showAsStored.
    restorePlacement();
    refreshTitleBar();

    connect(view_, &CRowListView::rowCommand, this, &CMainFrame::runCommand);
    // A right double click names the channel by its row; the box feature
    // carries it out as its command with that number.
    connect(view_, &CRowListView::switchToChannelNumber, this, [this](int number) {
        // Runs through the workspace like any other command and passes the channel number on to
        // the router's handler.
        workspace_.run(cmd::SwitchToChannel,
                       [this, number] { router_.dispatch(cmd::SwitchToChannel, number); });
    });
    connect(view_, &CRowListView::selectionStateChanged, this, &CMainFrame::updateCommandStates);
    // Refreshes the cached clipboard flags before recomputing the states, so Paste follows what
    // any program copies.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        clipboard_->refresh();
        updateCommandStates();
    });
    // No timer polls the states: they are refreshed after every command, on
    // the host's notices, on selection and clipboard changes and before a
    // menu opens.

    frameext::installAll(*this);
    // Recomputed once every installer has run, so the first states reflect the finished frame.
    updateCommandStates();
}

CMainFrame::~CMainFrame() {
    // Writes and removals handed to the keeper finish here.
    recovery_.reset();
    // The help window is created without a parent, so the frame closes and deletes it itself.
    if (help_)
        help_->close();
    delete help_;
}

// ---------------------------------------------------------------------------
// Actions, menus, bars

QAction* CMainFrame::action(int commandId) const {
    // Null for an id that has no action yet.
    auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

// Each id gets exactly one action. A second call returns the first action unchanged and ignores
// the new menu text.
QAction* CMainFrame::makeAction(int id, std::string_view menuText) {
    if (QAction* existing = action(id))
        return existing;
    auto* a = new QAction(qtext::menuLabel(menuText), this);
    a->setData(id);
    const auto [prompt, tip] = promptAndTip(lang_, id);
    if (!prompt.isEmpty())
        a->setStatusTip(prompt);
    // When the catalogue has no tip, the tool tip is the label made plain by plainLabel.
    a->setToolTip(tip.isEmpty() ? plainLabel(a->text()) : tip);
    const std::string_view key = cf::acceleratorFor(id);
    // PortableText reads the accelerator in its platform-independent form.
    if (!key.empty())
        a->setShortcut(QKeySequence::fromString(qtext::fromUtf8(key), QKeySequence::PortableText));
    a->setCheckable(checkable(id));
    const QIcon icon = icons::forCommand(id);
    if (!icon.isNull())
        a->setIcon(icon);
    // Menus show plain items with check and radio marks, as the toolbar's
    // pictures would hide the marks.
    a->setIconVisibleInMenu(false);
    // Captures the id, so every trigger path, whether menu, toolbar or key, ends in runCommand.
    connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    actions_[id] = a;
    return a;
}

void CMainFrame::buildActions() {
    // The keyboard forms of Delete, Cut, Paste and Paste direct exist only
    // as keys of the window.
    for (int id : {cmd::KeyDelete, cmd::KeyCut, cmd::KeyPaste, cmd::KeyPasteDirect}) {
        QAction* a = makeAction(id, {});
        // WindowShortcut together with addAction keeps the key active anywhere in this window,
        // although no menu or toolbar shows the action.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
}

QMenu* CMainFrame::buildMenu(const cf::MenuNode& node, QWidget* parent) {
    auto* menu = new QMenu(qtext::fromUtf8(node.text), parent);
    // Every menu recomputes the command states just before it opens.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    for (const auto& child : node.children) {
        if (child.separator) {
            menu->addSeparator();
        } else if (child.isPopup()) {
            menu->addMenu(buildMenu(child, menu));
        } else if (child.id == cmd::RecentFileFirst) {
            fileMenu_ = menu;
            recentPlaceholder_ = menu->addAction(qtext::fromUtf8(child.text));
            recentPlaceholder_->setEnabled(false);
            for (int i = 0; i < 4; ++i) {
                recentActions_[i] = menu->addAction(QString());
                recentActions_[i]->setData(cmd::RecentFileFirst + i);
                const int id = cmd::RecentFileFirst + i;
                connect(recentActions_[i], &QAction::triggered, this,
                        [this, id] { runCommand(id); });
            }
        } else {
            menu->addAction(makeAction(child.id, child.text));
            // The devices entry follows Com4, so it appears only in the menu that holds Com4.
            if (child.id == cmd::Com4) {
                menu->addSeparator();
                menu->addAction(makeAction(cmd::ComPortDevices,
                                           cf::shellText(lang_, cf::ShellText::ComDevicesMenu)));
            }
        }
    }
    return menu;
}

void CMainFrame::buildMenus() {
    for (const auto& popup : cf::mainMenu(lang_))
        menuBar()->addMenu(buildMenu(popup, menuBar()));

    // The COM port devices entry has its prompt outside the string table.
    if (QAction* devices = action(cmd::ComPortDevices)) {
        const QString all = qtext::fromUtf8(cf::shellText(lang_, cf::ShellText::ComDevicesPrompt));
        devices->setStatusTip(all.section(QLatin1Char('\n'), 0, 0));
        devices->setToolTip(all.section(QLatin1Char('\n'), 1));
    }

    // Radio marks for the groups of mutually exclusive choices.
    auto group = [this](std::initializer_list<int> ids) {
        auto* g = new QActionGroup(this);
        // ExclusiveOptional allows at most one checked member of a group and also allows none to
        // be checked.
        g->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (int id : ids) {
            if (QAction* a = action(id))
                g->addAction(a);
        }
    };
    group({cmd::Com1, cmd::Com2, cmd::Com3, cmd::Com4});
    group({cmd::Tv, cmd::Radio});
    group({cmd::MainList, cmd::UpdateList});
    // Runs after the menus exist, because it returns early while fileMenu_ is still null.
    refreshRecentMenu();
}

void CMainFrame::buildToolBar() {
    toolBar_ =
        new QToolBar(qtext::fromUtf8(cf::shellText(lang_, cf::ShellText::ToolBarTitle)), this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar_->setMovable(true);
    toolBar_->setFloatable(true);
    toolBar_->setIconSize(QSize(20, 20));
    // Keeps the toolbar's own toggle out of the context menus; the ToolBar command toggles the bar
    // instead.
    toolBar_->toggleViewAction()->setVisible(false);
    for (int id : kToolBarLayout) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* a = action(id);
        // A toolbar command without a menu entry gets its action here, with empty menu text.
        if (!a)
            a = makeAction(id, {});
        toolBar_->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

void CMainFrame::buildStatusBar() {
    QStatusBar* bar = statusBar();
    pane1_ = new QWidget(bar);
    pane1_->setObjectName(QStringLiteral("StatusPane1"));
    pane1_->setFixedWidth(kPane1Width);
    auto* layout = new QHBoxLayout(pane1_);
    layout->setContentsMargins(2, 1, 2, 1);
    progressBar_ = new QProgressBar(pane1_);
    progressBar_->setTextVisible(false);
    // Kept to one text line high, so the progress bar does not make the status bar taller.
    progressBar_->setMaximumHeight(bar->fontMetrics().height());
    progressBar_->hide();
    layout->addWidget(progressBar_);
    bar->addPermanentWidget(pane1_);
}

void CMainFrame::refreshRecentMenu() {
    if (!fileMenu_)
        return;
    const auto& entries = files_->recent().entries();
    // The placeholder shows only when the recent list is empty.
    recentPlaceholder_->setVisible(entries.empty());
    for (std::size_t i = 0; i < recentActions_.size(); ++i) {
        QAction* a = recentActions_[i];
        if (i < entries.size()) {
            QString shown = qtext::fromPath(entries[i]);
            // Ampersands in a path are doubled so Qt shows them instead of reading them as
            // mnemonics. The number prefix keeps a single one, so entry 2 reads "&2 path" with 2
            // as its key.
            shown.replace(QLatin1Char('&'), QLatin1String("&&"));
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
            a->setStatusTip(qtext::fromPath(entries[i]));
            a->setVisible(true);
        } else {
            // Slots beyond the length of the list are hidden.
            a->setVisible(false);
        }
    }
}

// ---------------------------------------------------------------------------
// Command routing and states

// The workspace carries out the list commands itself (list switches, the
// clipboard and block commands, undo, find next); these are the frame's own.
void CMainFrame::installOwnHandlers() {
    // The file commands register their own handlers on the router first.
    files_->install(router_);
    router_.setHandler(cmd::Exit, [this] { close(); });
    router_.setHandler(cmd::Com1, [this] { selectComPort(1); });
    router_.setHandler(cmd::Com2, [this] { selectComPort(2); });
    router_.setHandler(cmd::Com3, [this] { selectComPort(3); });
    router_.setHandler(cmd::Com4, [this] { selectComPort(4); });
    router_.setHandler(cmd::ComPortDevices, [this] { editComDevices(); });
    // Toggles by the current hidden state; the next updateCommandStates moves the check mark to
    // match.
    router_.setHandler(cmd::ToolBar, [this] { toolBar_->setVisible(toolBar_->isHidden()); });
    router_.setHandler(cmd::StatusBar,
                       [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    router_.setHandler(cmd::HelpContents, [this] { showHelp(); });
    router_.setHandler(cmd::About, [this] { showAbout(); });
    router_.setHandler(cmd::DefaultColumnWidths, [this] { view_->resetDefaultColumnWidths(); });
}

void CMainFrame::runCommand(int commandId) {
    // A registered handler still runs inside workspace_.run, so frame and feature commands pass
    // through the workspace just as its own do.
    if (router_.hasHandler(commandId)) {
        workspace_.run(commandId, [this, commandId] { router_.dispatch(commandId); });
        return;
    }
    // Otherwise the workspace runs the command itself. Unhandled means the not-available message;
    // handled with beep sounds the system bell.
    const cf::CommandResult result = workspace_.run(commandId);
    if (!result.handled)
        notAvailable();
    else if (result.beep)
        QApplication::beep();
}

void CMainFrame::notAvailable() {
    prompter_.message(0, cf::shellText(lang_, cf::ShellText::NotAvailable), cf::Icon::Information);
}

cf::UiState CMainFrame::uiState() const {
    cf::UiState s = workspace_.uiState();
    s.boxType = settings_.boxType;
    s.comPort = settings_.comPort;
    s.toolBarVisible = toolBar_ && !toolBar_->isHidden();
    s.statusBarVisible = !statusBar()->isHidden();
    // find returns null when this frame has no box access, and the line trace then counts as off.
    const boxaccess::BoxAccess* box = boxaccess::BoxAccess::find(*this);
    s.lineTraceOn = box != nullptr && box->traceOn();
    return s;
}

void CMainFrame::updateCommandStates() {
    const cf::UiState s = uiState();
    for (auto& [id, a] : actions_) {
        // Every action's enabled and checked state comes from this one UiState snapshot.
        a->setEnabled(cf::commandEnabled(id, s));
        if (a->isCheckable())
            a->setChecked(cf::commandChecked(id, s));
    }
    // Lets other parts react once all states are refreshed.
    Q_EMIT commandStatesUpdated();
}

void CMainFrame::syncViewOptions() {
    cf::ViewOptions options;
    settings_.applyTo(options);
    workspace_.setOptions(options);
}

void CMainFrame::refreshTitleBar() {
    setWindowTitle(qtext::fromUtf8(workspace_.windowTitle()));
}

// ---------------------------------------------------------------------------
// Commands of the frame

void CMainFrame::selectComPort(int port) {
    settings_.setComPort(port);
}

void CMainFrame::editComDevices() {
    CComDevicesDialog dialog(lang_, settings_.comDevices, this);
    if (dialog.exec() == QDialog::Accepted)
        settings_.comDevices = dialog.devices();
}

void CMainFrame::showHelp() {
    // Created once and kept, so later calls reuse the window along with its history and any
    // position the user gave it.
    if (!help_)
        help_ = new HelpWindow(lang_, nullptr);
    // When the help files cannot be found, the window is not shown and a warning appears instead.
    if (!help_->showContents(this))
        prompter_.message(0, cf::shellText(lang_, cf::ShellText::HelpNotFound), cf::Icon::Warning);
}

void CMainFrame::showAbout() {
    AboutDialog dialog(lang_, this);
    dialog.exec();
}

// ---------------------------------------------------------------------------
// Placement, start-up and close

void CMainFrame::restorePlacement() {
    const auto placement =
        cf::parseWindowPlacement(cf::readSetting(settingsStore_, cf::setting::Window));
    // The default size applies when nothing is stored or the stored rectangle lies off every
    // screen.
    resize(960, 640);
    if (!placement)
        return;
    // The placement is stored as edges, so left 100 and right 1060 give a width of 960.
    const QRect rect(placement->left, placement->top, placement->right - placement->left,
                     placement->bottom - placement->top);
    // A rectangle on a screen that is gone would leave the window out of reach.
    bool onScreen = false;
    for (QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableVirtualGeometry().intersects(rect);
    if (!onScreen)
        return;
    setGeometry(rect);
    // Remembered for showAsStored; only a placement that passed the screen check can ask for a
    // maximised window.
    storedMaximised_ = placement->showState == cf::WindowPlacement::ShowMaximized;
}

void CMainFrame::restoreBars() {
    const std::string state = cf::readSetting(settingsStore_, cf::setting::ToolBarState);
    if (!state.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
    if (cf::readSetting(settingsStore_, cf::setting::StatusBarShown) == 0)
        statusBar()->hide();
}

void CMainFrame::storePlacement() {
    cf::WindowPlacement p;
    p.showState = isMaximized()   ? cf::WindowPlacement::ShowMaximized
                  : isMinimized() ? cf::WindowPlacement::ShowMinimized
                                  : cf::WindowPlacement::ShowNormal;
    // normalGeometry is the rectangle the window has when not maximised, so a maximised window
    // stores the size it returns to. If that rectangle is invalid, the current geometry is used.
    QRect r = normalGeometry();
    if (!r.isValid())
        r = geometry();
    p.left = r.left();
    p.top = r.top();
    // Right and bottom are stored one past the last pixel (left plus width), which is the form
    // restorePlacement reads back.
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    cf::writeSetting(settingsStore_, cf::setting::Window, cf::formatWindowPlacement(p));
}

void CMainFrame::showAsStored() {
    if (storedMaximised_)
        showMaximized();
    else
        show();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation is queued once, for a later pass of the event loop, so it runs after
    // the window has appeared; later show events do nothing here.
    if (firstActivationPending_ && !firstActivationQueued_) {
        firstActivationQueued_ = true;
        QTimer::singleShot(0, this, &CMainFrame::firstActivation);
    }
}

void CMainFrame::firstActivation() {
    // Keeps a second queued call from running the start-up work again.
    if (!firstActivationPending_)
        return;
    firstActivationPending_ = false;

    // A tool run skips the recovery offer and all list loading.
    if (toolSwitch_) {
        runTool();
        Q_EMIT firstActivationFinished();
        // The tool's box work runs on; the program ends when it is done.
        boxaccess::BoxAccess::of(*this).whenIdle([this] {
            prompter_.attach(this, statusBar(), progressBar_);
            close();
        });
        return;
    }

    // The stored path is cut to the directory limit.
    settings_.autoLoad = cf::readSetting(settingsStore_, cf::setting::AutoLoad)
                             .substr(0, cf::AppSettings::kDirectoryLimit);
    // Unsaved changes an editor left behind come first; once restored, they
    // are the list of this session.
    const bool restored = recovery_ && recovery_->offerAtStart();
    if (demo_) {
        if (!restored)
            workspace_.takeList(cf::makeSampleList());
        frameext::runDemoSteps(*this);
    } else if (!restored) {
        // A command-line file wins. The auto-load file is used only if it exists, so a missing one
        // is skipped without a message.
        std::string path = commandLineFile_;
        if (path.empty() && !settings_.autoLoad.empty() &&
            QFileInfo::exists(qtext::fromPath(settings_.autoLoad)))
            path = settings_.autoLoad;
        if (!path.empty())
            files_->loadAtStartup(path);
    }
    updateCommandStates();
    Q_EMIT firstActivationFinished();
}

void CMainFrame::runTool() {
    if (!isMinimized())
        showMinimized();
    // The demo's box stand-in has to be there before a tool talks to the box.
    if (demo_)
        frameext::runDemoSteps(*this);
    // The tool's messages are the only thing the user sees of this run: a
    // box owned by the minimised window could stay hidden with it. They
    // come while the tool's box work runs, until the program ends.
    prompter_.attach(nullptr, statusBar(), progressBar_);
    // 'a' runs nothing; a tool whose feature is not built yet says so.
    if (const int command = cf::toolSwitchCommand(toolSwitch_))
        runCommand(command);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Abort keeps the window open; any other decision lets closing go on.
    if (workspace_.askSaveChanges() == cf::SaveDecision::Abort) {
        event->ignore();
        return;
    }
    // A tool run leaves the stored placement, the bar layout and the column widths as they were;
    // the settings themselves are written in both cases.
    if (!toolSwitch_) {
        storePlacement();
        cf::writeSetting(settingsStore_, cf::setting::ToolBarState,
                         saveState().toBase64().toStdString());
        cf::writeSetting(settingsStore_, cf::setting::StatusBarShown,
                         statusBar()->isHidden() ? 0 : 1);
    }
    settings_.write(settingsStore_);
    if (!toolSwitch_)
        view_->storeColumnWidths(settingsStore_);
    // A QSettings-backed store is synced at once, so the values written above reach its storage
    // before the frame goes away.
    if (auto* qs = dynamic_cast<QSettingsStore*>(&settingsStore_))
        qs->sync();
    // The help window has no parent, so it is closed here rather than being left open after the
    // main window closes.
    if (help_)
        help_->close();
    event->accept();
}
