/*
 * Fades the dark image behind popups in and out and tells callers which library is current. One
 * flag holds the wanted state and makes repeated calls do nothing; one tween handle holds the
 * running fade, which each change kills first so that two fades do not work on the same alpha.
 */
#include "game/framework/popup/popup_library.h"

#include "engine/render/sprite.h"
#include "engine/scene/static.h"

namespace game {

namespace {
eng::Static<eng::Ref<PopupLibrary>> current;
} // namespace

PopupLibrary* PopupLibrary::Instance() { return current.Get(); }

void PopupLibrary::OnCreated() { current = this; }

void PopupLibrary::OnDestroyed() {
    // A newer library may already have taken the place; then it must stay.
    if (current == this) current.Reset();
}

void PopupLibrary::ShowPopupBackground(bool lighter, float duration, float delay) {
    if (_isBackgroundActive) return;
    _isBackgroundActive = true;
    eng::Sprite* image = PopupBackground.Get();
    if (_backgroundFadeTween.IsActive())
        _backgroundFadeTween.Kill(); // fades back in from where it stands
    else if (image)
        image->color.a = 0.0f;
    _backgroundFadeTween = {};
    if (!image) return;
    // A finished hide has disabled the image.
    image->SetEnabled(true);
    _backgroundFadeTween =
        eng::Tween::Fade(*image, lighter ? kLighterAlpha : kDarkAlpha, duration).SetDelay(delay);
    eng::Ref<PopupLibrary> self(this);
    _backgroundFadeTween.OnComplete([self] {
        if (self) self->_backgroundFadeTween = {};
    });
}

void PopupLibrary::ShowPopupBackgroundFast() {
    if (_isBackgroundActive) return;
    _isBackgroundActive = true;
    _backgroundFadeTween.Kill();
    _backgroundFadeTween = {};
    if (eng::Sprite* image = PopupBackground.Get()) {
        image->SetEnabled(true);
        image->color.a = kDarkAlpha;
    }
}

void PopupLibrary::HidePopupBackground() {
    if (!_isBackgroundActive) return;
    _isBackgroundActive = false;
    _backgroundFadeTween.Kill();
    _backgroundFadeTween = {};
    eng::Sprite* image = PopupBackground.Get();
    if (!image) return;
    _backgroundFadeTween = eng::Tween::Fade(*image, 0.0f, 0.25f);
    eng::Ref<PopupLibrary> self(this);
    eng::Ref<eng::Sprite> img(image);
    // Disabled only when the fade has ended, so the image stays drawn on its way out.
    _backgroundFadeTween.OnComplete([self, img] {
        if (img) img->SetEnabled(false);
        if (self) self->_backgroundFadeTween = {};
    });
}

} // namespace game
