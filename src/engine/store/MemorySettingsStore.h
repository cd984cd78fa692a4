// A settings store that keeps its entries in memory only: for tests, and the fallback when no
// settings file can be opened.
#pragma once

#include "engine/store/SettingsStore.h"
#include "engine/store/SettingsTable.h"

namespace mobtown {

class MemorySettingsStore final : public SettingsStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return table_.GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override { table_.SetInt(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return table_.GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { table_.SetString(key, value); }
    std::vector<std::pair<std::string, Value>> Entries() const override { return table_.Entries(); }

private:
    SettingsTable table_;
};

}  // namespace mobtown
