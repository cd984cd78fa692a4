#include "game/progression/SkinAgentFactory.h"

#include <set>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/progression/ModelTemplates.h"
#include "game/progression/SkinMaterials.h"
#include "game/progression/SkinSetting.h"

namespace mobtown {

void SkinAgentFactory::OnAwake() {
    templates = LoadNumberedTemplates(kTemplatePath, "load agent ");
    skinData = DataManager::SkinData();
    idToIndexDic.clear();
    if (skinData)
        for (const SkinItem& item : skinData->SkinItems) idToIndexDic.try_emplace(item.SkinID, item.SkinType);
    defaultSize = 0;
}

Skin* SkinAgentFactory::CreateSkinShow(int32_t skinID) {
    auto found = idToIndexDic.find(skinID);
    if (found == idToIndexDic.end() || found->second < 0 || found->second >= TypeCount()) {
        Log::Warning("No skin template matches skin {0}", skinID);
        return nullptr;
    }
    Skin* skin = CreatePoolInstanceType(found->second);
    if (!skin) return nullptr;
    // Models of one template are shared by several skins, so a model back from the pool may
    // still wear another skin's colours: every hand-out sets the scheme again.
    const SkinItem* item = skinData ? skinData->GetSkinItem(skinID) : nullptr;
    std::shared_ptr<Material> scheme;
    if (item && item->typeWithDiffMat) {
        scheme = SkinMaterials::Find(item->showMat);
        if (!scheme) Log::Warning("Skin {0}: no material '{1}'", skinID, item->showMat);
    }
    if (scheme)
        skin->ChangeShow(std::move(scheme));
    else
        skin->ResetShow();
    return skin;
}

void SkinAgentFactory::ForceClearUnusedSkin() {
    std::set<int> used;
    for (const auto& [id, index] : idToIndexDic) used.insert(index);
    for (int index : used) ForceClearTypePool(index);
}

}  // namespace mobtown
