#include "core/app/resolve_unsorted.h"

#include "core/model/channel_store.h"

namespace cf {

bool resolveUnsortedNumbers(ChannelStore& store, const ResolveUnsortedHooks& hooks) {
    if (!store.numbersUnsorted)
        return true;
    const RenumberChoice choice = hooks.ask ? hooks.ask() : RenumberChoice::Cancel;
    switch (choice) {
    case RenumberChoice::Cancel:
        return false;
    case RenumberChoice::AssignNewNumbers:
        if (hooks.renumberRows)
            hooks.renumberRows();
        break;
    case RenumberChoice::SortByNumbers:
        if (hooks.sortByNumbers)
            hooks.sortByNumbers();
        break;
    }
    store.numbersUnsorted = false;
    return true;
}

} // namespace cf
