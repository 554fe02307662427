// The import, export, print and list configuration commands walked through
// on a frame, and the printout painter checked against its PDF.

#include "../app/frame_fixture.h"

#include "core/base/command_ids.h"
#include "core/base/safe_file.h"
#include "core/io/print_layout.h"
#include "core/model/text_helpers.h"
#include "core/ui/recording_prompter.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/qt_text.h"
#include "gui/io/configure_list_dialog.h"
#include "gui/io/io_commands.h"
#include "print/list_printer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>

#include <cerrno>
#include <sys/stat.h>

namespace cmd = cf::cmd;

namespace {

// Every write fails as on a full disk.
ssize_t diskFull(int, const void*, std::size_t) {
    // Installed through setFileWriteCall: every write fails, with errno set as on a full disk.
    errno = ENOSPC;
    return -1;
}

// Runs an external tool for up to 30 s. A time-out or non-zero exit returns a "<program failed>"
// text instead of output, so callers' contains checks fail rather than pass on an empty result.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line, where mid(6) skips the label. For example,
// "Pages:          3" gives 3. When no such line is found, which includes the failure text, it
// returns -1.
int pdfPages(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Passing the same page as -f and -l extracts just that page. -layout keeps the columns in place
// so "Nr. Name" stays on one line, and "-" sends the text to standard output.
QString pdfPageText(const QString& pdf, int page) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Stores the value big-endian in two bytes. For example, 0x1234 puts 0x12 at at and 0x34 at at +
// 1.
void put16(QByteArray& b, int at, unsigned v) {
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v);
}

// One DVB2000 record; frequency 0 makes a group header.
QByteArray dvbRecord(const char* name, unsigned freq, unsigned type = 1) {
    // The record starts as 64 zero bytes. The fields go in at fixed offsets, and the name is
    // copied from offset 32 without its terminating zero.
    QByteArray b(64, '\0');
    b.replace(0, 4, "DVSO");
    put16(b, 8, freq);
    put16(b, 10, 27500);
    put16(b, 16, 101);
    put16(b, 18, 102);
    b[27] = static_cast<char>(type);
    put16(b, 28, 0x1FFF);
    b.replace(32, static_cast<int>(qstrlen(name)), name);
    return b;
}

} // namespace

class IoCommandsTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

