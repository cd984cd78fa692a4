// A gradient bar whose top edge carries a moving sine wave (a liquid fill). Rebuilt every frame;
// on slower devices it uses fewer columns.
#pragma once

#include "game/ui/effects/GradientGraphic.h"

namespace mobtown {

class WaveImage : public GradientStripSingle {
public:
    /// Canvas units the wave rises and falls.
    float amplitude = 0;
    /// Radians of phase per second of game time.
    float speed = 0;
    /// Whole waves across the width.
    int waveCount = 4;
    /// The share of sampleCount used as columns, set when the graphic is made from the quality
    /// tier: 0.2 up to Low (100), 0.6 up to Medium (200), else 1.
    float reduceRate = 1;

    /// The columns of vertices built: ceil(reduceRate × sampleCount).
    int ColumnCount() const;

    void Awake() override;
    bool WantsFrameUpdates() const override { return false; }

protected:
    void OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const override;
};

}  // namespace mobtown
