// The view manager: places every open view on one of five layers, keeps one instance of each view
// for the life of the scene (a closed view is deactivated and cached, not destroyed), hands the
// back key to the top-most view and answers which instance of a view is open.
//
// Opening a view never hides, closes or pauses another; each view closes itself and opens the
// next one, typically in its close callback. Views on a higher layer draw over every lower layer.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "game/foundation/SingletonScene.h"
#include "game/ui/BaseView.h"
#include "game/ui/UIData.h"

namespace mobtown {

class Canvas;

class UIManager : public SingletonScene<UIManager> {
public:
    using ViewMap = std::map<std::string, WeakRef<BaseView>, std::less<>>;
    using ViewList = std::vector<WeakRef<BaseView>>;
    using OnOpenUIDelegate = mobtown::OnOpenUIDelegate;

    /// The layer roots, made when the manager wakes: canvases sorted 10, 20, 30, 40 and 50.
    Canvas* BaseUIRoot = nullptr;
    Canvas* PopUIRoot = nullptr;
    Canvas* TopBarUIRoot = nullptr;
    Canvas* DialogUIRoot = nullptr;
    Canvas* TipUIRoot = nullptr;

    /// Closed views, inactive under their layer root, waiting to be opened again.
    ViewMap mDicCache;
    /// The views placed on each layer now.
    ViewMap mDicBase, mDicPop, mDicTop, mDicDialog, mDicTip;
    /// The views that count as open for GetOpenedView: written on every open, dropped at the
    /// start of every close. Maps a name to none when its template had no view component.
    ViewMap mCurShowViewsCache;
    /// Open base and pop-up views in the order they opened (the last is the top), and the same
    /// for dialogs and top bars. The tips layer keeps no list.
    ViewList mShowViewList, mShowDialogList, mShowTopBarList;

    /// The camera that shows the UI; none for a UI drawn straight over the screen (as ours is),
    /// where a UI object's world x-y is its screen position.
    WeakRef<Camera> UICamera;
    /// True while the cut-to cover hides the screen.
    bool IsCutTo = false;

    /// Opens the view and calls `delOpen(view, parm)` once it is placed; does not enter it.
    void ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen = {}, const std::any& parm = {});
    /// Opens the view, enters it, and calls `delOpen(view, parm)` only when the view has
    /// finished entering. Nothing is called when no view could be made.
    void ShowUIWithEnter(const UIData& pathData, OnOpenUIDelegate delOpen = {}, const std::any& parm = {});
    /// Exits and recycles the view; `closeFinish` runs once it is recycled. A view that is not on
    /// its layer is left alone and `closeFinish` is not called.
    void CloseUI(const UIData& pathData, ViewFinish closeFinish = {});
    void CloseUI(BaseView& view, ViewFinish closeFinsh = {});
    /// The back key: the last dialog, else the last base or pop-up view, gets Back if enabled.
    void Back(const std::any& parm = {}, ViewFinish closeFinish = {});

    /// The open instance of the view as a T; none when it is not open or is no T.
    template <typename T>
    T* GetOpenedView(const UIData& pathData) const {
        auto it = mCurShowViewsCache.find(pathData.name);
        return it == mCurShowViewsCache.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    /// The last opened base or pop-up view when it is enabled; else none. Dialogs do not count.
    BaseView* GetTopView() const;

    /// Hears every view placed on its layer by ShowUI (a fresh one or one from the cache), right
    /// after it is placed and before its open callback; a view that could not be made is not
    /// heard. Returns a handle for RemoveOpenedListener.
    using OpenedListener = std::function<void(const UIData& pathData)>;
    int AddOpenedListener(OpenedListener listener);
    void RemoveOpenedListener(int handle);

    /// The screen position (pixels from the bottom-left) of `target`'s pivot.
    Vec2 GetScreenPos(const RectTransform& target) const;
    /// `rect`'s pivot, seen on the screen, in the local coordinates of `target` (where flights
    /// of coins and keys start from a screen element). (0, 0) when it cannot be converted.
    Vec2 GetRectAnchoredPos(const RectTransform& rect, const RectTransform& target) const;

    /// The manager's screen rectangle: that of its base layer.
    RectTransform* mRectTransform();

    void Awake() override;
    void Update() override;

private:
    struct Layer {
        Canvas* root = nullptr;
        ViewMap* map = nullptr;
        ViewList* list = nullptr;  // none for the tips layer
    };

    void Init();
    Canvas* CreateRootObj(std::string objName, int depth);
    Layer LayerOf(UIData::UIType type);
    void LoadUI(const UIData& pathData, const OnOpenUIDelegate& delOpen, const std::any& parm);
    void DoShowUI(const UIData& pathData, BaseView* known, const TemplateBuilder* fresh,
                  const OnOpenUIDelegate& delOpen, const std::any& parm);
    void RecyleUI(const UIData& pathData);

    std::vector<std::pair<int, OpenedListener>> openedListeners_;
    int nextListener_ = 1;
};

}  // namespace mobtown
