#pragma once
// The program's file dialogs, wrapped so tests can queue what the next
// dialog returns (a path, or an empty text for Cancel).

#include <QFileDialog>
#include <QString>

#include <functional>

class QWidget;

namespace filedialogs {

struct Request {
    QString caption;
    QString directory;     // start directory; empty for the default
    QString fileName;      // initial file name (save dialogs)
    QString filterText;    // "Description|*.ext|...||" as the string table holds it
    QString defaultSuffix; // without the dot
    // Adds controls of a feature's own to the dialog before it is shown.
    std::function<void(QFileDialog&)> customise;
    // Receives the index of the file type chosen (not changed for a queued name).
    int* filterIndex = nullptr;
};

// Sets a dialog up for a request: mode, file types, default suffix (which
// follows the file type the user chooses), start name and extra controls.
void prepare(QFileDialog& dialog, const Request& request, QFileDialog::AcceptMode mode);
// The suffix a file type's first pattern gives ("CSV Files (*.csv)" ->
// "csv"), or fallback when it has none ("All Files (*.*)").
QString suffixOfFilter(const QString& nameFilter, const QString& fallback);

// An empty result means the dialog was cancelled.
QString openFileName(QWidget* parent, const Request& request);
// Asks before overwriting an existing file.
QString saveFileName(QWidget* parent, const Request& request);

// Test hooks: the next dialog returns this without showing itself. In the
// prompter's non-interactive mode a dialog without a queued result cancels.
void setNextFileName(const QString& path);
void clearNextFileNames();
// The request the last dialog was opened with (queued or shown).
Request lastRequest();

} // namespace filedialogs
