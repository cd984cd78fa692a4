/*
 * Recomputes the shares in the behaviour-preset files under the data folder and writes back those
 * whose text changes. Each file is read twice from the same bytes: as typed presets, which work
 * out the shares, and as ordered JSON, into which only the shares are copied, so other keys keep
 * their values and order. A weight change in either attribute type starts this pass over all the
 * files.
 */
#include "game/data/AIPresetShares.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/DataReader.h"
#include "engine/resources/DataReport.h"
#include "engine/resources/Resources.h"
#include "game/data/AIPresets.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;
// Ordered: the file keeps the designer's order of keys.
using Json = nlohmann::ordered_json;

std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error code overloads do not throw: a missing folder gives an empty list, and an error on
    // the way ends the walk with the files found so far.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the order of work and of reports repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

template <typename Preset>
void WriteShares(Json& list, const std::vector<Preset>& presets) {
    // Presets and JSON entries are paired by index, so both lists must keep the file's order. A
    // missing "prob" key is added.
    for (size_t i = 0; i < presets.size() && i < list.size(); ++i) list[i]["prob"] = presets[i].prob;
}

// Written beside the file and renamed over it, so that a failed write leaves the file whole.
bool Replace(const fs::path& file, const std::string& bytes) {
    // The added ending also keeps the temporary file out of JsonFilesUnder, which takes only
    // ".json".
    const fs::path temp = fs::path(file).concat(".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << bytes) || !out.flush()) return false;
    }
    std::error_code ec;
    // The stream went out of scope above, so the file is closed before it is renamed.
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace

std::vector<std::string> UpdateAllPresetShares(DataReport& report) {
    std::vector<std::string> changed;
    for (const fs::path& file : JsonFilesUnder(Resources::Root() / "Data")) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string before = text.str();
        // With exceptions off, bad JSON comes back as a discarded value, which the next test
        // skips.
        Json json = Json::parse(before, nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("decisionPresets") ||
            !json.contains("sensitivePresets"))
            continue;  // not a behaviour-preset asset
        const std::string shown = Resources::DisplayName(file);
        // A report of its own for each file, so that one file's problems do not hold back the
        // next.
        DataReport problems;
        std::unique_ptr<AIPresets> presets = ReadDataText<AIPresets>(before, shown, problems);
        for (const DataProblem& p : problems.problems()) report.Add(p.file, p.field, p.what);
        if (!presets || !problems.empty()) continue;
        presets->UpdateProb();
        WriteShares(json["decisionPresets"], presets->decisionPresets);
        WriteShares(json["sensitivePresets"], presets->sensitivePresets);
        const std::string after = json.dump(2) + "\n";
        // Compared byte for byte: a file laid out differently is rewritten once even if its shares
        // stand, and is left alone on the next pass.
        if (after == before) continue;
        if (!Replace(file, after)) {
            report.Add(shown, "", "could not be written");
            continue;
        }
        changed.push_back(shown);
    }
    return changed;
}

namespace {
// The problems are logged as they are found.
void WriteEveryPresetFilesShares() {
    DataReport report;
    for (const std::string& file : UpdateAllPresetShares(report))
        Log::Info("preset shares written to {0}", file);
}
}  // namespace

// The shares come from the weights on disk, not from this object's.
void AIAttrDecision::OnWeightsChange() const { WriteEveryPresetFilesShares(); }
void AIAttrSensitive::OnWeightsChange() const { WriteEveryPresetFilesShares(); }

}  // namespace mobtown
