#include "content/crowd/CrowdTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenText.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "game/crowd/AgentCulling.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterController.h"
#include "game/crowd/PlayerController.h"
#include "game/foundation/ToggleActive.h"
#include "game/opponents/Computer.h"
#include "game/ui/effects/ConvertFX.h"
#include "game/ui/effects/GainWordPromptFactory.h"

namespace mobtown::content {
namespace {

// Crowd bodies are upright capsules of a person's height; members get their radius when the
// crowd manager first makes them.
constexpr float kBodyHeight = 1.8f;
constexpr float kLeaderRadius = 0.6f;

template <typename Controller>
void BuildLeader(GameObject& root, float moveSpeedMin, float moveSpeedMax) {
    root.SetTag("Fight");
    root.SetLayer(PhysicsLayers::NameToLayer("PlayerWithP"));
    auto* rb = root.AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetFreezeRotation(true);
    rb->SetMass(2.0f);
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->SetRadius(kLeaderRadius);
    capsule->SetHeight(kBodyHeight);
    capsule->SetCenter({0.0f, kBodyHeight * 0.5f, 0.0f});
    auto* host = root.AddComponent<Looter>();
    auto* leader = root.AddComponent<LooterBellWether>();
    leader->Host = host;
    leader->MaxGroupSize = 200;
    leader->ScaleFactory = 1.0f;
    auto* controller = root.AddComponent<Controller>();
    controller->MoveSpeedRange = {moveSpeedMin, moveSpeedMax};
    controller->BellWether = leader;
    leader->controller = controller;
    // The top-rank marker above the head: its look joins it with the in-round views.
    GameObject* marker = root.scene().CreateGameObject("No1Toggle", &root.transform());
    marker->transform().SetLocalPosition({0.0f, kBodyHeight + 0.8f, 0.0f});
    GameObject* crown = root.scene().CreateGameObject("No1", &marker->transform());
    crown->SetActive(false);
    leader->No1Toggle = marker->AddComponent<ToggleActive>();
    leader->No1Toggle->actives.emplace_back(crown);
}

void BuildMember(GameObject& root) {
    root.SetTag("Fight");
    root.SetLayer(PhysicsLayers::NameToLayer("PlayerWithP"));
    auto* capsule = root.AddComponent<CapsuleCollider>();
    capsule->SetHeight(kBodyHeight);
    capsule->SetCenter({0.0f, kBodyHeight * 0.5f, 0.0f});
    auto* host = root.AddComponent<Looter>();
    auto* member = root.AddComponent<LooterAgent>();
    member->Host = host;
    member->AgentCollider = capsule;
    auto* culling = root.AddComponent<AgentCulling>();
    culling->host = member;
    member->agentCulling = culling;
}

// Without instanced drawing a member draws itself: a body and a bag renderer, which its leader
// fills with its own look every frame (empty until then).
void BuildMemberWithRenderers(GameObject& root) {
    BuildMember(root);
    auto* member = root.GetComponent<LooterAgent>();
    GameObject* body = root.scene().CreateGameObject("Body", &root.transform());
    member->bodyRender = body->AddComponent<MeshRenderer>();
    GameObject* bag = root.scene().CreateGameObject("Bag", &root.transform());
    member->bagRender = bag->AddComponent<MeshRenderer>();
    member->BagTrans = &bag->transform();
    // Shadows are off on every tier; instanced members never cast any either.
    for (MeshRenderer* r : {member->bodyRender, member->bagRender}) {
        r->castShadows = false;
        r->receiveShadows = false;
    }
}

void BuildMountPoint(GameObject& root) {
    auto* rb = root.AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetFreezeRotation(true);
    // Thousands of members move on these: discrete detection keeps the step cheap.
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    root.AddComponent<AgentPhysicsMountPoint>();
}

// The gain word: a line of text on a child that its clip lifts 2.5 m in 0.9 s, easing out, and
// whose end hands the word back to its pool.
void BuildGainWordPrompt(GameObject& root) {
    auto* prompt = root.AddComponent<GainWordPrompt>();
    GameObject* word = root.scene().CreateGameObject("Word", &root.transform());
    // A text reads its glyph size when it wakes, once the template's root is first active.
    prompt->shadowText = word->AddComponent<ScreenText>();  // first, so that it is drawn under
    prompt->shadowText->color = Color{0.1f, 0.1f, 0.14f, 0.7f};
    prompt->wordText = word->AddComponent<ScreenText>();
    prompt->shadowText->size = prompt->wordText->size = GainWordPrompt::kTextSize;
    auto* clip = root.AddComponent<Animation>();
    AnimationClip rise{std::string(GainWordPrompt::kClipName)};
    rise.SetCurve("Word", AnimatedProperty::LocalPositionY,
                  AnimationCurve({{0, 1.5f, 0, 5}, {0.9f, 4.0f, 0, 0}}));
    clip->AddClip(std::move(rise));
    clip->SetClip(std::string(GainWordPrompt::kClipName));
    clip->SetEndEvent(GainWordPrompt::kClipName, [prompt] { prompt->OnAnimEnd(); });
}

}  // namespace

void RegisterCrowdTemplates() {
    Templates::Register("Player/Player", [](GameObject& root) { BuildLeader<Player>(root, 3.0f, 6.0f); });
    Templates::Register("Player/Computer", [](GameObject& root) { BuildLeader<Computer>(root, 3.0f, 5.5f); });
    // A computer crowd's leader without the computer behaviour: it stands unless a test or a
    // scenario's wanderer steers it.
    Templates::Register("Player/SteeredComputer",
                        [](GameObject& root) { BuildLeader<LooterController>(root, 3.0f, 5.5f); });
    Templates::Register("Player/PlayerAgent", BuildMemberWithRenderers);
    Templates::Register("Player/PlayerAgent_FakeRender", BuildMember);
    Templates::Register("Player/PhysicsMountPoint", BuildMountPoint);
    Templates::Register("FX/ConvertFX", [](GameObject& root) { root.AddComponent<ConvertFX>(); });
    Templates::Register(GainWordPromptFactory::kTemplatePath, BuildGainWordPrompt);
}

}  // namespace mobtown::content
