/*
 * Animates the level bar from the experience held when the view was enabled to the experience held
 * now. OnEnable remembers the starting values, the owner adds the reward, and PlayGainEXAnim then
 * starts the clock that Update advances. If the level changed, the bar first fills up at the old
 * level and then runs from 0 at the new one.
 */
#include "game/screens/RankboardLevel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelManager.h"

namespace mobtown {

namespace {
// Share of a stage that has passed, held within 0 to 1. A stage of no length counts as finished,
// which avoids a division by zero and shows the end value at once.
float StageTime(float timer, float stage) { return stage > 0 ? std::clamp(timer / stage, 0.0f, 1.0f) : 1.0f; }

// The cast drops the fraction: halfway from 10 to 15 shows 12, and the end value appears only when
// t reaches 1.
int32_t WholeLerp(int32_t from, int32_t to, float t) {
    return static_cast<int32_t>(Lerp(static_cast<float>(from), static_cast<float>(to), t));
}
}  // namespace

void RankboardLevel::OnEnable() {
    MainMenuLevel::OnEnable();
    isAnim = false;
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // These have to be read before the reward is added; read later, they would equal the current
    // values and the bar would not move.
    startNeedEX = levels->NeedEX();
    startEX = LevelManager::CurrentEX();
    startLevel = LevelManager::PlayerLevel();
}

void RankboardLevel::PlayGainEXAnim(float seconds) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    duration = seconds;
    timer = 0;
    firstStage = true;
    hasUpgrade = LevelManager::PlayerLevel() != startLevel;
    if (hasUpgrade) {
        const float toFill = static_cast<float>(startNeedEX - startEX);
        // Splits the time by the experience each stage covers. Starting at 40 of 50 and ending at
        // 10 in the new level gives 10 / (10 + 10) = 0.5, so each stage gets half of the duration.
        durationRate = toFill / (static_cast<float>(LevelManager::CurrentEX()) + toFill);
    }
    isAnim = true;
}

void RankboardLevel::Update() {
    if (!isAnim) return;
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    timer += static_cast<float>(Time::deltaTime());
    if (!hasUpgrade) {
        ShowValue(WholeLerp(startEX, LevelManager::CurrentEX(), StageTime(timer, duration)), startNeedEX);
        // Checked after drawing: the frame that passes the end still shows the final value,
        // because StageTime is clamped, and only then does the animation stop.
        isAnim = timer <= duration;
        return;
    }
    if (firstStage) {
        const float stage = duration * durationRate;
        ShowValue(WholeLerp(startEX, startNeedEX, StageTime(timer, stage)), startNeedEX);
        if (timer <= stage) return;
        // The old level shows full with the new level's icon; the clock restarts with what the
        // frame ran past the stage, so both stages together take `duration`.
        ShowIcon(LevelManager::PlayerLevel());
        firstStage = false;
        timer -= stage;
        return;
    }
    const float stage = duration * (1 - durationRate);
    // Measures against the need of the current level, whereas the first stage used the one
    // remembered from before the reward.
    ShowValue(WholeLerp(0, LevelManager::CurrentEX(), StageTime(timer, stage)), levels->NeedEX());
    isAnim = timer <= stage;
}

void RankboardLevel::ShowIcon(int32_t level) {
    Image* rank = RankImage.Get();
    if (const LevelManager* levels = LevelManager::Instance(); levels && rank)
        Sprites::SetNative(*rank, levels->GetLevelIcon(level, 1));
}

void RankboardLevel::ShowValue(int32_t value, int32_t need) {
    if (Slider* bar = EXProgress.Get()) bar->SetValue(need > 0 ? float(value) / float(need) : 0, false);
    if (Text* text = ProgressText.Get()) text->text = fmt::format("{0}/{1}", value, need);
}

}  // namespace mobtown
