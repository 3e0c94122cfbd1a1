/*
 * Builds the blocker's object tree in code and wires it to the UILoadingBlocker component on the
 * root. The loading text and both intros are children of the cover, so switching the cover off
 * hides them all. Movement comes from clips whose tracks name the child objects, so an object's
 * name and its track must change together. The last event of an intro clip goes to the
 * AnimationEventCallback on the intro, through which UILoadingBlocker learns of the end.
 */
#include "game/framework/ui/ui_loading_blocker_view.h"

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/time/clip.h"
#include "engine/ui/kit.h"
#include "game/framework/singleton.h"
#include "game/framework/ui/small_components.h"
#include "game/framework/ui/ui_loading_blocker.h"

namespace game {

namespace {

namespace ui = eng::ui;
using eng::Ease;

constexpr int kBlockerSortingOrder = 1000;

// A soft warm wash from cream at the top to peach at the bottom; white tint shows it as it is.
std::shared_ptr<eng::Texture> CoverPicture() {
    // The colour changes only from row to row, so a few pixels of width are enough for any
    // stretch.
    constexpr int w = 4, h = 64;
    // Filling with 255 makes every pixel opaque; the loop below overwrites only red, green and
    // blue.
    eng::Image img{w, h, std::vector<std::uint8_t>(w * h * 4, 255)};
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 lets t reach exactly 1 on the last row: row 0 is (255, 246, 226) and
        // row 63 is (252, 206, 146).
        float t = static_cast<float>(y) / (h - 1);
        std::uint8_t rgb[3] = {static_cast<std::uint8_t>(255 - 3 * t),
                               static_cast<std::uint8_t>(246 - 40 * t),
                               static_cast<std::uint8_t>(226 - 80 * t)};
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel, row after row: x = 1, y = 2 starts at byte (2 * 4 + 1) * 4 = 36.
            auto* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
        }
    }
    return eng::Texture::FromImage(img);
}

eng::Object* LoadingText(eng::Object* cover) {
    eng::Object* group = ui::Row(cover, {.name = "FX_LoadingText",
                                         .pos = {-80.0f, 70.0f},
                                         .anchor = {1.0f, 0.0f},
                                         .pivot = {1.0f, 0.0f},
                                         .spacing = 14.0f});
    ui::Label(group, "Loading",
              {.name = "Text",
               .size = {300.0f, 90.0f},
               .fontSize = 64.0f,
               .color = eng::Color::Hex(0xf29a3a),
               .outline = eng::Color::Hex(0x8a4410),
               .outlineWidth = 4.0f});
    // Each dot begins and ends the clip at scale 0.7, so one round joins the next without a jump.
    eng::Clip dots("Dots", 1.2f, true);
    for (int i = 0; i < 3; ++i) {
        std::string name = "Dot" + std::to_string(i);
        ui::Image(group, "ui_badge_orange", {.name = name, .size = {38.0f, 38.0f}});
        // Each dot swells 0.15 seconds after the one before. The last has t = 0.3: it starts to
        // grow at 0.31, peaks at 0.55 and is small again at 0.8, well before the 1.2 second end.
        // The extra 0.01 keeps the first dot's second key apart from its key at time 0.
        float t = 0.15f * i;
        dots.Scale(name, {{0.0f, glm::vec3(0.7f)},
                          {t + 0.01f, glm::vec3(0.7f)},
                          {t + 0.25f, glm::vec3(1.25f), Ease::OutQuad},
                          {t + 0.5f, glm::vec3(0.7f), Ease::InQuad},
                          {1.2f, glm::vec3(0.7f)}});
    }
    group->Add<eng::Animator>()->AddClip(std::move(dots));
    return group;
}

