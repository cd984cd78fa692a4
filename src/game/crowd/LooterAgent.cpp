#include "game/crowd/LooterAgent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/foundation/GameUtility.h"
#include "game/platform/AudioManager.h"
#include "game/presentation/AgentCulling.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/QualityManager.h"
#include "game/progression/GameStatistics.h"
#include "game/ui/effects/ConvertFXFactory.h"

namespace mobtown {
namespace {

void SizeChanged(LooterBellWether& leader) {
    if (CameraController::FollowGroupID() == leader.GroupID) CameraController::Zoom(leader.GroupSize());
    leader.GroupScale();
}

}  // namespace

void LooterAgent::SetBellWether(LooterBellWether* leader) {
    bellWether = leader;
    bellWetherTrans = leader ? &leader->transform() : nullptr;
}

void LooterAgent::Enroll(LooterBellWether* newLeader) {
    LooterManager* manager = LooterManager::Instance();
    LooterBellWether* old = bellWether;
    if (!manager || !old || !newLeader || old == newLeader) return;

    old->GroupEatenByOther();
    auto& oldList = manager->FollowerAgents[static_cast<size_t>(old->GroupID)];
    if (auto it = std::find(oldList.begin(), oldList.end(), this); it != oldList.end()) oldList.erase(it);
    if (agentCulling) old->cullingCtl.RemoveCullingObject(agentCulling);

    SetBellWether(newLeader);
    newLeader->EnrollBuff();
    newLeader->GroupEatOther();
    manager->FollowerAgents[static_cast<size_t>(newLeader->GroupID)].push_back(this);
    if (agentCulling) newLeader->cullingCtl.AddCullingObject(agentCulling);

    // The new body is made before the old one is recycled: the member is still its child, and
    // a recycled body goes inactive in the pool.
    AgentPhysicsMountPoint* oldBody = physicsHost;
    Vec3 pos = transform().position();
    Quat rot = transform().rotation();
    if (AgentPhysicsMountPoint* body = manager->CreateNewPhysicsMountPoint(*newLeader)) {
        if (oldBody) oldBody->RemoveAgent(this);
        body->SetBellwether(newLeader);
        body->transform().SetPositionAndRotation(pos, rot);
        body->AddAgent(this, true);
        body->StartPlay();
        if (oldBody && oldBody->MountAgentCount() == 0) manager->RecyclePhysicsMountPoint(*old, oldBody);
    }
    // Without a new body (no body template) the member rides on where it is.

    if (!QualityManager::BanEffect(EffectType::ConvertEffect) && GameUtility::IsInScreen(pos))
        ConvertFXFactory::Play(pos, false);

    SizeChanged(*newLeader);
    if (newLeader->GroupID == 0) {
        if (old->IsAnimal()) GameStatistics::CollectAnimal();
        GameStatistics::ConvertOther();
        GroupGrowSFX();
    }
    SizeChanged(*old);
    convertOverTime = Time::time() + newLeader->ConvertDuration();
}

void LooterAgent::GroupGrowSFX() {
    double now = Time::realtimeSinceStartup();
    if (now - lastSoundPlayTime <= soundInterval) return;
    lastSoundPlayTime = now;
    AudioManager::PlaySound(SoundType::GroupGrow);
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
    BagTrans->SetRotation(transform().rotation() * relativeRot);
}

}  // namespace mobtown
