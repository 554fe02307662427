// Start-up: first activation with AutoLoad, settings across a close and a
// new frame, the tool switch "-a" and the box model question.

#include "frame_fixture.h"

#include "core/app/shell_texts.h"
#include "core/base/command_ids.h"
#include "gui/app/chanforge_app.h"
#include "gui/app/file_commands.h"

#include <QApplication>
#include <QFile>
#include <QToolBar>

namespace cmd = cf::cmd;

class StartupTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    QString path(const char* name) const { return frames_.path(name); }

    // Removes the file first, so text from an earlier run cannot remain. A failed QVERIFY here
    // returns only from this helper.
    void writeIni(const QString& file, const QString& text) {
        QFile::remove(file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() { fixture::resetHooks(); }

    // AutoLoad is read from [Directories]. The list loads at the first activation after show, not
    // in the constructor.
    void firstActivationLoadsAutoLoad() {
        QVERIFY(fixture::writeSampleFile(path("auto.cxf")));
        writeIni(path("auto.ini"),
                 QStringLiteral("[Directories]\nAutoLoad=%1\n").arg(path("auto.cxf")));
        QSettingsStore settings(path("auto.ini"));
        CMainFrame frame(settings, FrameOptions{});
        QVERIFY(!frame.firstActivationDone());
        frame.show();
        QTRY_VERIFY(frame.firstActivationDone());
        QVERIFY(frame.store().listLoaded);
        // The title is built from the loaded file's base name, here "auto".
        QCOMPARE(frame.windowTitle(), QStringLiteral("auto - Chanforge"));
        QCOMPARE(frame.document().documentPath, path("auto.cxf").toStdString());
        // Loaded at start, but not a recent file.
        QVERIFY(frame.fileCommands().recent().entries().empty());
        QVERIFY(fixture::history().empty());
        frame.hide();
    }

    // A missing AutoLoad file shows no message and loads nothing, so the title stays bare.
    void missingAutoLoadIsSkippedSilently() {
        writeIni(path("gone.ini"),
                 QStringLiteral("[Directories]\nAutoLoad=%1\n").arg(path("does-not-exist.cxf")));
        QSettingsStore settings(path("gone.ini"));
        CMainFrame frame(settings, FrameOptions{});
        frame.show();
        QTRY_VERIFY(frame.firstActivationDone());
        QVERIFY(!frame.store().listLoaded);
        QVERIFY(fixture::history().empty());
        QCOMPARE(frame.windowTitle(), QStringLiteral("Chanforge"));
        frame.hide();
    }

    // auto.cxf exists from the first test, so an empty store after the failure shows that AutoLoad
    // is not tried in place of the command-line file. Message 102 reports the failure.
    void commandLineFileWinsOverAutoLoadAndReportsFailures() {
        writeIni(path("cmd.ini"),
                 QStringLiteral("[Directories]\nAutoLoad=%1\n").arg(path("auto.cxf")));
        QSettingsStore settings(path("cmd.ini"));
        FrameOptions options;
        options.commandLineFile = path("missing.cxf").toStdString();
        CMainFrame frame(settings, options);
        frame.show();
        QTRY_VERIFY(frame.firstActivationDone());
        QVERIFY(fixture::shown(102)); // "Cannot open file."
        QVERIFY(!frame.store().listLoaded);
        frame.hide();
    }

    void settingsSurviveCloseAndRecreate() {
        QFile::remove(path("keep.ini"));
        QRect placed;
        {
            QSettingsStore settings(path("keep.ini"));
            CMainFrame frame(settings, FrameOptions{});
            frame.show();
            QTRY_VERIFY(frame.firstActivationDone());
            frame.setGeometry(40, 50, 700, 500);
            placed = frame.geometry();
            // Selects port 4. Its device lives at comDevices[3], which comDevicePath then returns.
            frame.runCommand(cmd::Com4);
            frame.runCommand(cmd::ToolBar); // hide the toolbar
            frame.settings().hexPid = true;
            frame.settings().setDirectory(cf::Dir::Ttx, "/tmp/pages");
            frame.settings().comDevices[3] = "/dev/ttyUSB1";
            QVERIFY(frame.close());
        }
        // Everything below is read back by a new frame and store from the file alone.
        QSettingsStore settings(path("keep.ini"));
        CMainFrame frame(settings, FrameOptions{});
        QCOMPARE(frame.settings().comPort, 4);
        QVERIFY(frame.settings().hexPid);
        QVERIFY(frame.viewOptions().hexPid);
        QCOMPARE(frame.settings().directory(cf::Dir::Ttx), std::string("/tmp/pages"));
        QCOMPARE(frame.settings().comDevicePath(), std::string("/dev/ttyUSB1"));
        // The PID base is stored as text, "hex" or "dec".
        QCOMPARE(settings.readString("Settings", "PID", ""), std::string("hex"));
        QCOMPARE(frame.geometry(), placed);
        QVERIFY(frame.toolBar()->isHidden());
        // "Special" goes when its Options value is 0.
        QVERIFY(!settings.readInt("Special", "Options").has_value());
    }

    void maximisedWindowComesBackMaximised() {
        // Window holds show state 3, then 30, 630, 40, 440. These give left 30, right 630, top 40
        // and bottom 440, so the rect is 600 by 400.
        writeIni(path("max.ini"),
                 QStringLiteral("[Settings]\nWindow=3 30 630 40 440\nBoxType=1\n"));
        QSettingsStore settings(path("max.ini"));
        CMainFrame frame(settings, FrameOptions{});
        // The constructor applies the normal rectangle only; showAsStored then maximises the
        // window.
        QCOMPARE(frame.geometry(), QRect(30, 40, 600, 400));
        frame.showAsStored();
        QTRY_VERIFY(frame.firstActivationDone());
        QVERIFY(frame.isMaximized());
        QVERIFY(frame.close());
        // Closing a maximised window keeps both the show state and the normal rectangle it would
        // return to.
        const auto stored = cf::parseWindowPlacement(settings.readString("Settings", "Window", ""));
        QVERIFY(stored.has_value());
        QCOMPARE(stored->showState, 3);
        QCOMPARE(QRect(stored->left, stored->top, stored->right - stored->left,
                       stored->bottom - stored->top),
                 QRect(30, 40, 600, 400));
    }

    // "-a" starts and closes the program with return code 0. It writes settings, including the
    // default PID "dec", but no placement, toolbar state or column widths.
    void toolSwitchAClosesAfterStart() {
        writeIni(path("tool.ini"), QStringLiteral("[Settings]\nBoxType=1\nComPort=3\n"
                                                  "[Directories]\nAutoLoad=%1\n")
                                       .arg(path("auto.cxf")));
        const int rc = runChanforge({QStringLiteral("chanforge"), QStringLiteral("--settings-file"),
                                     path("tool.ini"), QStringLiteral("-a")});
        QCOMPARE(rc, 0);
        QSettingsStore settings(path("tool.ini"));
        // Settings are written, placement, toolbar and column widths are not.
        QCOMPARE(settings.readInt("Settings", "ComPort", 0), 3);
        QCOMPARE(settings.readString("Settings", "PID", ""), std::string("dec"));
        QVERIFY(!settings.readString("Settings", "Window").has_value());
        QVERIFY(!settings.readString("ToolBar", "State").has_value());
        QVERIFY(!settings.readInt("Columns", "Width0").has_value());
        // Nothing was loaded, and AutoLoad is kept.
        QCOMPARE(settings.readString("Directories", "AutoLoad", ""),
                 path("auto.cxf").toStdString());
        QVERIFY(fixture::history().empty());
    }

    // The tool switches work together with the program's own options, and a
    // tool always says something before the program ends.
    void toolSwitchesWithTheProgramsOptions() {
        // what names the case in failures, options come before the tool switch, and id and text
        // are the single message expected: its id and the start of its text.
        struct Case {
            const char* what;
            QStringList options;
            QString tool;
            int id;
            std::string text;
        };
        // A device path that does not exist, so opening the port fails.
        const QString noBox = path("no-such-tty");
        const std::string cannotOpen(cf::text(cf::Lang::German, 108));
        const std::vector<Case> cases{
            {"teletext without a box, in German",
             {QStringLiteral("--lang"), QStringLiteral("de")},
             QStringLiteral("-t"),
             108,
             cannotOpen},
            {"remote control without a box",
             {},
             QStringLiteral("-r"),
             108,
             std::string(cf::text(cf::Lang::English, 108))},
            // The demo's stand-in is running before the tool asks the box.
            {"event info in the demo",
             {QStringLiteral("--demo")},
             QStringLiteral("-e"),
             0,
             "No event information\r\n"},
            {"event info without a box, in German",
             {QStringLiteral("--lang=de")},
             QStringLiteral("-e"),
             108,
             cannotOpen},
        };
        // The history and the ini are reset for each case, so each run starts alike.
        for (const Case& c : cases) {
            fixture::history().clear();
            writeIni(
                path("tools.ini"),
                QStringLiteral("[Settings]\nBoxType=1\nComPort=2\nComDevice2=%1\n").arg(noBox));
            QStringList args{QStringLiteral("chanforge"), QStringLiteral("--settings-file"),
                             path("tools.ini")};
            args << c.options << c.tool;
            // A tool returns 0 even when the port cannot be opened.
            QCOMPARE(runChanforge(args), 0);
            QCOMPARE(fixture::history().size(), std::size_t(1));
            QCOMPARE(fixture::history()[0].id, c.id);
            // The port's failure goes on to name the device and why.
            QVERIFY2(fixture::history()[0].text.rfind(c.text, 0) == 0,
                     fixture::history()[0].text.c_str());
            // The demo led the port to its stand-in for that run only.
            QCOMPARE(QSettingsStore(path("tools.ini")).readString("Settings", "ComDevice2", ""),
                     noBox.toStdString());
        }
    }

    // An empty ini has no BoxType, so question 201 is asked.
    void boxTypeQuestion() {
        // Cancel ends the program before any window; nothing is stored.
        writeIni(path("box.ini"), QString());
        // Cancel returns 0 with no visible window and writes no BoxType.
        GuiPrompter::setNextAnswer(cf::Answer::Cancel);
        QCOMPARE(runChanforge({QStringLiteral("chanforge"), QStringLiteral("--settings-file"),
                               path("box.ini"), QStringLiteral("-a")}),
                 0);
        QVERIFY(fixture::shown(201));
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
        QVERIFY(!QSettingsStore(path("box.ini")).readInt("Settings", "BoxType").has_value());

        // Yes: the VESTA S6, stored at the close.
        fixture::history().clear();
        // Yes stores box type 2 when the program closes.
        GuiPrompter::setNextAnswer(cf::Answer::Yes);
        QCOMPARE(runChanforge({QStringLiteral("chanforge"), QStringLiteral("--settings-file"),
                               path("box.ini"), QStringLiteral("-a")}),
                 0);
        QCOMPARE(QSettingsStore(path("box.ini")).readInt("Settings", "BoxType", 0), 2);

        // Stored: not asked again.
        fixture::history().clear();
        // With BoxType stored, the third run must not ask again.
        QCOMPARE(runChanforge({QStringLiteral("chanforge"), QStringLiteral("--settings-file"),
                               path("box.ini"), QStringLiteral("-a")}),
                 0);
        QVERIFY(!fixture::shown(201));
    }

    void startOptions() {
        QString error;
        // Two switches given together are kept as one argument text joined by a space, not run as
        // tools.
        auto o = parseStartOptions(
            {QStringLiteral("chanforge"), QStringLiteral("-t"), QStringLiteral("-r")}, &error);
        QVERIFY(o.has_value());
        QCOMPARE(o->argumentText, QStringLiteral("-t -r")); // a file name, not a switch
        // "--" ends the options, so the name after it is taken as the argument text even though it
        // starts with dashes.
        o = parseStartOptions({QStringLiteral("chanforge"), QStringLiteral("--demo"),
                               QStringLiteral("--settings-file=/tmp/x.ini"),
                               QStringLiteral("--screenshot"), QStringLiteral("/tmp/s.png"),
                               QStringLiteral("--"), QStringLiteral("--odd name.cxf")},
                              &error);
        QVERIFY(o.has_value());
        QVERIFY(o->demo);
        QCOMPARE(o->settingsFile, QStringLiteral("/tmp/x.ini"));
        QCOMPARE(o->screenshot, QStringLiteral("/tmp/s.png"));
        QCOMPARE(o->argumentText, QStringLiteral("--odd name.cxf"));
        // Parsing fails for an unknown option, for "fr" as a language and for --screenshot without
        // a path.
        QVERIFY(
            !parseStartOptions({QStringLiteral("chanforge"), QStringLiteral("--bogus")}, &error));
        QVERIFY(!parseStartOptions(
            {QStringLiteral("chanforge"), QStringLiteral("--lang"), QStringLiteral("fr")}, &error));
        QVERIFY(!parseStartOptions({QStringLiteral("chanforge"), QStringLiteral("--screenshot")},
                                   &error));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
