// "&Import DVB List...", "Import &CSV...", "&Export...", "&Print..." and the two "Configure
// List" commands. The rules are core's (core/io); this file asks, shows
// and forwards.

#include "gui/io/io_commands.h"

#include "core/app/command_rules.h"
#include "core/app/list_config.h"
#include "core/base/command_ids.h"
#include "core/io/list_export.h"
#include "core/io/print_layout.h"
#include "core/text/message_ids.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/io/configure_list_dialog.h"
#include "gui/io/print_job.h"
#include "print/list_printer.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

#include <optional>

namespace iocommands {

namespace {

// Text ids for tr, for the strips and titles of the file dialogs. kTableFilterIndex is the 0-based
// position of the export filter that shows the strip's check box and that export refuses.
constexpr int kStripAll = 61416;
constexpr int kStripSelected = 61417;
constexpr int kScopeAll = 61418;
constexpr int kScopeSelection = 61419;
constexpr int kConstantFields = 61420;
constexpr int kImportTitle = 61421;
constexpr int kExportTitle = 61422;
constexpr int kExportFilter = 61423;
constexpr int kTableFilterIndex = 1;

// The group choice for the next DVB import. importDvb takes it and puts All back, so a value from
// setNextImportGroups serves one import only.
cf::DvbGroups& nextGroups() {
    static cf::DvbGroups g = cf::DvbGroups::All;
    return g;
}

// Where the next print goes instead of the print dialog, and whether it takes the selected rows.
struct PrintTarget {
    QString path;
    bool selection = false;
};
// Empty means the next print shows the dialog. print clears it once used, so each setNextPrintFile
// covers one print.
std::optional<PrintTarget>& nextPrint() {
    static std::optional<PrintTarget> p;
    return p;
}

// Looks up a catalogue text in the frame's language and converts its UTF-8 to a QString.
QString tr(CMainFrame& frame, int id) {
    return qtext::fromUtf8(cf::text(frame.language(), id));
}

// A row of the file dialog's own layout below its controls, for the strips.
void addStrip(QFileDialog& dialog, QWidget* strip) {
    // Only the non-native dialog has a layout of its own to extend. When that layout is a grid,
    // the strip goes into a new row spanning every column.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(strip, grid->rowCount(), 0, 1, grid->columnCount());
}

// Export and print both write their lines with the print mask, not the screen mask, in the current
// language, PID base and TV or radio view.
cf::ListLineOptions lineOptions(CMainFrame& frame) {
    cf::ListLineOptions o;
    o.mask = frame.settings().listMasks.print;
    o.lang = frame.language();
    o.hexPid = frame.viewOptions().hexPid;
    o.radioShown = frame.store().radioShown;
    return o;
}

void importDvb(CMainFrame& frame) {
    cf::Workspace& ws = frame.workspace();
    // The import stops before any dialog when the command is disabled or prepareReplace returns
    // false.
    if (!cf::commandEnabled(cf::cmd::ImportDvb, frame.uiState()) || !ws.prepareReplace())
        return;
    // The queued choice is reset before the dialog opens, so a cancelled dialog drops it too.
    cf::DvbGroups groups = nextGroups();
    nextGroups() = cf::DvbGroups::All;
    filedialogs::Request request;
    request.caption = tr(frame, kImportTitle);
    request.directory = qtext::fromPath(frame.settings().directory(cf::Dir::Cxf));
    request.filterText = tr(frame, cf::msg::DvbFileFilter);
    request.defaultSuffix = QStringLiteral("dvb");
    // The strip always starts on All. Only a toggle of Selected writes groups, so until the user
    // touches the strip, groups keeps the value taken from nextGroups.
    request.customise = [&frame, &groups](QFileDialog& dialog) {
        auto* strip = new QWidget(&dialog);
        auto* row = new QHBoxLayout(strip);
        auto* all = new QRadioButton(tr(frame, kStripAll), strip);
        auto* selected = new QRadioButton(tr(frame, kStripSelected), strip);
        all->setChecked(true);
        row->addWidget(all);
        row->addWidget(selected);
        row->addStretch();
        QObject::connect(selected, &QRadioButton::toggled, strip, [&groups](bool on) {
            groups = on ? cf::DvbGroups::Selected : cf::DvbGroups::All;
        });
        addStrip(dialog, strip);
    };
    // An empty path means the dialog was cancelled.
    const std::string path = qtext::toPath(filedialogs::openFileName(&frame, request));
    if (path.empty())
        return;
    // Done or not, the import reported what happened.
    (void)ws.importDvb(path, groups);
}

void configureScreen(CMainFrame& frame) {
    CConfigureListDialog dialog(frame.language(), frame.settings().listMasks.screen, &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // ListConfig works on a copy of the masks. If store returns false, the settings and view stay
    // as they were.
    cf::ListConfig config(frame.settings().listMasks);
    if (!config.store(cf::ListConfig::Selection::Screen, dialog.mask(), frame.settingsStore()))
        return;
    frame.settings().listMasks = config.masks();
    cf::WaitCursor wait(frame.prompter());
    // The view options are synced again so that the list shows the new columns.
    frame.syncViewOptions();
}

void configurePrinter(CMainFrame& frame) {
    CConfigureListDialog dialog(frame.language(), frame.settings().listMasks.print, &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Nothing is redrawn here. lineOptions reads the print mask when export or print next builds
    // its lines.
    cf::ListConfig config(frame.settings().listMasks);
    (void)config.store(cf::ListConfig::Selection::Print, dialog.mask(), frame.settingsStore());
    frame.settings().listMasks = config.masks();
}

std::vector<cf::ListLineRow> rowsToWrite(CMainFrame& frame, bool selection) {
    const cf::Workspace& ws = frame.workspace();
    // A null selection pointer makes listLineRows take every row of ws.rows().
    return cf::listLineRows(ws.store(), &ws.rows(), selection ? &ws.selection().rows : nullptr);
}

void exportList(CMainFrame& frame) {
    cf::ChannelStore& store = frame.store();
    // Export needs a loaded list with a shown sub-list; otherwise it does nothing.
    if (!store.listLoaded || store.shownList() == nullptr)
        return;
    const bool rowsSelected = !frame.workspace().selection().rows.empty();
    // The scope starts at Selection when rows are selected. The strip can change it through the
    // toggle below.
    bool selection = rowsSelected;
    int filterIndex = 0;
    filedialogs::Request request;
    request.caption = tr(frame, kExportTitle);
    request.directory = qtext::fromPath(frame.settings().directory(cf::Dir::Txt));
    request.filterText = tr(frame, kExportFilter);
    request.defaultSuffix = QStringLiteral("txt");
    request.filterIndex = &filterIndex;
    request.customise = [&](QFileDialog& dialog) {
        auto* strip = new QWidget(&dialog);
        auto* row = new QHBoxLayout(strip);
        auto* all = new QRadioButton(tr(frame, kScopeAll), strip);
        auto* sel = new QRadioButton(tr(frame, kScopeSelection), strip);
        auto* constant = new QCheckBox(tr(frame, kConstantFields), strip);
        (rowsSelected ? sel : all)->setChecked(true);
        all->setEnabled(rowsSelected);
        sel->setEnabled(rowsSelected);
        constant->setVisible(false);
        row->addWidget(all);
        row->addWidget(sel);
        row->addWidget(constant);
        row->addStretch();
        QObject::connect(sel, &QRadioButton::toggled, strip,
                         [&selection](bool on) { selection = on; });
        // The filter names are copied now. The check box shows only while the filter at
        // kTableFilterIndex is picked.
        const QStringList filters = dialog.nameFilters();
        QObject::connect(&dialog, &QFileDialog::filterSelected, constant,
                         [constant, filters](const QString& f) {
                             constant->setVisible(filters.indexOf(f) == kTableFilterIndex);
                         });
        addStrip(dialog, strip);
    };
    const std::string path = qtext::toPath(filedialogs::saveFileName(&frame, request));
    if (path.empty())
        return;
    // A table file is refused whichever way it is chosen. Either its filter is picked, or the path
    // ends in ".cxt" in any case; for example "list.CXT" under filter 0 is refused.
    const bool tableFile =
        filterIndex == kTableFilterIndex ||
        (path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4))
                                     .compare(QStringLiteral(".cxt"), Qt::CaseInsensitive) == 0);
    if (tableFile) {
        cf::report(frame.prompter(), cf::msg::NotSupported);
        return;
    }
    // Filter 2 forces CSV whatever the extension; any other filter leaves the format to the path's
    // extension.
    const cf::ExportFormat format =
        filterIndex == 2 ? cf::ExportFormat::Csv : cf::exportFormatOfPath(path);
    // The folder is remembered only when the export is done.
    if (cf::done(cf::exportList(store, lineOptions(frame), rowsToWrite(frame, selection), path,
                                format, frame.prompter())))
        frame.settings().setDirectory(cf::Dir::Txt, cf::directoryOfPath(path));
}

void print(CMainFrame& frame) {
    cf::ChannelStore& store = frame.store();
    const cf::ListTables* list = store.shownList();
    if (!store.listLoaded || list == nullptr)
        return;
    const bool rowsSelected = !frame.workspace().selection().rows.empty();
    // A high-resolution printer serves both the print dialog and a queued PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(cf::printing::kDocumentName));
    bool selection = false;
    // A queued target replaces the dialog. The printer is switched to PDF output with that file
    // name, and the target is cleared.
    if (nextPrint()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(nextPrint()->path);
        selection = nextPrint()->selection;
        nextPrint().reset();
    } else {
        // With no queued target, a non-interactive run prints nothing rather than opening the
        // dialog.
        if (GuiPrompter::nonInteractive())
            return;
        QPrintDialog dialog(&printer, &frame);
        // The dialog offers its Selection range only when rows are selected, and then picks it
        // first.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, rowsSelected);
        if (rowsSelected)
            dialog.setPrintRange(QAbstractPrintDialog::Selection);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Any range other than All pages prints the selected rows.
        selection = dialog.printRange() != QAbstractPrintDialog::AllPages;
    }
    // The text is built from the rows before the wait cursor shows.
    const cf::PrintText text =
        cf::printText(store, *list, lineOptions(frame), rowsToWrite(frame, selection));
    cf::WaitCursor wait(frame.prompter());
    // A failure has been reported; the command has nothing more to do.
    (void)printjob::print(
        printer, [&](QPagedPaintDevice& device) { return listprint::paint(device, text); },
        frame.prompter());
}

// Names and order of the shown sub-list from a CSV file as the export writes
// it; the import reports what it did and what it left out.
void importCsv(CMainFrame& frame) {
    // The CSV import stops here when the command is disabled.
    if (!cf::commandEnabled(cf::cmd::ImportCsv, frame.uiState()))
        return;
    filedialogs::Request request;
    request.caption = tr(frame, cf::msg::CsvOpenTitle);
    request.directory = qtext::fromPath(frame.settings().directory(cf::Dir::Txt));
    request.filterText = tr(frame, cf::msg::CsvFileFilter);
    request.defaultSuffix = QStringLiteral("csv");
    const std::string path = qtext::toPath(filedialogs::openFileName(&frame, request));
    if (path.empty())
        return;
    // As with export, the folder is remembered only when the import reports it done.
    if (cf::done(frame.workspace().importCsv(path)))
        frame.settings().setDirectory(cf::Dir::Txt, cf::directoryOfPath(path));
}

} // namespace

// Queues the group choice for the next import, as described for nextGroups.
void setNextImportGroups(cf::DvbGroups groups) {
    nextGroups() = groups;
}

// Queues the PDF target for the next print.
void setNextPrintFile(const QString& pdfPath, bool selection) {
    nextPrint() = PrintTarget{pdfPath, selection};
}

} // namespace iocommands

// Routes the six commands of this file to their handlers on the frame's command router.
CHANFORGE_FRAME_EXTENSION(ioCommands, [](CMainFrame& frame) {
    using namespace iocommands;
    frame.router().setHandler(cf::cmd::ImportDvb, [&frame] { importDvb(frame); });
    frame.router().setHandler(cf::cmd::ImportCsv, [&frame] { importCsv(frame); });
    frame.router().setHandler(cf::cmd::ConfigureScreen, [&frame] { configureScreen(frame); });
    frame.router().setHandler(cf::cmd::ConfigurePrinter, [&frame] { configurePrinter(frame); });
    frame.router().setHandler(cf::cmd::Export, [&frame] { exportList(frame); });
    frame.router().setHandler(cf::cmd::Print, [&frame] { print(frame); });
})
