// The bag factory: the pools of bag models, one kind per template "Player/Skin/Bag/Bag_{0}",
// with one bag of each made in advance, and the map from bag identifier to template.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "game/foundation/Pools.h"
#include "game/progression/Bag.h"

namespace mobtown {

class BagSetting;

class BagFactory : public Pools<Bag, BagFactory> {
public:
    /// The resource path of template {0}.
    static constexpr const char* kTemplatePath = "Player/Skin/Bag/Bag_{0}";

    /// The bag catalogue, taken from the data sets at start.
    const BagSetting* bagData = nullptr;
    /// Bag identifier -> template index (the first record of an identifier wins).
    std::unordered_map<int32_t, int> idToIndexDic;

    /// A bag model showing bag `bagID`; none (with a log line naming the bag) for an identifier
    /// that maps to no loaded template.
    Bag* CreateBag(int32_t bagID);

protected:
    void OnAwake() override;
};

}  // namespace mobtown
