// The game's one access point to the settings store. Until a store is installed an in-memory
// store serves, so code and tests that use settings need no set-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.h"

namespace mobtown {

class Settings {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

    /// Makes `store` the one the game uses (a null store installs an empty in-memory one); the
    /// previous store is closed.
    static void Install(std::unique_ptr<SettingsStore> store);
    /// The store in use.
    static SettingsStore& Store();
    /// Tests: drops whatever is installed and starts over from an empty in-memory store.
    static void ResetForTests() { Install(nullptr); }
};

}  // namespace mobtown
