/*
 * Creates the item's root inactive, runs the template's builder on it, then activates it; Build
 * afterwards checks for the wanted component and has Fault destroy a root without one.
 */
#include "game/ui/UIItemTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {

GameObject* UIItemTemplate::BuildObject(Transform& parent) {
    if (!looked_) {
        looked_ = true;
        builder_ = Templates::Find(path_);
    }
    if (!builder_) {
        Fault("is missing", nullptr);
        return nullptr;
    }
    RectTransform* rt =
        RectTransform::Create(parent.gameObject().scene(), std::string(Templates::NameOf(path_)), &parent);
    GameObject& root = rt->gameObject();
    root.SetActive(false);
    builder_(root);
    // A root that the builder itself marked for destruction gives null, with no warning logged.
    if (root.IsPendingDestroy()) return nullptr;
    root.SetActive(true);
    return &root;
}

void UIItemTemplate::Fault(const std::string& what, GameObject* made) {
    if (made) made->scene().Destroy(made);
    if (warned_) return;
    warned_ = true;
    Log::Warning("UI item template '{0}' {1}", path_, what);
}

}  // namespace mobtown
