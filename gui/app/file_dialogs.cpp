#include "gui/app/file_dialogs.h"

#include "core/app/file_filter.h"
#include "gui/app/gui_prompter.h"

#include <QFileDialog>

#include <deque>

namespace filedialogs {

namespace {

std::deque<QString>& queue() {
    static std::deque<QString> q;
    return q;
}

Request& last() {
    static Request r;
    return r;
}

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
    last() = request;
    QString queued;
    if (takeQueued(queued))
        return queued;
    QFileDialog dialog(parent, request.caption, request.directory);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QString filters =
        QString::fromStdString(cf::dialogNameFilters(request.filterText.toStdString()));
    if (!filters.isEmpty())
        dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (request.customise)
        request.customise(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (request.filterIndex != nullptr)
        *request.filterIndex =
            static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().constFirst();
}

} // namespace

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
