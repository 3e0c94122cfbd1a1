/*
 * Builds the objects of the slot screen in code and registers the builders under template names,
 * so that the world can make them on demand. BuildSlotItem adds the widget component first and
 * then stores the parts it will drive in that component's fields. Taps on the decoration and on
 * the badge both end in OnClickIcon, and the drag icon holds references to the drop area, pointer,
 * picture and label it works with. Animated decorations get one template per design name, whose
 * frames are looked up in the sprite atlas when an object is built.
 */
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/ui/button.h"
#include "engine/ui/kit.h"
#include "game/framework/sound/ui_click_sound.h"
#include "game/lobby/slots/slot_confirm_effects.h"
#include "game/lobby/slots/ui_drag_drop.h"
#include "game/lobby/slots/ui_episode_slot_item.h"

#include <set>

namespace game {

namespace {

namespace ui = eng::ui;
const eng::Color kBrown = eng::Color::Hex(0x5a3a22);

void BuildSlotItem(eng::Object& root) {
    root.Rect().sizeDelta = {10.0f, 10.0f};
    auto* item = root.Add<UIEpisodeSlotItem>();

    // The decoration as drawn in the room; it is also a tap target (a redesign), by its pixels.
    eng::Object* deco = eng::Object::Create("Decoration", &root);
    deco->Rect().sizeDelta = {10.0f, 10.0f};
    auto* sprite = deco->Add<eng::Sprite>();
    sprite->alphaHitTest = true;
    item->decorationImage = sprite;
    auto* decoButton = deco->Add<eng::Button>();
    // The decoration shares its handler with the badge, so a placed design with no badge showing
    // can still be tapped; the widget's state decides what the tap means.
    decoButton->onClick.Add(eng::Callback<>(item, &UIEpisodeSlotItem::OnClickIcon));

    // The group's rectangle is what it draws, so the boundary holds all of it.
    constexpr float kW = kSlotIconGroupWidth, kH = kSlotIconGroupHeight;
    eng::Object* group = eng::Object::Create("IconGroup", &root);
    group->Rect().sizeDelta = {kW, kH};
    item->goIconGroup = group;
    // The icons stand over every decoration of the house, whichever slot draws later, yet under
    // the bars.
    auto* iconLayer = group->Add<eng::Canvas>();
    iconLayer->overrideSorting = true;
    iconLayer->sortingOrder = 1;

    // The offered slot: a round badge with the slot's kind, its name and price under it, stacked
    // from the top of the group to its bottom.
    constexpr float kBadge = 84.0f, kPlateH = 44.0f, kPriceH = 32.0f;
    eng::Object* activated = eng::Object::Create("IconActivated", group);
    activated->Rect().sizeDelta = {kW, kH};
    item->goIconActivated = activated;
    // The centre sits half a badge below the group's top edge, at kH / 2 - 42, so the badge
    // touches that edge without leaving the rectangle the boundary check measures.
    eng::Object* badge = ui::Button(activated, "",
                                    {.name = "SlotButton",
                                     .sprite = "ui_button_round_orange_normal",
                                     .size = {kBadge, kBadge},
                                     .pos = {0.0f, kH / 2 - kBadge / 2},
                                     .onClick = {item, &UIEpisodeSlotItem::OnClickIcon}});
    item->slotButton = badge->Get<eng::Button>();
    UIClickSound::KeepOwnSound(*badge); // the slot plays the decoration choice sound itself
    item->slotIcon =
        ui::Image(badge, "icon_home", {.name = "SlotIcon", .size = {58.0f, 58.0f}, .pos = {0.0f, 3.0f}})
            ->Get<eng::Sprite>();
    // The centre comes to kH / 2 - 84 - 22 + 6 = kH / 2 - 100. The plate's top edge is then at kH
    // / 2 - 78, 6 units above the badge's lower edge at kH / 2 - 84.
    const float plateY = kH / 2 - kBadge - kPlateH / 2 + 6.0f; // tucked under the badge
    eng::Object* plate = ui::Panel(activated, {.name = "NamePlate",
                                               .sprite = "ui_tag_orange",
                                               .size = {kW, kPlateH},
                                               .pos = {0.0f, plateY},
                                               .takesTaps = false});
    item->textItemName = ui::Label(plate, "",
                                   {.name = "ItemName",
                                    .stretch = true,
                                    .margin = {10.0f, 10.0f, 4.0f, 6.0f},
                                    .fontSize = 26.0f,
                                    .outline = eng::Color::Hex(0x8a4410),
                                    .outlineWidth = 2.0f})
                             ->Get<eng::Label>();
    // Measured up from the group's bottom, with the centre half a price height (16) above it, so a
    // change of kH moves the price and the badge in opposite directions.
    eng::Object* price = ui::Panel(activated, {.name = "Price",
                                               .sprite = "ui_counter",
                                               .size = {100.0f, kPriceH},
                                               .pos = {0.0f, -kH / 2 + kPriceH / 2},
                                               .takesTaps = false});
    ui::Image(price, "goods_coin", {.name = "Coin", .size = {30.0f, 30.0f}, .pos = {-34.0f, 0.0f}});
    item->textPrice =
        ui::Label(price, "",
                  {.name = "PriceText", .size = {64.0f, 28.0f}, .pos = {14.0f, 0.0f}, .fontSize = 24.0f})
            ->Get<eng::Label>();

    // Drag to confirm: the icon rests up and to the left of the spot it must reach.
    eng::Object* selectable = eng::Object::Create("IconSelectable", group);
    selectable->Rect().sizeDelta = {200.0f, 200.0f};
    item->goIconSelectable = selectable;
    eng::Object* dropArea = ui::Image(
        selectable, "ui_slot",
        {.name = "DropArea", .color = eng::Color{1.0f, 1.0f, 1.0f, 0.85f}, .size = {190.0f, 190.0f}});
    ui::Image(dropArea, "icon_plus",
              {.name = "Plus", .color = eng::Color::Hex(0xc98a4b), .size = {80.0f, 80.0f}});
    auto* target = dropArea->Add<UIDropArea>();
    // PlayEffect hangs the glow on this object; without it the glow would go on the drop area
    // component's own object, which here is the same one.
    target->myTrans = dropArea;
    eng::Object* pointer = ui::Image(dropArea, "icon_arrow",
                                     {.name = "DropPointer", .size = {80.0f, 80.0f}, .pos = {0.0f, 130.0f}});
    eng::Object* info =
        ui::Label(selectable, "Drag!",
                  {.name = "DragInfo", .size = {220.0f, 60.0f}, .pos = {-250.0f, 340.0f}, .fontSize = 40.0f});
    eng::Object* dragIcon = eng::Object::Create("DragIcon", selectable);
    dragIcon->Rect().sizeDelta = {160.0f, 160.0f};
    // This is the home position that CalcPosition keeps and mirrors for other screen quadrants. It
    // lies about 336 units from (0, 0), well beyond the 200 units that count as a drop. The label
    // above shares its x and gets the same offset, so the two travel together.
    dragIcon->Rect().anchoredPosition = {-250.0f, 225.0f};
    ui::Image(dragIcon, "ui_button_round_green_normal",
              {.name = "DragBack", .size = {160.0f, 160.0f}, .takesTaps = true});
    eng::Object* dragPicture =
        ui::Image(dragIcon, "icon_home", {.name = "DragSlotIcon", .size = {110.0f, 110.0f}});
    item->slotIconDrag = dragPicture->Get<eng::Sprite>();
    auto* drag = dragIcon->Add<UIDragDrop>();
    drag->targetDropArea = target;
    drag->drapAreaPointer = pointer;
    drag->iconImage = dragPicture;
    drag->infoObject = info;
    drag->dragDropRectTransform = dragIcon;
    // The drag part starts hidden; ShowIcons turns it on when the slot enters its confirm state.
    selectable->SetActive(false);
}

void BuildConfirmCopy(eng::Object& root) {
    root.Rect().sizeDelta = {10.0f, 10.0f};
    auto* picture = root.Add<eng::Sprite>();
    // The fading copy lies over live buttons, so it must not catch their taps.
    picture->raycastTarget = false;
    root.Add<UISlotSelectConfirmEffect>()->effectImage = picture;
}

// Soft honey sparks rising over a slot's area; the rate is set per slot.
void BuildSlotSparkle(eng::Object& root) {
    root.Rect().sizeDelta = {10.0f, 10.0f};
    eng::Object* sparks = eng::Object::Create("Sparks", &root);
    auto* e = sparks->Add<eng::ParticleEmitter>();
    e->SetSprite("fx_glow");
    // The emitter waits to be started, because its rate depends on the slot's area and has to be
    // set first.
    e->playOnEnable = false;
    e->loop = true;
    e->duration = 1.0f;
    e->lifetime = 0.7f;
    e->lifetimeSpread = 0.2f;
    e->speed = 60.0f;
    e->speedSpread = 30.0f;
    e->angle = 90.0f;
    e->angleSpread = 120.0f;
    e->startSize = 28.0f;
    // Size and opacity both run down to zero, so a spark vanishes gradually instead of popping out
    // at the end of its life.
    e->endSize = 0.0f;
    e->startColor = eng::Color::Hex(0xffd27a);
    e->endColor = eng::Color::Hex(0xffd27a, 0.0f);
    root.Add<FX_SlotSelect>()->particle = e;
}

void BuildObjectBuild(eng::Object& root) {
    root.Rect().sizeDelta = {10.0f, 10.0f};
    root.Add<FX_ObjectBuild>();
}

} // namespace

// Also registers the effect templates, so one call covers the slot widget and the effects that go
// with it.
void RegisterSlotItemTemplate() {
    eng::World::RegisterTemplate("UIEpisodeSlotItem", &BuildSlotItem);
    RegisterSlotConfirmEffectTemplates();
}

void RegisterSlotConfirmEffectTemplates() {
    eng::World::RegisterTemplate("UISlotSelectConfirmEffect", &BuildConfirmCopy);
    eng::World::RegisterTemplate("FX_SlotSelect", &BuildSlotSparkle);
    eng::World::RegisterTemplate("FX_ObjectBuild", &BuildObjectBuild);
}

// Cheap to call before every spawn: a name seen earlier is found in the set and nothing is
// registered twice. The set remembers names only, not whether frames were found.
void RegisterAnimatedDecorationTemplate(const std::string& name) {
    // A design's template is made the first time it is shown; one another module owns is a clash.
    static eng::Static<std::set<std::string>> made;
    if (!made.insert(name).second) return;
    // The name is captured by value because the builder runs later, when the caller's string may
    // be gone.
    eng::World::RegisterTemplate(name, [name](eng::Object& root) {
        root.Rect().sizeDelta = {10.0f, 10.0f};
        auto* sprite = root.Add<eng::Sprite>();
        sprite->raycastTarget = false;
        // The design's frames, "{itemID}_anim0", "..._anim1", ... as the bundle names them.
        std::vector<eng::Keyframe<std::string>> keys;
        constexpr float kFrame = 1.0f / 8.0f;
        for (int i = 0; i < 32; ++i) {
            std::string frame = name + std::to_string(i);
            // Numbering may start at 0 or at 1, so a missing frame 0 is skipped, while any later
            // gap ends the scan. With frames 1, 2, 3 and 5 in the atlas, the loop takes 1 to 3 and
            // stops at 4. Indices beyond 31 are not looked at.
            if (!eng::SpriteAtlas::TryFind(frame)) {
                if (i == 0) continue;
                break;
            }
            // The time comes from the number of frames found, not from i, so a set that starts at
            // 1 still has its first key at 0.
            keys.push_back({static_cast<float>(keys.size()) * kFrame, frame});
        }
        if (keys.empty()) {
            sprite->SetSprite(name); // reports a design that carries no frames
            return;
        }
        sprite->SetSprite(keys.front().value);
        sprite->SetNativeSize();
        // Must be read before keys is moved into the clip below. Three frames have keys at 0,
        // 0.125 and 0.25 and a length of 0.375, so the last one also shows for a full eighth of a
        // second before the loop restarts.
        float length = static_cast<float>(keys.size()) * kFrame;
        auto* animator = root.Add<eng::Animator>();
        eng::Clip loop("Loop", length, true);
        loop.SpriteSwap("", std::move(keys));
        animator->AddClip(std::move(loop));
        animator->SetDefaultClip("Loop");
    });
}

} // namespace game
