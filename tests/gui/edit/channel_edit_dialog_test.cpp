// Walks the channel edit, transponder and satellite dialogs offscreen on the
// sample list: edit a channel, pick another transponder, create a channel in
// a free slot, add and delete transponders, and see it all in the list. With
// CHANFORGE_SHOT_DIR set each dialog is also saved as a PNG in English and
// German for a look by eye.

#include "core/base/command_ids.h"
#include "core/edit/transponder_list.h"
#include "core/model/text_helpers.h"
#include "gui/edit/channel_edit_dialog.h"
#include "gui/edit/satellite_list_dialog.h"
#include "gui/edit/transponder_channels_dialog.h"
#include "gui/edit/transponder_edit_dialog.h"
#include "gui/edit/transponder_list_dialog.h"
#include "gui/view/row_list_view.h"
#include "tests/gui/app/frame_fixture.h"
#include "tests/gui/dialog_look.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using cf::ChannelField;

using fixture::saveShot;
using fixture::whenShown;

namespace {

// Clicks OK on the first button box the dialog holds, so the dialog's own checks run as they would
// for a user's click.
void pressOk(QDialog* d) {
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Scans only the TV slots and returns the first whose free state matches freeSlot, or -1 if none
// does.
int firstSlot(const cf::ChannelStore& s, bool freeSlot) {
    for (int i = 0; i < s.tvSlotCount; ++i) {
        if (s.mainList->channels[std::size_t(i)].isFree() == freeSlot)
            return i;
    }
    return -1;
}

// Returns the first non-vacant transponder below transponderCount with the given delivery system,
// or -1 if none has it.
int firstOfSystem(const cf::ChannelStore& s, cf::DeliverySystem system) {
    for (int i = 0; i < s.transponderCount; ++i) {
        const auto& t = s.mainList->transponders[std::size_t(i)];
        if (!t.isVacant() && t.deliverySystem() == system)
            return i;
    }
    return -1;
}

} // namespace

class ChannelEditDialogTest : public QObject {
    Q_OBJECT
private:
    fixture::Frames frames_;

    // Every test gets a fresh frame with the sample list loaded, in English unless a language is
    // given.
    std::unique_ptr<CMainFrame> sampleFrame(cf::Lang lang = cf::Lang::English) {
        return frames_.makeSample("edit.ini", lang);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    // Resets the hooks, so the history of shown messages starts empty in each test.
    void init() { fixture::resetHooks(); }

    // Enter on a row, change name and PIDs, pick another transponder from
    // the list, OK: the record, the row and the title show the change.
    void editPickTransponderOk() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const int slot = firstSlot(s, false);
        QVERIFY(slot >= 0);
        const unsigned oldTp = s.mainList->channels[std::size_t(slot)].transponderIndex();
        // Picks transponder 0 or 1, whichever is not the channel's current one. Example: old index
        // 0 gives 1, and any other old index gives 0.
        const int otherTp = oldTp == 0 ? 1 : 0;
        frame->view()->selectRows({slot}, slot);
        bool listSeen = false;
        // This callback handles the edit dialog that the Return key opens. It changes the fields
        // and then opens the transponder list from inside the dialog.
        whenShown<ChannelEditDialog>([&](ChannelEditDialog* d) {
            d->nameEdit()->setText(QStringLiteral("Edited"));
            d->pidEdit(ChannelField::VideoPid)->setText(QStringLiteral("8191"));
            d->pidEdit(ChannelField::AudioPid)->setText(QStringLiteral("0"));
            whenShown<TransponderListDialog>([&](TransponderListDialog* list) {
                // Opened from the edit dialog, the list is in selection mode, with New and Delete
                // unused hidden.
                listSeen = list->selectionMode() && list->newButton()->isHidden() &&
                           list->deleteUnusedButton()->isHidden();
                QTreeWidget* tree = list->list();
                for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                    // Each line holds its transponder index under Qt::UserRole. Activating the
                    // line for otherTp picks that transponder.
                    if (tree->topLevelItem(i)->data(0, Qt::UserRole).toInt() == otherTp)
                        Q_EMIT tree->itemActivated(tree->topLevelItem(i), 0);
                }
                // After the pick the edit dialog is shown again. This handler presses OK on it, so
                // the name, PIDs and transponder are stored together.
                whenShown<ChannelEditDialog>([](ChannelEditDialog* e) { pressOk(e); });
            });
            d->transponderListButton()->click();
        });
        QTest::keyClick(frame->view(), Qt::Key_Return);
        QVERIFY(listSeen);
        const cf::ChannelRecord& ch = s.mainList->channels[std::size_t(slot)];
        QCOMPARE(cf::decodeName(ch.name(), cf::kNameUnits, s.newListFormat), std::string("Edited"));
        // 8191 is the top of the PID range and is accepted.
        QCOMPARE(ch.videoPid(), 8191u);
        QCOMPARE(ch.audioPid(), 0u);
        QCOMPARE(ch.transponderIndex(), unsigned(otherTp));
        QVERIFY(s.listModified);
        // Column 1 of the row shows the new name, so the view was refreshed after OK.
        QCOMPARE(frame->view()->rows().item(slot).text(1), std::string("Edited"));
    }

