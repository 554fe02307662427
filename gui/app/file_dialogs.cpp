/*
 * Opens the program's file dialogs through one path, run, which records each request, returns a
 * queued test answer when there is one, and otherwise shows a modal QFileDialog set up by prepare.
 * The queue and the last request live in function-local statics shared by every dialog.
 * setNextFileName appends to the queue, and each dialog takes one entry in first-in, first-out
 * order. A queued entry takes precedence over the prompter's non-interactive switch, which turns
 * any dialog without a queued entry into a cancel.
 */
#include "gui/app/file_dialogs.h"

#include "core/app/file_filter.h"
#include "gui/app/gui_prompter.h"

#include <QFileDialog>

#include <deque>

namespace filedialogs {

namespace {

// One queue serves open and save dialogs alike, so a test queues names in the order the dialogs
// will come.
std::deque<QString>& queue() {
    static std::deque<QString> q;
    return q;
}

Request& last() {
    static Request r;
    return r;
}

// Returns true when no dialog may be shown: out then holds the queued path, or an empty text (a
// cancel) in non-interactive mode.
bool takeQueued(QString& out) {
    if (!queue().empty()) {
        out = queue().front();
        queue().pop_front();
        return true;
    }
    if (GuiPrompter::nonInteractive()) {
        out.clear();
        return true;
    }
    return false;
}

QString run(QWidget* parent, const Request& request, QFileDialog::AcceptMode mode) {
    // Recorded before the queue is consulted, so lastRequest also reports dialogs answered from
    // the queue.
    last() = request;
    QString queued;
    if (takeQueued(queued))
        return queued;
    QFileDialog dialog(parent, request.caption, request.directory);
    prepare(dialog, request, mode);
    // An empty result means cancel, whether the user cancelled or nothing was selected.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The chosen type's position among the name filters, or -1 if indexOf finds no match.
    if (request.filterIndex != nullptr)
        *request.filterIndex =
            static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Takes the last parenthesised group and its first space-separated pattern: "Lists (*.lst *.txt)"
// gives "*.lst" and so "lst". "All Files (*.*)" gives "*", which contains a star and falls back. A
// name without parentheses also falls back.
QString suffixOfFilter(const QString& nameFilter, const QString& fallback) {
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return fallback;
    const QString first =
        nameFilter.mid(open + 1, close - open - 1).section(QLatin1Char(' '), 0, 0).trimmed();
    if (!first.startsWith(QStringLiteral("*.")))
        return fallback;
    const QString suffix = first.mid(2);
    if (suffix.isEmpty() || suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')))
        return fallback;
    return suffix;
}

void prepare(QFileDialog& dialog, const Request& request, QFileDialog::AcceptMode mode) {
    dialog.setAcceptMode(mode);
    // Open dialogs accept only existing files; save dialogs also accept new names.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QString filters =
        QString::fromStdString(cf::dialogNameFilters(request.filterText.toStdString()));
    // The filter text is converted to Qt's ";;"-separated form; an empty result leaves the
    // dialog's own filters untouched.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
        // A name typed without a suffix takes the suffix of the file type
        // chosen, so a CSV export never lands in a ".txt" file.
        const QString fallback = request.defaultSuffix;
        // The connection's context object is the dialog, so the connection ends with the dialog
        // that the lambda captures by reference.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, fallback](const QString& f) {
                             dialog.setDefaultSuffix(suffixOfFilter(f, fallback));
                         });
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Runs last, so a feature's extra controls are added to a dialog whose mode, filters and start
    // name are already set.
    if (request.customise)
        request.customise(dialog);
}

QString openFileName(QWidget* parent, const Request& request) {
    return run(parent, request, QFileDialog::AcceptOpen);
}

QString saveFileName(QWidget* parent, const Request& request) {
    return run(parent, request, QFileDialog::AcceptSave);
}

void setNextFileName(const QString& path) {
    queue().push_back(path);
}
void clearNextFileNames() {
    queue().clear();
}
Request lastRequest() {
    return last();
}

} // namespace filedialogs
