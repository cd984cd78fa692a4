/*
 * Loads the bag templates and maps catalogue identifiers to them, then hands out pooled bags
 * dressed for the identifier asked for.
 */
#include "game/progression/BagFactory.h"

#include "game/data/BagSetting.h"
#include "game/data/DataManager.h"
#include "game/progression/ModelTemplates.h"

namespace mobtown {

void BagFactory::OnAwake() {
    templates = LoadNumberedTemplates(kTemplatePath, "load bag ");
    bagData = DataManager::BagData();
    idToIndexDic.clear();
    if (bagData) idToIndexDic = MapToTemplates<&BagItem::BagID, &BagItem::BagType>(bagData->BagItems);
    defaultSize = 1;
}

Bag* BagFactory::CreateBag(int32_t bagID) {
    const int index = TemplateIndexOf(idToIndexDic, bagID, TypeCount(), "bag");
    if (index < 0) return nullptr;
    Bag* bag = CreatePoolInstanceType(index);
    if (!bag) return nullptr;
    // A pooled bag may still carry the identifier of its last use, so it is set each time.
    bag->BagID = bagID;
    DressInScheme(*bag, bagData ? bagData->GetBagItem(bagID) : nullptr, "bag", bagID);
    return bag;
}

}  // namespace mobtown
