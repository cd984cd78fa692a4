/*
 * Registers the templates of the main menu and its pop-ups in one call.
 */
#include "content/views/MenuTemplates.h"
#include "content/views/Views.h"

namespace mobtown::content {

void RegisterMenuViews() {
    RegisterMainMenuView();
    RegisterMenuRewardPops();
    RegisterMenuSmallPops();
}

}  // namespace mobtown::content
