// The `--report FILE` of a run: what ran, with which seed, for how long, as one JSON object.
// Every field is the same for the same seed, flags and binary, apart from "wallSeconds".
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/app/HeadlessRunner.h"

namespace mobtown {

struct AppOptions;

/// Writes the report; false with a one-line error naming the file when it cannot be written.
bool WriteRunReport(const std::string& path, const std::string& sceneName, uint64_t seed,
                    const AppOptions& options, const RunSummary& summary,
                    const std::function<void(nlohmann::json&)>& fill, std::string* error);

}  // namespace mobtown
