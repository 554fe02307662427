// "Import CSV..." through the frame's menu action: enabled with a main list
// on show, the CSV's order and names applied as one step that Undo takes
// back, a malformed file refused with its line and no step at all.

#include "../app/frame_fixture.h"

#include "core/base/command_ids.h"
#include "core/io/list_export.h"
#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"
#include "gui/app/file_dialogs.h"

#include <QAction>
#include <QFile>

namespace cmd = cf::cmd;

class CsvImportCommandTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    static std::string name(const cf::ChannelStore& s, int slot) {
        return cf::trimRight(
            cf::decodeName(s.mainList->channels[static_cast<std::size_t>(slot)].name(),
                           cf::kNameUnits, s.newListFormat));
    }
    bool write(const char* file, const QByteArray& text) {
        QFile f(frames_.path(file));
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() { fixture::resetHooks(); }

    void importsAsOneStepOrRefusesWithTheLine() {
        FrameOptions options;
        options.boxType = 1;
        auto frame = frames_.make(options, "csv.ini");
        QAction* import = frame->action(cmd::ImportCsv);
        QVERIFY(import != nullptr);
        QVERIFY(!import->isEnabled());
        fixture::loadSample(*frame);
        QVERIFY(import->isEnabled());

        const cf::ChannelStore before = frame->store();
        const std::string first = name(before, 0), second = name(before, 1);
        // The first two rows change places.
        QVERIFY(write("order.csv",
                      QByteArray("Name\r\n") + second.c_str() + "\r\n" + first.c_str() + "\r\n"));
        filedialogs::setNextFileName(frames_.path("order.csv"));
        import->trigger();
        QCOMPARE(name(frame->store(), 0), second);
        QCOMPARE(name(frame->store(), 1), first);
        QCOMPARE(frame->action(cmd::Undo)->text(), QStringLiteral("Und&o CSV Import\tCtrl+Z"));
        frame->action(cmd::Undo)->trigger();
        QVERIFY(frame->store().mainList->channels == before.mainList->channels);
        QVERIFY2(!frame->action(cmd::Undo)->isEnabled(), "one step, and only one");

        // A quote left open: the message names the line, the list and the
        // history stay as they are.
        QVERIFY(write("bad.csv", "Name\r\nA\r\n\"B\r\n"));
        filedialogs::setNextFileName(frames_.path("bad.csv"));
        import->trigger();
        QVERIFY(fixture::shown(cf::msg::CsvOpenQuote));
        QVERIFY(fixture::shownText(
            "Line 3 of the CSV file opens a quoted field that is never closed."));
        QVERIFY(frame->store().mainList->channels == before.mainList->channels);
        QVERIFY(!frame->action(cmd::Undo)->isEnabled());

        // Not while the update list is shown.
        filedialogs::setNextFileName(frames_.path("ref.cxf"));
        cf::RecordingPrompter p;
        QVERIFY(cf::done(cf::writeListFile(before, frames_.path("ref.cxf").toStdString(), p)));
        frame->runCommand(cmd::OpenUpdate);
        QVERIFY(frame->store().updateShown());
        QVERIFY(!import->isEnabled());
    }
};

QTEST_MAIN(CsvImportCommandTest)
#include "csv_import_command_test.moc"
