#pragma once
// One teletext page from the box without the viewer, for scripts: connect,
// ask the teletext mode, request the page, close.

#include "core/link/list_transfer.h"
#include "core/link/protocol.h"
#include "core/tools/teletext_page.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

namespace cf {

// Fetches page (100..899) into record. Failed, reported, when the port cannot
// be opened (108), the box has no teletext (mode 3 or an unusable mode),
// the box does not answer (131), the transfer fails (122) or the page is not
// available (165). In the basic mode the page's digit keys are pressed first,
// so the box decodes the page asked for.
Outcome fetchOneTeletextPage(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                             int page, TeletextPageRecord& record);

} // namespace cf
