#include "content/autoplay/Autoplay.h"

#include "content/autoplay/ScreenAnswerer.h"
#include "content/platform/AdOverlayView.h"
#include "content/scenarios/CrowdSandbox.h"
#include "content/scenarios/TownSandbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/Game.h"

namespace mobtown::content {
namespace {

// Holds the finger on the stick only while the round runs and no view waits for an answer
// (the break, the extra-time offer): a finger left down there would also be a press on the UI.
// On the same object as the two, so it lives as long as they do.
class PilotGate : public Component {
public:
    SandboxStickPilot* pilot = nullptr;
    ScreenAnswerer* answerer = nullptr;

    void Update() override {
        if (!pilot || !answerer) return;
        const bool steer = Game::IsRunning() && !answerer->Choice();
        if (pilot->enabled() != steer) pilot->SetEnabled(steer);
    }
};

}  // namespace

Autoplay AddAutoplay(Scene& scene, const LooterManager& manager, const Town& town) {
    GameObject* object = scene.CreateGameObject("Autoplay");
    // The gate runs before the pilot and the answerer in each frame (creation order).
    auto* gate = object->AddComponent<PilotGate>();
    Autoplay made;
    made.answerer = gate->answerer = object->AddComponent<ScreenAnswerer>();
    made.pilot = gate->pilot = &AddTownPilot(*object, manager, town);
    made.pilot->SetEnabled(false);
    if (GameObject* card = scene.Find("AdOverlay"))
        if (auto* view = card->GetComponent<AdOverlayView>()) made.answerer->overlay = view->canvas();
    return made;
}

}  // namespace mobtown::content
