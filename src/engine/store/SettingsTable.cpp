// The in-memory table of settings entries.
#include "engine/store/SettingsTable.h"

#include <algorithm>

namespace mobtown {

const SettingsTable::Value* SettingsTable::Find(std::string_view key) const {
    auto it = values_.find(key);
    // Points into the table, so use it before the entry is changed.
    return it == values_.end() ? nullptr : &it->second;
}

int32_t SettingsTable::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* value = Find(key);
    // get_if gives null for the other kind, and nothing is converted: a key holding the text "5"
    // yields the default.
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string SettingsTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

// Returns whether the table changed, so a caller can tell a real change from a repeated value.
bool SettingsTable::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        return true;
    }
    // Only the same number counts as unchanged. Writing 5 over the text "5" replaces the entry and
    // returns true.
    if (const int32_t* old = std::get_if<int32_t>(&it->second); old && *old == value) return false;
    it->second = value;
    return true;
}

bool SettingsTable::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        return true;
    }
    // Compared before assigning, so an equal text is neither copied nor reported as a change.
    if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return false;
    it->second = std::string(value);
    return true;
}

std::vector<std::pair<std::string, SettingsTable::Value>> SettingsTable::Entries() const {
    std::vector<std::pair<std::string, Value>> entries(values_.begin(), values_.end());
    // Sorted on the copy, leaving the table as it is. Strings compare byte by byte, so "Zoom"
    // comes before "audio".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

}  // namespace mobtown
