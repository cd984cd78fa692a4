/*
 * Shows queued achievements one at a time. LateUpdate takes the front entry while the board is
 * idle and plays the enter clip; the end of that clip starts the hold, and when the hold is over
 * LateUpdate plays the exit clip, whose end makes the board idle again. The queue therefore moves
 * on only if both clips call back at their ends.
 */
#include "game/ui/AchievementEventBoard.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/DataReader.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "game/data/AchievementData.h"
#include "game/foundation/AnimationExtension.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIBagModel.h"
#include "game/ui/UISkinModel.h"

namespace mobtown {

AchievementEventBoard::AchievementEventBoard() = default;
AchievementEventBoard::~AchievementEventBoard() = default;

void AchievementEventBoard::Init() {
    pool.clear();
    AnimationExtension::Reset(Anim.Get(), EnterAnimName);
    idle = true;
    keepShow = false;
    keepTimer = 0;
}

void AchievementEventBoard::AddAchievementEvent(int32_t id) { pool.push_back(id); }

void AchievementEventBoard::OnEnterAnimEnd() {
    keepShow = true;
    keepTimer = 0;
}

void AchievementEventBoard::OnExitAnimEnd() { idle = true; }

void AchievementEventBoard::ShowAchievement(int32_t id) {
    if (!records_) records_ = LoadDataAsset<AchievementData>("Data/Achievement");
    const AchievementRecord* found = nullptr;
    // The search does not stop at a match, so of two records with the same ID the later one is
    // shown.
    if (records_)
        for (const AchievementRecord& r : records_->achievements)
            if (r.ID == id) found = &r;
    if (!found) {
        Log::Warning("Data/Achievement: no achievement {0} to announce", id);
        return;
    }
    const bool skin = found->rewardType == AchievementRewardType::Skin;
    if (ToggleActive* toggle = modelToggle.Get()) toggle->SetIsOn(skin);
    if (skin) {
        if (UISkinModel* model = skinModel.Get()) model->PlayAnim(found->rewardID);
    } else if (UIBagModel* model = bagModel.Get()) {
        model->ShowBag(found->rewardID);
    }
    if (Text* text = achievementContent.Get()) text->text = found->Content;
}

void AchievementEventBoard::LateUpdate() {
    if (idle && !pool.empty()) {
        idle = false;
        BaseView::PlayAnim(Anim.Get(), EnterAnimName);
        ShowAchievement(pool.front());
        pool.pop_front();
    }
    if (keepShow) {
        keepTimer += Time::deltaTime();
        const GameMenu* menu = host.Get();
        const bool waiting = menu ? menu->HasEventWait() : HasEventWait();
        // The limit is chosen anew each frame: an event queued 2.4 seconds into a hold ends it on
        // the next check, since 2.4 is past the short hold of 2, while with nothing waiting it
        // runs past 3. With a host, events waiting on its other board count too.
        if (keepTimer > (waiting ? kShortHold : kLongHold)) {
            BaseView::PlayAnim(Anim.Get(), ExitAnimName);
            keepShow = false;
        }
    }
}

}  // namespace mobtown
