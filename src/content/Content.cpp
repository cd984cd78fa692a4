/*
 * Gathers the crowd, skin, view and sprite registrations behind one call, which Main makes before
 * it registers the scenes.
 */
#include "content/Content.h"

#include "content/crowd/CrowdTemplates.h"
#include "content/skins/SkinTemplates.h"
#include "content/ui/UISprites.h"
#include "content/views/Views.h"

namespace mobtown::content {

void RegisterAll() {
    RegisterCrowdTemplates();
    RegisterSkinTemplates();
    RegisterViews();
    UISprites::RegisterSpriteProvider();
}

}  // namespace mobtown::content
