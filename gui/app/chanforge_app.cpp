/*
 * Starts the desktop program. The command line is parsed first, and usage errors, --help and
 * --version are answered without opening a window. Otherwise the application identity is set, the
 * settings store is chosen, the language is picked and the box model is asked for if none is
 * stored. Then the main frame is built, the screenshot and start-up timing hooks are connected,
 * the frame is shown and the Qt event loop runs until an exit code comes back.
 */
#include "gui/app/chanforge_app.h"

#include "core/app/app_settings.h"
#include "core/app/recovery.h"
#include "core/app/startup.h"
#include "core/base/timing.h"
#include "core/text/message_ids.h"
#include "gui/app/gui_prompter.h"
#include "gui/app/main_frame.h"
#include "gui/app/qsettings_store.h"
#include "gui/app/qt_text.h"
#include "gui/app/startup_timer.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

#ifndef CHANFORGE_VERSION
// Version text used when the build does not define one.
#define CHANFORGE_VERSION "2.1"
#endif

namespace {

// Qt's own texts (standard buttons, file dialogs, key names) in German.
void installQtTranslation(cf::Lang lang) {
    // English needs no catalogue, because Qt's built-in texts are English.
    if (lang != cf::Lang::German)
        return;
    // Static, because the installed translator has to stay alive as long as the application uses
    // it.
    static QTranslator translator;
    // If the German Qt catalogue cannot be loaded, Qt's own texts simply stay in English.
    if (translator.load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

void print(FILE* stream, const QString& text) {
    // Converted to the local 8-bit encoding so the terminal shows non-ASCII text the way it
    // expects.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

QString usageText() {
    return QStringLiteral(
        "Usage: chanforge [OPTIONS] [FILE.cxf | -t | -r | -a | -e]\n"
        "\n"
        "Editor for the channel lists of vesta receivers.\n"
        "\n"
        "  FILE.cxf                 open this channel list at start\n"
        "  -t, -r, -e               run the teletext, remote control or event tool\n"
        "                           with the main window minimised, then quit (with\n"
        "                           --demo the tool talks to the built-in stand-in)\n"
        "  -a                       start minimised and quit at once\n"
        "                           (a tool switch counts only when it is the whole\n"
        "                           argument text)\n"
        "\n"
        "Options:\n"
        "  --demo                   open the built-in sample list and play the box\n"
        "                           with the built-in stand-in: the chosen COM port\n"
        "                           points at it for this run only\n"
        "  --settings-file PATH     keep the settings in the INI file PATH instead of\n"
        "                           the user's settings (also: $CHANFORGE_SETTINGS)\n"
        "  --lang en|de             interface language for this run\n"
        "  --screenshot FILE        save a picture of the main window as FILE (PNG)\n"
        "                           once it has been painted, then quit without\n"
        "                           asking or storing anything\n"
        "  --startup-time           print \"first-paint-ms: <n>\", the milliseconds from\n"
        "                           the process start to the first painted rows of\n"
        "                           the list, then quit without asking or storing\n"
        "                           anything (use with --demo and a settings file\n"
        "                           that holds the box model)\n"
        "  --version                print the version\n"
        "  --help                   print this help\n");
}

// Index 0, the program name, is skipped. Anything that does not start with "--", and everything
// after a bare "--", is gathered as plain text. For example, "chanforge --lang de -t" gives
// language "de" and argument text "-t".
std::optional<StartOptions> parseStartOptions(const QStringList& arguments, QString* error) {
    StartOptions o;
    QStringList rest;
    bool optionsEnded = false;
    // Accepts both "--name=value" and "--name value". In the second form it moves i past the
    // value, so the main loop does not read the value again as an argument.
    auto takeValue = [&](int& i, const QString& name, QString& out) {
        const QString arg = arguments[i];
        if (arg.startsWith(name + QLatin1Char('='))) {
            out = arg.mid(name.size() + 1);
            return true;
        }
        // The option is the last argument, so there is no value left to take.
        if (i + 1 >= arguments.size()) {
            if (error)
                *error = QStringLiteral("%1 needs a value").arg(name);
            return false;
        }
        out = arguments[++i];
        return true;
    };
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Single-dash switches such as -t are not options here; they go into the argument text
        // unchanged.
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            rest << arg;
            continue;
        }
        // After "--", even "--help" counts as plain text, for example a file name that starts with
        // dashes.
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help")) {
            o.help = true;
        } else if (arg == QLatin1String("--version")) {
            o.version = true;
        } else if (arg == QLatin1String("--demo")) {
            o.demo = true;
        } else if (arg == QLatin1String("--startup-time")) {
            o.startupTime = true;
        } else if (arg.startsWith(QLatin1String("--settings-file"))) {
            if (!takeValue(i, QStringLiteral("--settings-file"), o.settingsFile))
                return std::nullopt;
        } else if (arg.startsWith(QLatin1String("--screenshot"))) {
            if (!takeValue(i, QStringLiteral("--screenshot"), o.screenshot))
                return std::nullopt;
        } else if (arg.startsWith(QLatin1String("--lang"))) {
            if (!takeValue(i, QStringLiteral("--lang"), o.language))
                return std::nullopt;
            // The value is checked only after it has been taken, so "--lang=fr" and "--lang fr"
            // fail in the same way.
            if (o.language != QLatin1String("en") && o.language != QLatin1String("de")) {
                if (error)
                    *error = QStringLiteral("--lang takes en or de");
                return std::nullopt;
            }
        } else {
            if (error)
                *error = QStringLiteral("unknown option %1").arg(arg);
            return std::nullopt;
        }
    }
    // The command line as one text, as the program has always compared it.
    o.argumentText = rest.join(QLatin1Char(' '));
    // The environment variable applies only when no usable path came from the command line; an
    // empty "--settings-file=" also falls through to it.
    if (o.settingsFile.isEmpty())
        o.settingsFile = qEnvironmentVariable("CHANFORGE_SETTINGS");
    return o;
}

namespace {

// Bad options, --help and --version are answered without a window.
std::optional<int> answerInformationalOptions(const QStringList& arguments) {
    // Exit code 2 means a usage error, reported with the usage text on stderr. When both are
    // given, --help wins over --version.
    QString error;
    const auto options = parseStartOptions(arguments, &error);
    if (!options) {
        print(stderr, QStringLiteral("chanforge: %1\n\n").arg(error) + usageText());
        return 2;
    }
    if (options->help) {
        print(stdout, usageText());
        return 0;
    }
    if (options->version) {
        print(stdout, QStringLiteral("chanforge %1\n").arg(QLatin1String(CHANFORGE_VERSION)));
        return 0;
    }
    return std::nullopt;
}

} // namespace

// argv[0] is kept so that the list has the same shape as the one runChanforge receives, where
// parsing starts at index 1.
std::optional<int> answerWithoutWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return answerInformationalOptions(arguments);
}

