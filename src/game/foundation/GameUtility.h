// Small helpers of the views and crowds: rank texts, cached number texts, digits, and the
// on-screen test of a world point.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Math.h"

namespace mobtown {

class Camera;

class GameUtility {
public:
    /// Texts "0".."PreGenMaxNum" are made in advance; texts up to CacheMaxNum are kept once made.
    static constexpr int PreGenMaxNum = 500;
    static constexpr int CacheMaxNum = 1000;

    /// "1st", "2nd", "3rd", "4th" ... "10th" for 1 to 10; any other rank reads "{0}th" ("11th", "22th").
    static std::string GetRankStr(int rank);

    /// The decimal text of `num`, from the cache for 0..CacheMaxNum (filling it first when
    /// needed and growing it up to `num`); larger or negative numbers get a new text each time.
    static std::string NumberToString(int num);
    /// Fills the cache with the texts "0" to "500" (PreGenMaxNum + 1 entries); any longer cache
    /// goes back to those entries.
    static void PreGenStringNumber();
    static bool HasInit() { return hasInit; }
    /// Empties the cache; the next text fills it again (a fresh game).
    static void ClearNumberCache();
    /// How many number texts the cache holds.
    static size_t CachedCount();

    /// The digit character of clamp(i, 0, 9).
    static char NumToChar(int i);

    /// Whether the world point `pos` is on screen: its viewport position (x, y) through `cam`
    /// (the main camera when null) lies within leftEdge <= x <= 1 - rightEdge and
    /// bottomEdge <= y <= 1 - upEdge. The depth is not tested. False when there is no camera.
    static bool IsInScreen(Vec3 pos, const Camera* cam = nullptr, float leftEdge = 0.05f,
                           float upEdge = 0.05f, float rightEdge = 0.05f, float bottomEdge = 0.05f);
    /// The same test on a viewport position that is already known.
    static bool IsInViewport(Vec3 viewportPos, float leftEdge, float upEdge, float rightEdge,
                             float bottomEdge);

private:
    static inline bool hasInit = false;
};

}  // namespace mobtown
