#pragma once
// The file commands of the main window: Open, Save, Save As, the recent
// files and the start-up load. They read and write through the list file
// functions of the core and keep the document state and the title current.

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
    // Opens a file as the shell would after start-up (recent entry included).
    bool openPath(const std::string& path);
    // The start-up load: document path and title, no recent entry.
    bool loadAtStartup(const std::string& path);

    cf::RecentFileList& recent() { return recent_; }

private:
    // The gestures and questions before the list is replaced; false aborts.
    bool prepareReplace();
    // After a successful save: unmodified, title and command states follow.
    void markSaved();
    // readListFile with the view rebuild.
    cf::Outcome read(const std::string& path);
    void setDocumentPath(const std::string& path);
    void addRecent(const std::string& path);

    CMainFrame& frame_;
    cf::RecentFileList recent_;
};
