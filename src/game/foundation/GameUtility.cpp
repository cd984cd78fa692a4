/*
 * Turns ranks, counts and digits into text and tests viewport positions against screen margins.
 * The number texts share one growing list in which index and value agree, so a look-up is plain
 * indexing. The first request, or the first after a clear, fills the list, and later requests
 * extend it as needed.
 */
#include "game/foundation/GameUtility.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "game/foundation/MathExtension.h"

namespace mobtown {
namespace {

// numStrings: entry i is the decimal text of i.
std::vector<std::string>& NumStrings() {
    static std::vector<std::string> numStrings;
    return numStrings;
}

constexpr std::array<char, 10> kNumChars = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
const std::array<std::string, 10> kRankTexts = {"1st", "2nd", "3rd", "4th", "5th",
                                                "6th", "7th", "8th", "9th", "10th"};

}  // namespace

std::string GameUtility::GetRankStr(int rank) {
    if (rank >= 1 && rank <= 10) return kRankTexts[rank - 1];
    return fmt::format("{0}th", rank);
}

std::string GameUtility::NumberToString(int num) {
    if (!hasInit) PreGenStringNumber();
    // Negative numbers are no counts; they are answered without touching the cache.
    if (num > CacheMaxNum || num < 0) return fmt::format("{0}", num);
    auto& numStrings = NumStrings();
    // The size is also the next number due, so no gap can arise: with 501 entries, asking for 503
    // appends 501, 502 and 503.
    while (numStrings.size() <= static_cast<size_t>(num))
        numStrings.push_back(fmt::format("{0}", numStrings.size()));
    return numStrings[num];
}

void GameUtility::PreGenStringNumber() {
    auto& numStrings = NumStrings();
    numStrings.clear();
    numStrings.reserve(CacheMaxNum + 1);
    for (int i = 0; i <= PreGenMaxNum; ++i) numStrings.push_back(fmt::format("{0}", i));
    hasInit = true;
}

void GameUtility::ClearNumberCache() {
    NumStrings().clear();
    hasInit = false;
}

size_t GameUtility::CachedCount() { return NumStrings().size(); }

char GameUtility::NumToChar(int i) { return kNumChars[MathExtension::Clamp(i, 0, 9)]; }

bool GameUtility::IsInViewport(Vec3 viewportPos, float leftEdge, float upEdge, float rightEdge,
                               float bottomEdge) {
    // Edges are margins measured inward from each side, with y growing upward: at 0.05 all round,
    // 0.05 to 0.95 passes, bounds included.
    return viewportPos.x >= leftEdge && viewportPos.x <= 1.0f - rightEdge && viewportPos.y >= bottomEdge &&
           viewportPos.y <= 1.0f - upEdge;
}

}  // namespace mobtown