    // Range failures keep the dialog open with the focus on the field;
    // Cancel afterwards leaves all 26 words as they were.
    void rangeMessagesAndCancelRestores() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const int slot = firstSlot(s, false);
        const cf::ChannelRecord before = s.mainList->channels[std::size_t(slot)];
        bool stayedOpen = false, focused = false, choiceKept = false;
        whenShown<ChannelEditDialog>([&](ChannelEditDialog* d) {
            QLineEdit* video = d->pidEdit(ChannelField::VideoPid);
            // 8192 is one past the range: OK shows message 152, keeps the dialog open and moves
            // focus to the field.
            video->setText(QStringLiteral("8192"));
            pressOk(d);
            stayedOpen = d->isVisible();
            focused = QApplication::focusWidget() == video;
            // A letter in decimal mode stops the choice of another transponder.
            video->setText(QStringLiteral("12ab"));
            const int shown = d->numberList()->currentIndex();
            d->numberList()->setCurrentIndex(shown == 0 ? 1 : 0);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
            // dialog's change handler as a user's choice would.
            Q_EMIT d->numberList()->activated(d->numberList()->currentIndex());
            // With "12ab" in the field, the change is refused and the dialog puts the old index
            // back. That refusal gives the second message 152.
            choiceKept = d->numberList()->currentIndex() == shown;
            d->nameEdit()->setText(QStringLiteral("Changed"));
            d->reject();
        });
        // The dialog was rejected, so the call returns false and the renamed text is dropped.
        QVERIFY(!editChannelDialog(*frame, slot));
        QVERIFY(stayedOpen);
        QVERIFY(focused);
        QVERIFY(choiceKept);
        QCOMPARE(fixture::historyIds(), (std::vector<int>{152, 152}));
        QCOMPARE(fixture::history()[0].text,
                 std::string("Please enter a PID value in the range from 0 to 8191."));
        // The whole record, all 26 words, is compared, so no field leaked through the refused and
        // cancelled edits.
        QVERIFY(s.mainList->channels[std::size_t(slot)] == before);
        QVERIFY(!s.listModified);
    }

    // "Enter..." on a free slot creates a channel; Cancel leaves it free.
    void newChannelInFreeSlot() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const int slot = firstSlot(s, true);
        QVERIFY(slot >= 0);
        const cf::ChannelRecord before = s.mainList->channels[std::size_t(slot)];
        // NewChannel uses the current row, not a selection, to find the free slot.
        frame->view()->setCurrentRow(slot);
        whenShown<ChannelEditDialog>([](ChannelEditDialog* d) { d->reject(); });
        // The first dialog is cancelled, so the free slot must still equal its earlier record.
        frame->runCommand(cf::cmd::NewChannel);
        QVERIFY(s.mainList->channels[std::size_t(slot)] == before);

        whenShown<ChannelEditDialog>([](ChannelEditDialog* d) {
            d->nameEdit()->setText(QStringLiteral("Brand new"));
            pressOk(d);
        });
        frame->runCommand(cf::cmd::NewChannel);
        const cf::ChannelRecord& ch = s.mainList->channels[std::size_t(slot)];
        QVERIFY(!ch.isFree());
        // With only a name entered, the new channel gets the video PID and service ID of 1 that
        // the test expects.
        QCOMPARE(ch.videoPid(), 1u);
        QCOMPARE(ch.serviceId(), 1u);
        QVERIFY(s.listModified);
        QCOMPARE(frame->view()->rows().item(slot).text(1), std::string("Brand new"));
    }

    // Transponder list from the menu: New with OK adds a line, Delete of a
    // used transponder is refused, Delete of the new one and Delete unused.
    void transponderListNewDelete() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        int added = -1, linesAfterNew = 0, linesAfterDelete = 0, linesBefore = 0;
        whenShown<TransponderListDialog>([&](TransponderListDialog* list) {
            QTreeWidget* tree = list->list();
            linesBefore = tree->topLevelItemCount();
            // Edit stays disabled until a line is current.
            QVERIFY(!list->editButton()->isEnabled());
            // This handler is registered before New is clicked, so it answers the edit dialog that
            // New opens.
            whenShown<TransponderEditDialog>([](TransponderEditDialog* e) {
                e->field(cf::TransponderField::Frequency)->setText(QStringLiteral("11111"));
                pressOk(e);
            });
            list->newButton()->click();
            linesAfterNew = tree->topLevelItemCount();
            // After New, the added line is current. Its UserRole gives the index of the
            // transponder slot that was filled.
            added = tree->currentItem()->data(0, Qt::UserRole).toInt();
            // The first line's transponder carries channels.
            tree->setCurrentItem(tree->topLevelItem(0));
            list->deleteButton()->click();
            // The new transponder's line is taken to be the last one. Deleting it brings the count
            // back to the starting number.
            tree->setCurrentItem(tree->topLevelItem(tree->topLevelItemCount() - 1));
            list->deleteButton()->click();
            linesAfterDelete = tree->topLevelItemCount();
            list->deleteUnused();
            // The dialog is closed with reject, yet the list counts as modified. The list's edits
            // therefore reach the store while it is open.
            list->reject();
        });
        frame->runCommand(cf::cmd::TransponderList);
        QVERIFY(added >= 0);
        QCOMPARE(linesAfterNew, linesBefore + 1);
        QCOMPARE(linesAfterDelete, linesBefore);
        QVERIFY(s.mainList->transponders[std::size_t(added)].isVacant());
        QVERIFY(s.listModified);
        const std::vector<int> ids = fixture::historyIds();
        QCOMPARE(ids.front(), 190);
        QCOMPARE(ids.back(), 191);
    }

    // Editing a transponder through the list rewrites its line and marks
    // the list; Cancel of a new one leaves the slot vacant.
    void transponderEditAndCancelledNew() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const int tp = firstOfSystem(s, cf::DeliverySystem::Satellite);
        // With -1 the dialog is the plain transponder list, the form the screenshots save as
        // transponder_list, not the pick form opened with an index.
        TransponderListDialog list(*frame, -1, frame.get());
        QTreeWidget* tree = list.list();
        tree->setCurrentItem(tree->topLevelItem(0));
        whenShown<TransponderEditDialog>([](TransponderEditDialog* e) {
            e->field(cf::TransponderField::NetworkId)->setText(QStringLiteral("70000"));
            // The first OK is refused, and only the second value, 4242, is stored.
            pressOk(e); // refused: out of range
            e->field(cf::TransponderField::NetworkId)->setText(QStringLiteral("4242"));
            pressOk(e);
        });
        list.editSelected();
        QVERIFY(list.transpondersEdited());
        QCOMPARE(s.mainList->transponders[std::size_t(tp)].networkId(), 4242u);
        // The edit leaves the other fields as they were: the modulation code keeps the sample's 7.
        QCOMPARE(s.mainList->transponders[std::size_t(tp)].modulationCode(), 7u);
        QCOMPARE(tree->topLevelItem(0)->text(5), QStringLiteral("4242"));
        // The out-of-range network ID gives message 60619. No other message is shown in this test.
        QCOMPARE(fixture::historyIds(), std::vector<int>{60619});

        const int count = tree->topLevelItemCount();
        const auto& tps = s.mainList->transponders;
        // Finds the first vacant slot, the one a new transponder would fill. Its record is kept to
        // show that a cancelled New leaves it untouched.
        const auto firstVacant = std::find_if(
            tps.begin(), tps.end(), [](const cf::TransponderRecord& t) { return t.isVacant(); });
        QVERIFY(firstVacant != tps.end());
        const cf::TransponderRecord vacantBefore = *firstVacant;
        whenShown<TransponderEditDialog>([](TransponderEditDialog* e) { e->reject(); });
        list.addTransponder();
        // A cancelled New adds no line and writes nothing to the vacant slot.
        QCOMPARE(tree->topLevelItemCount(), count);
        QVERIFY(*firstVacant == vacantBefore);
    }

    // Cable and terrestrial channels hide what their system does not have.
    void transponderBlockPerSystem() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const int cable = firstOfSystem(s, cf::DeliverySystem::Cable);
        const int slot = firstSlot(s, false);
        // The channel is pointed at the first cable transponder directly in the store before the
        // dialog is built, so the dialog reads the cable case.
        s.mainList->channels[std::size_t(slot)].setTransponderIndex(unsigned(cable));
        ChannelEditDialog d(*frame, slot, frame.get());
        QCOMPARE(d.satelliteCaption()->text(), QStringLiteral("QAM:"));
        QVERIFY(d.shownField(ChannelField::Polarisation)->isHidden());
        QVERIFY(!d.shownField(ChannelField::SymbolRate)->isHidden());

        // A channel pointing beyond the transponder table shows empty fields.
        s.mainList->channels[std::size_t(slot)].setTransponderIndex(1023);
        ChannelEditDialog bad(*frame, slot, frame.get());
        QCOMPARE(bad.numberList()->currentIndex(), -1);
        QCOMPARE(bad.shownField(ChannelField::Frequency)->text(), QStringLiteral("0"));
        QCOMPARE(bad.shownField(ChannelField::Satellite)->text(), QString());
    }

    // Every dialog in both languages, for a look by eye.
    void screenshots() {
        for (cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            auto frame = sampleFrame(lang);
            cf::ChannelStore& s = frame->store();
            // The language suffix keeps the English and German pictures apart, for example
            // channel_edit_en and channel_edit_de.
            const QString suffix =
                lang == cf::Lang::German ? QStringLiteral("_de") : QStringLiteral("_en");
            const int slot = firstSlot(s, false);
            const int tp = int(s.mainList->channels[std::size_t(slot)].transponderIndex());
            ChannelEditDialog edit(*frame, slot, frame.get());
            saveShot(&edit, QStringLiteral("channel_edit") + suffix);
            // The window title follows the frame's language.
            QCOMPARE(edit.windowTitle(), lang == cf::Lang::German ? QStringLiteral("Bearbeiten")
                                                                  : QStringLiteral("Edit"));
            TransponderListDialog list(*frame, -1, frame.get());
            saveShot(&list, QStringLiteral("transponder_list") + suffix);
            // Given a transponder index, the list opens as the pick form, saved as
            // transponder_pick.
            TransponderListDialog pick(*frame, tp, frame.get());
            saveShot(&pick, QStringLiteral("transponder_pick") + suffix);
            for (auto system : {cf::DeliverySystem::Satellite, cf::DeliverySystem::Cable,
                                cf::DeliverySystem::Terrestrial}) {
                TransponderEditDialog e(*frame, firstOfSystem(s, system), frame.get());
                // The delivery system's value is put into the file name, so each system's edit
                // dialog gets its own picture.
                saveShot(&e, QStringLiteral("transponder_edit_%1").arg(int(system)) + suffix);
            }
            TransponderChannelsDialog channels(*frame, tp, frame.get());
            // The transponder carries the edited channel, so its channel list must not be empty.
            QVERIFY(channels.list()->topLevelItemCount() > 0);
            saveShot(&channels, QStringLiteral("transponder_channels") + suffix);
            SatelliteListDialog sats(*frame, frame.get());
            QVERIFY(sats.list()->topLevelItemCount() > 0);
            saveShot(&sats, QStringLiteral("satellite_list") + suffix);
        }
    }
};

QTEST_MAIN(ChannelEditDialogTest)
#include "channel_edit_dialog_test.moc"
