// The game's one access point to the settings store.
#include "engine/store/Settings.h"

#include "engine/store/MemorySettingsStore.h"

namespace mobtown {
namespace {
std::unique_ptr<SettingsStore>& Installed() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
    return store;
}
}  // namespace

void Settings::Install(std::unique_ptr<SettingsStore> store) {
    if (!store) store = std::make_unique<MemorySettingsStore>();
    Installed() = std::move(store);
}

SettingsStore& Settings::Store() { return *Installed(); }

}  // namespace mobtown
