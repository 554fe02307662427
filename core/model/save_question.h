#pragma once
// The "save changes" question asked before the list is replaced and before
// the program ends.

#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/ui/prompter.h"

#include <functional>

namespace cf {

enum class SaveDecision { Continue, Abort };

// With a modified main list asks message 129 (Yes/No/Cancel). Yes saves to
// documentPath, or through saveAs when there is none (saveAs returns false
// when it failed or was cancelled); a failed save aborts, Cancel aborts, No
// continues. A successful save to documentPath clears listModified.
SaveDecision askSaveChanges(ChannelStore& store, DocumentState& doc, Prompter& prompter,
                            const std::function<bool()>& saveAs);

} // namespace cf
