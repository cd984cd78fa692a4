/*
 * Hands one registration call on to the four view groups.
 */
#include "content/views/Views.h"

namespace mobtown::content {

void RegisterViews() {
    RegisterHudViews();
    RegisterMenuViews();
    RegisterBoardViews();
    RegisterCoinViews();
}

}  // namespace mobtown::content
