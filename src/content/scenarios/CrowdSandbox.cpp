/*
 * Sets up a crowd round in an arena and the components that run beside it. BuildCrowdSandbox makes
 * the rig, the ground and the map, adds the player's group 0 and the computers' groups, lets the
 * formations settle and only then sets the round running. The other components work on the one
 * CrowdScenario that the host component owns: the view draws it, the pilot steers the player
 * through pointer input, the label shows its counts, and the refill brings stolen items back.
 */
#include "content/scenarios/CrowdSandbox.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/scenarios/SandboxRig.h"
#include "engine/core/Check.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenText.h"
#include "game/core/Game.h"
#include "game/crowd/LooterAgent.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/crowd/MapInfo.h"
#include "game/crowd/PlayerController.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/LightShadowCtl.h"
#include "game/presentation/MatInstancingChanger.h"
#include "game/world/Stolenable.h"

namespace mobtown::content {
namespace {

constexpr float kBodyHeight = 1.8f, kMeshRadius = 0.4f;
// With the player's group 0 this makes ten groups, the length of the skin and bag tables. A larger
// number needs longer tables, as they are read by group without a bounds check.
constexpr int kComputers = 9;
// A different look for each crowd, three of them animals.
constexpr int kSkins[10] = {0, 3, 7, 11, 14, 18, 21, 25, 26, 33};
constexpr int kBags[10] = {0, 2, 5, 8, 11, 14, 17, 20, 23, 29};

// The player's crowd is blue; the computers take the rest of the wheel.
const Color kGroupColors[10] = {{0.20f, 0.45f, 0.98f}, {0.95f, 0.30f, 0.30f}, {0.98f, 0.70f, 0.20f},
                                {0.35f, 0.80f, 0.35f}, {0.80f, 0.40f, 0.90f}, {0.98f, 0.55f, 0.75f},
                                {0.30f, 0.85f, 0.85f}, {0.60f, 0.45f, 0.30f}, {0.95f, 0.95f, 0.95f},
                                {0.45f, 0.45f, 0.50f}};

// Splits the list into calls of at most the renderer's limit. With a limit of 500, 1200 matrices
// would go out as 500, 500 and 200; an empty list makes no call.
void DrawAll(const Mesh& mesh, const Material& material, const std::vector<Mat4>& matrices) {
    const int n = static_cast<int>(matrices.size());
    for (int first = 0; first < n; first += Renderer::kMaxInstancesPerCall)
        Renderer::DrawMeshInstanced(mesh, 0, material, matrices.data() + first,
                                    std::min(Renderer::kMaxInstancesPerCall, n - first));
}

// Looks at living leaders only; their followers do not count, however close they stand.
bool LeaderNear(const CrowdScenario& scenario, Vec3 p, float reach) {
    for (LooterBellWether* leader : scenario.leaders())
        if (!leader->hasKilled && Vec3::Distance(leader->transform().position(), p) < reach) return true;
    return false;
}

}  // namespace

CrowdSandboxView::CrowdSandboxView(CrowdScenario& scenario, bool drawCrowds)
    : scenario_(scenario), drawCrowds_(drawCrowds) {
    body_ = meshes::Capsule(kMeshRadius, kBodyHeight, 8, 2);
    leader_ = meshes::Capsule(0.6f, kBodyHeight * 1.25f, 10, 2);
    box_ = meshes::Box(Vec3::One());
    for (const Color& c : kGroupColors) groupMaterials_.push_back(std::make_shared<Material>(c, "Crowd"));
    stealableMaterial_ = std::make_shared<Material>(Color{0.98f, 0.85f, 0.25f}, "Stealable");
    matrices_.reserve(4096);
}

// Draws with one matrix list that is cleared and refilled for each group and then for the items.
// Members are counted even when their models do the drawing, so drawnMembers_ means the same in
// both modes.
void CrowdSandboxView::LateUpdate() {
    LooterManager& m = scenario_.manager();
    drawnMembers_ = 0;
    for (LooterBellWether* leader : scenario_.leaders()) {
        if (leader->hasKilled || !leader->gameObject().activeInHierarchy()) continue;
        const Material& material = *groupMaterials_[static_cast<size_t>(leader->GroupID % 10)];
        matrices_.clear();
        for (LooterAgent* member : m.FollowerAgents[static_cast<size_t>(leader->GroupID)]) {
            if (!member->agentCulling || !member->agentCulling->ShouldDraw()) continue;
            // Fits the capsule's width to the collider and leaves its height alone: a radius of
            // 0.6 over the mesh's 0.4 scales x and z by 1.5. A member without a collider keeps the
            // mesh's own width.
            const float r = member->AgentCollider ? member->AgentCollider->radius() / kMeshRadius : 1.0f;
            matrices_.push_back(Mat4::TRS(member->transform().position() + Vec3{0, kBodyHeight * 0.5f, 0},
                                          member->transform().rotation(), {r, 1, r}));
        }
        drawnMembers_ += static_cast<int>(matrices_.size());
        if (!drawCrowds_) continue;  // the leader draws its members from its model
        DrawAll(*body_, material, matrices_);
        const Transform& t = leader->transform();
        // The leader's capsule is 1.25 times the body height, so half of it is 0.625 of that
        // height: 1.125 of 2.25 units.
        Mat4 one = Mat4::TRS(t.position() + Vec3{0, kBodyHeight * 0.625f, 0}, t.rotation(), t.localScale());
        Renderer::DrawMeshInstanced(*leader_, 0, material, &one, 1);
    }
    matrices_.clear();
    for (Stolenable* item : scenario_.stealables())
        if (!item->beStolen())
            matrices_.push_back(Mat4::TRS(item->transform().position() + Vec3{0, 0.5f, 0}, {}, Vec3::One()));
    DrawAll(*box_, *stealableMaterial_, matrices_);
}

// The player is the leader in slot 0. Null stands for an empty list, an empty slot and a killed
// leader alike, so callers test once.
const LooterBellWether* SandboxStickPilot::Me() const {
    const auto& leaders = manager_.BellWethers;
    return leaders.empty() || !leaders[0] || leaders[0]->hasKilled ? nullptr : leaders[0];
}

// Adds a pull of length one towards a target to three times the push away from danger, and returns
// a unit vector, or zero when there is nowhere to go. It also leaves the chosen stealable in
// target_ for CheckStuck, or null when a crowd is chased. Crowds of equal size are neither fled
// nor chased.
Vec3 SandboxStickPilot::WantedHeading() const {
    const LooterBellWether* player = Me();
    if (!player) return Vec3::Zero();
    const LooterBellWether& me = *player;
    const auto& leaders = manager_.BellWethers;
    const Vec3 at = me.transform().position();
    const auto& lists = manager_.FollowerAgents;
    auto flat = [](Vec3 v) { return Vec3{v.x, 0.0f, v.z}; };

    // Away from every looter of a larger crowd that is close, the closer the harder.
    Vec3 away{};
    for (const LooterBellWether* other : leaders) {
        if (!other || other == &me || other->hasKilled || other->GroupSize() <= me.GroupSize()) continue;
        auto push = [&](Vec3 p) {
            const Vec3 d = flat(at - p);
            const float dist = d.Length();
            // The factor turns d into a unit direction times 1 - dist / dangerRadius. With a
            // radius of 10, a looter 2.5 away pushes with 0.75 and one at 10 not at all. The lower
            // bound keeps the division away from zero.
            if (dist < dangerRadius && dist > 1e-3f)
                away += d * ((dangerRadius - dist) / (dangerRadius * dist));
        };
        push(other->transform().position());
        for (const LooterAgent* m : lists[static_cast<size_t>(other->GroupID)])
            push(m->transform().position());
    }
    // Back from the edge of the arena.
    const float edge = arenaHalfSize_ - 6.0f;
    // The push starts 6 units inside the border and grows to 2 at the border itself. With a half
    // size of 60 and x at 57, it is 3 / 6 * 2 = 1 towards the middle.
    if (std::fabs(at.x) > edge) away.x -= std::copysign((std::fabs(at.x) - edge) / 6.0f, at.x) * 2.0f;
    if (std::fabs(at.z) > edge) away.z -= std::copysign((std::fabs(at.z) - edge) / 6.0f, at.z) * 2.0f;

    // Towards a smaller crowd close by, else the nearest stealable still standing.
    Vec3 target{};
    // Starting at chaseRadius means that only crowds nearer than that are taken, and the nearest
    // of them wins.
    float best = chaseRadius;
    bool found = false;
    for (const LooterBellWether* other : leaders) {
        if (!other || other == &me || other->hasKilled || other->GroupSize() >= me.GroupSize()) continue;
        const float dist = flat(other->transform().position() - at).Length();
        if (dist < best) best = dist, target = other->transform().position(), found = true;
    }
    target_ = nullptr;
    if (!found) {
        // Stealables have no such limit, so the search starts again from a distance beyond any in
        // the arena.
        best = 1e9f;
        for (const Stolenable* item : Targets()) {
            if (item->beStolen() || item == skipped_ || !item->gameObject().activeInHierarchy()) continue;
            const float dist = flat(item->transform().position() - at).Length();
            if (dist < best) best = dist, target = item->transform().position(), found = true, target_ = item;
        }
    }
    Vec3 want = found ? flat(target - at).Normalized() : Vec3::Zero();
    // The push outweighs the pull early: straight against the target, a push of 0.5 counts 1.5
    // against 1 and turns the player round.
    want += away * 3.0f;
    return want.Length() > 1e-3f ? want.Normalized() : Vec3::Zero();
}

// A list handed in comes first, then the scenario's stealables, then the pilot's own list.
const std::vector<Stolenable*>& SandboxStickPilot::Targets() const {
    if (targets_) return *targets_;
    return scenario_ ? scenario_->stealables() : ownTargets_;
}

// About once a second it compares the player's place with the last one looked at. Less than one
// unit of way with the finger down counts as stuck. The detour is the heading turned by a right
// angle: from {0, 0, 1} it is {1, 0, 0} the first way and {-1, 0, 0} the other. The detour and
// skip timers run down on every call, also between looks.
void SandboxStickPilot::CheckStuck() {
    const LooterBellWether* me = Me();
    if (!me) return;
    const Vec3 at = me->transform().position();
    skipLeft_ -= Time::deltaTime();
    if (skipLeft_ <= 0) skipped_ = nullptr;
    detourLeft_ -= Time::deltaTime();
    sinceLook_ += Time::deltaTime();
    if (sinceLook_ < 1.0f) return;
    const float way = Vec3::Distance(at, lastSpot_);
    sinceLook_ = 0;
    lastSpot_ = at;
    if (way >= 1.0f || !down_) return;
    // Pressed against a wall: along it for a moment, one way and the next time the other, and
    // not after the same stealable for a while.
    detour_ = Vec3{heading_.z, 0.0f, -heading_.x} * static_cast<float>(turnSide_);
    turnSide_ = -turnSide_;
    detourLeft_ = 1.5f;
    skipped_ = target_;
    skipLeft_ = 6.0f;
}

void SandboxStickPilot::Update() {
    if (detourWhenStuck) CheckStuck();
    // Turn the held heading towards the wanted one at a thumb's pace.
    const Vec3 want = detourLeft_ > 0 ? detour_ : WantedHeading();
    // The wanted heading has length one or zero, so this tells the two apart; with zero the player
    // keeps its present heading.
    if (want.Length() > 0.5f) {
        const float from = std::atan2(heading_.x, heading_.z), to = std::atan2(want.x, want.z);
        // The remainder lies between -pi and pi, so the turn takes the shorter way. From 170 to
        // -170 degrees the difference is -340, which becomes +20.
        float turn = std::remainder(to - from, 2.0f * kPi);
        const float most = maxTurnRate * Time::deltaTime();
        turn = std::clamp(turn, -most, most);
        heading_ = {std::sin(from + turn), 0.0f, std::cos(from + turn)};
    }
    // The stick's vertical axis is the world's +z, its horizontal one +x.
    const Vec2 base{Screen::width() * 0.5f, Screen::height() * 0.3f};
    const Vec2 at = base + Vec2{heading_.x, heading_.z} * 40.0f;
    if (!down_) {
        Input::QueuePointerDown(base);
        down_ = true;
    }
    Input::QueuePointerMove(at);
    fingerAt_ = at;
}

// Lifts the finger so that the input is not left with a press nobody ends. Clearing down_ lets the
// next Update press again if the pilot is switched back on.
void SandboxStickPilot::OnDisable() {
    if (!down_) return;
    Input::QueuePointerUp(fingerAt_);
    down_ = false;
}

// Counts twice a second on unscaled time, so a slowed or stopped game clock does not hold it up.
// The text is formatted anew only when one of the four numbers has changed.
void CrowdSandboxLabel::Update() {
    timer_ += Time::unscaledDeltaTime();
    if (timer_ < 0.5f) return;
    timer_ = 0;
    int largest = 0, left = 0;
    for (LooterBellWether* leader : scenario_.leaders()) {
        if (leader->hasKilled) continue;
        ++left;
        largest = std::max(largest, leader->TotalSize());
    }
    const LooterBellWether* player = scenario_.leaders().empty() ? nullptr : scenario_.leaders().front();
    const int now[4] = {player ? player->TotalSize() : 0, largest, left, scenario_.MemberCount()};
    if (std::equal(now, now + 4, shown_)) return;
    std::copy(now, now + 4, shown_);
    text_.text = fmt::format("you {}   top {}   crowds {}   all {}", now[0], now[1], now[2], now[3]);
}

// Keeps one timer per stealable at the same index: seconds since it was stolen, zero while it
// stands. Items added later start at zero.
void SandboxRefill::Update() {
    const auto& items = scenario_.stealables();
    away_.resize(items.size(), 0.0f);
    for (size_t i = 0; i < items.size(); ++i)
        away_[i] = items[i]->beStolen() ? away_[i] + Time::deltaTime() : 0.0f;
}

// Puts back items that have been away for the full delay and returns how many. One with a living
// leader within 10 units keeps its timer and can return on a later call, once the leader has gone.
// The second bound leaves out items that Update has not timed yet.
int SandboxRefill::Refill() {
    const auto& items = scenario_.stealables();
    int back = 0;
    for (size_t i = 0; i < items.size() && i < away_.size(); ++i) {
        if (!items[i]->beStolen() || away_[i] < delay_) continue;
        if (LeaderNear(scenario_, items[i]->transform().position(), 10.0f)) continue;
        items[i]->Reset();
        away_[i] = 0;
        ++back;
    }
    return back;
}

CrowdSandbox BuildCrowdSandbox(Scene& scene, const CrowdSandboxOptions& options) {
    CrowdSandbox made;
    // The seed is set before anything is placed, as the stealables' spots are drawn from this
    // source. A draw added ahead of them would move them for the same seed.
    Random::Rules().Seed(options.seed);
    Game::SetState(GameState::Ready);
    const float h = options.arenaHalfSize;

    const SandboxRig rig = BuildSandboxRig(scene);
    CameraFollow* follow = rig.follow;
    made.camera = rig.camera;
    made.shadows = rig.shadows;

    auto groundMaterial = std::make_shared<Material>(Color{0.56f, 0.78f, 0.45f}, "Ground");
    GameObject* ground = scene.CreateGameObject("Ground");
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    // Reaches 20 units past the arena on each side: a half size of 60 gives a plane of 160 by 160.
    groundRenderer->mesh = meshes::Plane(2 * h + 40, 2 * h + 40, 1, 1);
    groundRenderer->SetSharedMaterial(groundMaterial);
    groundRenderer->castShadows = false;

    // The map: the player starts in the middle, the computers on two rings around it.
    GameObject* mapObject = scene.CreateGameObject("Map");
    made.map = mapObject->AddComponent<MapInfo>();
    made.map->SpecialPoint = {0, 0, 0};
    made.map->GiftPoints = {{0, 0, 0}};
    made.map->PlayerBirthPoints = {{0, 0, 0}, {8, 0, -6}, {-8, 0, 6}};
    for (int i = 0; i < 16; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / 16.0f;
        // The points lie 22.5 degrees apart and alternate between the rings. With h at 60, point 0
        // is at {27, 0, 0} and point 1 lies 45 from the middle.
        const float radius = (i % 2 == 0 ? 0.45f : 0.75f) * h;
        made.map->AIBirthPoints.push_back({radius * std::cos(angle), 0, radius * std::sin(angle)});
    }

    GameObject* hostObject = scene.CreateGameObject("CrowdSandbox");
    auto* host = hostObject->AddComponent<CrowdSandboxHost>();
    // The host component owns the scenario; made.scenario is a plain pointer that holds only as
    // long as that component lives.
    host->scenario = std::make_unique<CrowdScenario>(scene);
    CrowdScenario& crowd = *host->scenario;
    made.scenario = &crowd;

    const Vec3 playerStart = made.map->PlayerStartPoint(0);
    if (options.models) crowd.EnableModels();
    LooterBellWether& player = crowd.AddGroup(0, playerStart, options.playerMembers, kSkins[0], kBags[0]);
    made.player = player.gameObject().GetComponent<Player>();
    if (MOBTOWN_CHECK(made.player != nullptr, "the player's template carries no Player controller"))
        made.player->SetSkill();
    std::vector<Vec3> starts = made.map->ComputerStartPoints(playerStart);
    for (int g = 1; g <= kComputers; ++g) {
        LooterBellWether& leader = crowd.AddGroup(g, made.map->TakeComputerStartPoint(starts),
                                                  options.membersPerComputer, kSkins[g], kBags[g]);
        auto* wanderer = leader.gameObject().AddComponent<ScenarioWanderer>();
        wanderer->arenaHalfSize = h;
    }
    // Braces fix the order of the two draws, x before z, so it does not depend on the compiler.
    for (int i = 0; i < options.stealableCount; ++i)
        crowd.AddStealable({Random::Rules().Range(-h, h), 0.0f, Random::Rules().Range(-h, h)},
                           options.stealableValue);

    // The refill joins the map's fields before Init is called on the map.
    made.refill = hostObject->AddComponent<SandboxRefill>(crowd, options.respawnDelay);
    made.map->fields.push_back(made.refill);
    made.map->Init();

    follow->ChangeTarget(&player);
    made.camera->Reset();
    CameraController::Zoom(player.GroupSize());

    // The formations settle behind the (absent) menu, then the round runs: the computers play
    // at once, the player's crowd when the stick is first touched.
    crowd.manager().StartSimulate();
    crowd.RunFrames(8);
    Game::SetState(GameState::Running);
    for (LooterBellWether* leader : crowd.leaders())
        if (leader->GroupID != 0 && leader->controller) leader->controller->StartPlay();

    // With models on, the view leaves the crowds to them and draws only the stealables.
    made.view = hostObject->AddComponent<CrowdSandboxView>(crowd, !options.models);
    if (options.autopilot) hostObject->AddComponent<SandboxStickPilot>(crowd, h);
    GameObject* label = scene.CreateGameObject("Label");
    auto* text = label->AddComponent<ScreenText>();
    text->position = {16, 44};
    label->AddComponent<CrowdSandboxLabel>(crowd, *text);
    return made;
}

}  // namespace mobtown::content
