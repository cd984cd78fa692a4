#include "game/progression/BagFactory.h"

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/progression/BagSetting.h"
#include "game/progression/ModelTemplates.h"
#include "game/progression/SkinMaterials.h"

namespace mobtown {

void BagFactory::OnAwake() {
    templates = LoadNumberedTemplates(kTemplatePath, "load bag ");
    bagData = DataManager::BagData();
    idToIndexDic.clear();
    if (bagData)
        for (const BagItem& item : bagData->BagItems) idToIndexDic.try_emplace(item.BagID, item.BagType);
    defaultSize = 1;
}

Bag* BagFactory::CreateBag(int32_t bagID) {
    auto found = idToIndexDic.find(bagID);
    if (found == idToIndexDic.end() || found->second < 0 || found->second >= TypeCount()) {
        Log::Warning("No bag template matches bag {0}", bagID);
        return nullptr;
    }
    Bag* bag = CreatePoolInstanceType(found->second);
    if (!bag) return nullptr;
    bag->BagID = bagID;
    const BagItem* item = bagData ? bagData->GetBagItem(bagID) : nullptr;
    std::shared_ptr<Material> scheme;
    if (item && item->typeWithDiffMat) {
        scheme = SkinMaterials::Find(item->showMat);
        if (!scheme) Log::Warning("Bag {0}: no material '{1}'", bagID, item->showMat);
    }
    if (scheme)
        bag->ChangeShow(std::move(scheme));
    else
        bag->ResetShow();
    return bag;
}

}  // namespace mobtown
