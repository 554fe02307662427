#pragma once
// Start-up of the desktop program: options, settings location, language,
// the box model question, the main window and the event loop.

#include <QString>
#include <QStringList>

#include <optional>

struct StartOptions {
    bool help = false;
    bool version = false;
    bool demo = false;
    bool startupTime = false; // --startup-time: time to the first painted rows

    QString settingsFile; // --settings-file, else $CHANFORGE_SETTINGS
    QString screenshot;   // --screenshot FILE
    QString language;     // --lang en|de, overrides "Language1" for this run
    QString argumentText; // what is left: a tool switch or a file name
};

// nullopt on a usage error (message in *error).
std::optional<StartOptions> parseStartOptions(const QStringList& arguments, QString* error);
QString usageText();

// Answers --help, --version and usage errors before any window system is
// needed; nullopt when the program is to start.
std::optional<int> answerWithoutWindow(int argc, char** argv);

// Runs the program on an existing QApplication; returns the exit code.
int runChanforge(const QStringList& arguments);
