/*
 * Looks up the catalogue text for an id in the prompter's own language and shows it as a message.
 */
#include "core/ui/prompter.h"

namespace cf {

void report(Prompter& p, int id, Icon icon) {
    p.message(id, text(p.language(), id), icon);
}

} // namespace cf
