#include "game/ui/effects/WaveImage.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/data/QualityManager.h"

namespace mobtown {

void WaveImage::Awake() {
    const auto tier = static_cast<int>(QualityManager::CurrentQuality());
    reduceRate = tier <= 100 ? 0.2f : tier <= 200 ? 0.6f : 1.0f;
}

int WaveImage::ColumnCount() const { return int(std::ceil(reduceRate * float(sampleCount) - 1e-4f)); }

void WaveImage::OnPopulateMesh(Vec2 size, std::vector<UIQuad>& quads) const {
    const int n = ColumnCount();
    if (n < 2) return;
    const Vec2 pivot = rectTransform().pivot();
    const float left = -size.x * pivot.x, top = size.y - size.y * pivot.y, bottom = -size.y * pivot.y;
    const float step = size.x / float(n - 1);
    const float length = waveCount > 0 ? size.x / float(waveCount) : size.x;
    auto phase = [&](float x) {
        if (length > 0)
            while (x > length) x -= length;
        return length > 0 ? x / length * 2 * std::numbers::pi_v<float> : 0.0f;
    };
    const auto now = float(Time::time());
    float previousRise = 0;
    for (int i = 1; i < n; ++i) {
        const float x0 = left + step * float(i - 1), x1 = left + step * float(i);
        const float t0 = float(i - 1) / float(n - 1), t1 = float(i) / float(n - 1);
        AddColumnQuad(quads, x0, x1, bottom, top, Color::Lerp(LeftColor, RightColor, Sample(t0)),
                      Color::Lerp(LeftColor, RightColor, Sample(t1)));
        const float rise = amplitude * std::sin(phase(x0) + now * speed);
        quads.back().position[1].y += previousRise;  // upper-left
        quads.back().position[2].y += rise;          // upper-right
        previousRise = rise;
    }
}

}  // namespace mobtown
