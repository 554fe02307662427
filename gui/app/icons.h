#pragma once
// Toolbar and window icons: the desktop theme's icon where a standard name
// exists, otherwise (and for the program's own commands) the scalable icons
// under gui/resources/icons.

#include <QIcon>

namespace icons {

// The icon of a toolbar command, or a null icon when it has none.
QIcon forCommand(int commandId);
// The program's window icon.
QIcon application();

} // namespace icons
