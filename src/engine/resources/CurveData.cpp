// Reading curves from data assets.
#include "engine/resources/CurveData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/DataReader.h"

namespace mobtown {

namespace {

constexpr float kMaxCurveNumber = 1.0e6f;

}  // namespace

// Works on local lists and assigns out only at the end, so a refused curve leaves the caller's
// value alone. An empty list is accepted and gives a curve without keys.
bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, AnimationCurve& out) {
    const char* expected = "expected a list of keys [time, value] or [time, value, inTangent, outTangent]";
    if (!v.is_array()) return r.Fail(path, expected);
    std::vector<Keyframe> keys;
    // Runs parallel to keys, because tangents given as 0 would otherwise look the same as tangents
    // left out.
    std::vector<bool> hasTangents;
    for (size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& k = v[i];
        std::string at = fmt::format("{}[{}]", path, i);
        bool numbers =
            k.is_array() && std::all_of(k.begin(), k.end(), [](const auto& n) { return n.is_number(); });
        if (!numbers || (k.size() != 2 && k.size() != 4)) return r.Fail(at, expected);
        float parts[4] = {0, 0, 0, 0};
        for (size_t p = 0; p < k.size(); ++p) {
            std::optional<float> f = DataReader::ToFloat(k[p]);
            // Beyond this a slope between two keys is no longer a finite float.
            if (!f || std::fabs(*f) > kMaxCurveNumber)
                return r.Fail(at, fmt::format("numbers of a key must be from {} to {}", -kMaxCurveNumber,
                                              kMaxCurveNumber));
            parts[p] = *f;
        }
        Keyframe key{parts[0], parts[1], parts[2], parts[3]};
        keys.push_back(key);
        hasTangents.push_back(k.size() == 4);
    }
    // Equal times are refused too, which keeps slope from dividing by zero.
    for (size_t i = 1; i < keys.size(); ++i)
        if (!(keys[i].time > keys[i - 1].time))
            return r.Fail(fmt::format("{}[{}]", path, i), "key times must rise from key to key");
    auto slope = [&](size_t a, size_t b) {
        return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
    };
    // Keys (0,0), (1,1), (3,2) without tangents: the middle one gets 1 in and 0.5 out. The first
    // key has no left neighbour and uses its right slope for both; the last uses its left. A lone
    // key has no slope and keeps tangents of 0.
    for (size_t i = 0; i < keys.size() && keys.size() > 1; ++i) {
        if (hasTangents[i]) continue;
        float left = i > 0 ? slope(i - 1, i) : slope(i, i + 1);
        float right = i + 1 < keys.size() ? slope(i, i + 1) : left;
        keys[i].inTangent = left;
        keys[i].outTangent = right;
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace mobtown
