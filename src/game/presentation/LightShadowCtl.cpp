/*
 * Switches the scene light between hard shadows and none, first by the quality setting at Awake
 * and then by each ShadowTurn message while enabled.
 */
#include "game/presentation/LightShadowCtl.h"

#include "engine/render/Light.h"
#include "game/core/Messenger.h"
#include "game/data/QualityManager.h"

namespace mobtown {

void LightShadowCtl::Awake() {
    SingletonScene<LightShadowCtl>::Awake();
    if (IsPendingDestroy()) return;
    _light = GetComponent<Light>();
    SetShadowSetting(!QualityManager::ShouldCloseShadows());
}

void LightShadowCtl::OnEnable() {
    Messenger::AddListener(MsgType::ShadowTurn, this, &LightShadowCtl::OnShadowTurn);
}

void LightShadowCtl::OnDisable() {
    Messenger::RemoveListener(MsgType::ShadowTurn, this, &LightShadowCtl::OnShadowTurn);
}

void LightShadowCtl::SetShadowSetting(bool enableShadow) {
    if (_light) _light->shadows = enableShadow ? LightShadows::Hard : LightShadows::None;
    // Read back from the light, so without one this stays false and a toggle changes nothing.
    hasShadow_ = _light && _light->shadows != LightShadows::None;
}

void LightShadowCtl::OnShadowTurn() { SetShadowSetting(!hasShadow_); }

}  // namespace mobtown