// The level-enter intro: a ribbon bounces in with its stars, holds, and shrinks away; the end is
// reported to the relay on the same object. It leaves by shrinking, not by fading: a fading label
// shows its outline through its letters, and the half-clear ribbon took the cover's beige, so the
// words could hardly be read for a good part of the intro.
eng::Object* Intro(eng::Object* cover, const char* name, const char* ribbon, const char* text,
                   eng::Color outline) {
    eng::Object* intro = ui::Panel(cover, {.name = name, .stretch = true, .takesTaps = false});
    eng::Object* banner =
        ui::Image(intro, ribbon, {.name = "Ribbon", .size = {1100.0f, 260.0f}, .sliced = true});
    ui::Label(banner, text,
              {.name = "Text",
               .stretch = true,
               .margin = {170.0f, 170.0f, 50.0f, 86.0f},
               .fontSize = 110.0f,
               .outline = outline,
               .outlineWidth = 6.0f});
    // The stars stand at x = -220, 0 and 220, centred over the ribbon.
    for (int i = 0; i < 3; ++i)
        ui::Image(intro, "ui_star_full",
                  {.name = "Star" + std::to_string(i),
                   .size = {150.0f, 150.0f},
                   .pos = {-220.0f + 220.0f * i, 210.0f}});
    // The relay must sit on the intro object itself: ShowGameEnterEffect looks for it there, and
    // ends the intro at once when it finds none.
    intro->Add<AnimationEventCallback>();

    // The length equals the time of the last scale keys, 1.6, and the end event fires at it. A
    // shorter length would cut off the shrinking, so change them together.
    constexpr float kLength = 1.6f;
    eng::Clip clip("Intro", kLength);
    // Grows past full size to 1.08, settles at 1 by 0.5, holds until 1.25 and shrinks to nothing
    // at 1.6.
    clip.Scale("Ribbon", {{0.0f, glm::vec3(0.2f)},
                          {0.35f, glm::vec3(1.08f), Ease::OutBack},
                          {0.5f, glm::vec3(1.0f), Ease::InOutSine},
                          {1.25f, glm::vec3(1.0f)},
                          {1.6f, glm::vec3(0.0f), Ease::InBack}});
    // The ribbon and its label take the same alpha keys, so they appear together within 0.08
    // seconds and stay opaque.
    clip.Alpha("Ribbon", {{0.0f, 0.0f}, {0.08f, 1.0f}, {1.6f, 1.0f}});
    clip.Alpha<eng::Label>("Ribbon/Text", {{0.0f, 0.0f}, {0.08f, 1.0f}, {1.6f, 1.0f}});
    for (int i = 0; i < 3; ++i) {
        std::string star = "Star" + std::to_string(i);
        // The stars start to grow at 0.3, 0.4 and 0.5 and are full size at 0.55, 0.65 and 0.75, so
        // all of them stand before the shared exit at 1.25.
        float t = 0.3f + 0.1f * i;
        clip.Scale(star, {{0.0f, glm::vec3(0.0f)},
                          {t, glm::vec3(0.0f)},
                          {t + 0.25f, glm::vec3(1.0f), Ease::OutBack},
                          {1.25f, glm::vec3(1.0f)},
                          {1.6f, glm::vec3(0.0f), Ease::InBack}});
        // The turn ends at the same moment as the growth. It starts at time 0, so its first part
        // passes while the star still has scale 0.
        clip.Rotation(star,
                      {{0.0f, glm::vec3(0.0f, 0.0f, -40.0f)}, {t + 0.25f, glm::vec3(0.0f), Ease::OutQuad}});
    }
    eng::Ref<eng::Object> self(intro);
    clip.Event(kLength, [self] {
        if (self)
            if (auto* relay = self->Get<AnimationEventCallback>()) relay->OnAnimationFinished();
    });
    intro->Add<eng::Animator>()->AddClip(std::move(clip));
    // Left off so that neither intro shows with the plain loading cover; ShowGameEnterEffect
    // switches on the one it needs.
    intro->SetActive(false);
    return intro;
}

} // namespace

eng::Object* BuildLoadingBlocker() {
    eng::World::ConstructionScope scope;
    eng::Object* root = ui::Canvas({.name = "UILoadingBlocker", .sortingOrder = kBlockerSortingOrder});
    // Kept across scene loads, but not across a restart: the name does not begin with
    // "DoNotDestroyObjects_Init".
    root->Add<DoNotDestroyObjects>();

    // The panel is made without tap handling because the sprite added next takes the touches.
    eng::Object* coverObject = ui::Panel(root, {.name = "Blocker", .stretch = true, .takesTaps = false});
    auto* cover = coverObject->Add<eng::Sprite>();
    cover->SetTexture(CoverPicture());
    cover->raycastTarget = true; // takes every touch, also while clear

    // The component is on the root and not on the cover, so it stays active while the cover is
    // switched off.
    auto* blocker = root->Add<UILoadingBlocker>();
    blocker->goBlocker = cover;
    blocker->goFX_LoadingText = LoadingText(coverObject);
    blocker->goFX_Intro =
        Intro(coverObject, "FX_Intro", "ui_ribbon_normal", "Let's play!", eng::Color::Hex(0x8a4410));
    blocker->goFX_Intro_hard =
        Intro(coverObject, "FX_Intro_hard", "ui_ribbon_hard", "Hard level!", eng::Color::Hex(0x4a1470));
    coverObject->SetActive(false);
    return root;
}

} // namespace game
