// A throw-away resource root for data tests: start empty or from a copy of the shipped assets,
// edit files, and the previous root comes back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/resources/Resources.h"
#include "game/data/DataManager.h"
#include "game/round/GameStatics.h"
#include "support/ScratchFolder.h"

namespace mobtown {

class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.Path();
        std::filesystem::create_directories(root_ / "Data");
        Resources::SetRoot(root_);
        ResetGameStatics();
    }
    void TearDown() override {
        Resources::SetRoot({});
        Resources::SetLoadObserver({});
        ResetGameStatics();
    }

public:
    // Public so that table cases (lambdas) can edit the files.
    void CopyShippedData() {
        std::filesystem::create_directories(root_ / "Data");
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(MOBTOWN_ASSETS_DIR) / "Data"))
            std::filesystem::copy_file(entry.path(), root_ / "Data" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    nlohmann::json ReadJson(const std::string& relative) {
        std::ifstream in(root_ / relative);
        return nlohmann::json::parse(in);
    }
    void WriteJson(const std::string& relative, const nlohmann::json& j) { Write(relative, j.dump(2)); }
    void Remove(const std::string& relative) { std::filesystem::remove(root_ / relative); }
    /// How messages name a file of this root.
    std::string Shown(const std::string& relative) { return (root_.filename() / relative).string(); }

    testing::ScratchFolder scratch_{"data"};
    std::filesystem::path root_;
};

}  // namespace mobtown
