// Reading curves from data assets.
#include "engine/resources/CurveData.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/resources/DataReader.h"

namespace mobtown {

bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, AnimationCurve& out) {
    const char* expected = "expected a list of keys [time, value] or [time, value, inTangent, outTangent]";
    if (!v.is_array()) return r.Fail(path, expected);
    std::vector<Keyframe> keys;
    std::vector<bool> hasTangents;
    for (size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& k = v[i];
        std::string at = fmt::format("{}[{}]", path, i);
        bool numbers =
            k.is_array() && std::all_of(k.begin(), k.end(), [](const auto& n) { return n.is_number(); });
        if (!numbers || (k.size() != 2 && k.size() != 4)) return r.Fail(at, expected);
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
        hasTangents.push_back(k.size() == 4);
    }
    for (size_t i = 1; i < keys.size(); ++i)
        if (!(keys[i].time > keys[i - 1].time))
            return r.Fail(fmt::format("{}[{}]", path, i), "key times must rise from key to key");
    auto slope = [&](size_t a, size_t b) {
        return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
    };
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
