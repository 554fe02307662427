// Undo and Redo: the workspace runs them; this part names the step in the
// menu and tool tip texts and binds the second Redo key.

#include "core/base/command_ids.h"
#include "core/edit/undo_history.h"
#include "core/text/catalogue.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"

#include <QAction>
#include <QKeySequence>

namespace undocommands {

namespace {

// "&Undo Paste\tCtrl+Z"; the plain menu text when there is no step.
QString menuText(cf::Lang lang, int formatId, int stepName, const QString& plain) {
    if (stepName <= 0)
        return plain;
    const std::string name(cf::text(lang, stepName));
    return qtext::menuLabel(cf::formatString(cf::text(lang, formatId).data(), name.c_str()));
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

} // namespace

} // namespace undocommands

CHANFORGE_FRAME_EXTENSION(undoCommands, [](CMainFrame& frame) {
    using namespace undocommands;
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
})
