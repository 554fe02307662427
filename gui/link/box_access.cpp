#include "gui/link/box_access.h"

#include "core/link/box_exchange.h"
#include "core/settings/settings_texts.h"
#include "core/text/catalogue.h"

#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include <algorithm>

namespace boxaccess {

namespace {

double& testTimingScale() {
    static double scale = 1.0;
    return scale;
}

long& testSilenceFloor() {
    static long ms = 0;
    return ms;
}

} // namespace

// Every call of the session's worker becomes a posted call to the window.
class BoxAccess::Observer : public cf::BoxObserver {
public:
    explicit Observer(BoxAccess& a) : a_(a), lang_(a.frame_.language()) {}
    cf::Lang language() const override { return lang_; }
    void message(int id, const std::string& text, cf::Icon icon) override {
        a_.post([p = &a_.frame_.prompter(), id, text, icon] { p->message(id, text, icon); });
    }
    void status(const std::string& text) override {
        a_.post([p = &a_.frame_.prompter(), text] { p->status(text); });
    }
    void notice(const std::string& text) override {
        a_.post([p = &a_.frame_.prompter(), text] { p->notice(text); });
    }
    void progressBegin(int minimum, int maximum) override {
        a_.post(
            [p = &a_.frame_.prompter(), minimum, maximum] { p->progressBegin(minimum, maximum); });
    }
    void progressStep() override {
        a_.post([p = &a_.frame_.prompter()] { p->progressStep(); });
    }
    void progressEnd() override {
        a_.post([p = &a_.frame_.prompter()] { p->progressEnd(); });
    }
    void progressLabel(const std::string& text) override {
        a_.post([p = &a_.frame_.prompter(), text] { p->progressLabel(text); });
    }
    void waitBegin() override {
        a_.post([a = &a_] { a->setBusyCursor(true); });
    }
    void waitEnd() override {
        a_.post([a = &a_] { a->setBusyCursor(false); });
    }
    // Not behind the posted calls: a message box the job's end shows must
    // not keep the Cancel of a job that is over.
    void jobBegan() override { QMetaObject::invokeMethod(&a_, "jobShown", Qt::QueuedConnection); }
    void jobEnded(bool) override {
        QMetaObject::invokeMethod(&a_, "jobGone", Qt::QueuedConnection);
    }
    void deliver(std::function<void()> call) override { a_.post(std::move(call)); }

private:
    BoxAccess& a_;
    cf::Lang lang_;
};

BoxAccess& BoxAccess::of(CMainFrame& frame) {
    if (BoxAccess* existing = find(frame))
        return *existing;
    return *new BoxAccess(frame);
}

BoxAccess* BoxAccess::find(const CMainFrame& frame) {
    return frame.findChild<BoxAccess*>(QString(), Qt::FindDirectChildrenOnly);
}

void BoxAccess::setTimingScaleForTests(double scale, long silenceFloorMs) {
    testTimingScale() = scale;
    testSilenceFloor() = silenceFloorMs;
}

BoxAccess::BoxAccess(CMainFrame& frame)
    : QObject(&frame), frame_(frame), observer_(std::make_unique<Observer>(*this)),
      session_(std::make_unique<cf::BoxSession>(*observer_)) {
    setObjectName(QStringLiteral("BoxAccess"));
    session_->setTimingScale(testTimingScale());
    session_->setSilenceFloor(testSilenceFloor());
    cancel_ = new QPushButton(
        qtext::fromUtf8(cf::text(frame.language(), cf::settings_text::kCancel)), &frame);
    cancel_->setObjectName(QStringLiteral("BoxCancel"));
    cancel_->setFocusPolicy(Qt::NoFocus);
    cancel_->hide();
    frame.statusBar()->addPermanentWidget(cancel_);
    holder_ = new QLabel(&frame);
    holder_->setObjectName(QStringLiteral("BoxHolder"));
    holder_->hide();
    // A normal widget of the status bar: status texts stand in front of it
    // while they are shown.
    frame.statusBar()->addWidget(holder_, 1);
    connect(cancel_, &QPushButton::clicked, this, &BoxAccess::cancel);
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &frame);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &BoxAccess::cancel);
}

BoxAccess::~BoxAccess() {
    // What the worker still posts is dropped with this object.
    session_->shutdown();
    while (busyCursor_ > 0)
        setBusyCursor(false);
}

cf::BoxConnection BoxAccess::connection() {
    const cf::AppSettings& s = frame_.settings();
    cf::ComDevices devices = s.comDevices;
    if (redirectPort_ >= 1 && redirectPort_ <= 4)
        devices[static_cast<std::size_t>(redirectPort_ - 1)] = redirectPath_;
    cf::BoxConnection c;
    c.portName = cf::resolvePortDevice(s.comPortName(), devices);
    devicePath_ = c.portName;
    c.boxType = s.boxType == 2 ? 2 : 1;
    return c;
}

void BoxAccess::redirectPort(int comPort, std::string path) {
    redirectPort_ = comPort;
    redirectPath_ = std::move(path);
}

void BoxAccess::submit(cf::BoxJob job) {
    session_->submit(std::move(job));
}

void BoxAccess::whenIdle(std::function<void()> call) {
    session_->whenIdle(std::move(call));
}

void BoxAccess::cancel() {
    session_->cancel();
}

bool BoxAccess::settled() {
    if (session_->jobsPending() || draining_)
        return false;
    std::lock_guard lk(pendingMutex_);
    return pending_.empty();
}

void BoxAccess::post(std::function<void()> call) {
    {
        std::lock_guard lk(pendingMutex_);
        pending_.push_back(std::move(call));
    }
    QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void BoxAccess::drain() {
    // A posted call that shows a message box runs a loop of its own; the
    // calls after it wait until it returns, so they never run inside it.
    if (draining_)
        return;
    draining_ = true;
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lk(pendingMutex_);
            if (pending_.empty())
                break;
            call = std::move(pending_.front());
            pending_.pop_front();
        }
        call();
    }
    draining_ = false;
}

void BoxAccess::toolHolds(int tool, int captionId) {
    holderTool_ = tool;
    if (!holder_)
        return;
    holder_->setText(qtext::fromUtf8(
        cf::toolHoldsText(frame_.language(), cf::text(frame_.language(), captionId), devicePath_)));
    // What the status bar said before is over; a text shown later stands in
    // front of the label until it is cleared.
    frame_.statusBar()->clearMessage();
    holder_->show();
}

void BoxAccess::toolReleased(int tool) {
    if (tool != holderTool_)
        return;
    holderTool_ = 0;
    if (holder_) {
        holder_->hide();
        holder_->clear();
    }
}

QString BoxAccess::holderText() const {
    return holder_ && holderTool_ != 0 ? holder_->text() : QString();
}

void BoxAccess::showWait(bool shown) {
    if (cancel_)
        cancel_->setVisible(shown);
    escape_->setEnabled(shown);
}

void BoxAccess::setBusyCursor(bool on) {
    // The window stays usable while the box is waited for: the arrow with
    // the hourglass, not the plain wait cursor.
    if (on) {
        if (busyCursor_++ == 0)
            QApplication::setOverrideCursor(Qt::BusyCursor);
    } else if (busyCursor_ > 0 && --busyCursor_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace boxaccess
