// A body model of a crowd body: a pooled item of the skin factory, one kind per body template.
// It carries its bag, plays its baked idle and run frames and can grow in when it appears.
//
// Crowd bodies use it in this order: take one from the factory, Reset() it, ChangeBag(), and
// optionally AppearAnim(). Leaders draw their members with BodyMesh() and BagShowMesh().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/PoolInstanceWithType.h"

namespace mobtown {

class Bag;
class Material;
class Mesh;
class MeshAnimationPlayer;
class MeshRenderer;
class Transform;

class Skin : public PoolInstanceWithType {
public:
    /// How long the model takes to grow from nothing to full size when it appears, seconds.
    static constexpr float kAppearDuration = 0.3f;

    // Set by the model's template.
    Transform* BagTrans = nullptr;                ///< where the bag is mounted
    MeshAnimationPlayer* meshAnimator = nullptr;  ///< baked idle (0) and run (1) frames, or none
    MeshRenderer* bodyRender = nullptr;           ///< the body's renderer

    /// The body mesh as shown now: the baked player's current frame when the model has one,
    /// else the renderer's mesh, looked up once and then kept.
    std::shared_ptr<Mesh> BodyMesh();
    /// The carried bag, or none.
    Bag* bag() const { return bag_.Get(); }
    /// The carried bag's renderer and mesh (for drawing followers' bags), or none.
    MeshRenderer* BagRender() const;
    std::shared_ptr<Mesh> BagShowMesh() const;

    /// The pool reset (placement back to zero, no rotation, scale one), and the first pose of the
    /// first baked animation. A running appear animation stops.
    void Reset() override;
    /// Carries bag `bagID`: nothing when the carried bag already is that bag; otherwise the
    /// carried bag goes back to its pool and a new one from the bag factory is mounted under
    /// BagTrans and reset. An identifier the bag factory cannot make leaves the model without bag.
    void ChangeBag(int32_t bagID);
    /// Puts `mat` on the body renderer as its material.
    void ChangeShow(std::shared_ptr<Material> mat);
    /// Puts the template's own body material back.
    void ResetShow();
    /// Grows the model from scale 0 to 1 in kAppearDuration seconds of game time, from the start
    /// each time it is called.
    void AppearAnim();
    bool IsAppearing() const { return appearTween.playing; }

    void Awake() override;
    void Update() override;

private:
    // The appear animation: one per model, idle between uses and restarted from its start.
    struct AppearTween {
        bool playing = false;
        float elapsed = 0.0f;
    };

    WeakRef<Bag> bag_;
    std::shared_ptr<Mesh> bodyMesh;
    bool bodyMeshLookedUp_ = false;
    void KeepTemplateMaterials();
    std::vector<std::shared_ptr<Material>> templateMaterials_;
    bool templateMaterialsKept_ = false;
    AppearTween appearTween;
};

}  // namespace mobtown
