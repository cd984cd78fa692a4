/*
 * Fills one row of the board from a ranking entry and plays its entry clip. Show switches the row
 * on, writes the texts and the icon, and colours the row last, by place or as dead. Each part is
 * optional and skipped when it is not set.
 */
#include "game/screens/RankboardItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/foundation/AnimationExtension.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/foundation/ToggleActive.h"
#include "game/progression/LevelManager.h"

namespace mobtown {

// Expects playerInfo.reward to be filled already, as it is printed as it stands.
void RankboardItem::Show(const GameResult::PlayerInfo& playerInfo, int32_t rank) {
    SceneObjectExtension::SmartSetActive(gameObject(), true);
    if (playerNameText) playerNameText->text = playerInfo.playerName;
    if (rewardCountText) {
        rewardCountText->text = GameUtility::NumberToString(playerInfo.reward);
        // Clears the grey that an earlier dead entry may have left; the icon's colour is put back
        // below for the same reason.
        rewardCountText->color = Color::White();
    }
    if (groupSizeText) groupSizeText->text = GameUtility::NumberToString(playerInfo.bodyCount);
    if (playerRankText) playerRankText->text = GameUtility::GetRankStr(rank);
    if (LevelIcon) {
        if (const LevelManager* levels = LevelManager::Instance())
            Sprites::SetNative(*LevelIcon, levels->GetLevelIcon(playerInfo.playerLevel, 0));
        LevelIcon->color = Color::White();
    }
    if (isPlayerToggle) isPlayerToggle->SetIsOn(playerInfo.ID == 0);
    if (isDeadToggle) isDeadToggle->SetIsOn(playerInfo.isDead);
    if (playerInfo.isDead) {
        // The row colour goes on first, so the grey of the icon and the reward wins even if the
        // colour lists hold them too.
        SetRankInfoColor(rankColor[4]);
        if (LevelIcon) LevelIcon->color = DeadGrey;
        if (rewardCountText) rewardCountText->color = DeadGrey;
    } else {
        // Place 2 takes rankColor[2], while place 7 falls to index 0, so a rank outside 1 to 3
        // never reaches the dead colour at index 4.
        SetRankInfoColor(rankColor[rank >= 1 && rank <= 3 ? rank : 0]);
    }
}

void RankboardItem::Hide() { SceneObjectExtension::SmartSetActive(gameObject(), false); }

void RankboardItem::PlayAnim() {
    if (enterAnim) enterAnim->Play(EnterAnimName);
}

void RankboardItem::ResetAnim() { AnimationExtension::Reset(enterAnim, EnterAnimName); }

void RankboardItem::SetRankInfoColor(Color color) {
    for (Text* text : needToSetColorText)
        if (text) text->color = color;
    for (Image* image : needToSetColorImg)
        if (image) image->color = color;
}

}  // namespace mobtown
