// A small UI item (a coin, a flash) built from its template on a rectangle of its own, as the view
// manager builds views: the template's root is a UI object under its parent from the start.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "game/foundation/ClassName.h"

namespace mobtown {

class RectTransform;
class Transform;

class UIItemTemplate {
public:
    explicit UIItemTemplate(std::string path) : path_(std::move(path)) {}

    /// A new item under `parent` carrying a T on its root; none when the template is missing or
    /// has no T. The template is looked up on first use and kept; each fault is logged once.
    template <typename T>
    T* Build(Transform& parent) {
        GameObject* root = BuildObject(parent);
        if (!root) return nullptr;
        if (T* item = root->GetComponent<T>()) return item;
        Fault("has no " + std::string(ClassName<T>()) + " on its root", root);
        return nullptr;
    }

    const std::string& path() const { return path_; }

private:
    GameObject* BuildObject(Transform& parent);
    // Logs the template's fault the first time, and destroys what was made of it.
    void Fault(const std::string& what, GameObject* made);

    std::string path_;
    TemplateBuilder builder_;
    bool looked_ = false;
    bool warned_ = false;
};

}  // namespace mobtown
