// The clipboard and block commands through the frame: the block on the
// system clipboard under the sub-list's format, paste into another frame,
// the keys with their checks, Cut's new selection and Delete channel.

#include "../app/frame_fixture.h"

#include "core/base/command_ids.h"
#include "core/base/strings.h"
#include "core/edit/clipboard_block.h"
#include "core/model/text_helpers.h"
#include "gui/view/row_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace cmd = cf::cmd;

class BlockCommandsTest : public QObject {
    Q_OBJECT

private:
    // Creates the frames the tests use; initTestCase checks that it is valid before any test
    // function runs.
    fixture::Frames frames_;

    // Each test passes its own ini name. boxType is set to 1 before the frame is made. The sample
    // list is loaded into every frame, so all frames start from the same channel records.
    std::unique_ptr<CMainFrame> makeLoadedFrame(const char* ini) {
        FrameOptions options;
        options.boxType = 1;
        auto frame = frames_.make(options, ini);
        fixture::loadSample(*frame);
        return frame;
    }

    // Returns a live reference, so a read after a command sees the changed records. The `before`
    // copies taken with auto are snapshots to compare against.
    static const std::vector<cf::ChannelRecord>& channels(CMainFrame& f) {
        return f.store().mainList->channels;
    }

    // Starts at the last TV slot and walks up past free slots. It stops at row 0 even when that
    // slot is free. Example: with 1000 TV slots and slots 997 to 999 free, the result is 996.
    static int lastUsedTvRow(CMainFrame& f) {
        int row = f.store().tvSlotCount - 1;
        while (row > 0 && channels(f)[row].isFree())
            --row;
        return row;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    // Clears the clipboard so that a block copied by one test cannot enable Paste in the next one.
    void init() {
        fixture::resetHooks();
        QGuiApplication::clipboard()->clear();
    }

    void copyInOneFramePasteInAnother() {
        auto source = makeLoadedFrame("a.ini");
        source->view()->selectRows({0, 1, 2}, 0);
        source->runCommand(cmd::Copy);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime && mime->hasFormat(QStringLiteral("ChanforgeTV1")));
        QVERIFY(!mime->hasFormat(QStringLiteral("ChanforgeRadio1")));
        const QByteArray block = mime->data(QStringLiteral("ChanforgeTV1"));
        // Checks the block's size for three copied rows and its first two bytes.
        QCOMPARE(block.size(), 368);
        QCOMPARE(block.left(2), QByteArray("\x00\x03", 2));

        auto target = makeLoadedFrame("b.ini");
        // No row is selected in the new frame, so Paste is off even though the clipboard holds a
        // TV block.
        QVERIFY(target->action(cmd::Paste)->isEnabled() == false); // nothing selected yet
        const int row = lastUsedTvRow(*target);
        target->view()->selectRows({row}, row);
        // A selection made through the view does not update the actions by itself, so the states
        // are refreshed before Paste is read.
        target->updateCommandStates();
        QVERIFY(target->action(cmd::Paste)->isEnabled());
        target->runCommand(cmd::Paste);
        // Paste inserts after the selected row: source rows 0 to 2 land at row+1 to row+3 in copy
        // order.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(channels(*target)[row + 1 + k], channels(*source)[k]);
        QVERIFY(target->store().listModified);
        QVERIFY(fixture::history().empty()); // own transponders found, nothing to report
        // The row count still equals the TV slot count, so the paste shifted records inside the
        // fixed table and did not grow it.
        QCOMPARE(target->view()->rows().rowCount(), int(target->store().tvSlotCount));

        // The radio sub-list does not take the TV block.
        target->runCommand(cmd::Radio);
        target->view()->selectRows({0}, 0);
        target->updateCommandStates();
        QVERIFY(!target->action(cmd::Paste)->isEnabled());
        const auto before = channels(*target);
        // KeyPaste is refused in the radio sub-list as well. Comparing the whole vector shows that
        // no slot changed.
        target->runCommand(cmd::KeyPaste);
        QCOMPARE(channels(*target), before);
    }

