/*
 * Builds the verb table from one X-macro list. The same list first declares each <verb>Command
 * object that a cmd_<verb>.cpp file defines, and then fills a static vector with the addresses of
 * those objects. commandTable hands out that vector, which is built on its first call, and
 * findCommand searches it by name. Adding a verb takes one X line here plus its own file; the
 * order of the lines is the order --help uses.
 */
#include "cli/commands.h"

namespace cf::cli {

// Every verb, in the order --help lists them: one X(<verb>) line each, naming
// the `<verb>Command` object its cli/cmd_<verb>.cpp defines.
#define CHANFORGE_CLI_VERBS(X)                                                                     \
    X(info)                                                                                        \
    X(dump)                                                                                        \
    X(convert)                                                                                     \
    X(import_dvb)                                                                                  \
    X(import_csv)                                                                                  \
    X(export)                                                                                      \
    X(print)                                                                                       \
    X(compare)                                                                                     \
    X(sort)                                                                                        \
    X(compact)                                                                                     \
    X(reorder)                                                                                     \
    X(findRows)                                                                                    \
    X(duplicates)                                                                                  \
    X(transponders)                                                                                \
    X(satellites)                                                                                  \
    X(favourites)                                                                                  \
    X(check)                                                                                       \
    X(download)                                                                                    \
    X(upload)                                                                                      \
    X(version)                                                                                     \
    X(switch)                                                                                      \
    X(key)                                                                                         \
    X(event)                                                                                       \
    X(teletext)                                                                                    \
    X(ttxRender)                                                                                   \
    X(settings_read)                                                                               \
    X(settings_write)                                                                              \
    X(swupdate)                                                                                    \
    /* every entry above ends in a line continuation */

#define CHANFORGE_CLI_DECLARE(verb) extern const Command verb##Command;
// Expands to one extern declaration per verb, e.g. X(import_dvb) gives extern const Command
// import_dvbCommand; without these declarations the table below could not take the objects'
// addresses.
CHANFORGE_CLI_VERBS(CHANFORGE_CLI_DECLARE)
#undef CHANFORGE_CLI_DECLARE

const std::vector<const Command*>& commandTable() {
// Token pasting keeps each verb name exactly as written, so the defining file must use the same
// identifier, e.g. X(findRows) needs an object named findRowsCommand.
#define CHANFORGE_CLI_ENTRY(verb) &verb##Command,
    // As a function-local static, the vector is built once, on the first call, and C++ makes that
    // initialisation happen only once even when callers run at the same time.
    static const std::vector<const Command*> table{CHANFORGE_CLI_VERBS(CHANFORGE_CLI_ENTRY)};
#undef CHANFORGE_CLI_ENTRY
    // Every call returns a reference to the same vector, which lives until the program ends.
    return table;
}

// A linear search in table order over each command's .name, not its identifier; e.g. "import-dvb"
// finds import_dvbCommand. An unknown verb gives nullptr.
const Command* findCommand(std::string_view name) {
    for (const Command* c : commandTable()) {
        // If two commands had the same name, the first one in table order would win.
        if (c->name == name)
            return c;
    }
    return nullptr;
}

} // namespace cf::cli