private Q_SLOTS:
    void init() { fixture::resetHooks(); }

    void screenSelectionShowsOnlyTheChosenColumnsAndIsStored() {
        auto frame = frames_.makeSample("screen.ini");
        // The handler runs once the dialog is shown. It leaves ColSatNumber as the only checked
        // box among columns 1 to 11, then accepts.
        fixture::whenShown<CConfigureListDialog>([](CConfigureListDialog* d) {
            for (int c = 1; c <= 11; ++c)
                d->columnBox(c)->setChecked(c == cf::ColSatNumber);
            d->accept();
        });
        frame->runCommand(cmd::ConfigureScreen);
        QCOMPARE(frame->view()->rows().columns().mask(), 5u);
        QCOMPARE(frame->view()->model()->columnCount(), 2);
        // The stored ListView value must equal the view's new mask.
        QCOMPARE(frames_.settings().readInt("Settings", "ListView", 0), 5);
        // Configuring the screen must leave the printer's mask untouched.
        QCOMPARE(frame->settings().listMasks.print, 0x7FFu);

        // "&Default" shows the defaults; Cancel keeps the selection.
        fixture::whenShown<CConfigureListDialog>([](CConfigureListDialog* d) {
            // Finds the button with ResetRole, the "&Default" one, and clicks it.
            for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons()) {
                if (d->findChild<QDialogButtonBox*>()->buttonRole(b) == QDialogButtonBox::ResetRole)
                    b->click();
            }
            QVERIFY(d->columnBox(cf::ColName)->isChecked());
            QVERIFY(!d->columnBox(cf::ColServiceId)->isChecked());
            QCOMPARE(d->mask(), 0x7FFu);
            d->reject();
        });
        frame->runCommand(cmd::ConfigureScreen);
        QCOMPARE(frame->view()->rows().columns().mask(), 5u);
    }

    void printerSelectionDrivesTheExport() {
        auto frame = frames_.makeSample("export.ini");
        fixture::whenShown<CConfigureListDialog>([](CConfigureListDialog* d) {
            QVERIFY(d->columnBox(cf::ColName)->isChecked());
            for (int c = 1; c <= 11; ++c)
                d->columnBox(c)->setChecked(false);
            d->accept();
        });
        frame->runCommand(cmd::ConfigurePrinter);
        QCOMPARE(frames_.settings().readInt("Settings", "ListPrint", 0), 1);
        QCOMPARE(frame->view()->rows().columns().mask(), 0x7FFu); // the screen is untouched

        // Three rows selected, one of them a free slot: two channel lines.
        cf::ChannelStore& store = frame->store();
        std::vector<int> rows;
        int freeRow = -1;
        // Collects the first two rows holding a channel and the first free row.
        for (int r = 0; r < frame->view()->rows().rowCount(); ++r) {
            if (!store.mainList->channels[static_cast<std::size_t>(r)].isFree()) {
                if (rows.size() < 2)
                    rows.push_back(r);
            } else if (freeRow < 0)
                freeRow = r;
        }
        QVERIFY(freeRow >= 0 && rows.size() == 2);
        rows.push_back(freeRow);
        frame->view()->selectRows(rows, rows.front());
        const QString path = frames_.path("sel.txt");
        filedialogs::setNextFileName(path);
        frame->runCommand(cmd::Export);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The expected export is a header line, a dash line, then each selected channel row's
        // 1-based number, right-justified to width 3. For example, rows 0 and 1 give "  1\r\n
        // 2\r\n". The free row adds no line.
        const QByteArray expected = "Nr.\r\n---\r\n" +
                                    QByteArray::number(rows[0] + 1).rightJustified(3) + "\r\n" +
                                    QByteArray::number(rows[1] + 1).rightJustified(3) + "\r\n";
        QCOMPARE(f.readAll(), expected);

        // The table file type is refused and nothing is written.
        const QString table = frames_.path("list.cxt");
        filedialogs::setNextFileName(table);
        frame->runCommand(cmd::Export);
        // The .cxt table type is refused with message 193, and no file appears.
        QVERIFY(fixture::shown(193));
        QVERIFY(!QFile::exists(table));
    }

    void printWritesAPdfOfTheShownList() {
        auto frame = frames_.makeSample("print.ini");
        const QString pdf = frames_.path("list.pdf");
        // The print goes straight to this PDF file without a dialog.
        iocommands::setNextPrintFile(pdf);
        frame->runCommand(cmd::Print);
        QVERIFY(QFile::exists(pdf));
        QVERIFY(pdfPages(pdf) >= 1);
        const cf::ChannelStore& s = frame->store();
        const std::string first =
            cf::decodeName(s.mainList->channels[0].name(), cf::kNameUnits, s.newListFormat);
        QVERIFY(pdfPageText(pdf, 1).contains(QString::fromLatin1(first)));
        QVERIFY(pdfPageText(pdf, 1).contains(QLatin1String("Nr. Name")));
    }

    // The GUI's Print and Export on a failing disk: the message, and the
    // previous file as it was; a FIFO in the file's place is refused at once.
    void failedPrintAndExportKeepThePreviousFile() {
        auto frame = frames_.makeSample("failing.ini");
        const QByteArray previous("previous file, kept");
        const QString pdf = frames_.path("kept.pdf");
        const QString txt = frames_.path("kept.txt");
        // Both targets get known contents first, so a failed command can be shown to have left
        // them alone.
        for (const QString& path : {pdf, txt}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(previous);
        }
        const QString fifo = frames_.path("fifo.pdf");
        // A FIFO named like a PDF, created at the given path.
        QCOMPARE(::mkfifo(qtext::toPath(fifo).c_str(), 0600), 0);
        const auto contents = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        struct Case {
            const char* what;
            bool print;
            QString path;
            bool fullDisk;
            int message;
        };
        const Case cases[] = {
            {"print on a full disk", true, pdf, true, 107},
            {"export on a full disk", false, txt, true, 107},
            {"print into a FIFO", true, fifo, false, 106},
            {"export into a FIFO", false, fifo, false, 106},
        };
        for (const Case& c : cases) {
            fixture::history().clear();
            // Full-disk cases install diskFull, the others no override. The previous call is
            // restored before any check, so a failing check cannot leave writes broken for later
            // cases.
            const cf::FileWriteCall previousCall =
                cf::setFileWriteCall(c.fullDisk ? diskFull : nullptr);
            if (c.print) {
                iocommands::setNextPrintFile(c.path);
                frame->runCommand(cmd::Print);
            } else {
                filedialogs::setNextFileName(c.path);
                frame->runCommand(cmd::Export);
            }
            cf::setFileWriteCall(previousCall);
            // Each case must show exactly its one expected message.
            QVERIFY2(fixture::historyIds() == std::vector<int>{c.message}, c.what);
            // The FIFO is not read back, because opening a FIFO for reading blocks until some
            // writer opens it.
            if (c.path != fifo)
                QVERIFY2(contents(c.path) == previous, c.what);
        }
        // QDir::System also lists FIFOs and other special files. No name with ".tmp" may remain
        // after all the failed writes.
        const QStringList names =
            QDir(frames_.dirPath()).entryList(QDir::Files | QDir::System | QDir::Hidden);
        QVERIFY2(!names.join(QLatin1Char(' ')).contains(QLatin1String(".tmp")),
                 qPrintable(names.join(QLatin1Char(' '))));
    }

    void pdfPagesFollowThePlan() {
        cf::PrintText text;
        text.header = "Nr. Name                ";
        // Each line looks like "  1 Channel 001", so line index 199 holds "Channel 200".
        for (int i = 1; i <= 300; ++i)
            text.lines.push_back(cf::formatString("%3d Channel %03d", i, i));
        const QString pdf = frames_.path("plan.pdf");
        cf::PrintPlan plan;
        cf::RecordingPrompter prompter;
        // writePdf also fills plan with the line indices placed on each page.
        QVERIFY(listprint::writePdf(qtext::toPath(pdf), text, prompter, &plan));
        QVERIFY(plan.pages.size() >= 3);
        QCOMPARE(pdfPages(pdf), static_cast<int>(plan.pages.size()));
        // Channel 200 is on the page the plan put it on, and only there.
        int page = 0;
        // Finds the 1-based page on which the plan put line index 199.
        for (std::size_t p = 0; p < plan.pages.size(); ++p) {
            for (int line : plan.pages[p].lines)
                if (line == 199)
                    page = static_cast<int>(p) + 1;
        }
        // Requiring page 2 or later ensures that page - 1 exists for the check that follows.
        QVERIFY(page >= 2);
        QVERIFY(pdfPageText(pdf, page).contains(QLatin1String("Channel 200")));
        QVERIFY(!pdfPageText(pdf, page - 1).contains(QLatin1String("Channel 200")));
        // Every page repeats the header.
        QVERIFY(pdfPageText(pdf, page).contains(QLatin1String("Nr. Name")));
        // A file that cannot be created is reported, not silently skipped.
        QVERIFY(
            !listprint::writePdf(qtext::toPath(frames_.path("no/such/dir.pdf")), text, prompter));
        QCOMPARE(prompter.messageIds(), std::vector<int>{106});
    }

    void importAsksPerGroupAndLeavesTheListUnnamed() {
        auto frame = frames_.makeSample("import.ini");
        // A name is set so that the test can check the import removes it.
        frame->document().documentPath = "/somewhere/list.cxf";
        frame->document().documentTitle = "list.cxf";
        const QString dvb = frames_.path("list.dvb");
        {
            QFile f(dvb);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each channel record reuses the sample's first transponder frequency. The file holds
            // two groups, each a frequency-0 header followed by one channel.
            const cf::TransponderRecord& t0 = frame->store().mainList->transponders[0];
            f.write(dvbRecord("Skipped group", 0));
            f.write(dvbRecord("Not me", t0.frequency()));
            f.write(dvbRecord("Kept group", 0));
            f.write(dvbRecord("Imported", t0.frequency()));
        }
        filedialogs::setNextFileName(dvb);
        iocommands::setNextImportGroups(cf::DvbGroups::Selected);
        // The answers are used in order: No for the first group's question, Yes for the second.
        GuiPrompter::setNextAnswer(cf::Answer::No);
        GuiPrompter::setNextAnswer(cf::Answer::Yes);
        frame->runCommand(cmd::ImportDvb);
        QVERIFY(fixture::shownText("Skipped group"));
        QVERIFY(fixture::shownText("Kept group"));
        const cf::ChannelStore& s = frame->store();
        // Only the kept group's channel lands in slot 0, and slot 1 stays free, so "Not me" was
        // skipped.
        QCOMPARE(cf::decodeName(s.mainList->channels[0].name(), cf::kNameUnits, s.newListFormat),
                 std::string("Imported"));
        QVERIFY(s.mainList->channels[1].isFree());
        QVERIFY(s.listModified);
        // After an import the list is unnamed: the path is cleared and the title no longer shows
        // "list".
        QVERIFY(frame->document().documentPath.empty());
        QVERIFY(!frame->windowTitle().contains(QLatin1String("list")));
    }
};

QTEST_MAIN(IoCommandsTest)
#include "io_commands_test.moc"
