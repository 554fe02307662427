#pragma once
// Shared pieces of the main-frame tests: a settings INI of their own, sample
// list files, and a frame that never shows a modal box (questions and file
// dialogs take queued answers).

#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/ui/recording_prompter.h"

#include "gui/app/file_dialogs.h"
#include "gui/app/gui_prompter.h"
#include "gui/app/main_frame.h"
#include "gui/app/qsettings_store.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

namespace fixture {

inline void resetHooks() {
    GuiPrompter::setNonInteractive(true);
    GuiPrompter::clearNextAnswers();
    GuiPrompter::history().clear();
    filedialogs::clearNextFileNames();
}

// Writes the built-in sample list as a .cxf file; true on success.
inline bool writeSampleFile(const QString& path) {
    cf::ChannelStore store;
    cf::loadIntoStore(store, cf::makeSampleList());
    cf::RecordingPrompter prompter;
    return cf::writeListFile(store, path.toStdString(), prompter) == 1;
}

// Puts the sample list into a frame as if it had been loaded, unnamed.
inline void loadSample(CMainFrame& frame) {
    cf::loadIntoStore(frame.store(), cf::makeSampleList());
    frame.rebuildAfterLoad();
    frame.refreshTitleBar();
    frame.updateCommandStates();
}

inline bool shown(int id) {
    for (const auto& s : GuiPrompter::history()) {
        if (s.id == id)
            return true;
    }
    return false;
}

inline bool shownText(std::string_view text) {
    for (const auto& s : GuiPrompter::history()) {
        if (s.text == text)
            return true;
    }
    return false;
}

} // namespace fixture
