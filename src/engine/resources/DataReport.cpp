// Problems found in data assets, logged as they are found.
#include "engine/resources/DataReport.h"

#include "engine/core/Log.h"

namespace mobtown {

std::string DataProblem::ToString() const {
    if (field.empty()) return file + ": " + what;
    return file + ": " + field + ": " + what;
}

void DataReport::Add(std::string file, std::string field, std::string what) {
    problems_.push_back({std::move(file), std::move(field), std::move(what)});
    // Formatted from the stored entry, since the three arguments have already been moved from.
    Log::Error("{}", problems_.back().ToString());
}

// Searches the joined text, so `s` may span two parts, as in "Skin.json: SkinItems".
bool DataReport::Mentions(std::string_view s) const {
    for (const auto& p : problems_)
        if (p.ToString().find(s) != std::string::npos) return true;
    return false;
}

}  // namespace mobtown
