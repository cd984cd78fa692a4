// The persistent key-value settings store as the game sees it: signed 32-bit integers and texts
// under exact, case-sensitive text keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace mobtown {

/// One entry per key; an entry holds either an integer or a text. Writing one kind replaces an
/// entry of the other kind, and reading the kind a key does not hold returns the default.
/// Reads are in-memory look-ups; every operation is for the main thread only.
class SettingsStore {
public:
    /// An entry's value: an integer or a text.
    using Value = std::variant<int32_t, std::string>;

    virtual ~SettingsStore() = default;

    /// The stored integer, or `defaultValue` when the key holds no integer.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    /// The stored text, or `defaultValue` when the key holds no text.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// Every entry, ordered by key (byte order): the same listing for the same entries.
    virtual std::vector<std::pair<std::string, Value>> Entries() const = 0;
};

}  // namespace mobtown
