#include "content/Content.h"

#include "content/skins/SkinTemplates.h"

namespace mobtown::content {

void RegisterAll() { RegisterSkinTemplates(); }

}  // namespace mobtown::content
