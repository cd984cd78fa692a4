// Reading and writing the game's settings-store keys.
#include "game/data/StoreKeys.h"

#include <cassert>
#include <charconv>
#include <cstring>

#include "engine/store/Settings.h"

namespace mobtown {

bool ReadStoredBool(std::string_view key, bool defaultValue) {
    // The default passes through the same test as a stored number: a missing entry with default
    // true yields 1, which reads as true.
    return Settings::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void WriteStoredBool(std::string_view key, bool value) { Settings::SetInt(key, value ? 1 : 0); }

int32_t IntKey::Get() const { return Settings::GetInt(key, defaultValue); }
void IntKey::Set(int32_t value) const { Settings::SetInt(key, value); }

int32_t IntKeyWithRuntimeDefault::Get(int32_t defaultValue) const {
    return Settings::GetInt(key, defaultValue);
}
void IntKeyWithRuntimeDefault::Set(int32_t value) const { Settings::SetInt(key, value); }

bool BoolKey::Get() const { return ReadStoredBool(key, defaultValue); }
void BoolKey::Set(bool value) const { WriteStoredBool(key, value); }

std::string TextKey::Get() const { return Settings::GetString(key, defaultValue); }
void TextKey::Set(std::string_view value) const { Settings::SetString(key, value); }

namespace {
/// A family key built on the stack: achievement checks read these every frame, and the frame
/// allocates nothing.
class FamilyKey {
public:
    FamilyKey(std::string_view prefix, int32_t id) {
        // The longest id takes 11 characters, so a prefix may have at most 64 - 11 = 53.
        assert(prefix.size() + kMaxDigits <= sizeof text_);
        std::memcpy(text_, prefix.data(), prefix.size());
        char* end = std::to_chars(text_ + prefix.size(), text_ + sizeof text_, id).ptr;
        // The digits get no terminating zero, so the length is taken from the end pointer:
        // "SkinUnlock_" with 21 gives 11 + 2 = 13.
        size_ = static_cast<size_t>(end - text_);
    }
    // The view points into this object's own buffer and must not outlive it.
    std::string_view View() const { return {text_, size_}; }

private:
    [[maybe_unused]] static constexpr size_t kMaxDigits = 11;  // "-2147483648"; read by the assert only
    char text_[64];
    size_t size_;
};
}  // namespace

// Copies the text into a string because the stack buffer is gone once this statement ends.
std::string BoolKeyFamily::KeyFor(int32_t id) const { return std::string(FamilyKey(prefix, id).View()); }

bool BoolKeyFamily::Get(int32_t id) const {
    // The temporary key lives until the whole expression is evaluated, so its view stays valid
    // throughout the store read.
    return ReadStoredBool(FamilyKey(prefix, id).View(), defaultValue);
}
void BoolKeyFamily::Set(int32_t id, bool value) const {
    WriteStoredBool(FamilyKey(prefix, id).View(), value);
}

}  // namespace mobtown
