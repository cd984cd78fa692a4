// The in-memory table of settings entries that every store reads from: a hash map from key to
// an integer or a text, looked up without copying the key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace mobtown {

class SettingsTable {
public:
    using Value = std::variant<int32_t, std::string>;

    /// Null when the key has no entry.
    const Value* Find(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    /// Stores the value; returns false when the key already held exactly this value and kind.
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);

    size_t Size() const { return values_.size(); }
    /// Every entry, ordered by key (byte order), so that a listing is the same on every run.
    std::vector<std::pair<std::string, Value>> Entries() const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace mobtown
