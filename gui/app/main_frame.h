#pragma once
// CMainFrame: the single main window. It reads the settings while it is
// constructed and writes them when it closes, builds the menus, toolbar and
// status bar, routes every command to the subsystem that carries it out and
// keeps the enable and check states current. It carries out only the view
// switches itself (TV/radio, main/update list, COM port); file commands live
// in FileCommands, other features register through frame_extensions.h.

#include "core/app/app_settings.h"
#include "core/app/command_rules.h"
#include "core/edit/undo_history.h"
#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/ui/list_host.h"
#include "core/view/view_options.h"

#include "gui/app/command_router.h"
#include "gui/app/gui_prompter.h"
#include "gui/app/help_window.h"
#include "gui/app/row_list_doc.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CRowListView;
class FileCommands;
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
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(cf::SettingsStore& settingsStore, const FrameOptions& options,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- What other subsystems use ----------------------------------------
    cf::ChannelStore& store() { return store_; }
    cf::DocumentState& document() { return doc_; }
    CRowListDoc& rowListDoc() { return rowListDoc_; }
    cf::AppSettings& settings() { return settings_; }
    cf::SettingsStore& settingsStore() { return settingsStore_; }
    const cf::ViewOptions& viewOptions() const { return viewOptions_; }
    // Copies the settings into the view's options (after the options changed).
    void syncViewOptions();
    GuiPrompter& prompter() { return prompter_; }
    CRowListView* view() const { return view_; }
    CommandRouter& router() { return router_; }
    FileCommands& fileCommands() { return *files_; }
    cf::Lang language() const { return lang_; }
    char toolSwitch() const { return toolSwitch_; }
    bool demoMode() const { return demo_; }

    // The action of a menu, toolbar or keyboard command, or nullptr.
    QAction* action(int commandId) const;
    QToolBar* toolBar() const { return toolBar_; }
    QMenu* recentFilesMenu() const { return fileMenu_; }

    // Status bar: pane 0 text (empty clears it) and the progress bar hosted
    // by pane 1 (hidden unless a transfer runs).
    void setStatusText(std::string_view text) { prompter_.status(text); }
    QWidget* statusPane1() const { return pane1_; }
    QProgressBar* progressBar() const { return progressBar_; }

    // "<name> - Chanforge" for the shown list, or "Chanforge".
    void refreshTitleBar();

    // Runs a command as its menu item would, then refreshes the states.
    void runCommand(int commandId);
    void updateCommandStates();
    cf::UiState uiState() const;
    // Tells the user that the command's feature is not available yet.
    void notAvailable();

    // The change notice core operations report to: the view, the title and
    // the command states follow it.
    cf::ListHost& host();

    // The edit history of the main list and where the user is in the view
    // (what a step keeps to go back to).
    cf::UndoHistory& undoHistory() { return undoHistory_; }
    cf::ViewPlace viewPlace() const;

    // Whether "Find next" has a previous search to continue (the find
    // feature says so when it has one).
    void setPreviousSearchExists(bool exists);

    // Settles unsorted row numbers before the shown list changes; false
    // means the calling command is aborted.
    bool resolveUnsortedNumbers();

    // Rebuilds the view for the shown sub-list with renumbering, clears the
    // selection and scrolls to the top (what every load does afterwards).
    void rebuildAfterLoad();

    // --- View commands ----------------------------------------------------
    void showSubList(bool radio);
    void showMainList();
    void showUpdateList();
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
    void restoreTopRow(int top);
    void refreshClipboardFormats();
    void markDifferences();
    void runTool();

    cf::SettingsStore& settingsStore_;
    cf::Lang lang_;
    char toolSwitch_;
    std::string commandLineFile_;
    bool demo_;

    cf::ChannelStore store_;
    cf::UndoHistory undoHistory_;
    cf::DocumentState doc_;
    CRowListDoc rowListDoc_;
    cf::AppSettings settings_;
    cf::ViewOptions viewOptions_;
    GuiPrompter prompter_;
    CommandRouter router_;
    std::unique_ptr<FileCommands> files_;

    CRowListView* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* pane1_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    std::array<QAction*, 4> recentActions_{};
    std::map<int, QAction*> actions_;
    QPointer<HelpWindow> help_;

    class Host;
    std::unique_ptr<Host> host_;
    bool previousSearchExists_ = false;

    // Remembered top rows: per sub-list (TV, radio) and per list (main, update).
    std::array<int, 2> subListTop_{0, 0};
    std::array<int, 2> listTop_{0, 0};

    bool clipboardTv_ = false;
    bool clipboardRadio_ = false;
    bool storedMaximised_ = false;
    bool firstActivationPending_ = true;
    bool firstActivationQueued_ = false;
};
