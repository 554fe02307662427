// Undo and Redo: the history lives in core; these handlers only trigger it
// and name the step in the menu and tool tip texts.

#include "core/base/command_ids.h"
#include "core/edit/undo_history.h"
#include "core/text/catalogue.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/view/row_list_view.h"

#include <QAction>
#include <QKeySequence>

#include <memory>

namespace undocommands {

namespace {

// "&Undo Paste\tCtrl+Z"; the plain menu text when there is no step.
QString menuText(cf::Lang lang, int formatId, int stepName, const QString& plain) {
    if (stepName <= 0)
        return plain;
    const std::string name(cf::text(lang, stepName));
    return qtext::fromUtf8(cf::formatString(cf::text(lang, formatId).data(), name.c_str()));
}

void refreshTexts(CMainFrame& frame, QAction* undo, QAction* redo, const QString& undoPlain,
                  const QString& redoPlain) {
    const cf::UndoHistory& h = frame.undoHistory();
    const cf::Lang lang = frame.language();
    for (auto [a, formatId, name, plain] : {std::tuple{undo, 61802, h.undoName(), undoPlain},
                                            std::tuple{redo, 61803, h.redoName(), redoPlain}}) {
        const QString text = menuText(lang, formatId, name, plain);
        if (a->text() != text) {
            a->setText(text);
            a->setToolTip(QString(text).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
        }
    }
}

void travel(CMainFrame& frame, bool back) {
    if (frame.view())
        frame.view()->endGestures();
    const cf::ViewPlace here = frame.viewPlace();
    cf::UndoHistory& h = frame.undoHistory();
    if (back)
        (void)h.undo(frame.store(), frame.host(), here);
    else
        (void)h.redo(frame.store(), frame.host(), here);
}

} // namespace

} // namespace undocommands

CHANFORGE_FRAME_EXTENSION(undoCommands, [](CMainFrame& frame) {
    using namespace undocommands;
    frame.router().setHandler(cf::cmd::Undo, [&frame] { travel(frame, true); });
    frame.router().setHandler(cf::cmd::Redo, [&frame] { travel(frame, false); });

    QAction* undo = frame.action(cf::cmd::Undo);
    QAction* redo = frame.action(cf::cmd::Redo);
    if (!undo || !redo)
        return;
    // Both keys redo, as in other editors.
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    const QString undoPlain = undo->text();
    const QString redoPlain = redo->text();
    // The texts follow the command states, which the frame refreshes after
    // every command and before a menu opens.
    QObject::connect(&frame, &CMainFrame::commandStatesUpdated, undo,
                     [&frame, undo, redo, undoPlain, redoPlain] {
                         refreshTexts(frame, undo, redo, undoPlain, redoPlain);
                     });

    if (CRowListView* view = frame.view()) {
        view->setStepOpener([&frame](int name) -> std::shared_ptr<void> {
            return std::make_shared<cf::UndoStep>(frame.undoHistory(), frame.store(), frame.host(),
                                                  name, frame.viewPlace());
        });
    }
})
