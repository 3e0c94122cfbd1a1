/*
 * Builds ready-made UI objects from option structs. Most builders follow one path: Make creates
 * the object and sets its rectangle, helpers add the sprite or text, the behaviour component is
 * wired to its child parts, and Placed runs any surrounding layout before the object is returned.
 * Canvas stands apart, as it has no parent to be placed under. Initial values are set before the
 * caller's change callbacks are attached, so building a control does not call them. The one piece
 * of shared state is the hook that Button runs on what it makes.
 */
#include "engine/ui/kit.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"

namespace eng::ui {

namespace {

std::function<void(Object&)>& ButtonMadeHook() {
    static std::function<void(Object&)> hook;
    return hook;
}

Object* Make(Object* parent, const std::string& name, glm::vec2 size, glm::vec2 pos, glm::vec2 anchor,
             glm::vec2 pivot) {
    Object* o = Object::Create(name, parent);
    RectTransform& r = o->Rect();
    // With both anchors on one point, sizeDelta is the object's full size; Fill later changes that
    // meaning by spreading the anchors.
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.anchoredPosition = pos;
    return o;
}

// A child placed under a layout is laid out at once, so its rectangle is valid on return.
Object* Placed(Object* o) {
    if (Object* p = o->Parent(); p && p->Get<LayoutGroup>()) {
        Object* root = p;
        // A new child can change the size of every layout or fitted ancestor, so the pass starts
        // at the topmost of an unbroken chain. For a button in a row in a column on a plain panel,
        // that is the column.
        while (root->Parent() &&
               (root->Parent()->Get<LayoutGroup>() || root->Parent()->Get<ContentSizeFitter>()))
            root = root->Parent();
        LayoutNow(*root);
    }
    return o;
}

Sprite* AddSprite(Object* o, const std::string& name, Color color, bool sliced, bool takesTaps) {
    auto* s = o->Add<Sprite>();
    // The component stays even without a picture, because it still carries the colour and the tap
    // target.
    if (name.empty())
        s->Clear();
    else
        s->SetSprite(name);
    s->color = color;
    s->drawMode = sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
    s->raycastTarget = takesTaps;
    return s;
}

eng::Label* AddText(Object* o, std::string text, float fontSize, Color color, Color outline) {
    auto* l = o->Add<eng::Label>(std::move(text));
    l->fontSize = fontSize;
    l->bestFit = true;
    // Text may shrink to 40% of the asked size: 48 goes down to 19.2 at the least. The outline is
    // 7% of it, here 3.36, or zero when its colour is fully transparent.
    l->minFontSize = fontSize * 0.4f;
    l->bold = true;
    l->color = color;
    l->outlineColor = outline;
    l->outlineWidth = outline.a > 0.0f ? fontSize * 0.07f : 0.0f;
    l->wrap = false;
    return l;
}

Object* Layout(Object* parent, const LayoutOptions& o, LayoutKind kind, const char* fallback) {
    Object* obj = Make(parent, o.name.empty() ? fallback : o.name, o.size, o.pos, o.anchor, o.pivot);
    auto* g = obj->Add<LayoutGroup>();
    g->kind = kind;
    g->padding = o.padding;
    g->spacing = {o.spacing, o.spacing};
    g->childAlignment = o.align;
    // Stretching acts across the layout's axis: width in a column, height in a row.
    if (kind == LayoutKind::Vertical)
        g->controlChildWidth = o.stretchChildren;
    else
        g->controlChildHeight = o.stretchChildren;
    // Each zero side is fitted by itself: {600, 0} keeps its width and takes its height from the
    // children.
    if (o.size.x == 0.0f || o.size.y == 0.0f) {
        auto* f = obj->Add<ContentSizeFitter>();
        if (o.size.x == 0.0f) f->horizontal = FitMode::Preferred;
        if (o.size.y == 0.0f) f->vertical = FitMode::Preferred;
    }
    return Placed(obj);
}

} // namespace

// Reads the pivot, so that must be set first. With pivot 0.5, left 10 and right 30, sizeDelta.x is
// -40 and the x position is 10 - 20 = -10. In a parent 200 wide that gives a width of 160 centred
// on 90, from 10 to 170, which leaves exactly the two margins.
void Fill(Object* object, Padding m) {
    RectTransform& r = object->Rect();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.sizeDelta = {-(m.left + m.right), -(m.top + m.bottom)};
    r.anchoredPosition = {m.left - r.pivot.x * (m.left + m.right), m.bottom - r.pivot.y * (m.top + m.bottom)};
}

Object* Canvas(CanvasOptions o) {
    Object* obj = Object::Create(o.name);
    obj->Rect();
    auto* c = obj->Add<eng::Canvas>();
    c->mode = o.mode;
    c->sortingOrder = o.sortingOrder;
    c->referenceSize = o.referenceSize;
    c->Refresh();
    return obj;
}

Object* Panel(Object* parent, PanelOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    // Stretching overrides size, position and anchor; the pivot is kept.
    if (o.stretch) Fill(obj, o.margin);
    // A panel with neither a picture nor taps gets no sprite component and serves purely as a
    // container.
    if (!o.sprite.empty() || o.takesTaps) AddSprite(obj, o.sprite, o.color, true, o.takesTaps);
    return Placed(obj);
}

Object* Image(Object* parent, std::string sprite, ImageOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    Sprite* s = AddSprite(obj, sprite, o.color, o.sliced, o.takesTaps);
    s->preserveAspect = o.preserveAspect;
    // Both sides must be zero for the native size to apply. It is set before Placed, so a layout
    // sees the final size.
    if (o.size == glm::vec2(0.0f) && s->HasSprite()) s->SetNativeSize();
    return Placed(obj);
}

Object* Label(Object* parent, std::string text, LabelOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    if (o.stretch) Fill(obj, o.margin);
    eng::Label* l = AddText(obj, std::move(text), o.fontSize, o.color, o.outline);
    // These must follow AddText, which fills in its own values for the same fields. The outline
    // width here is taken as given, not as a share of the font size.
    l->bestFit = o.bestFit;
    l->bold = o.bold;
    l->align = o.align;
    l->outlineWidth = o.outline.a > 0.0f ? o.outlineWidth : 0.0f;
    return Placed(obj);
}

namespace {
// Button texts are outlined in a dark shade of the button's own colour.
Color OutlineFor(std::string_view sprite) {
    static const std::pair<std::string_view, unsigned> shades[] = {{"green", 0x2f5d1c},  {"orange", 0x8a3d0a},
                                                                   {"blue", 0x1d4a7a},   {"red", 0x7a1d1d},
                                                                   {"purple", 0x4a2a7a}, {"grey", 0x4a4a4a}};
    // The first colour found in the name wins, in table order: "ui_button_green_normal" gives
    // 0x2f5d1c. A name with none of them falls back to brown.
    for (auto [colour, shade] : shades)
        if (sprite.find(colour) != std::string_view::npos) return Color::Hex(shade);
    return Color::Hex(0x5a3a22);
}
} // namespace

Object* Button(Object* parent, std::string text, ButtonOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    AddSprite(obj, o.sprite, {}, true, true);
    auto* b = obj->Add<eng::Button>();
    b->interactable = o.interactable;
    // The round prefix is tested first because round names also match "ui_button_". Other sprites
    // get an empty name unless the caller gives one.
    b->disabledSprite = !o.disabledSprite.empty()                  ? o.disabledSprite
                        : o.sprite.starts_with("ui_button_round_") ? "ui_button_round_disabled"
                        : o.sprite.starts_with("ui_button_")       ? "ui_button_disabled"
                                                                   : "";
    if (o.onClick.IsSet()) b->onClick.Add(o.onClick);
    // All spacing scales with the height. At 110 the inset is 13.2 and the sides are padded by
    // 26.4; an icon is 110 - 31.68 = 78.32 square and moves the text's left edge to 26.4 + 78.32 +
    // 13.2 = 117.92.
    float inset = o.size.y * 0.12f;
    Padding pad{inset * 2.0f, inset * 2.0f, inset, inset * 1.4f};
    if (!o.icon.empty()) {
        float side = o.size.y - inset * 2.4f;
        Image(obj, o.icon,
              {.name = "Icon",
               .size = {side, side},
               .pos = {inset * 2.0f, inset * 0.2f},
               .anchor = {0.0f, 0.5f},
               .pivot = {0.0f, 0.5f},
               .preserveAspect = true});
        pad.left += side + inset;
    }
    if (!text.empty()) {
        Object* label = Make(obj, "Label", {0.0f, 0.0f}, {0.0f, 0.0f}, kCenter, kCenter);
        Fill(label, pad);
        AddText(label, std::move(text), o.fontSize, o.textColor, o.outline.value_or(OutlineFor(o.sprite)));
    }
    // Runs when the icon, label and click callback are in place but before the layout pass, so a
    // size changed by the hook is still laid out.
    if (ButtonMadeHook()) ButtonMadeHook()(*obj);
    return Placed(obj);
}

void SetButtonMadeHook(std::function<void(Object&)> hook) {
    // The flag outlives world resets, so the reset hook is added once however often the button
    // hook is replaced.
    static bool registered = false;
    if (!registered) {
        registered = true;
        World::AddResetHook([] { ButtonMadeHook() = nullptr; });
    }
    ButtonMadeHook() = std::move(hook);
}

Object* Toggle(Object* parent, ToggleOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    AddSprite(obj, o.background, {}, false, true);
    Object* check = Make(obj, "Checkmark", {0.0f, 0.0f}, {0.0f, 0.0f}, kCenter, kCenter);
    Fill(check);
    AddSprite(check, o.checkmark, {}, false, false);
    auto* t = obj->Add<eng::Toggle>();
    t->checkmark = Ref<Object>(check);
    t->SetIsOnWithoutNotify(o.isOn);
    // The mark is matched to the starting state directly, since the value above is set without
    // notifying.
    check->SetActive(o.isOn);
    if (o.group) t->SetGroup(o.group);
    if (o.onChange.IsSet()) t->onValueChanged.Add(o.onChange);
    if (!o.text.empty()) {
        // The text hangs outside the toggle's own rectangle, off its right edge. With the defaults
        // the gap is 90 * 0.25 = 22.5 and the width 40 * 12 = 480.
        Object* label = Make(obj, "Label", {o.fontSize * 12.0f, o.size.y}, {o.size.y * 0.25f, 0.0f},
                             {1.0f, 0.5f}, {0.0f, 0.5f});
        eng::Label* l = AddText(label, o.text, o.fontSize, Color::Hex(0x5a3a22), {0, 0, 0, 0});
        l->align = TextAlign::Left;
    }
    return Placed(obj);
}

Object* Slider(Object* parent, SliderOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    AddSprite(obj, o.background, {}, true, true);
    // The left-edge pivot makes the left end the fixed point of the fill. Neither fill nor handle
    // takes taps, which leaves presses to the background that carries the Slider.
    Object* fill = Make(obj, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, kCenter, {0.0f, 0.5f});
    Fill(fill);
    AddSprite(fill, o.fill, {}, true, false);
    Object* handle = Make(obj, "Handle", o.handleSize, {0.0f, 0.0f}, {0.0f, 0.5f}, kCenter);
    AddSprite(handle, o.handle, {}, false, false);
    auto* s = obj->Add<eng::Slider>();
    s->minValue = o.min;
    s->maxValue = o.max;
    s->wholeNumbers = o.wholeNumbers;
    s->fill = Ref<Object>(fill);
    s->handle = Ref<Object>(handle);
    s->pressedScale = 1.0f;
    // Comes after the range, the rounding flag and both parts are set, so the starting value is
    // applied with all of them known.
    s->SetValueWithoutNotify(o.value);
    if (o.onChange.IsSet()) s->onValueChanged.Add(o.onChange);
    return Placed(obj);
}

Object* Row(Object* parent, LayoutOptions o) { return Layout(parent, o, LayoutKind::Horizontal, "Row"); }
Object* Column(Object* parent, LayoutOptions o) { return Layout(parent, o, LayoutKind::Vertical, "Column"); }

Object* Grid(Object* parent, GridOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    auto* g = obj->Add<LayoutGroup>();
    g->kind = LayoutKind::Grid;
    g->cellSize = o.cellSize;
    g->spacing = o.spacing;
    g->columns = o.columns;
    g->padding = o.padding;
    g->childAlignment = o.align;
    // Unlike a row or column, a grid fits its height alone; a zero width stays zero.
    if (o.size.y == 0.0f) obj->Add<ContentSizeFitter>()->vertical = FitMode::Preferred;
    return Placed(obj);
}

// Nests three objects: the outer one holds the ScrollView and catches drags, the viewport clips,
// and the content grows with its children.
Object* ScrollList(Object* parent, ScrollOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    AddSprite(obj, o.sprite, {}, true, true);
    Object* view = Make(obj, "Viewport", {0.0f, 0.0f}, {0.0f, 0.0f}, kCenter, kCenter);
    Fill(view);
    view->Add<RectMask>();
    Object* content = Make(view, "Content", {0.0f, 0.0f}, {0.0f, 0.0f}, kCenter, kCenter);
    RectTransform& r = content->Rect();
    auto* g = content->Add<LayoutGroup>();
    g->padding = o.padding;
    g->spacing = {o.spacing, o.spacing};
    auto* f = content->Add<ContentSizeFitter>();
    if (o.horizontal) {
        // Pinned to the viewport's left edge and as tall as it; with the pivot on that edge, added
        // children extend the content to the right.
        r.anchorMin = {0.0f, 0.0f};
        r.anchorMax = {0.0f, 1.0f};
        r.pivot = {0.0f, 0.5f};
        r.sizeDelta = {0.0f, 0.0f};
        g->kind = LayoutKind::Horizontal;
        g->childAlignment = Align::Left;
        f->horizontal = FitMode::Preferred;
    } else {
        // Pinned to the top edge and as wide as the viewport, so added children extend the content
        // downwards.
        r.anchorMin = {0.0f, 1.0f};
        r.anchorMax = {1.0f, 1.0f};
        r.pivot = {0.5f, 1.0f};
        r.sizeDelta = {0.0f, 0.0f};
        g->kind = LayoutKind::Vertical;
        g->childAlignment = Align::Top;
        f->vertical = FitMode::Preferred;
    }
    r.anchoredPosition = {0.0f, 0.0f};
    auto* s = obj->Add<ScrollView>();
    s->content = Ref<Object>(content);
    s->viewport = Ref<Object>(view);
    s->horizontal = o.horizontal;
    s->vertical = !o.horizontal;
    return Placed(obj);
}

Object* ScrollContent(Object* scrollList) {
    auto* s = scrollList->Get<ScrollView>();
    // An object without a scroll view or content is reported and yields null, so callers passing
    // an arbitrary object must check the result. The argument itself must not be null.
    if (!s || !s->content) {
        World::ReportException("\"" + scrollList->Name() + "\" is not a scroll list");
        return nullptr;
    }
    return s->content.Get();
}

Object* TextField(Object* parent, TextFieldOptions o) {
    Object* obj = Make(parent, o.name, o.size, o.pos, o.anchor, o.pivot);
    AddSprite(obj, o.sprite, {}, true, true);
    // Best fit is switched off for the texts below, so long input keeps its size and is clipped
    // here instead of shrinking.
    obj->Add<RectMask>();
    // Padding follows the height: a field 100 high leaves 30 at each side and 10 above and below.
    Padding pad{o.size.y * 0.3f, o.size.y * 0.3f, o.size.y * 0.1f, o.size.y * 0.1f};
    auto text = [&](const char* name, Color color) {
        Object* l = Make(obj, name, {0.0f, 0.0f}, {0.0f, 0.0f}, kCenter, kCenter);
        Fill(l, pad);
        eng::Label* lab = AddText(l, "", o.fontSize, color, {0, 0, 0, 0});
        lab->bold = false;
        lab->bestFit = false;
        lab->align = TextAlign::Left;
        return lab;
    };
    eng::Label* place = text("Placeholder", o.placeholderColor);
    place->SetText(o.placeholder);
    eng::Label* value = text("Text", o.textColor);
    // A child of the value label, so its position is measured inside the padded text area. At font
    // size 40 its box is 20 by 52 around a bar drawn at 44.
    Object* caret = Make(&value->GetObject(), "Caret", {o.fontSize * 0.5f, o.fontSize * 1.3f}, {0.0f, 0.0f},
                         {0.0f, 0.5f}, kCenter);
    AddText(caret, "|", o.fontSize * 1.1f, o.textColor, {0, 0, 0, 0})->bestFit = false;
    auto* t = obj->Add<TextInput>();
    t->textLabel = Ref<eng::Label>(value);
    t->placeholder = Ref<eng::Label>(place);
    t->caret = Ref<Object>(caret);
    t->maxLength = o.maxLength;
    // Hidden from the start, as a new field is not being edited.
    caret->SetActive(false);
    // Needs the labels, caret and length limit assigned above, and precedes the callbacks so that
    // the initial text is not reported as a change.
    t->SetTextWithoutNotify(o.text);
    if (o.onChange.IsSet()) t->onValueChanged.Add(o.onChange);
    if (o.onEndEdit.IsSet()) t->onEndEdit.Add(o.onEndEdit);
    return Placed(obj);
}

} // namespace eng::ui
