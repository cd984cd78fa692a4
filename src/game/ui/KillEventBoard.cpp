/*
 * Announces killed crowds one at a time. AddKillEvent queues a kill, and LateUpdate takes the
 * front one when the board is idle and plays the entrance; OnEnterAnimEnd starts the hold,
 * LateUpdate ends it with the exit clip, and OnExitAnimEnd frees the board for the next. Both
 * queues are pushed and popped together, so their fronts belong to the same kill.
 */
#include "game/ui/KillEventBoard.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "game/crowd/LooterBellWether.h"
#include "game/foundation/AnimationExtension.h"
#include "game/platform/AudioManager.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UISkinModel.h"

namespace mobtown {

void KillEventBoard::Init() {
    killers.clear();
    killeds.clear();
    groupIDs.clear();
    groupIDs.reserve(16);  // more than a round's crowds: a kill told of in play makes nothing new
    AnimationExtension::Reset(Anim.Get(), EnterAnimName);
    AnimationExtension::Reset(KillAnim.Get(), KillAnimName);
    idle = true;
    keepShow = false;
    keepTimer = 0;
}

void KillEventBoard::AddKillEvent(LooterBellWether* killer, LooterBellWether* killed) {
    // Group ids stay listed after their event has played, so a group is announced once until Init
    // clears them.
    if (!killed || std::find(groupIDs.begin(), groupIDs.end(), killed->GroupID) != groupIDs.end()) return;
    groupIDs.push_back(killed->GroupID);
    killers.emplace_back(killer);
    killeds.emplace_back(killed);
}

void KillEventBoard::OnEnterAnimEnd() {
    keepShow = true;
    keepTimer = 0;
    BaseView::PlayAnim(KillAnim.Get(), KillAnimName);
}

void KillEventBoard::OnExitAnimEnd() { idle = true; }

void KillEventBoard::LateUpdate() {
    if (idle && !killeds.empty()) {
        idle = false;
        // The crowd may be gone by its turn: the event still plays, with an empty name and the
        // skin model left as it was.
        LooterBellWether* killed = killeds.front().Get();
        if (Text* name = KilledNameText.Get()) name->text = killed ? killed->PlayerName : std::string();
        BaseView::PlayAnim(Anim.Get(), EnterAnimName);
        if (UISkinModel* model = skinModel.Get(); model && killed) model->PlayAnim(killed->SkinID);
        AnimationExtension::Reset(KillAnim.Get(), KillAnimName);
        killers.pop_front();
        killeds.pop_front();
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Kill);
    }
    if (keepShow) {
        keepTimer += Time::deltaTime();
        const GameMenu* menu = host.Get();
        // The menu also answers for the achievement board, so an event queued there shortens this
        // hold too.
        const bool waiting = menu ? menu->HasEventWait() : HasEventWait();
        const float hold = waiting ? minIdleTime : maxIdleTime;
        if (keepTimer > hold) {
            BaseView::PlayAnim(Anim.Get(), ExitAnimName);
            // Ends the hold so the exit starts once; idle stays false until that clip is over.
            keepShow = false;
        }
    }
}

}  // namespace mobtown
