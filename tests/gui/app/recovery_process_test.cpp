// The recovery copy across a killed editor: a child process (this program
// again, starting the editor as the program does) opens a list, edits it and
// is killed with SIGKILL once its copy is there; a new editor then asks about
// the copy before it loads the list on its command line, and Restore brings
// back the edited list as a modified document under its own name, while
// Discard leaves nothing behind. Runs that only take a picture, time the
// start or run a tool neither ask nor write.

#include "frame_fixture.h"

#include "../gui_test_registry.h"

#include "core/app/recovery.h"
#include "core/app/shell_texts.h"
#include "core/app/workspace.h"
#include "core/base/command_ids.h"
#include "core/edit/sort.h"
#include "core/model/text_helpers.h"
#include "core/ui/channel_clipboard.h"
#include "gui/app/chanforge_app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kRoleVariable = "CHANFORGE_RECOVERY_ROLE";

// The edits of the killed session: a renamed channel, a changed favourites
// word, a moved row, the radio list shown and sorted by name, so its numbers
// are out of order.
void makeEdits(cf::Workspace& ws) {
    ws.setCurrentRow(2);
    if (ws.beginChannelEdit(cf::cmd::EditChannel) == 2) {
        cf::encodeName("Umbenannt", ws.store().mainList->channels[2].name(),
                       ws.store().newListFormat);
        ws.commit();
    }
    ws.begin(cf::cmd::FavoriteList);
    if (ws.store().favourites && ws.store().favourites->size() > 2)
        (*ws.store().favourites)[2] = 7;
    ws.commit();
    (void)ws.run(cf::cmd::DragMove, cf::Gesture{6, 0, -1});
    (void)ws.run(cf::cmd::Radio);
    cf::ViewOptions o = ws.options();
    o.sortMainList = true;
    ws.setOptions(o);
    (void)ws.run(cf::cmd::HeaderSort, cf::Gesture{-1, -1, cf::SortByName});
}

// The child: the editor as the program starts it, with the edits made once
// its list is shown (role "edit") or left alone (role "run").
int runEditorChild(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariable(kRoleVariable) == QLatin1String("edit")) {
        auto* poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* frame = qobject_cast<CMainFrame*>(w);
                if (frame == nullptr || !frame->firstActivationDone())
                    continue;
                poll->stop();
                makeEdits(frame->workspace());
                std::printf("edited\n");
                std::fflush(stdout);
            }
        });
        poll->start(20);
    }
    QStringList arguments{QStringLiteral("chanforge")};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return runChanforge(arguments);
}

// What a restored list must bring back: the tables as a save writes them,
// the counts, the favourites, the shown sub-list and its number labels.
struct Seen {
    std::vector<std::uint8_t> file;
    std::vector<int> counts;
    std::optional<cf::FavouritesBlock> favourites;
    bool radio = false;
    bool unsorted = false;
    std::vector<int> labels;
    bool operator==(const Seen&) const = default;
};

Seen seen(const cf::Workspace& ws) {
    const cf::ChannelStore& s = ws.store();
    Seen v{cf::serializeListFile(s, std::tm{}),
           {s.channelSlotCount, s.tvSlotCount, s.radioSlotCount, s.transponderCount,
            s.satelliteCount, s.favouritesWordCount},
           s.favourites,
           s.radioShown,
           s.numbersUnsorted,
           {}};
    for (int r = 0; r < ws.rows().rowCount(); ++r)
        v.labels.push_back(ws.rows().label(r));
    return v;
}

} // namespace

class RecoveryProcessTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    QString stateDir() const { return frames_.path("state"); }
    QString recoveryDir() const { return stateDir() + QStringLiteral("/Chanforge/recovery"); }

    // The sample list with a favourites block, as a file.
    QString writeList(const char* name) {
        cf::ListFileContents list = cf::makeSampleList();
        list.favouritesWordCount = 12;
        list.favourites = cf::FavouritesBlock{9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
        cf::ChannelStore store;
        cf::loadIntoStore(store, std::move(list));
        cf::RecordingPrompter prompter;
        const QString path = frames_.path(name);
        if (!cf::done(cf::writeListFile(store, path.toStdString(), prompter)))
            return {};
        return path;
    }

    QString writeIni(const char* name) {
        const QString path = frames_.path(name);
        QFile::remove(path);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("[Settings]\nBoxType=1\n");
        return path;
    }

    void startChild(QProcess& child, const char* role, const QStringList& editorArguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kRoleVariable), QLatin1String(role));
        env.insert(QStringLiteral("XDG_STATE_HOME"), stateDir());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("RecoveryProcessTest")} + editorArguments);
    }

    QStringList recoveryFiles() const {
        return QDir(recoveryDir()).entryList(QDir::Files, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() {
        fixture::resetHooks();
        QDir(stateDir()).removeRecursively();
    }

    void killedEditorsChangesComeBack_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Restore") << static_cast<int>(cf::Answer::Yes);
        QTest::newRow("Discard") << static_cast<int>(cf::Answer::No);
    }

    void killedEditorsChangesComeBack() {
        QFETCH(int, answer);
        const QString list = writeList("edited.cxf");
        const QString other = writeList("other.cxf");
        const QString ini = writeIni("child.ini");
        QVERIFY(!list.isEmpty() && !other.isEmpty() && !ini.isEmpty());

        // The same edits on the same list, for comparison.
        cf::RecordingPrompter prompter;
        cf::MemoryClipboard clipboard;
        cf::Workspace expected(prompter, cf::quietHost(), clipboard);
        QVERIFY(cf::done(expected.open(list.toStdString())));
        makeEdits(expected);
        QVERIFY(expected.store().numbersUnsorted);

        QProcess child;
        startChild(child, "edit", {QStringLiteral("--settings-file"), ini, list});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readAll().trimmed(), QByteArray("edited"));
        const long pid = static_cast<long>(child.processId());
        const QString sidecar = recoveryDir() + QLatin1Char('/') +
                                QString::fromStdString(cf::recovery::sidecarFileName(
                                    cf::recovery::SessionKind::Normal, pid));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(sidecar), 10000);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // A new editor with a list on its command line.
        FrameOptions options;
        options.boxType = 1;
        options.keepRecovery = true;
        options.recoveryDirectory = recoveryDir().toStdString();
        options.commandLineFile = other.toStdString();
        auto frame = frames_.make(options, "again.ini");
        GuiPrompter::setNextAnswer(static_cast<cf::Answer>(answer));
        frame->show();
        QTRY_VERIFY_WITH_TIMEOUT(frame->firstActivationDone(), 10000);

        QCOMPARE(fixture::historyIds(),
                 std::vector<int>{cf::textId(cf::ShellText::RecoveryQuestion)});
        QVERIFY(fixture::history()[0].text.find("edited") != std::string::npos);

        if (static_cast<cf::Answer>(answer) == cf::Answer::Yes) {
            QVERIFY(seen(frame->workspace()) == seen(expected));
            QCOMPARE(frame->document().documentPath, list.toStdString());
            QVERIFY(frame->store().listModified);
            QCOMPARE(frame->windowTitle(), QStringLiteral("edited - Chanforge"));
            // The restored list is this editor's now: its own copy follows.
            const QString own =
                recoveryDir() + QLatin1Char('/') +
                QString::fromStdString(cf::recovery::sidecarFileName(
                    cf::recovery::SessionKind::Normal, cf::recovery::currentProcessId()));
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(own), 5000);
            QVERIFY(!QFileInfo::exists(sidecar));
            // Saving it writes the original file and ends the copy.
            // (The numbers are out of order: the save asks to settle them first.)
            GuiPrompter::setNextAnswer(cf::Answer::Yes);
            frame->runCommand(cf::cmd::Save);
            QVERIFY(!frame->store().listModified);
            cf::ChannelStore reread;
            QVERIFY(
                cf::done(cf::readListFile(reread, list.toStdString(), prompter, cf::quietHost())));
            QVERIFY(*reread.mainList == *frame->store().mainList);
            frame.reset();
            QCOMPARE(recoveryFiles(), QStringList());
        } else {
            // Discarded: the command line's list is loaded as it is.
            QCOMPARE(frame->document().documentPath, other.toStdString());
            QVERIFY(!frame->store().listModified);
            frame.reset();
            QCOMPARE(recoveryFiles(), QStringList());
        }
    }

    void runsThatOnlyLookNeitherAskNorWrite_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("screenshot")
            << QStringList{QStringLiteral("--screenshot"), frames_.path("shot.png")};
        QTest::newRow("startup time") << QStringList{QStringLiteral("--startup-time")};
        QTest::newRow("tool switch -a") << QStringList{QStringLiteral("-a")};
    }

    void runsThatOnlyLookNeitherAskNorWrite() {
        QFETCH(QStringList, arguments);
        const QString ini = writeIni("look.ini");
        // A demo copy of an editor that is gone (a process id no system hands
        // out). Were it offered, its question, or the message that it is
        // damaged, would wait for an answer that never comes.
        QVERIFY(QDir().mkpath(recoveryDir()));
        const long gone = 99999999;
        const auto demo = cf::recovery::SessionKind::Demo;
        for (const auto& name :
             {cf::recovery::listFileName(demo, gone), cf::recovery::sidecarFileName(demo, gone)}) {
            QFile f(recoveryDir() + QLatin1Char('/') + QString::fromStdString(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("left behind");
        }
        const QStringList before = recoveryFiles();

        QProcess child;
        // --demo so that the start-up timing has rows to paint (and a demo
        // session looks at demo copies).
        startChild(child, "run",
                   QStringList{QStringLiteral("--settings-file"), ini, QStringLiteral("--demo")} +
                       arguments);
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(recoveryFiles(), before);
    }
};

namespace {

int recoveryTestMain(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kRoleVariable))
        return runEditorChild(argc, argv);
    return cf::test::runGuiTest(&cf::test::makeGuiTest<RecoveryProcessTest>, argc, argv);
}

} // namespace

CHANFORGE_GUI_TEST_MAIN(RecoveryProcessTest, recoveryTestMain)

#include "recovery_process_test.moc"
