/*
 * Builds ready-made interface pieces by creating scene objects and attaching components to them.
 * Nearly everything rests on Rect, which places an object under its parent; Block adds an image,
 * and the richer builders add sprites, animation and behaviour on top. Both kinds of button share
 * Pressable and AddFocusRing and differ in shape and content. Children are added back to front,
 * such as a shade before the body it lies behind.
 */
#include "content/ui/ViewKit.h"

#include "content/ui/UISprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/foundation/ExtensionRectangle.h"
#include "game/ui/PanelAnimTrigger.h"
#include "game/ui/PanelAnimView.h"
#include "game/ui/UIPalette.h"
#include "game/ui/effects/AnimButton.h"
#include "game/ui/effects/ButtonAnimator.h"
#include "game/ui/effects/FocusRing.h"

namespace mobtown::content::ViewKit {

RectTransform& Rect(Transform& parent, std::string name, Vec2 at, Vec2 size) {
    RectTransform* rt = RectTransform::Create(parent.gameObject().scene(), std::move(name), &parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return *rt;
}

RectTransform& Fill(Transform& parent, std::string name) {
    return ExtensionRectangle::AnchorToParent(Rect(parent, std::move(name), {}, {}));
}

Image& Block(Transform& parent, std::string name, Vec2 at, Vec2 size, Color color) {
    Image* image = Rect(parent, std::move(name), at, size).gameObject().AddComponent<Image>();
    image->color = color;
    return *image;
}

Image& Panel(Transform& parent, std::string name, Vec2 at, Vec2 size, Color color) {
    Image& image = Block(parent, std::move(name), at, size, color);
    image.sprite = UISprites::Get("UI/Panel");
    image.type = ImageType::Sliced;
    return image;
}

Image& Icon(Transform& parent, std::string_view sprite, Vec2 at, float size) {
    const Sprite& s = UISprites::Get(sprite);
    // The height is `size` and the width follows the sprite's proportions: a 60 x 120 sprite at
    // size 40 becomes 20 x 40. A sprite with no height counts as square, which avoids dividing by
    // zero.
    const float aspect = s.size.y > 0 ? s.size.x / s.size.y : 1;
    // The object is named after the part behind the first slash, so "Icon/Coin" gives "Coin". With
    // no slash, npos + 1 wraps to 0 and the whole name is kept.
    Image& image = Block(parent, std::string(sprite.substr(sprite.find('/') + 1)), at, {size * aspect, size},
                         Color::White());
    image.sprite = s;
    image.raycastTarget = false;
    return image;
}

Text& Label(Transform& parent, std::string text, Vec2 at, Vec2 size, float fontSize, Color color,
            TextAlignment alignment) {
    Text* t = Rect(parent, "Label", at, size).gameObject().AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return *t;
}

namespace {

// Both keys hold the same value, so the clip sets a fixed scale and does not ease towards it.
AnimationClip Press(const char* name, float scale) {
    AnimationClip clip{name};
    clip.SetCurve("", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, scale, 0.08f, scale));
    return clip;
}

AnimButton& Pressable(RectTransform& rt, Color color, bool round) {
    GameObject& go = rt.gameObject();
    Image* face = go.AddComponent<Image>();
    face->sprite = UISprites::Get(round ? "UI/Circle" : "UI/Button");
    face->type = round ? ImageType::Simple : ImageType::Sliced;
    face->color = color;
    auto* anim = go.AddComponent<Animation>();
    anim->AddClip(Press("Normal", 1));
    anim->AddClip(Press("Highlighted", 1.04f));
    anim->AddClip(Press("Pressed", 0.94f));
    anim->playAutomatically = false;
    auto* states = go.AddComponent<Animator>();
    // Each state plays the clip of its own name, so these strings must match the three clips added
    // above.
    for (const char* state : {"Normal", "Highlighted", "Pressed"}) {
        states->AddState(state, state);
        states->AddTransition(state, state);
    }
    go.AddComponent<ButtonAnimator>();
    auto* button = go.AddComponent<AnimButton>();
    button->img = face;
    button->normalColor = color;
    // Three quarters of the way to silver: a trace of the button's own colour remains when it is
    // disabled.
    button->disabledColor = Color::Lerp(color, UIPalette::Silver, 0.75f);
    return *button;
}

// The ring that shows which button the keys or the stick have reached; hidden until then.
void AddFocusRing(RectTransform& rt, Vec2 size, bool round) {
    // Adds 8 units on each side, so the ring stands clear of the button's edge.
    RectTransform& ringRect = Rect(rt, "FocusRing", {0, 0}, size + Vec2{16, 16});
    Image* ring = ringRect.gameObject().AddComponent<Image>();
    ring->sprite = UISprites::Get(round ? "UI/FocusCircle" : "UI/FocusRing");
    ring->type = round ? ImageType::Simple : ImageType::Sliced;
    ring->raycastTarget = false;
    ringRect.gameObject().SetActive(false);
    // The component sits on the button, not on the ring, so it stays active while the ring object
    // is switched off.
    rt.gameObject().AddComponent<FocusRing>()->ring = &ringRect.gameObject();
}

}  // namespace

AnimButton& Button(Transform& parent, std::string name, std::string label, Vec2 at, Vec2 size, Color color) {
    RectTransform& rt = Rect(parent, std::move(name), at, size);
    AnimButton& button = Pressable(rt, color, false);
    AddFocusRing(rt, size, false);
    // The text scales with the button, 46 units high on one of 100, and is raised by 2 because the
    // sprite's lip takes up the bottom edge.
    Label(rt, std::move(label), {0, 2}, size, size.y * 0.46f, UIPalette::Paper);
    return button;
}

AnimButton& IconButton(Transform& parent, std::string name, std::string_view icon, Vec2 at, float size,
                       Color color) {
    RectTransform& rt = Rect(parent, std::move(name), at, {size, size});
    AnimButton& button = Pressable(rt, color, true);
    AddFocusRing(rt, {size, size}, true);
    // A square icon at 0.62 of the diameter reaches about 0.44 from the centre at its corners,
    // inside the circle's 0.5.
    Icon(rt, icon, {0, 0}, size * 0.62f);
    return button;
}

Slider& Bar(Transform& parent, std::string name, Vec2 at, Vec2 size, Color back, Color fill) {
    Image& frame = Block(parent, std::move(name), at, size, back);
    frame.sprite = UISprites::Get("UI/Pill");
    frame.type = ImageType::Sliced;
    frame.raycastTarget = false;
    RectTransform& area = Fill(frame.rectTransform(), "FillArea");
    Image& part = Block(area, "Fill", {}, {}, fill);
    part.sprite = frame.sprite;
    part.type = ImageType::Sliced;
    part.raycastTarget = false;
    ExtensionRectangle::AnchorToParent(part.rectTransform());
    // The object is inactive while the slider is added and given its fill rectangle, so the slider
    // is fully set up by the time it becomes active.
    frame.gameObject().SetActive(false);
    auto* slider = frame.gameObject().AddComponent<Slider>();
    slider->fillRect = &part.rectTransform();
    slider->SetInteractable(false);
    frame.gameObject().SetActive(true);
    return *slider;
}

AnimationClip ScaleClip(std::string_view name, float from, float to, float seconds) {
    AnimationClip clip{std::string(name)};
    clip.SetCurve("", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, from, seconds, to));
    return clip;
}

// The animation is on the body alone, so the shade keeps its size while the panel grows or
// shrinks. Callers should put their content under the returned rectangle for it to scale along.
// The clip names come from PanelAnimView, which keeps both sides in step.
RectTransform& PopBody(GameObject& root, Vec2 size) {
    Image& shade = Block(root.transform(), "Shade", {}, {}, UIPalette::Shade);
    // Far past the view's own rectangle, so that a wide window is dimmed to its edges too.
    ExtensionRectangle::AnchorToParent(shade.rectTransform()).SetSizeDelta({4000, 4000});
    Image& body = Panel(root.transform(), "Body", {0, 20}, size, UIPalette::Panel);
    auto* anim = body.gameObject().AddComponent<Animation>();
    anim->AddClip(ScaleClip(PanelAnimView::ShowAnimName, 0.7f, 1, 0.2f));
    anim->AddClip(ScaleClip(PanelAnimView::HideAnimName, 1, 0.7f, 0.15f));
    anim->SetClip(std::string(PanelAnimView::ShowAnimName));
    body.gameObject().AddComponent<PanelAnimTrigger>();
    return body.rectTransform();
}

}  // namespace mobtown::content::ViewKit
