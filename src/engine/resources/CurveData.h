// Curves in data assets. A curve is a list of keys, each [time, value] or
// [time, value, inTangent, outTangent]. Keys given without tangents get the slopes of the straight
// segments to their neighbours, so [[0, 0], [1, 1]] is the straight line from (0, 0) to (1, 1).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/flow/AnimationCurve.h"

namespace mobtown {

class DataReader;

bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, AnimationCurve& out);

}  // namespace mobtown
