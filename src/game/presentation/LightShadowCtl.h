// The scene light's shadows: off at every scene start (phones cannot afford them), toggled by
// the test tools through MsgType::ShadowTurn, and off again when the settings menu closes.
#pragma once

#include "game/foundation/SingletonScene.h"

namespace mobtown {

class Light;

class LightShadowCtl : public SingletonScene<LightShadowCtl> {
public:
    bool WantsFrameUpdates() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Hard shadows when true, none when false.
    void SetShadowSetting(bool enableShadow);
    bool hasShadow() const { return hasShadow_; }
    Light* light() const { return _light; }

private:
    /// The ShadowTurn listener: flips between hard shadows and none.
    void OnShadowTurn();

    Light* _light = nullptr;
    bool hasShadow_ = false;
};

}  // namespace mobtown
