// The identities of the nine computer crowds, which the game presents as other players: a name,
// a level and a look (skin n with bag n) each round. Looks are drawn by rarity from pools of the
// looks still free this round, never resembling the player's own and never twice in a round;
// a name comes back only after most of the others have been used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/BagSetting.h"
#include "game/data/SkinSetting.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class FakePlayerGenerator : public SingletonScene<FakePlayerGenerator> {
public:
    /// One generated identity.
    struct PlayerInfo {
        std::string playerName;
        int32_t bagID = 0;
        int32_t skinID = 0;
        int32_t level = 0;
    };

    /// Groups of look ids that resemble each other; an id is in at most one group, and an id in
    /// none resembles only itself.
    static const std::vector<std::vector<int32_t>> similarSkins;

    /// Free look ids of this round by the kind of their skin.
    std::vector<int32_t> normalPool, rarePool, legendaryPool;
    /// Indices into the names list not used yet in the current cycle; lives across rounds.
    std::vector<int32_t> NamePool;
    /// The skin and bag tables, taken from the data sets when the generator awakes (unless set).
    const SkinSetting* skinData = nullptr;
    const BagSetting* bagData = nullptr;

    void Awake() override;

    /// At every round's set-up, before any identity is drawn: every look of the skin table free
    /// again except those resembling the player's saved skin and bag; the name pool refilled
    /// once at most 30 % of the names are left in it.
    void Init();
    /// A look drawn by PopID, a name drawn from the name pool, a level from 0 to the top level.
    PlayerInfo GeneratorFakePlayer();
    /// Draws and removes a free look id: the common pool 65 %, the rare one 25 %, the legendary
    /// one 10 %; an empty pool falls back to the common, then the rare, then the legendary one.
    /// With every pool empty (too small a skin table) a warning and the table's first skin.
    int32_t PopID();

    /// The pool of the kind of look `id` in the skin table (common for an unknown id).
    std::vector<int32_t>& GetPool(int32_t id);
    void PushPool(int32_t id);
    void RemovePool(int32_t id);
    /// The group that holds `id`, or null.
    static const std::vector<int32_t>* GetSimilarSkin(int32_t id);
    /// True when a equals b or b is in a's group.
    static bool IsSimilarSkin(int32_t a, int32_t b);
    /// No crowd leader of the crowd manager (the player's included) wears skin `id` now.
    static bool NomanUseSkin(int32_t id);
    /// `id` and then each other id of its group back into its pool, each only if nobody wears it.
    void PushPoolWithSimilar(int32_t id);
    /// `id` and every id of its group out of the pools.
    void RemovePoolWithSimilar(int32_t id);

    /// The player put on another skin or bag outside a round: the looks given up are free again,
    /// the new ones and their look-alikes are not, and every computer crowd that now resembles
    /// the player gets a fresh look at once.
    void KeepPlayerLookUnique(int32_t oldSkinID, int32_t oldBagID, int32_t newSkinID, int32_t newBagID);

private:
    /// Removes and returns a uniformly random element.
    static int32_t TakeRandom(std::vector<int32_t>& pool);
};

}  // namespace mobtown
