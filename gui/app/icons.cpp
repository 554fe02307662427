/*
 * Maps command ids to toolbar icons through a fixed table and builds icons from the SVG files
 * compiled into the program's resource bundle. A command with a theme name gets the desktop
 * theme's icon, falling back to the program's own file when the theme lacks that name. A command
 * without a theme name always gets the program's file. Every resource lookup first makes sure the
 * bundle is registered.
 */
#include "gui/app/icons.h"

#include "core/base/command_ids.h"

#include <QFile>

// The lambda runs only on the first call, so the bundle is registered once however many icons are
// built.
static void initResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(chanforge);
        return true;
    }();
    (void)done;
}

namespace icons {

namespace {

struct IconName {
    int command;
    const char* theme; // nullptr: the program's own icon only
    const char* file;
};

constexpr IconName kIcons[] = {
    {cf::cmd::Tv, nullptr, "tv"},
    {cf::cmd::Radio, nullptr, "radio"},
    {cf::cmd::MainList, nullptr, "main-list"},
    {cf::cmd::UpdateList, nullptr, "update-list"},
    {cf::cmd::Open, "document-open", "open"},
    {cf::cmd::Save, "document-save", "save"},
    {cf::cmd::Print, "document-print", "print"},
    {cf::cmd::Cut, "edit-cut", "cut"},
    {cf::cmd::Copy, "edit-copy", "copy"},
    {cf::cmd::Paste, "edit-paste", "paste"},
    {cf::cmd::Undo, "edit-undo", "undo"},
    {cf::cmd::Redo, "edit-redo", "redo"},
    {cf::cmd::FindName, "edit-find", "find-name"},
    {cf::cmd::FindFrequency, nullptr, "find-frequency"},
    {cf::cmd::RemoteControl, nullptr, "remote"},
    {cf::cmd::LoadFromBox, nullptr, "load-from-box"},
    {cf::cmd::SendToBox, nullptr, "send-to-box"},
    {cf::cmd::HelpContents, "help-contents", "help"},
};

QIcon own(const char* file) {
    initResources();
    // For example, "open" resolves to :/icons/open.svg.
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(file)));
}

} // namespace

QIcon forCommand(int commandId) {
    // Linear search in which the first entry for the command decides; an unknown id yields a null
    // icon, which callers test with isNull.
    for (const auto& i : kIcons) {
        if (i.command != commandId)
            continue;
        if (i.theme)
            return QIcon::fromTheme(QLatin1String(i.theme), own(i.file));
        return own(i.file);
    }
    return {};
}

QIcon application() {
    return own("chanforge");
}

} // namespace icons
