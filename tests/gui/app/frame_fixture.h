#pragma once
// Shared pieces of the frame-based GUI tests: a directory of their own with
// the settings files in it, frames on those settings, sample list files, and
// a prompter that never shows a modal box (questions and file dialogs take
// queued answers) and whose messages and questions are recorded here.

#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/ui/recording_prompter.h"

#include "gui/app/file_dialogs.h"
#include "gui/app/gui_prompter.h"
#include "gui/app/main_frame.h"
#include "gui/app/qsettings_store.h"
#include "gui/link/box_access.h"
#include "gui/view/row_list_view.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fixture {

// Every message and question the frames' prompters showed since the last
// resetHooks(), in order.
inline std::vector<GuiPrompter::Shown>& history() {
    static std::vector<GuiPrompter::Shown> shown;
    return shown;
}

inline std::vector<int> historyIds() {
    std::vector<int> ids;
    for (const auto& s : history())
        ids.push_back(s.id);
    return ids;
}

class HistoryRecorder : public GuiPrompter::Observer {
public:
    void shown(const GuiPrompter::Shown& s) override { history().push_back(s); }
};

// For init(): no modal boxes, no queued answers or file names, an empty history.
inline void resetHooks() {
    static HistoryRecorder recorder;
    GuiPrompter::setObserver(&recorder);
    GuiPrompter::setNonInteractive(true);
    GuiPrompter::clearNextAnswers();
    history().clear();
    filedialogs::clearNextFileNames();
}

// A test's own directory and frames on settings files in it.
class Frames {
public:
    bool valid() const { return dir_.isValid(); }
    QString dirPath() const { return dir_.path(); }
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // A frame on the settings file ini in the directory, through a settings
    // object of its own that stays until the next frame or dropSettings().
    std::unique_ptr<CMainFrame> make(const FrameOptions& options, const char* ini) {
        dropSettings();
        settings_ = std::make_unique<QSettingsStore>(path(ini));
        return std::make_unique<CMainFrame>(*settings_, options);
    }
    // A frame in that language for the box model 1, showing the sample list.
    std::unique_ptr<CMainFrame> makeSample(const char* ini, cf::Lang lang = cf::Lang::English);
    QSettingsStore& settings() { return *settings_; }
    // A live settings object would write its old values back over a file
    // that a test has changed or removed.
    void dropSettings() { settings_.reset(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettingsStore> settings_;
};

// Writes the built-in sample list as a .cxf file; true on success.
inline bool writeSampleFile(const QString& path) {
    cf::ChannelStore store;
    cf::loadIntoStore(store, cf::makeSampleList());
    cf::RecordingPrompter prompter;
    return cf::done(cf::writeListFile(store, path.toStdString(), prompter));
}

// Puts the sample list into a frame as if it had been loaded, unnamed.
inline void loadSample(CMainFrame& frame) {
    cf::loadIntoStore(frame.store(), cf::makeSampleList());
    frame.rebuildAfterLoad();
    frame.refreshTitleBar();
    frame.updateCommandStates();
}

inline bool shown(int id) {
    for (const auto& s : history()) {
        if (s.id == id)
            return true;
    }
    return false;
}

inline bool shownText(std::string_view text) {
    for (const auto& s : history()) {
        if (s.text == text)
            return true;
    }
    return false;
}

// Sets the scale of the box's pauses and time-outs for the frames made from
// now on. Sanitized builds run several times slower, so their waits are
// stretched to match: a reply that is only late must not look like a silent box.
// The silence that ends a reply keeps its real length: the demo's stand-in
// runs on a thread of the test, which a loaded machine can stall mid-reply for
// longer than a scaled silence, and the reply would arrive cut short.
inline void setBoxTiming(double scale) {
    double slowdown = 1.0;
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    slowdown = 4.0;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
    slowdown = 4.0;
#endif
#endif
    boxaccess::BoxAccess::setTimingScaleForTests(scale * slowdown, 100);
}

// Waits (serving the window's events) until the frame's box work has run
// and every result reached the window; false after the time-out.
inline bool boxSettled(CMainFrame& frame, int timeoutMs = 20000) {
    auto& access = boxaccess::BoxAccess::of(frame);
    return QTest::qWaitFor([&access] { return access.settled(); }, timeoutMs);
}

// Runs `act` on the next modal dialog of type D once it is shown (a modal
// dialog's exec() blocks the test until then).
// The dialog is handed over once it is also the active window, so that focus
// checks do not race its activation on a busy machine; a dialog that never
// becomes active is handed over after about a second all the same.
template <class D> void whenShown(std::function<void(D*)> act, int triesLeft = 300) {
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            d && (d->isActiveWindow() || triesLeft < 200)) {
            act(d);
            return;
        }
        if (triesLeft > 0)
            whenShown<D>(act, triesLeft - 1);
    });
}

// The rows of the view drawn red (main-list channels the update list lacks).
inline std::vector<int> redRows(CMainFrame& frame) {
    std::vector<int> rows;
    const cf::ListRows& r = frame.view()->rows();
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.item(i).mark == cf::kMarkRed)
            rows.push_back(i);
    return rows;
}

inline std::unique_ptr<CMainFrame> Frames::makeSample(const char* ini, cf::Lang lang) {
    FrameOptions options;
    options.lang = lang;
    options.boxType = 1;
    auto frame = make(options, ini);
    loadSample(*frame);
    return frame;
}

} // namespace fixture
