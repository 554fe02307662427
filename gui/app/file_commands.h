#pragma once
// The file commands of the main window: Open, Save, Save As, the recent
// files and the start-up load. They ask for the file names and keep the
// recent files; the workspace reads and writes the list and keeps the
// document state.

#include "core/app/recent_files.h"
#include "core/ui/outcome.h"

#include <string>

class CMainFrame;
class CommandRouter;

class FileCommands {
public:
    explicit FileCommands(CMainFrame& frame);

    void install(CommandRouter& router);

    void open();
    bool save();
    // false when there is no list, the dialog was cancelled or writing failed.
    bool saveAs();
    // Opens recent entry index; a failing entry is dropped from the list.
    bool openRecent(int index);
    // The start-up load: document path and title, no recent entry.
    bool loadAtStartup(const std::string& path);

    cf::RecentFileList& recent() { return recent_; }

private:
    void addRecent(const std::string& path);

    CMainFrame& frame_;
    cf::RecentFileList recent_;
};
