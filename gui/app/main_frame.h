#pragma once
// CMainFrame: the single main window. It reads the settings while it is
// constructed and writes them when it closes, builds the menus, toolbar and
// status bar and hands every command to the workspace (core/app), which runs
// it as one step of the edit history: the commands the workspace carries out
// itself directly, the others with the part of the subsystem that shows their
// dialogs (file commands in FileCommands, other features registered through
// frame_extensions.h). It paints what the workspace reports: the view, the
// title and the command states.

#include "core/app/app_settings.h"
#include "core/app/command_rules.h"
#include "core/app/workspace.h"
#include "core/edit/undo_history.h"
#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/ui/list_host.h"
#include "core/view/view_options.h"

#include "gui/app/command_router.h"
#include "gui/app/gui_prompter.h"
#include "gui/app/help_window.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CRowListView;
class FileCommands;
class RecoveryCopies;
class QAction;
class QCloseEvent;
class QMenu;
class QProgressBar;
class QToolBar;

namespace cf {
class SettingsStore;
struct MenuNode;
} // namespace cf

struct FrameOptions {
    cf::Lang lang = cf::Lang::English;
    int boxType = 0;             // as start-up settled it; 0 takes the stored value
    char toolSwitch = 0;         // 't', 'r', 'a', 'e' or 0
    std::string commandLineFile; // loaded at the first activation
    bool demo = false;           // load the built-in sample list instead
    // Keep a recovery copy of unsaved changes and offer those of editors that
    // ended without saving (not for tool runs, screenshots, timing runs).
    bool keepRecovery = false;
    std::string recoveryDirectory; // empty: the user's state directory
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(cf::SettingsStore& settingsStore, const FrameOptions& options,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- What other subsystems use ----------------------------------------
    cf::Workspace& workspace() { return workspace_; }
    // The workspace's store, for the dialogs of a running command.
    cf::ChannelStore& store() { return workspace_.store(); }
    const cf::DocumentState& document() const { return workspace_.document(); }
    cf::DocumentState& document() { return workspace_.document(); }
    cf::AppSettings& settings() { return settings_; }
    cf::SettingsStore& settingsStore() { return settingsStore_; }
    const cf::ViewOptions& viewOptions() const { return workspace_.options(); }
    // Hands the settings to the workspace as its view options (after the
    // options changed); the rows follow.
    void syncViewOptions();
    GuiPrompter& prompter() { return prompter_; }
    CRowListView* view() const { return view_; }
    CommandRouter& router() { return router_; }
    FileCommands& fileCommands() { return *files_; }
    cf::Lang language() const { return lang_; }
    char toolSwitch() const { return toolSwitch_; }

    // The action of a menu, toolbar or keyboard command, or nullptr.
    QAction* action(int commandId) const;
    QToolBar* toolBar() const { return toolBar_; }
    QMenu* recentFilesMenu() const { return fileMenu_; }

    // Status bar: the progress bar hosted by pane 1 (hidden unless a
    // transfer runs); pane 0 is the prompter's.
    QWidget* statusPane1() const { return pane1_; }
    QProgressBar* progressBar() const { return progressBar_; }

    // "<name> - Chanforge" for the shown list, or "Chanforge".
    void refreshTitleBar();

    // Runs a command as its menu item would.
    void runCommand(int commandId);
    void updateCommandStates();
    cf::UiState uiState() const;
    // Tells the user that the command's feature is not available yet.
    void notAvailable();

    // The change notice for core operations that a command's dialog calls
    // on the store: the workspace keeps its rows current and the view, the
    // title and the command states follow.
    cf::ListHost& host() { return workspace_.host(); }

    // The edit history of the main list.
    const cf::UndoHistory& undoHistory() const { return workspace_.history(); }

    // The list a caller put into store() itself is shown as a loaded list.
    void rebuildAfterLoad() { workspace_.adoptStore(); }

    // --- Commands of the frame itself --------------------------------------
    void selectComPort(int port);
    void editComDevices();
    void showHelp();
    void showAbout();

    // --- Start-up ---------------------------------------------------------
    // Shows the window normally, or maximised when it was closed maximised.
    void showAsStored();
    // The first activation: runs the tool switch, or loads the command-line
    // file, the demo list or the "AutoLoad" file. Runs once.
    void firstActivation();
    bool firstActivationDone() const { return !firstActivationPending_; }

    void refreshRecentMenu();
    HelpWindow* helpWindow() const { return help_; }
    // The recovery copy of unsaved changes; nullptr when none is kept.
    RecoveryCopies* recoveryCopies() const { return recovery_.get(); }

Q_SIGNALS:
    // After the first activation finished (the list, if any, is shown).
    void firstActivationFinished();
    // After the enable and check states were refreshed (texts that follow
    // the state, like the step named in Undo, refresh with them).
    void commandStatesUpdated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildActions();
    QMenu* buildMenu(const cf::MenuNode& node, QWidget* parent);
    QAction* makeAction(int id, std::string_view menuText);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void restorePlacement();
    void restoreBars();
    void storePlacement();
    void installOwnHandlers();
    void runTool();

    class Host;
    class Clipboard;

    cf::SettingsStore& settingsStore_;
    cf::Lang lang_;
    char toolSwitch_;
    std::string commandLineFile_;
    bool demo_;

    cf::AppSettings settings_;
    GuiPrompter prompter_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<Clipboard> clipboard_;
    cf::Workspace workspace_;
    CommandRouter router_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<RecoveryCopies> recovery_;

    CRowListView* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* pane1_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::array<QAction*, 4> recentActions_{};
    std::map<int, QAction*> actions_;
    QPointer<HelpWindow> help_;

    bool storedMaximised_ = false;
    bool firstActivationPending_ = true;
    bool firstActivationQueued_ = false;
};
