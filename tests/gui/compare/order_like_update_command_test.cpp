// "Order Like Update List" through the frame's menu action: enabled only
// while an update list is open, the main list shown in the update list's
// order afterwards, one step that Undo takes back, the count in the status
// bar.

#include "../app/frame_fixture.h"

#include "core/base/command_ids.h"
#include "core/model/text_helpers.h"

#include <QAction>
#include <QStatusBar>

#include <algorithm>

namespace cmd = cf::cmd;

class OrderLikeUpdateCommandTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    // The TV part of the main list: its first tvSlotCount records.
    static std::vector<cf::ChannelRecord> tv(const cf::ChannelStore& s) {
        return {s.mainList->channels.begin(), s.mainList->channels.begin() + s.tvSlotCount};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() { fixture::resetHooks(); }

    void reordersTheMainListAsOneStep() {
        FrameOptions options;
        options.boxType = 1;
        auto frame = frames_.make(options, "order.ini");
        fixture::loadSample(*frame);
        QAction* order = frame->action(cmd::OrderLikeUpdate);
        QVERIFY(order != nullptr);
        // The action stays disabled until an update list is open.
        QVERIFY(!order->isEnabled());

        // The reference: the TV channels back to front.
        cf::ChannelStore ref = frame->store();
        auto& channels = ref.mainList->channels;
        std::reverse(channels.begin(), channels.begin() + ref.tvSlotCount);
        cf::RecordingPrompter p;
        QVERIFY(cf::done(cf::writeListFile(ref, frames_.path("ref.cxf").toStdString(), p)));
        filedialogs::setNextFileName(frames_.path("ref.cxf"));
        frame->runCommand(cmd::OpenUpdate);
        QVERIFY(frame->store().updateShown());
        QVERIFY(order->isEnabled());

        const std::vector<cf::ChannelRecord> before = tv(frame->store());
        std::vector<cf::ChannelRecord> want;
        // The expected order is the used channels of `before` taken back to front, with free slots
        // left out.
        std::copy_if(before.rbegin(), before.rend(), std::back_inserter(want),
                     [](const cf::ChannelRecord& c) { return !c.isFree(); });
        const auto used = static_cast<int>(want.size());
        order->trigger();

        QVERIFY(frame->store().mainShown());
        const std::vector<cf::ChannelRecord> after = tv(frame->store());
        // The first `used` TV slots must match `want` and all the rest must be free.
        QVERIFY(std::equal(want.begin(), want.begin() + used, after.begin()));
        QVERIFY(std::all_of(after.begin() + used, after.end(),
                            [](const cf::ChannelRecord& c) { return c.isFree(); }));
        QCOMPARE(
            frame->statusBar()->currentMessage(),
            QStringLiteral("Ordered like the update list: %1 of %1 channels matched.").arg(used));
        QCOMPARE(frame->action(cmd::Undo)->text(),
                 QStringLiteral("Und&o Order Like Update List\tCtrl+Z"));

        // A single Undo must restore the earlier TV order and leave nothing more to undo.
        frame->action(cmd::Undo)->trigger();
        QCOMPARE(tv(frame->store()), before);
        QVERIFY2(!frame->action(cmd::Undo)->isEnabled(), "one step, and only one");
    }
};

QTEST_MAIN(OrderLikeUpdateCommandTest)
#include "order_like_update_command_test.moc"
