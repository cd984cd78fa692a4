/*
 * Builds a playable crowd round out of plain parts: the constructor puts a manager and its helper
 * components into the scene, AddGroup and AddStealable fill it, and StartRound sets it going.
 * BuildArena does the whole sequence from one config, and tests can make the same calls by hand.
 * Leaders and stealables are kept as plain pointers to components on scene objects, so the scene
 * has to outlive the scenario. ScenarioWanderer steers a leader through its rigidbody and stays
 * idle until the leader's controller has been started.
 */
#include "content/scenarios/CrowdScenario.h"

#include <cmath>

#include "content/crowd/CrowdTemplates.h"
#include "content/skins/SkinTemplates.h"
#include "engine/core/Check.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Templates.h"
#include "game/core/Game.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/GlobelRef.h"
#include "game/platform/AudioManager.h"
#include "game/progression/BagFactory.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/round/GameListeners.h"
#include "game/ui/effects/ConvertFXFactory.h"
#include "game/ui/effects/GainWordPromptFactory.h"
#include "game/world/Stolenable.h"

namespace mobtown {

// Both coordinates come from the seeded rules generator, x before z, so the same seed and the same
// order of calls give the same walk.
void ScenarioWanderer::PickTarget() {
    target = {Random::Rules().Range(-arenaHalfSize, arenaHalfSize), 0.0f,
              Random::Rules().Range(-arenaHalfSize, arenaHalfSize)};
    hasTarget_ = true;
}

void ScenarioWanderer::Update() {
    auto* controller = GetComponent<LooterController>();
    Rigidbody* rb = mRigidbody();
    if (!MOBTOWN_CHECK(controller && rb, "{0}: a wanderer walks a leader with a controller and a body",
                       gameObject().name()))
        return;
    if (!controller->IsStartPlay()) return;
    Vec3 to = target - Position();
    to.y = 0.0f;
    // hasTarget_ starts false, so the first playing frame picks a point even if target was set
    // from outside. After that, coming within 3 units counts as arrival.
    if (!hasTarget_ || to.Length() < 3.0f) {
        PickTarget();
        to = target - Position();
        to.y = 0.0f;
    }
    Quat heading = Quat::LookRotation(to.Normalized());
    // The blend covers a share of the remaining turn: at 1/30 s and a turnRate of 3 that is a
    // tenth per frame, so turns start fast and ease out.
    Quat turned = Quat::Lerp(mTransform()->rotation(), heading, Time::deltaTime() * turnRate);
    // Only the yaw is kept, so the leader stays upright. The velocity then follows this new
    // forward and not the target direction, which makes the walk curve.
    mTransform()->SetRotation(Quat::Yaw(turned.YawDegrees()));
    rb->SetVelocity(mTransform()->forward() * controller->MoveSpeed());
    rb->SetAngularVelocity(Vec3::Zero());
}

// The templates are registered first because AddGroup instantiates leaders by template name.
CrowdScenario::CrowdScenario(Scene& scene) : scene_(scene) {
    content::RegisterCrowdTemplates();
    GameObject* root = scene_.CreateGameObject("LooterManager");
    manager_ = root->AddComponent<LooterManager>();
    root->AddComponent<ConvertFXFactory>();
    root->AddComponent<GainWordPromptFactory>();
    root->AddComponent<GameListeners>();
    root->AddComponent<GlobelRef>();
    scene_.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
}

// An existing SkinAgentFactory makes this a no-op, so repeated calls are harmless. BuildArena adds
// its leaders itself, so call this before it.
void CrowdScenario::EnableModels() {
    if (SkinAgentFactory::Instance()) return;
    content::RegisterSkinTemplates();
    GameObject* root = scene_.CreateGameObject("ModelFactories");
    root->AddComponent<BagFactory>();
    root->AddComponent<SkinAgentFactory>();
}

// Starting from empty lists, group 3 leaves null in BellWethers slots 0 to 2 until those groups
// are added. The leader is placed, given its group and entered in its slot before its members are
// created.
LooterBellWether& CrowdScenario::AddGroup(int groupID, Vec3 position, int members, int skinID, int bagID) {
    LooterManager& m = *manager_;
    while (static_cast<int>(m.FollowerAgents.size()) <= groupID) m.AddGroupLists(1);
    while (static_cast<int>(m.BellWethers.size()) <= groupID) m.BellWethers.push_back(nullptr);
    // Group 0 gets the player template whatever computersDecide says. For the others the flag is
    // read at this moment, so changing it later leaves existing leaders as they are.
    const char* kind = groupID == 0      ? "Player/Player"
                       : computersDecide ? "Player/Computer"
                                         : "Player/SteeredComputer";
    GameObject* go = Templates::Instantiate(kind, scene_);
    auto* leader = go->GetComponent<LooterBellWether>();
    go->transform().SetPositionAndRotation(position, Quat::Yaw(180.0f));
    leader->SetPlayerInfo(groupID, skinID, bagID, true);
    leader->SetPlayerName(groupID == 0 ? "Player" : "Crowd " + std::to_string(groupID));
    m.BellWethers[static_cast<size_t>(groupID)] = leader;
    leader->CreateLooterForStart(members, false);
    leader->ResetPlayerState();
    leaders_.push_back(leader);
    return *leader;
}

Stolenable& CrowdScenario::AddStealable(Vec3 position, float value, float size) {
    GameObject* go = scene_.CreateGameObject("Stealable");
    go->SetLayer(PhysicsLayers::NameToLayer("Asset"));
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({size, size, size});
    // The centre is raised by half the size so that the box stands on position: a size of 1 spans
    // heights 0 to 1.
    box->SetCenter({0.0f, size * 0.5f, 0.0f});
    box->SetIsTrigger(true);
    auto* item = go->AddComponent<Stolenable>();
    item->Value = value;
    item->RecordInfo();  // no field records it: the sandbox's refill puts it back here
    stealables_.push_back(item);
    return *item;
}

void CrowdScenario::BuildArena(const CrowdScenarioConfig& config) {
    // Seeding comes before anything is placed, so equal configs scatter the stealables alike.
    Random::Rules().Seed(config.seed);
    computersDecide = config.computersDecide;
    // With 200 members and the default of -1, the extra is 200 / 4 + 64 = 114, so 314 is
    // prewarmed.
    const int extra = config.prewarmExtra >= 0 ? config.prewarmExtra : config.totalMembers / 4 + 64;
    manager_->Prewarm(config.totalMembers + extra, config.totalMembers + extra);
    const int groups = config.groupCount;
    const float ring = config.arenaHalfSize * 0.6f;
    for (int g = 0; g < groups; ++g) {
        const float angle = 2.0f * kPi * static_cast<float>(g) / static_cast<float>(groups);
        // The remainder goes to the lowest groups: 203 members in 10 groups give groups 0 to 2 21
        // each and the rest 20.
        const int share = config.totalMembers / groups + (g < config.totalMembers % groups ? 1 : 0);
        LooterBellWether& leader = AddGroup(g, {ring * std::cos(angle), 0.0f, ring * std::sin(angle)}, share);
        // Under computersDecide only group 0 can get a wanderer, since the computer behaviour
        // already steers the other leaders.
        if (config.wander && !(computersDecide && g != 0)) {
            auto* wanderer = leader.gameObject().AddComponent<ScenarioWanderer>();
            wanderer->arenaHalfSize = config.arenaHalfSize;
        }
    }
    const float h = config.arenaHalfSize;
    for (int i = 0; i < config.stealableCount; ++i)
        AddStealable({Random::Rules().Range(-h, h), 0.0f, Random::Rules().Range(-h, h)},
                     config.stealableValue);
    // The start formations settle while the round is only prepared, as behind the main menu.
    manager_->StartSimulate();
    RunFrames(8);
    StartRound();
}

// Leaders already killed or without a controller are passed over. After BuildArena this is the
// second StartSimulate call; for groups added by hand it may be the first.
void CrowdScenario::StartRound() {
    Game::SetState(GameState::Running);
    manager_->StartSimulate();
    for (LooterBellWether* leader : leaders_)
        if (leader->controller && !leader->hasKilled) leader->controller->StartPlay();
}

void CrowdScenario::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) scene_.RunFrame(Time::kHeadlessDelta);
}

int CrowdScenario::MemberCount() const {
    int n = 0;
    for (const auto& list : manager_->FollowerAgents) n += static_cast<int>(list.size());
    return n;
}

}  // namespace mobtown
