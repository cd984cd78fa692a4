#include "game/ui/PointItemAnim.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/data/GlobelRef.h"
#include "game/ui/GamePointGainAnim.h"

namespace mobtown {

void PointItemAnim::Play() {
    _isInAnim = true;
    _timer = 0;
    _isInDelay = delay > 0;
    SetPictureShown(!_isInDelay);
    Transform* t = mTransform();
    t->SetLocalPosition(startPos);
    t->SetLocalScale(Vec3::Zero());
    t->SetLocalRotation(Quat{});
}

void PointItemAnim::Update() {
    if (!_isInAnim) return;
    const float dt = Time::deltaTime();
    if (_isInDelay) {
        delay -= dt;
        if (delay <= 0) {
            SetPictureShown(true);
            _isInDelay = false;  // the flight clock starts next frame
        }
        return;
    }
    if (_timer >= duration) {
        Land();
        return;
    }
    _timer += dt;
    const float rate = Clamp01(_timer / duration);
    const float scale = GlobelRef::PointScaleEval(rate);
    const float move = GlobelRef::PointMoveEval(rate);
    Transform* t = mTransform();
    t->SetLocalPosition(
        Vec3::Lerp(Vec3::Lerp(startPos, middlePos, move), Vec3::Lerp(middlePos, endPos, move), move));
    realRotateSpeed = move * rotateSpeed;
    const float turn = realRotateSpeed * dt * float(rotateSign);
    t->SetLocalRotation(Quat::AngleAxis(turn, Vec3{0, 0, 1}) * t->localRotation());
    t->SetLocalScale(Vec3::One() * scale);
}

// The callbacks run from a list of their own: one of them may close the screen, which switches
// the coin off and drops what is left of them.
void PointItemAnim::Land() {
    _isInAnim = false;
    landing_.swap(OnComplete);
    for (size_t i = 0; i < landing_.size() && isActiveAndEnabled(); ++i)
        if (landing_[i]) landing_[i]();
    landing_.clear();
    if (GamePointGainAnim* burst = host.Get()) burst->RecyclePoint(this);
}

void PointItemAnim::Awake() {
    // Room for a coin's two callbacks (its share, and the burst's end on the last coin), so a
    // coin in its second flight needs no more.
    OnComplete.reserve(2);
    landing_.reserve(2);
}

void PointItemAnim::OnEnable() { isRecycled = false; }

void PointItemAnim::OnDisable() {
    _isInAnim = false;
    OnComplete.clear();
    if (isRecycled) return;
    if (GamePointGainAnim* burst = host.Get()) burst->RecyclePoint(this);
}

void PointItemAnim::SetPictureShown(bool shown) {
    if (SeedImg) SeedImg->SetEnabled(shown);
}

}  // namespace mobtown
