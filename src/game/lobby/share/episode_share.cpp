/*
 * Photographs the lobby with its bars hidden, keeps the picture as a PNG and drives two popups,
 * one for sharing and one announcing a new episode. TakeScreenShot starts a routine that reads the
 * finished frame, saves it, passes a texture to the callback and brings the bars back. The share
 * popup must be given its picture, path and episode before Share runs, since Share sends whatever
 * path is stored. The alert slides in from off screen and records in IsGo whether the player chose
 * to go.
 */
#include "game/lobby/share/episode_share.h"

#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "game/framework/locale/localization_text.h"
#include "game/lobby/data/episode_progress_ops.h"
#include "game/lobby/scene/lobby_main.h"
#include "game/services/analytics/app_event_manager.h"
#include "platform/share.h"

#include <filesystem>

namespace game {

void EpisodeScreenShotCapture::OnCreated() {
    FilePathScreenShot = (eng::Folders::Data() / kFileName).string();
}

void EpisodeScreenShotCapture::TakeScreenShot(Done completion) {
    std::error_code ec;
    // The file name is fixed, so an earlier picture would stay at this path if the new capture
    // came back empty. Passing `ec` makes a failed check or removal report there instead of
    // throwing.
    if (std::filesystem::exists(FilePathScreenShot, ec)) std::filesystem::remove(FilePathScreenShot, ec);
    UILobbyMain::HideBars();
    eng::StartRoutine(*this, CoCapture(this, std::move(completion)));
}

eng::Routine EpisodeScreenShotCapture::CoCapture(eng::Ref<EpisodeScreenShotCapture> self, Done completion) {
    // The bars were hidden during this frame, so the picture is read only once the frame has been
    // drawn. The component may be destroyed during the wait, hence the check after it.
    co_await eng::EndOfFrame{};
    if (!self) co_return;
    eng::Image frame = eng::ReadFrame();
    std::shared_ptr<eng::Texture> texture;
    if (!frame.Empty()) {
        eng::SavePng(frame, self->FilePathScreenShot);
        texture = eng::Texture::FromImage(frame);
    }
    // An empty frame writes no file, yet the callback still runs and gets a null texture.
    if (completion) completion(texture);
    UILobbyMain::ShowBars(false);
}

void PopUpEpisodeShare::SetScreenShot(std::shared_ptr<eng::Texture> texture, std::string path) {
    if (imgScreenShot) imgScreenShot->SetTexture(std::move(texture));
    filePath = std::move(path);
}

void PopUpEpisodeShare::SetData(const EpisodeProgressInfo& info) {
    _currentEpisodeInfo = info;
    SetTitle();
}

void PopUpEpisodeShare::SetTitle() {
    if (txtTitle)
        txtTitle->SetText(LocalizationText::GetText(EpisodeTitleKey(_currentEpisodeInfo.episodeCode)));
}

void PopUpEpisodeShare::Share() {
    platform::ShareRequest request{.subject = "Episode", .text = "", .file = filePath, .mimeType = ""};
    platform::ShareSheet::Instance().Share(request);
    // Follows as soon as the request is handed over; no result from the sheet is consulted.
    ShareComplete();
}

void PopUpEpisodeShare::ShareComplete() {
    AppEventManager::AppEvent_EpisodeShare(_currentEpisodeInfo.episodeCode);
    if (imgScreenShot) imgScreenShot->SetTexture(nullptr);
    Close();
}

void PopUpNewEpisodeAlert::PopupCreated() {
    DefaultPopup::PopupCreated();
    // One and a half screen heights from the centre, so the popup begins out of view;
    // PlayPopupInAnimation then moves it to zero.
    startPos = {0.0f, 1.5f * kPopupScreenHeight, 0.0f};
    GetObject().SetLocalPosition(startPos);
}

void PopUpNewEpisodeAlert::PlayPopupInAnimation() {
    eng::Ref<PopUpNewEpisodeAlert> self(this);
    _inAnimation = eng::Sequence::Create();
    _inAnimation.Append(
        eng::Tween::LocalMove(GetObject(), glm::vec3(0.0f), 0.5f).SetEase(eng::Ease::OutExpo));
    // Buttons are enabled only after the half-second move. The popup may be gone by then, so the
    // callback checks its reference.
    _inAnimation.AppendCallback([self] {
        if (self) self->EnableButtons(true);
    });
}

void PopUpNewEpisodeAlert::GoNewEpisode() {
    // Set before Close so that code run by the closing already sees the choice.
    IsGo = true;
    Close();
}

} // namespace game
