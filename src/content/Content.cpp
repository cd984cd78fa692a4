#include "content/Content.h"

#include "content/crowd/CrowdTemplates.h"
#include "content/skins/SkinTemplates.h"

namespace mobtown::content {

void RegisterAll() {
    RegisterCrowdTemplates();
    RegisterSkinTemplates();
}

}  // namespace mobtown::content
