/*
 * Turns elapsed game time into a frame number and swaps that frame's mesh into the target
 * renderer. Play and Sample choose the clip and set the clock, Update advances it, and each of
 * them goes through Show, which stores clip and frame together and writes the mesh. The index
 * checks in Play and Sample let CurrentMesh and Show index without checks of their own.
 */
#include "engine/render/MeshAnimationPlayer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace mobtown {

namespace {
const std::shared_ptr<Mesh> kNoMesh;
}

void MeshAnimationPlayer::SetTarget(MeshRenderer* renderer) {
    target_.Reset(renderer);
    // A renderer attached after a clip was shown gets the current mesh now, as Update writes only
    // when the frame changes.
    if (renderer && clip_ >= 0) renderer->mesh = CurrentMesh();
}

void MeshAnimationPlayer::Play(int index) {
    if (index < 0 || index >= static_cast<int>(clips.size()) || clips[index].frames.empty()) return;
    // A clip that has stopped, or a one-shot that reached its end, has playing_ false and so
    // restarts here.
    if (playing_ && clip_ == index) return;
    clipTime_ = 0.0;
    playing_ = true;
    Show(index, 0);
}

void MeshAnimationPlayer::Sample(int index, int frame) {
    if (index < 0 || index >= static_cast<int>(clips.size())) return;
    if (frame < 0 || frame >= static_cast<int>(clips[index].frames.size())) return;
    playing_ = false;
    const float rate = clips[index].frameRate;
    // Sets the clock to the frame's start, e.g. frame 6 at 12 per second gives 0.5 s; a zero rate
    // must not divide.
    clipTime_ = rate > 0.0f ? frame / rate : 0.0;
    Show(index, frame);
}

const std::shared_ptr<Mesh>& MeshAnimationPlayer::CurrentMesh() const {
    if (clip_ < 0) return kNoMesh;
    return clips[clip_].frames[frame_];
}

void MeshAnimationPlayer::Update() {
    if (!playing_ || clip_ < 0) return;
    const Clip& clip = clips[clip_];
    const int count = static_cast<int>(clip.frames.size());
    // Leaves playing_ set, so a clip held by zero speed goes on once speed is positive.
    if (count == 0 || clip.frameRate <= 0.0f || speed <= 0.0f) return;
    clipTime_ += static_cast<double>(Time::deltaTime()) * speed;
    int frame = static_cast<int>(std::floor(clipTime_ * clip.frameRate));
    if (clip.loop) {
        // Keep the clock inside one loop so it never loses precision over a long session.
        const double length = count / static_cast<double>(clip.frameRate);
        clipTime_ = std::fmod(clipTime_, length);
        // With 24 frames at 12 per second a clock of 2.25 s wraps to 0.25 s, frame 3; the modulo
        // catches rounding that would give frame 24.
        frame = static_cast<int>(std::floor(clipTime_ * clip.frameRate)) % count;
    } else if (frame >= count) {
        frame = count - 1;
        playing_ = false;
    }
    if (frame != frame_) Show(clip_, frame);
}

void MeshAnimationPlayer::Show(int clip, int frame) {
    clip_ = clip;
    frame_ = frame;
    if (MeshRenderer* renderer = target_.Get()) renderer->mesh = clips[clip].frames[frame];
}

}  // namespace mobtown
