/*
 * Keeps each view by name in the map of its layer. ShowUI takes a view from that map or from
 * mDicCache, and otherwise LoadUI finds its template; both ways end in DoShowUI, which places,
 * activates and announces it. CloseUI waits for the view's OnExit to call back before RecyleUI
 * caches or destroys it. Awake has to run before the first ShowUI, because DoShowUI dereferences
 * the layer roots.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ExtensionRectangle.h"

namespace mobtown {

namespace {

// The template folder of every view.
constexpr std::string_view kViewFolder = "UI/";

// Resets scale and position on each opening, so a reused view does not keep what an earlier
// showing left there.
void Place(RectTransform& view, Canvas& root) {
    view.SetParent(&root.transform(), false);
    view.SetLocalScale({1, 1, 1});
    view.SetAnchoredPosition({0, 0});
}

void RemoveFirst(UIManager::ViewList& list, const BaseView* view) {
    auto it =
        std::find_if(list.begin(), list.end(), [view](const WeakRef<BaseView>& v) { return v == view; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void UIManager::Awake() {
    SingletonScene<UIManager>::Awake();
    // When the base Awake leaves this object pending destruction, no layer roots are made for it.
    if (IsPendingDestroy()) return;
    Init();
}

void UIManager::Init() {
    BaseUIRoot = CreateRootObj("BaseUIRoot", 10);
    PopUIRoot = CreateRootObj("PopUIRoot", 20);
    TopBarUIRoot = CreateRootObj("TopBarUIRoot", 30);
    DialogUIRoot = CreateRootObj("DialogUIRoot", 40);
    TipUIRoot = CreateRootObj("TipUIRoot", 50);
}

// A canvas under the manager's object: the manager sits on a plain transform at the origin, so
// each root lays itself out over the whole screen as a root canvas does.
Canvas* UIManager::CreateRootObj(std::string objName, int depth) {
    RectTransform* rt = RectTransform::Create(gameObject().scene(), std::move(objName), &transform());
    rt->SetPivot({0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetLocalPosition({0, 0, 0});
    auto* canvas = rt->gameObject().AddComponent<Canvas>();
    canvas->sortOrder = depth;
    canvas->LayOutToScreen();
    return canvas;
}

RectTransform* UIManager::mRectTransform() { return BaseUIRoot ? &BaseUIRoot->rectTransform() : nullptr; }

// Base and pop-up views have maps of their own but share mShowViewList, which gives Back and
// GetTopView one opening order across both. A type outside the switch yields a Layer with a null
// map, which ShowUI, CloseUI and RecyleUI take as the sign to stop.
UIManager::Layer UIManager::LayerOf(UIData::UIType type) {
    using T = UIData::UIType;
    switch (type) {
        case T::TYPE_BASE:
            return {BaseUIRoot, &mDicBase, &mShowViewList};
        case T::TYPE_POP:
            return {PopUIRoot, &mDicPop, &mShowViewList};
        case T::TYPE_TOP_BAR:
            return {TopBarUIRoot, &mDicTop, &mShowTopBarList};
        case T::TYPE_DIALOG:
            return {DialogUIRoot, &mDicDialog, &mShowDialogList};
        case T::TYPE_TIPS:
            return {TipUIRoot, &mDicTip, nullptr};
    }
    return {};
}

void UIManager::ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen, const std::any& parm) {
    Layer layer = LayerOf(pathData.uiType);
    if (!layer.map) return;
    if (auto cached = mDicCache.find(pathData.name); cached != mDicCache.end()) {
        // Moves the name from the cache to the layer map, so that the lookup below finds the view
        // as if it had stayed placed.
        layer.map->try_emplace(pathData.name, cached->second);
        mDicCache.erase(cached);
    }
    auto placed = layer.map->find(pathData.name);
    // An entry whose reference is empty counts as absent: LoadUI then builds a new view, which
    // replaces the entry.
    if (placed != layer.map->end() && placed->second)
        DoShowUI(pathData, placed->second.Get(), nullptr, delOpen, parm);
    else
        LoadUI(pathData, delOpen, parm);
}

void UIManager::ShowUIWithEnter(const UIData& pathData, OnOpenUIDelegate delOpen, const std::any& parm) {
    ShowUI(
        pathData,
        [delOpen = std::move(delOpen)](BaseView* view, const std::any& p) {
            // The view is null when the template had no view component; delOpen is then dropped.
            if (!view) return;
            // Held weakly because entering may finish later: if the view is gone by then, delOpen
            // receives null.
            WeakRef<BaseView> entered(view);
            view->OnEnter(p, [delOpen, entered, p] {
                if (delOpen) delOpen(entered.Get(), p);
            });
        },
        parm);
}

void UIManager::LoadUI(const UIData& pathData, const OnOpenUIDelegate& delOpen, const std::any& parm) {
    // MainMenu's path "View/MainMenu" becomes "UI/View/MainMenu".
    const std::string path = std::string(kViewFolder) + pathData.path;
    TemplateBuilder builder = Templates::Find(path);
    if (!builder) {
        // Nothing changes and nobody is called back: the caller's chain simply stops here.
        Log::Error("view '{0}' cannot be opened: no template at '{1}'", pathData.name, path);
        return;
    }
    // The address of the local builder is enough, since DoShowUI runs it before returning and does
    // not keep it.
    DoShowUI(pathData, nullptr, &builder, delOpen, parm);
}

// The caller passes either `known`, a view to show again, or `fresh`, a builder for a new one. A
// reused view is already in the layer map, so only the fresh branch writes there.
void UIManager::DoShowUI(const UIData& pathData, BaseView* known, const TemplateBuilder* fresh,
                         const OnOpenUIDelegate& delOpen, const std::any& parm) {
    Layer layer = LayerOf(pathData.uiType);
    BaseView* view = known;
    if (known) {
        Place(*known->mRectTransform(), *layer.root);
        known->gameObject().SetActive(true);
        if (layer.list) layer.list->push_back(known);
    } else if (fresh) {
        // Built as a template is (inactive while the builder runs), on a rectangle filling the layer.
        RectTransform* rt =
            RectTransform::Create(gameObject().scene(), pathData.name, &layer.root->transform());
        ExtensionRectangle::AnchorToParent(*rt);
        rt->gameObject().SetActive(false);
        (*fresh)(rt->gameObject());
        Place(*rt, *layer.root);
        rt->gameObject().SetActive(true);
        view = rt->gameObject().GetComponent<BaseView>();
        if (view) {
            // Lets CloseUI(BaseView&) find the view's name and layer. It is filled in after
            // SetActive(true), so code run by that activation cannot rely on it yet.
            view->CurUIData = pathData;
            (*layer.map)[pathData.name] = view;
            if (layer.list) layer.list->push_back(view);
        } else {
            // A view without its component would be half open: it is taken down again.
            Log::Error("base view need script:{0} (template UI/{1})", pathData.name, pathData.path);
            gameObject().scene().Destroy(&rt->gameObject());
        }
    }
    if (view && !openedListeners_.empty()) {
        // A copy: a listener may add or remove listeners.
        const auto listeners = openedListeners_;
        // Because the loop walks the copy, a listener removed by an earlier one still hears this
        // opening, and one added now first hears the next.
        for (const auto& [handle, listener] : listeners) listener(pathData);
    }
    if (delOpen) delOpen(view, parm);
    // Written last: during the listeners and delOpen, GetOpenedView does not yet find a newly
    // opened view.
    mCurShowViewsCache[pathData.name] = view;
}

// The entry stores the same number that is returned: the first listener gets 1, the next 2.
// Numbers are not reused after a removal, so an old handle cannot remove a newer listener.
int UIManager::AddOpenedListener(OpenedListener listener) {
    openedListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void UIManager::RemoveOpenedListener(int handle) {
    std::erase_if(openedListeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void UIManager::CloseUI(const UIData& pathData, ViewFinish closeFinish) {
    // Dropped first, so that a view opened again from its own close callback stays registered.
    mCurShowViewsCache.erase(pathData.name);
    Layer layer = LayerOf(pathData.uiType);
    if (!layer.map) return;
    auto placed = layer.map->find(pathData.name);
    if (placed == layer.map->end() || !placed->second) return;
    // Until OnExit calls back, the view stays in its layer map and list. pathData is captured by
    // value because the exit may outlast the caller's argument, which can be the view's own
    // CurUIData. Recycling comes before closeFinish, so a closeFinish that opens a cached view
    // again finds it in mDicCache.
    placed->second->OnExit({}, [this, pathData, closeFinish = std::move(closeFinish)] {
        RecyleUI(pathData);
        if (closeFinish) closeFinish();
    });
}

void UIManager::CloseUI(BaseView& view, ViewFinish closeFinsh) {
    CloseUI(view.CurUIData, std::move(closeFinsh));
}

// Takes the view off its layer: with isCache set it is deactivated and kept under its name for the
// next ShowUI, otherwise its object is destroyed and the next opening builds a new one.
void UIManager::RecyleUI(const UIData& pathData) {
    Layer layer = LayerOf(pathData.uiType);
    if (!layer.map) return;
    auto placed = layer.map->find(pathData.name);
    if (placed == layer.map->end()) return;
    BaseView* view = placed->second.Get();
    if (!view) return;
    if (pathData.isCache) {
        view->gameObject().SetActive(false);
        mDicCache[pathData.name] = view;
    } else {
        gameObject().scene().Destroy(&view->gameObject());
    }
    layer.map->erase(placed);
    if (layer.list) RemoveFirst(*layer.list, view);
}

void UIManager::Back(const std::any& parm, ViewFinish closeFinish) {
    // Only the presence of a listed dialog decides which list is used. If the last dialog is
    // disabled or gone, the key is spent without reaching the views below, and closeFinish is not
    // called.
    const ViewList& from = mShowDialogList.empty() ? mShowViewList : mShowDialogList;
    if (from.empty()) return;
    BaseView* view = from.back().Get();
    if (view && view->IsEnable()) view->Back(parm, std::move(closeFinish));
}

BaseView* UIManager::GetTopView() const {
    if (mShowViewList.empty()) return nullptr;
    BaseView* top = mShowViewList.back().Get();
    // Looks at the last entry alone; a disabled one gives null rather than the view opened before
    // it.
    return top && top->IsEnable() ? top : nullptr;
}

void UIManager::Update() {
    if (Input::BackPressed()) Back();
}

Vec2 UIManager::GetScreenPos(const RectTransform& target) const {
    const Vec3 world = target.position();
    if (const Camera* camera = UICamera.Get()) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, world.y};
}

// Goes from `rect` to the screen, back to the world at z 0, then into `target`'s space. Without a
// camera, a rect at (300, 200) and an unrotated, unscaled target at (100, 50) give (200, 150).
Vec2 UIManager::GetRectAnchoredPos(const RectTransform& rect, const RectTransform& target) const {
    const Vec2 screen = GetScreenPos(rect);
    Vec3 world{screen.x, screen.y, 0};
    if (const Camera* camera = UICamera.Get()) world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vec3 local = target.InverseTransformPoint(world);
    // A target scaled to zero, for one, has no inverse transform, so the result may be infinite or
    // NaN; callers get (0, 0) instead of passing that on to positions.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return {0, 0};
    return {local.x, local.y};
}

}  // namespace mobtown
