/*
 * Builds the template list and the identifier map at start, then serves a skin by finding its
 * template index, taking a model from that kind's pool and dressing it in the skin's scheme.
 */
#include "game/progression/SkinAgentFactory.h"

#include <set>

#include "game/data/DataManager.h"
#include "game/data/SkinSetting.h"
#include "game/progression/ModelTemplates.h"

namespace mobtown {

void SkinAgentFactory::OnAwake() {
    templates = LoadNumberedTemplates(kTemplatePath, "load agent ");
    skinData = DataManager::SkinData();
    idToIndexDic.clear();
    if (skinData) idToIndexDic = MapToTemplates<&SkinItem::SkinID, &SkinItem::SkinType>(skinData->SkinItems);
    defaultSize = 0;
}

Skin* SkinAgentFactory::CreateSkinShow(int32_t skinID) {
    const int index = TemplateIndexOf(idToIndexDic, skinID, TypeCount(), "skin");
    if (index < 0) return nullptr;
    Skin* skin = CreatePoolInstanceType(index);
    if (!skin) return nullptr;
    DressInScheme(*skin, skinData ? skinData->GetSkinItem(skinID) : nullptr, "skin", skinID);
    return skin;
}

// Several skins can share one template, so the indices are gathered in a set and each pool is
// cleared once.
void SkinAgentFactory::ForceClearUnusedSkin() {
    std::set<int> used;
    for (const auto& [id, index] : idToIndexDic) used.insert(index);
    for (int index : used) ForceClearTypePool(index);
}

}  // namespace mobtown
