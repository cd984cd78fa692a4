// What the skin and bag factories share: loading their numbered model templates, mapping
// catalogue identifiers to them, and dressing a model in the colour scheme its record asks for.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "game/progression/SkinMaterials.h"

namespace mobtown {

/// The templates at `pathFormat` ("Player/Skin/Bag/Bag_{0}") for 0, 1, 2, ... up to the first
/// number without one; each is logged as `logPrefix` followed by its name.
std::vector<ObjectTemplate> LoadNumberedTemplates(std::string_view pathFormat, std::string_view logPrefix);

/// Identifier -> template index over a catalogue's records (`Id` and `Type` are the record's
/// fields); the first record of an identifier wins.
template <auto Id, auto Type, typename Item>
std::unordered_map<int32_t, int> MapToTemplates(const std::vector<Item>& items) {
    std::unordered_map<int32_t, int> map;
    for (const Item& item : items) map.try_emplace(item.*Id, item.*Type);
    return map;
}

/// The template index of look `id`; -1, with a log line naming the `kind` ("skin", "bag") and the
/// identifier, when it maps to none of the `templateCount` loaded templates.
int TemplateIndexOf(const std::unordered_map<int32_t, int>& idToIndex, int32_t id, int templateCount,
                    std::string_view kind);

/// Puts the material `item` asks for on `model` (a Skin or a Bag), or gives the model back its
/// template's own materials when it asks for none. Models of one template are shared by several
/// looks, so a model back from its pool may still wear another look's scheme: every hand-out
/// sets it again. A material that cannot be found is logged and the template's look shown.
template <typename Model, typename Item>
void DressInScheme(Model& model, const Item* item, std::string_view kind, int32_t id) {
    std::shared_ptr<Material> scheme;
    if (item && item->typeWithDiffMat) {
        scheme = SkinMaterials::Find(item->showMat);
        if (!scheme) Log::Warning("No material '{0}' for {1} {2}", item->showMat, kind, id);
    }
    if (scheme)
        model.ChangeShow(std::move(scheme));
    else
        model.ResetShow();
}

}  // namespace mobtown
