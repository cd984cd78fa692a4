// Writing the run's report.
#include "engine/app/RunReport.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/physics/PhysicsWorld.h"

namespace mobtown {

bool WriteRunReport(const std::string& path, const std::string& sceneName, uint64_t seed,
                    const AppOptions& options, const RunSummary& summary,
                    const std::function<void(nlohmann::json&)>& fill, std::string* error) {
    nlohmann::json report;
    report["scene"] = sceneName;
    report["seed"] = seed;
    report["headless"] = options.headless;
    report["autoplay"] = options.autoplay;
    // Asks the physics module which backend new worlds get, because the option is empty when no
    // flag was given.
    report["physics"] = PhysicsWorld::BackendName(PhysicsWorld::BackendForNewWorlds());
    report["frames"] = summary.frames;
    report["gameSeconds"] = summary.gameSeconds;
    report["wallSeconds"] = summary.wallSeconds;
    // Runs after the common fields are set, so the caller can add to them or replace them. An
    // empty function is skipped.
    if (fill) fill(report);

    // An earlier report at this path is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << report.dump(2) << '\n';
    out.close();  // the bytes reach the file here: a full disk shows only now
    // One check covers a failed open, write or close, because the stream keeps its error state.
    if (!out) {
        if (error) *error = "cannot write the report " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace mobtown
