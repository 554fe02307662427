#include "gui/app/file_commands.h"

#include "core/app/prepare_replace.h"
#include "core/app/shell_texts.h"
#include "core/base/command_ids.h"
#include "core/model/list_file.h"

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
    // listModified stays set after "No": a file that then fails to load must
    // leave the edited list marked, so that closing still asks about it.
    return cf::prepareReplace(frame_.store(), frame_.document(), frame_.prompter(), frame_.host());
}

cf::Outcome FileCommands::read(const std::string& path) {
    return cf::readListFile(frame_.store(), path, frame_.prompter(), frame_.host());
}

void FileCommands::markSaved() {
    frame_.store().listModified = false;
    frame_.store().touch();
    frame_.host().documentChanged();
}

void FileCommands::setDocumentPath(const std::string& path) {
    frame_.document().documentPath = path;
    frame_.document().documentTitle = cf::titleFromPath(path);
    frame_.host().documentChanged();
}

void FileCommands::addRecent(const std::string& path) {
    recent_.add(path);
    recent_.save(frame_.settingsStore());
    frame_.refreshRecentMenu();
}

void FileCommands::open() {
    if (!prepareReplace())
        return;
    const cf::Lang lang = frame_.language();
    filedialogs::Request request;
    request.caption = qtext::fromUtf8(cf::shellText(lang, cf::ShellText::OpenFileTitle));
    request.directory = qtext::fromPath(frame_.settings().directory(cf::Dir::Cxf));
    request.filterText = qtext::fromUtf8(cf::text(lang, kOpenFilter));
    request.defaultSuffix = QStringLiteral("cxf");
    const std::string path = qtext::toPath(filedialogs::openFileName(&frame_, request));
    if (path.empty() || cf::failed(read(path)))
        return;
    setDocumentPath(path);
    frame_.settings().setDirectory(cf::Dir::Cxf, cf::directoryOfPath(path));
    addRecent(path);
}

bool FileCommands::save() {
    frame_.view()->endRowPickMode();
    const std::string path = frame_.document().documentPath;
    if (path.empty())
        return saveAs();
    if (cf::failed(cf::writeListFile(frame_.store(), path, frame_.prompter())))
        return false;
    markSaved();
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
    if (cf::failed(cf::writeListFile(frame_.store(), path, frame_.prompter())))
        return false;
    frame_.prompter().status(cf::substitute1(cf::text(lang, kSaved), path));
    setDocumentPath(path);
    addRecent(path);
    markSaved();
    return true;
}

bool FileCommands::openPath(const std::string& path) {
    if (!prepareReplace())
        return false;
    if (cf::failed(read(path)))
        return false;
    setDocumentPath(path);
    addRecent(path);
    return true;
}

bool FileCommands::openRecent(int index) {
    if (index < 0 || index >= static_cast<int>(recent_.entries().size()))
        return false;
    const std::string path = recent_.entries()[static_cast<std::size_t>(index)];
    if (!prepareReplace())
        return false;
    if (cf::failed(read(path))) {
        recent_.remove(path);
        recent_.save(frame_.settingsStore());
        frame_.refreshRecentMenu();
        return false;
    }
    setDocumentPath(path);
    addRecent(path);
    return true;
}

bool FileCommands::loadAtStartup(const std::string& path) {
    if (cf::failed(read(path)))
        return false;
    setDocumentPath(path);
    return true;
}
