#pragma once
// The "save changes" question asked before the list is replaced and before
// the program ends.

#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

namespace cf {

enum class [[nodiscard]] SaveDecision{Continue, Abort};

// With a modified main list asks message 129 (Yes/No/Cancel) about the list
// named as the title bar names it ("Untitled" when it has no name). Yes saves to
// documentPath, or through host.saveAs() when there is none; a failed save
// aborts, Cancel aborts, No continues. Only a successful save clears
// listModified: after No the changes are still unsaved, and they stay marked
// until a new list is in place.
[[nodiscard]] SaveDecision askSaveChanges(ChannelStore& store, DocumentState& doc,
                                          Prompter& prompter, ListHost& host);

} // namespace cf
