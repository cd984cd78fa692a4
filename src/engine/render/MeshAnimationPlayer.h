// Plays baked mesh animations: a clip is a list of meshes shown one after another at a fixed
// frame rate. The game's bodies carry two clips, index 0 idle and 1 run. The mesh of the current
// frame is exposed (crowds draw all their members with their leader's frame) and, when a target
// renderer is set, written into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace mobtown {

class Mesh;
class MeshRenderer;

class MeshAnimationPlayer : public Component {
public:
    struct Clip {
        std::string name;
        std::vector<std::shared_ptr<Mesh>> frames;
        float frameRate = 12.0f;  ///< frames per second of game time
        bool loop = true;         ///< otherwise the last frame stays once reached
    };

    std::vector<Clip> clips;
    /// Multiplies the clips' frame rates (0 holds the current frame).
    float speed = 1.0f;

    /// The renderer whose mesh follows the current frame, or none.
    void SetTarget(MeshRenderer* renderer);
    MeshRenderer* target() const { return target_.Get(); }

    /// Plays clip `index` from its first frame; a clip that is playing already goes on where it
    /// is, so the run or idle request may come every frame. An index that is not a clip, or a
    /// clip without frames, is ignored.
    void Play(int index);
    /// Shows frame `frame` of clip `index` and stops there (the first pose: Sample(0, 0)).
    /// Ignored for a clip or frame that does not exist.
    void Sample(int index, int frame);
    /// Stops on the frame shown.
    void Stop() { playing_ = false; }

    bool isPlaying() const { return playing_; }
    /// The clip shown, -1 before any.
    int currentClip() const { return clip_; }
    int currentFrame() const { return frame_; }
    /// The mesh of the frame shown; null before any clip was played or sampled.
    const std::shared_ptr<Mesh>& CurrentMesh() const;

    void Update() override;

private:
    void Show(int clip, int frame);

    WeakRef<MeshRenderer> target_;
    int clip_ = -1;
    int frame_ = 0;
    double clipTime_ = 0.0;  // seconds into the clip
    bool playing_ = false;
};

}  // namespace mobtown
