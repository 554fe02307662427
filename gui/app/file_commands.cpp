/*
 * Carries out Open, Save, Save As and the recent-file entries for the main frame. install
 * registers each one with the command router. Every successful open or save passes through
 * addRecent, which stores the updated list in the settings and rebuilds the menu. A recent entry
 * that fails to open is removed from the list.
 */
#include "gui/app/file_commands.h"

#include "core/app/shell_texts.h"
#include "core/base/command_ids.h"
#include "core/text/message_ids.h"

#include "gui/app/command_router.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"

FileCommands::FileCommands(CMainFrame& frame) : frame_(frame) {
    // The recent list comes from the settings store once, at construction.
    recent_.load(frame_.settingsStore());
}

void FileCommands::install(CommandRouter& router) {
    router.setHandler(cf::cmd::Open, [this] { open(); });
    router.setHandler(cf::cmd::Save, [this] { save(); });
    router.setHandler(cf::cmd::SaveAs, [this] { saveAs(); });
    // Each recent slot has its own command id, counted up from RecentFileFirst; the lambda binds
    // the slot index.
    for (int i = 0; i < static_cast<int>(cf::RecentFileList::kSize); ++i)
        router.setHandler(cf::cmd::RecentFileFirst + i, [this, i] { openRecent(i); });
}

void FileCommands::addRecent(const std::string& path) {
    recent_.add(path);
    recent_.save(frame_.settingsStore());
    frame_.refreshRecentMenu();
}

void FileCommands::open() {
    cf::Workspace& ws = frame_.workspace();
    // When prepareReplace refuses, the current list stays open and no dialog is shown.
    if (!ws.prepareReplace())
        return;
    const cf::Lang lang = frame_.language();
    filedialogs::Request request;
    request.caption = qtext::fromUtf8(cf::shellText(lang, cf::ShellText::OpenFileTitle));
    request.directory = qtext::fromPath(frame_.settings().directory(cf::Dir::Cxf));
    request.filterText = qtext::fromUtf8(cf::text(lang, cf::msg::ListFileFilter));
    request.defaultSuffix = QStringLiteral("cxf");
    const std::string path = qtext::toPath(filedialogs::openFileName(&frame_, request));
    // An empty path means the dialog was cancelled.
    if (path.empty() || cf::failed(ws.open(path)))
        return;
    // The remembered folder changes only after a successful open.
    frame_.settings().setDirectory(cf::Dir::Cxf, cf::directoryOfPath(path));
    addRecent(path);
}

bool FileCommands::save() {
    const std::string path = frame_.document().documentPath;
    // A document that has never been saved has no path yet, so Save goes through Save As.
    if (path.empty())
        return saveAs();
    return cf::done(frame_.workspace().save(path));
}

bool FileCommands::saveAs() {
    // Without a main list there is nothing to save, so no dialog is shown.
    if (!frame_.store().mainList)
        return false;
    const cf::Lang lang = frame_.language();
    filedialogs::Request request;
    request.caption = qtext::fromUtf8(cf::shellText(lang, cf::ShellText::SaveFileTitle));
    request.directory = qtext::fromPath(frame_.settings().directory(cf::Dir::Cxf));
    request.fileName = qtext::fromPath(frame_.document().documentPath);
    request.filterText = qtext::fromUtf8(cf::text(lang, cf::msg::SaveListFilter));
    request.defaultSuffix = QStringLiteral("cxf");
    const std::string path = qtext::toPath(filedialogs::saveFileName(&frame_, request));
    if (path.empty() || cf::failed(frame_.workspace().save(path)))
        return false;
    addRecent(path);
    return true;
}

bool FileCommands::openRecent(int index) {
    // The menu can offer more slots than the list holds entries, so an index past the end does
    // nothing.
    if (index < 0 || index >= static_cast<int>(recent_.entries().size()))
        return false;
    // Copied, because remove below changes the entries this would otherwise refer to.
    const std::string path = recent_.entries()[static_cast<std::size_t>(index)];
    cf::Workspace& ws = frame_.workspace();
    if (!ws.prepareReplace())
        return false;
    // A file that no longer opens is dropped from the list, and the shorter list is stored and
    // shown.
    if (cf::failed(ws.open(path))) {
        recent_.remove(path);
        recent_.save(frame_.settingsStore());
        frame_.refreshRecentMenu();
        return false;
    }
    addRecent(path);
    return true;
}

// A file opened at start-up does not change the recent list.
bool FileCommands::loadAtStartup(const std::string& path) {
    return cf::done(frame_.workspace().open(path));
}
