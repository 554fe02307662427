#include "gui/link/demo_box.h"

#include "boxsim/box_simulator.h"
#include "core/app/shell_texts.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"

#include <QObject>

#include <memory>

namespace demobox {

namespace {

// Owns the stand-in; a child of the frame, so it stops with the window.
class Holder : public QObject {
public:
    Holder(QObject* parent, std::unique_ptr<cf::boxsim::BoxSimulator> box)
        : QObject(parent), box_(std::move(box)) {
        current() = box_.get();
    }
    ~Holder() override {
        if (current() == box_.get()) {
            current() = nullptr;
            if (auto* frame = qobject_cast<CMainFrame*>(parent()))
                if (boxaccess::BoxAccess* access = boxaccess::BoxAccess::find(*frame))
                    access->clearRedirection();
        }
    }
    static cf::boxsim::BoxSimulator*& current() {
        static cf::boxsim::BoxSimulator* box = nullptr;
        return box;
    }

private:
    std::unique_ptr<cf::boxsim::BoxSimulator> box_;
};

} // namespace

bool start(CMainFrame& frame) {
    cf::boxsim::BoxSimOptions o;
    o.format = 1;
    o.boxType = frame.settings().boxType == 2 ? 2 : 1;
    // The line rate of that box, so a transfer takes the time it would.
    o.baud = o.boxType == 2 ? 115200 : 38400;
    // The box type may change in the options while the demo runs.
    o.checkLine = false;
    auto box = std::make_unique<cf::boxsim::BoxSimulator>(o);
    std::string error;
    if (!box->start(&error)) {
        const cf::Lang lang = frame.language();
        frame.prompter().message(
            0,
            cf::formatString(cf::shellText(lang, cf::ShellText::DemoBoxFailed).data(),
                             error.c_str()),
            cf::Icon::Warning);
        return false;
    }
    boxaccess::BoxAccess::of(frame).redirectPort(frame.settings().comPort, box->slavePath());
    new Holder(&frame, std::move(box));
    return true;
}

cf::boxsim::BoxSimulator* running() {
    return Holder::current();
}

} // namespace demobox

CHANFORGE_DEMO_STEP(boxStandIn, [](CMainFrame& frame) { demobox::start(frame); })
