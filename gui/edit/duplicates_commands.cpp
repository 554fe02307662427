// "Find Duplicates" and "Favorite List...": the two dialogs that look at the
// channel table as a whole.

#include "core/app/command_rules.h"
#include "core/base/command_ids.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/edit/duplicates_dialog.h"
#include "gui/edit/favourites_dialog.h"
#include "gui/view/row_list_view.h"

namespace {

void findDuplicates(CMainFrame& frame) {
    if (frame.store().shownList() == nullptr)
        return;
    DuplicatesDialog dialog(frame, &frame);
    dialog.exec();
}

void favouriteList(CMainFrame& frame) {
    if (!cf::commandEnabled(cf::cmd::FavoriteList, frame.uiState()))
        return;
    FavouritesDialog dialog(frame, &frame);
    dialog.exec();
}

} // namespace

CHANFORGE_FRAME_EXTENSION(duplicatesCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::FindDuplicates, [&frame] { findDuplicates(frame); });
    frame.router().setHandler(cf::cmd::FavoriteList, [&frame] { favouriteList(frame); });
})
