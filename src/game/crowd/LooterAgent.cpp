/*
 * Carries out a member's change of sides and copies a given look onto the member's own renderers.
 * Enroll lets the manager move the member first and only then informs both leaders, shows the
 * burst and starts the protection. SetBodyInfo and SetBagInfo replace meshes and materials only
 * where they differ, so they can be called every frame.
 */
#include "game/crowd/LooterAgent.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Messenger.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/QualityManager.h"
#include "game/foundation/GameUtility.h"

namespace mobtown {
void LooterAgent::SetBellWether(LooterBellWether* leader) {
    bellWether = leader;
    bellWetherTrans = leader ? &leader->transform() : nullptr;
}

void LooterAgent::Enroll(LooterBellWether* newLeader) {
    LooterManager* manager = LooterManager::Instance();
    // The old leader is remembered before the move, because it must still be told once the member
    // belongs to the new one.
    LooterBellWether* old = bellWether;
    if (!MOBTOWN_CHECK(manager && old && newLeader,
                       "member {0} changes sides without a crowd manager or a leader", gameObject().name()) ||
        old == newLeader)
        return;

    // A refused move ends here, so neither leader is told and no protection starts.
    if (!manager->MoveMember(*this, *newLeader)) return;
    old->GroupEatenByOther();
    // The streak is raised before ConvertDuration is read below, so this conversion already counts
    // towards the member's own protection.
    newLeader->EnrollBuff();
    newLeader->GroupEatOther();
    const Vec3 pos = transform().position();
    if (!QualityManager::BanEffect(EffectType::ConvertEffect) && GameUtility::IsInScreen(pos))
        Messenger::Broadcast(MsgType::ConvertBurst, pos, false);
    convertOverTime = Time::time() + newLeader->ConvertDuration();
}

// The start value of lastSoundPlayTime lies so far back that the first call succeeds. A gap of
// exactly soundInterval is still refused.
bool LooterAgent::GroupGrowSFX() {
    const double now = Time::realtimeSinceStartup();
    if (now - lastSoundPlayTime <= soundInterval) return false;
    lastSoundPlayTime = now;
    return true;
}

void LooterAgent::SetBodyInfo(const std::shared_ptr<Mesh>& bodyMesh,
                              const std::shared_ptr<Material>& bodyMat) {
    if (!bodyRender) return;
    // Assigning one material into a list that already holds one reuses its storage.
    if (bodyRender->sharedMaterials.size() != 1 || bodyRender->sharedMaterials[0] != bodyMat)
        bodyRender->sharedMaterials.assign(1, bodyMat);
    if (bodyRender->mesh != bodyMesh) bodyRender->mesh = bodyMesh;
}

void LooterAgent::SetBagInfo(const std::shared_ptr<Mesh>& bagMesh, const std::shared_ptr<Material>& bagMat,
                             Vec3 relativePos, Quat relativeRot) {
    if (!bagRender) return;
    if (bagRender->sharedMaterials.size() != 1 || bagRender->sharedMaterials[0] != bagMat)
        bagRender->sharedMaterials.assign(1, bagMat);
    if (bagRender->mesh != bagMesh) bagRender->mesh = bagMesh;
    if (!BagTrans) return;
    BagTrans->SetLocalPosition(relativePos);
    // The position is set in the space of the bag's parent, the rotation from the member's world
    // rotation.
    BagTrans->SetRotation(transform().rotation() * relativeRot);
}

}  // namespace mobtown
