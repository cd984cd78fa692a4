#include "content/views/Views.h"

#include "content/ui/UISprites.h"
#include "game/ui/ViewSprites.h"

namespace mobtown::content {

void RegisterViews() {
    // The views that choose an icon while they run (a level badge) find it among the UI's sprites.
    ViewSprites::SetLookup([](std::string_view name) -> const Sprite* {
        return UISprites::Has(name) ? &UISprites::Get(name) : nullptr;
    });
    RegisterHudViews();
    RegisterMenuViews();
    RegisterBoardViews();
    RegisterCoinViews();
}

}  // namespace mobtown::content