// Once no answer came back, parsing has succeeded. That makes the second parse below return a
// value, so dereferencing options is valid; its error text is not needed.
int runChanforge(const QStringList& arguments) {
    if (const auto rc = answerInformationalOptions(arguments))
        return *rc;
    const auto options = parseStartOptions(arguments, nullptr);

    // Qt's application identity, set before the settings store is created.
    QCoreApplication::setOrganizationName(QStringLiteral("Chanforge"));
    QCoreApplication::setApplicationName(QStringLiteral("Chanforge"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CHANFORGE_VERSION));

    std::unique_ptr<QSettingsStore> settings =
        options->settingsFile.isEmpty() ? std::make_unique<QSettingsStore>()
                                        : std::make_unique<QSettingsStore>(options->settingsFile);

    // Language: "Language1" when it names one exactly, else the system's.
    cf::Lang lang = cf::chooseLanguage(cf::readSetting(*settings, cf::setting::Language1),
                                       cf::systemLanguageFromEnvironment());
    // --lang replaces the stored or system language for this run.
    if (!options->language.isEmpty())
        lang = options->language == QLatin1String("de") ? cf::Lang::German : cf::Lang::English;
    installQtTranslation(lang);

    // The box model is asked once, until a close has stored the answer.
    int boxType = cf::AppSettings::readBoxType(*settings);
    // A stored 0 means no model is known yet. Yes becomes 2 and No becomes 1; Cancel or closing
    // the question ends the program with code 0 before any window exists.
    if (boxType == 0) {
        GuiPrompter prompter(lang);
        switch (prompter.ask(cf::msg::BoxTypeQuestion, cf::text(lang, cf::msg::BoxTypeQuestion),
                             cf::Buttons::YesNoCancel, cf::Icon::Question)) {
        case cf::Answer::Yes:
            boxType = 2;
            break;
        case cf::Answer::No:
            boxType = 1;
            break;
        default:
            return 0;
        }
    }

    FrameOptions frameOptions;
    frameOptions.lang = lang;
    frameOptions.boxType = boxType;
    frameOptions.demo = options->demo;
    // The whole argument text is tested as a tool switch. If it is not one, the same text is taken
    // as the file path to open, which is empty when nothing was left over.
    frameOptions.toolSwitch = cf::parseToolSwitch(qtext::toUtf8(options->argumentText));
    if (!frameOptions.toolSwitch)
        frameOptions.commandLineFile = qtext::toPath(options->argumentText);
    // Whether the recovery copy is kept depends on the tool switch, a screenshot run and a timing
    // run.
    frameOptions.keepRecovery = cf::recovery::keptFor(
        frameOptions.toolSwitch, !options->screenshot.isEmpty(), options->startupTime);

    CMainFrame frame(*settings, frameOptions);
    if (!options->screenshot.isEmpty()) {
        const QString file = options->screenshot;
        // The lambdas capture the frame by reference. That holds because the frame lives on this
        // stack until QApplication::exec returns. The short settle delay lets painting finish
        // before the window is grabbed.
        QObject::connect(&frame, &CMainFrame::firstActivationFinished, &frame, [&frame, file] {
            QTimer::singleShot(cf::durations::ScreenshotSettle, &frame, [&frame, file] {
                const bool saved = frame.grab().save(file, "PNG");
                if (!saved)
                    print(stderr, QStringLiteral("chanforge: cannot write %1\n").arg(file));
                // Ends the event loop with 0 when the PNG was written and 1 when it was not, so
                // exec returns that code.
                QCoreApplication::exit(saved ? 0 : 1);
            });
        });
    }
    if (options->startupTime)
        startuptimer::reportFirstPaint(frame);
    // Tool runs keep the main window minimised behind the tool; otherwise the stored geometry and
    // state are restored.
    if (frameOptions.toolSwitch)
        frame.showMinimized();
    else
        frame.showAsStored();
    // Returns the code passed to QCoreApplication::exit, for example the screenshot result.
    return QApplication::exec();
}
