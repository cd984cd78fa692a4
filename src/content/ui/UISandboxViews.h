// The sandbox's views, one per layer, and what the script reads of them.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/BaseView.h"
#include "game/ui/PanelAnimView.h"
#include "game/ui/UIData.h"

namespace mobtown {
class AnimButton;
class FillMask;
class ScrollPage;
class Text;
}  // namespace mobtown

namespace mobtown::content {

struct SandboxViews {
    static inline const UIData Gallery{"Sandbox/Gallery", UIData::UIType::TYPE_BASE};
    static inline const UIData Settings{"Sandbox/Settings", UIData::UIType::TYPE_POP};
    static inline const UIData TopBar{"Sandbox/TopBar", UIData::UIType::TYPE_TOP_BAR};
    static inline const UIData Quit{"Sandbox/Quit", UIData::UIType::TYPE_DIALOG};
    static inline const UIData Toast{"Sandbox/Toast", UIData::UIType::TYPE_TIPS};
};

/// The gallery: every widget and graphic at once.
class GalleryView : public BaseView {
public:
    WeakRef<ScrollPage> pages;
    WeakRef<AnimButton> play, locked, settings;
    WeakRef<FillMask> fill;
    WeakRef<Text> status;
    int plays = 0;

    void Update() override;
};

/// A pop-up that shows and hides with its clips.
class SettingsPop : public PanelAnimView {};

}  // namespace mobtown::content
