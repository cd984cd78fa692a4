// The skin factory: the pools of body models, one kind per template "Player/Skin/Agent/Skin_{0}",
// and the map from skin identifier to template. Makes none in advance; the models of skins no
// longer worn are dropped at every round set-up to keep memory low.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "game/foundation/Pools.h"
#include "game/progression/Skin.h"

namespace mobtown {

class SkinSetting;

class SkinAgentFactory : public Pools<Skin, SkinAgentFactory> {
public:
    /// The resource path of template {0}.
    static constexpr const char* kTemplatePath = "Player/Skin/Agent/Skin_{0}";

    /// The skin catalogue, taken from the data sets at start.
    const SkinSetting* skinData = nullptr;
    /// Skin identifier -> template index (the first record of an identifier wins).
    std::unordered_map<int32_t, int> idToIndexDic;

    /// A model for skin `skinID`, in its colour scheme; none (with a log line) for an identifier
    /// that maps to no loaded template.
    Skin* CreateSkinShow(int32_t skinID);
    /// Destroys every idle model of every template a skin maps to; models in use stay.
    void ForceClearUnusedSkin();

protected:
    void OnAwake() override;
};

}  // namespace mobtown
