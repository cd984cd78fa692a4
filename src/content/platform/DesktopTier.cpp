#include "content/platform/DesktopTier.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace mobtown::content {
namespace {
// The host-less answer: the tier scales the rules too (growth cost, shared bodies), so it must
// not follow the machine where no one looks.
constexpr int kHeadlessTier = 200;
}  // namespace

bool IsSoftwareRenderer(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

int DesktopQualityTier(const DeviceFacts& facts) {
    if (facts.renderer.empty()) return kHeadlessTier;
    const int64_t gib = facts.memoryMiB / 1024;
    int tier = 0;
    if (facts.cores >= 8 && gib >= 8)
        tier = 300;
    else if (facts.cores >= 4 && gib >= 4)
        tier = 200;
    else if (facts.cores >= 2 && gib >= 2)
        tier = 100;
    if (IsSoftwareRenderer(facts.renderer)) tier = std::min(tier, 100);
    return tier;
}

float DesktopScreenDensity(const DeviceFacts& facts) {
    return facts.displayDpi > 0 ? facts.displayDpi / 160.0f : -1.0f;
}

}  // namespace mobtown::content
