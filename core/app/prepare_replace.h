#pragma once
// The steps before the main list is replaced by another one (Open, a recent
// file, Load from box, the list imports) and before an update list is opened.

#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

namespace cf {

// Ends any gesture on the rows, settles unsorted numbers while the update
// list is shown (on the host's rows), then asks the save question. true:
// go on and load; false: the command ends here.
//
// listModified is left as it is, also after "No": the old list and its
// changes stay on screen until a new list has been loaded, so a load that
// fails must leave them marked. The loader clears the flag when the new list
// is in place.
[[nodiscard]] bool prepareReplace(ChannelStore& store, DocumentState& doc, Prompter& prompter,
                                  ListHost& host);

// Before an update list is opened: ends gestures on the rows and settles
// unsorted numbers while the main list is shown. No save question: the main
// list stays. false: the command ends here.
[[nodiscard]] bool prepareOpenUpdate(ChannelStore& store, Prompter& prompter, ListHost& host);

} // namespace cf
