#include "gui/app/startup_timer.h"

#include "gui/app/main_frame.h"
#include "gui/view/row_list_view.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#ifdef __linux__
#include <unistd.h>
#endif

namespace startuptimer {

namespace {

double mainEnteredMs = -1;

#ifdef __linux__
double bootClockMs() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}
#else
// Elsewhere the time is measured from main(): no process start to compare with.
double bootClockMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}
#endif

// The process start on the CLOCK_BOOTTIME scale: field 22 of /proc/self/stat,
// in clock ticks since boot. The command name (field 2) may hold blanks and
// parentheses, so the fields are counted from its last ')'.
std::optional<double> processStartMs() {
#ifndef __linux__
    return std::nullopt;
#else
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f)
        return std::nullopt;
    char buf[1024];
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    const char* p = std::strrchr(buf, ')');
    if (!p)
        return std::nullopt;
    ++p;
    // Fields after ')' start with field 3 (state); starttime is field 22.
    for (int field = 3; field < 22; ++field) {
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ')
            ++p;
        if (!*p)
            return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long long ticks = std::strtoull(p, &end, 10);
    const long hz = sysconf(_SC_CLK_TCK);
    if (end == p || hz <= 0)
        return std::nullopt;
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(hz);
#endif
}

// Watches the view's viewport for the first paint with rows. The filter sees
// the paint event before the view handles it; the report is queued, so it
// runs after the frame has been painted and flushed.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(CMainFrame& frame, double startMs)
        : QObject(&frame), frame_(frame), startMs_(startMs) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && frame_.firstActivationDone()) {
            const QAbstractItemModel* model = frame_.view()->model();
            if (model && model->rowCount() > 0) {
                done_ = true;
                QTimer::singleShot(0, this, [this] { report(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report() {
        const double now = bootClockMs();
        std::printf("first-paint-ms: %.0f\n", now - startMs_);
        if (mainEnteredMs >= 0)
            std::printf("main-entered-ms: %.0f\n", mainEnteredMs - startMs_);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    CMainFrame& frame_;
    double startMs_;
    bool done_ = false;
};

} // namespace

void noteMainEntered() {
    mainEnteredMs = bootClockMs();
}

void reportFirstPaint(CMainFrame& frame) {
    double start = mainEnteredMs;
    if (const auto processStart = processStartMs()) {
        start = *processStart;
    } else {
        std::fputs("chanforge: no process start time; counting from main()\n", stderr);
        if (start < 0)
            start = bootClockMs();
    }
    frame.view()->viewport()->installEventFilter(new FirstPaintWatch(frame, start));
}

} // namespace startuptimer
