#include "gui/app/file_commands.h"

#include "core/app/command_ids.h"
#include "core/app/shell_texts.h"
#include "core/model/list_file.h"
#include "core/model/save_question.h"

#include "gui/app/command_router.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/view/row_list_view.h"

namespace {
constexpr int kOpenFilter = 123;
constexpr int kSaveFilter = 135;
constexpr int kSaved = 136;
} // namespace

FileCommands::FileCommands(CMainFrame& frame) : frame_(frame) {
    recent_.load(frame_.settingsStore());
}

void FileCommands::install(CommandRouter& router) {
    router.setHandler(cf::cmd::Open, [this] { open(); });
    router.setHandler(cf::cmd::Save, [this] { save(); });
    router.setHandler(cf::cmd::SaveAs, [this] { saveAs(); });
    for (int i = 0; i < static_cast<int>(cf::RecentFileList::kSize); ++i)
        router.setHandler(cf::cmd::RecentFileFirst + i, [this, i] { openRecent(i); });
}

bool FileCommands::prepareReplace() {
    if (frame_.store().updateShown() && !frame_.resolveUnsortedNumbers())
        return false;
    if (cf::askSaveChanges(frame_.store(), frame_.document(), frame_.prompter(),
                           [this] { return saveAs(); }) == cf::SaveDecision::Abort)
        return false;
    // Answered: the list counts as unchanged even if no file is read now.
    frame_.store().listModified = false;
    return true;
}

int FileCommands::read(const std::string& path) {
    cf::ListFileHooks hooks;
    hooks.rebuildView = [this] { frame_.rebuildAfterLoad(); };
    return cf::readListFile(frame_.store(), path, frame_.prompter(), hooks);
}

void FileCommands::setDocumentPath(const std::string& path) {
    frame_.document().documentPath = path;
    frame_.document().documentTitle = cf::titleFromPath(path);
}

void FileCommands::addRecent(const std::string& path) {
    recent_.add(path);
    recent_.save(frame_.settingsStore());
    frame_.refreshRecentMenu();
}

void FileCommands::open() {
    frame_.view()->endRowPickMode();
    if (!prepareReplace())
        return;
    const cf::Lang lang = frame_.language();
    filedialogs::Request request;
    request.caption = qtext::fromUtf8(cf::shellText(lang, cf::ShellText::OpenFileTitle));
    request.directory = qtext::fromPath(frame_.settings().directory(cf::Dir::Cxf));
    request.filterText = qtext::fromUtf8(cf::text(lang, kOpenFilter));
    request.defaultSuffix = QStringLiteral("cxf");
    const std::string path = qtext::toPath(filedialogs::openFileName(&frame_, request));
    if (path.empty() || !read(path))
        return;
    setDocumentPath(path);
    frame_.settings().setDirectory(cf::Dir::Cxf, cf::directoryOfPath(path));
    addRecent(path);
    frame_.refreshTitleBar();
}

bool FileCommands::save() {
    frame_.view()->endRowPickMode();
    const std::string path = frame_.document().documentPath;
    if (path.empty())
        return saveAs();
    if (!cf::writeListFile(frame_.store(), path, frame_.prompter()))
        return false;
    frame_.store().listModified = false;
    frame_.prompter().status(cf::substitute1(cf::text(frame_.language(), kSaved), path));
    return true;
}

bool FileCommands::saveAs() {
    frame_.view()->endRowPickMode();
    if (!frame_.store().mainList)
        return false;
    const cf::Lang lang = frame_.language();
    filedialogs::Request request;
    request.caption = qtext::fromUtf8(cf::shellText(lang, cf::ShellText::SaveFileTitle));
    request.directory = qtext::fromPath(frame_.settings().directory(cf::Dir::Cxf));
    request.fileName = qtext::fromPath(frame_.document().documentPath);
    request.filterText = qtext::fromUtf8(cf::text(lang, kSaveFilter));
    request.defaultSuffix = QStringLiteral("cxf");
    const std::string path = qtext::toPath(filedialogs::saveFileName(&frame_, request));
    if (path.empty())
        return false;
    if (!cf::writeListFile(frame_.store(), path, frame_.prompter()))
        return false;
    frame_.prompter().status(cf::substitute1(cf::text(lang, kSaved), path));
    setDocumentPath(path);
    addRecent(path);
    frame_.refreshTitleBar();
    frame_.store().listModified = false;
    return true;
}

bool FileCommands::openPath(const std::string& path) {
    if (!prepareReplace())
        return false;
    if (!read(path))
        return false;
    setDocumentPath(path);
    addRecent(path);
    frame_.refreshTitleBar();
    return true;
}

bool FileCommands::openRecent(int index) {
    if (index < 0 || index >= static_cast<int>(recent_.entries().size()))
        return false;
    frame_.view()->endRowPickMode();
    const std::string path = recent_.entries()[static_cast<std::size_t>(index)];
    if (!prepareReplace())
        return false;
    if (!read(path)) {
        recent_.remove(path);
        recent_.save(frame_.settingsStore());
        frame_.refreshRecentMenu();
        return false;
    }
    setDocumentPath(path);
    addRecent(path);
    frame_.refreshTitleBar();
    return true;
}

bool FileCommands::loadAtStartup(const std::string& path) {
    if (!read(path))
        return false;
    setDocumentPath(path);
    frame_.refreshTitleBar();
    return true;
}
