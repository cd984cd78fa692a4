// The free key that floats across the HUD once a round: the offer (tapped to take it), which
// comes back once 30 seconds after it first appeared if it was not taken, and the flight of the
// taken key into its slot of the key strip.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class Animation;
class GameObject;
class RectTransform;

class GameMenuRewardKey : public AdvanceComponent {
public:
    static constexpr const char* ShowAnimName = "KeyCross";
    /// Seconds after the first offer that an offer not taken comes back.
    static constexpr double kReturnSeconds = 30;

    /// The offer: the key button and what floats with it.
    WeakRef<GameObject> goRoot;
    WeakRef<GameObject> arrowGO;
    /// The offer's clip player; its clip "KeyCross" carries the key across the screen.
    WeakRef<Animation> showAnim;
    /// Where the flight starts (the offer's key).
    WeakRef<RectTransform> startPosRectTrans;
    /// The flying key's image, a child of this component's rectangle.
    WeakRef<RectTransform> GainKeyRectTrans;

    float duration = 0.75f;
    float timer = 0;
    bool isGainAnim = false;
    /// The flight's ends, in this component's own rectangle.
    Vec2 startPos, targetPos;

    /// A new round: no offer, no flight.
    void Init();
    /// Shows the offer; with `showAgain` it comes back once, kReturnSeconds later.
    void Show(bool showAgain);
    /// The key was taken: the return is cancelled, the key counted, and it flies from the offer
    /// to `target` (this component's rectangle) over `duration` seconds, then lands in the store.
    void PlayGainAnim(Vec2 target, float duration);
    /// The offer's clip ended, or the template hides the offer.
    void Hide();
    void OnAnimEnd() { Hide(); }

    bool OfferShown() const;

    void Update() override;
    /// A flight cut short (the HUD closed as the round ended) still lands its key.
    void OnDisable() override;

private:
    void Land();
};

}  // namespace mobtown