    // Copy puts the channels as tab-separated text beside the block; text
    // from another program on the clipboard pastes nothing.
    void copiedRowsAreTextForOtherProgramsAndTextPastesNothing() {
        auto frame = makeLoadedFrame("t.ini");
        frame->view()->selectRows({0, 1}, 0);
        frame->runCommand(cmd::Copy);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime && mime->hasFormat(QStringLiteral("ChanforgeTV1")) && mime->hasText());
        const QString text = mime->text();
        QVERIFY(!text.contains(QLatin1Char('\r')));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The text ends with a line end, so splitting on '\n' gives an empty fourth part after the
        // two channel lines.
        QCOMPARE(lines.size(), 4); // header, two channels, after the last line end
        QCOMPARE(lines[0], QStringLiteral("Nr.\tName\tFrq\tPol\tSat Name\tPosition"));
        // The expected name goes through the same decode, trim and Latin-1-to-UTF-8 steps that a
        // row's name is shown with.
        const std::string name = cf::latin1ToUtf8(cf::trimRight(cf::decodeName(
            channels(*frame)[0].name(), cf::kNameUnits, frame->store().newListFormat)));
        QVERIFY(lines[1].startsWith(QStringLiteral("1\t") + QString::fromStdString(name) +
                                    QStringLiteral("\t")));
        QCOMPARE(lines[1].split(QLatin1Char('\t')).size(), 6);
        QVERIFY(lines[2].startsWith(QStringLiteral("2\t")));
        QVERIFY(lines[3].isEmpty());

        // Plain text replaces the block on the clipboard, so the ChanforgeTV1 format is gone.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\tOther\t11836\tH\tAstra\n"));
        frame->view()->selectRows({0}, 0);
        frame->updateCommandStates();
        QVERIFY(!frame->action(cmd::Paste)->isEnabled());
        const auto before = channels(*frame);
        frame->runCommand(cmd::KeyPaste);
        frame->runCommand(cmd::KeyPasteDirect);
        QCOMPARE(channels(*frame), before);
        QVERIFY(fixture::history().empty());
    }

    void keysCheckTheSortOrderFirst() {
        auto frame = makeLoadedFrame("c.ini");
        frame->view()->selectRows({0}, 0);
        frame->runCommand(cmd::Copy);
        // Copy runs first, so the clipboard holds a block. With the unsorted flag set, every key
        // then fails on the sort check rather than on an empty clipboard.
        frame->store().numbersUnsorted = true;
        const auto before = channels(*frame);
        struct Case {
            int key, message;
        };
        for (const Case& c : {Case{cmd::KeyPaste, 188}, Case{cmd::KeyPasteDirect, 188},
                              Case{cmd::KeyCut, 187}, Case{cmd::KeyDelete, 186}}) {
            // History is cleared per key, so each key must show exactly its own single message.
            fixture::history().clear();
            frame->runCommand(c.key);
            QCOMPARE(fixture::historyIds(), std::vector<int>{c.message});
        }
        QCOMPARE(channels(*frame), before);
    }

    // The second frame loads the same sample, so `before` from the first frame also describes it.
    void delKeyClosesTheGapDeleteChannelLeavesIt() {
        auto frame = makeLoadedFrame("d.ini");
        const auto before = channels(*frame);
        frame->view()->selectRows({3}, 3);
        // The key deletes the row and closes the gap: row 3 now holds the former row 4, and no row
        // stays selected.
        frame->runCommand(cmd::KeyDelete);
        QCOMPARE(channels(*frame)[3], before[4]);
        QVERIFY(frame->view()->selectedRows().empty());

        auto other = makeLoadedFrame("e.ini");
        other->view()->setCurrentRow(3);
        other->runCommand(cmd::DeleteChannel);
        // DeleteChannel leaves the gap: slot 3 becomes the all-ones record and row 4 keeps its
        // record.
        QVERIFY(channels(*other)[3] == cf::ChannelRecord::allOnes());
        QCOMPARE(channels(*other)[4], before[4]);
        QVERIFY(fixture::history().empty());
    }

    void cutSelectsTheRowAbove() {
        auto frame = makeLoadedFrame("f.ini");
        const auto before = channels(*frame);
        // Rows 4 and 5 are cut. The selection and current row move to row 3, and the former row 6
        // moves up to row 4.
        frame->view()->selectRows({4, 5}, 4);
        frame->runCommand(cmd::KeyCut);
        QCOMPARE(frame->view()->selectedRows(), std::vector<int>{3});
        QCOMPARE(frame->view()->currentRow(), 3);
        QCOMPARE(channels(*frame)[4], before[6]);
        // The cut channels are on the clipboard and paste back where they were.
        frame->runCommand(cmd::KeyPaste);
        QCOMPARE(channels(*frame), before);
    }

    void pasteDirectWithoutRoomSays112() {
        auto frame = makeLoadedFrame("g.ini");
        frame->view()->selectRows({0, 1}, 0);
        frame->runCommand(cmd::Copy);
        const auto before = channels(*frame);
        frame->view()->selectRows({0}, 0);
        frame->runCommand(cmd::PasteDirect);
        // Two copied rows are pasted directly at row 0. The test expects exactly message 112 and
        // an unchanged list.
        QCOMPARE(fixture::historyIds(), std::vector<int>{112});
        QCOMPARE(channels(*frame), before);
    }
};

QTEST_MAIN(BlockCommandsTest)
#include "block_commands_test.moc"
