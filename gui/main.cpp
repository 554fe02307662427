// The desktop editor; everything but the application object lives in gui/app.

#include "gui/app/chanforge_app.h"
#include "gui/app/startup_timer.h"

#include "core/base/safe_file.h"

#include <QApplication>

int main(int argc, char** argv) {
    startuptimer::noteMainEntered();
    cf::ignoreFileSizeSignal();
    if (const auto rc = answerWithoutWindow(argc, argv))
        return *rc;
    QApplication app(argc, argv);
    return runChanforge(QApplication::arguments());
}
