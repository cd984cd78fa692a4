/*
 * Gives views their default behaviour: the enter, exit, pause and resume steps finish at once, and
 * opening and closing are passed to the view manager. Without a manager those requests are
 * dropped, and their callbacks do not run.
 */
#include "game/ui/BaseView.h"

#include "engine/ui/Animation.h"
#include "game/ui/UIManager.h"

namespace mobtown {

namespace {
// Calling an empty std::function throws, so a step started without a finish is checked here.
void Finish(const ViewFinish& finish) {
    if (finish) finish();
}
}  // namespace

void BaseView::OnEnter(const std::any&, const ViewFinish& enterFinish) { Finish(enterFinish); }
void BaseView::OnExit(const std::any&, const ViewFinish& exitFinish) { Finish(exitFinish); }
void BaseView::OnPause(const std::any&, const ViewFinish& pauseFinish) { Finish(pauseFinish); }
void BaseView::OnResume(const std::any&, const ViewFinish& resumeFinish) { Finish(resumeFinish); }

void BaseView::CloseUI(ViewFinish closeFinish) {
    if (UIManager* manager = UIManager::Instance()) manager->CloseUI(*this, std::move(closeFinish));
}

void BaseView::CloseUI(const UIData& pathData, ViewFinish closeFinish) {
    if (UIManager* manager = UIManager::Instance()) manager->CloseUI(pathData, std::move(closeFinish));
}

// Goes through the virtual CloseUI, so a view that overrides its closing gets the same behaviour
// from the back key.
void BaseView::Back(const std::any&, ViewFinish closeFinish) { CloseUI(std::move(closeFinish)); }

void BaseView::ShowUI(const UIData& pathData, const OnOpenUIDelegate& delOpen, const std::any& parm) {
    if (UIManager* manager = UIManager::Instance()) manager->ShowUI(pathData, delOpen, parm);
}

void BaseView::ShowUIWithEnter(const UIData& pathData, OnOpenUIDelegate delOpen, const std::any& parm) {
    if (UIManager* manager = UIManager::Instance())
        manager->ShowUIWithEnter(pathData, std::move(delOpen), parm);
}

void BaseView::PlayAnim(Animation* anim) {
    if (anim) anim->Play();
}

void BaseView::PlayAnim(Animation* anim, std::string_view animName) {
    if (anim) anim->Play(animName);
}

}  // namespace mobtown
