/*
 * Runs one page request inside a BoxExchange: range check, mode query, the digit keys in mode 0,
 * then the fetch into a record first filled with spaces. Each path after a successful open calls
 * exchange.end() before reporting.
 */
#include "core/tools/teletext_fetch.h"

#include "core/link/box_exchange.h"
#include "core/text/message_ids.h"
#include "core/tools/teletext_texts.h"

namespace cf {

Outcome fetchOneTeletextPage(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                             int page, TeletextPageRecord& record) {
    if (page < kFirstPage || page > kLastPage)
        return Outcome::Failed;
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    const int mode = queryTeletextMode(link);
    if (mode < 0 || mode == 3) {
        exchange.end();
        report(prompter, kTextNoTeletext, Icon::Error);
        return Outcome::Failed;
    }
    if (mode == 0)
        (void)sendPageDigits(link, page); // keys are never answered
    record.fill(0x20);
    link.port.purgeBoxPort();
    const int result = fetchTeletextPage(link, page, mode, record.data());
    exchange.end();
    // fetchTeletextPage's result: 1 done, 0 no page, -1 no reply, anything else a transfer error.
    switch (result) {
    case 1:
        return Outcome::Done;
    case 0:
        report(prompter, msg::NoPage);
        return Outcome::Failed;
    case -1:
        report(prompter, msg::NoReply);
        return Outcome::Failed;
    default:
        report(prompter, msg::TransferError);
        return Outcome::Failed;
    }
}

} // namespace cf
