/*
 * Switches the looks of the pogo stick and its goal. StartPogo and SuccessEffectShow go back to
 * the idle look by timer, while a pose set by MovePogo stays until another call changes it.
 */
#include "game/board/obstacles/pogo_blocks.h"

#include "game/board/live/game_manager_link.h"
#include "game/framework/sound/audio_manager.h"
#include "game/framework/sound/sound_common.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}
} // namespace

void PogoStart_Block::InitPogo() {
    Show(IdleObject, true);
    Show(StartObject, false);
    Show(MoveObject1, false);
    Show(MoveObject2, false);
    Show(MoveObject3, false);
}

void PogoStart_Block::StartPogo() {
    Show(IdleObject, false);
    Show(StartObject, true);
    Show(MoveObject1, false);
    Show(MoveObject2, false);
    Show(MoveObject3, false);
    AudioManager::PlayEffect(SoundCommon::POGO_START);
    // The idle look is restored before ShowPogoLoad, so the reset cannot undo a look set by that
    // call.
    After(1.0, [](PogoStart_Block& p) {
        p.InitPogo();
        GameManagerLink::ShowPogoLoad();
    });
}

void PogoStart_Block::MovePogo(int idx) {
    Show(IdleObject, false);
    Show(StartObject, false);
    // Outside 1 to 3 the idle and start looks are already hidden, and the hop poses stay as they
    // were.
    if (idx < 1 || idx > 3) return;
    Show(MoveObject1, idx == 1);
    Show(MoveObject2, idx == 2);
    Show(MoveObject3, idx == 3);
}

void PogoEnd_Block::OnCreated() {
    Show(IdleObject, true);
    Show(SuccessEffect, false);
}

void PogoEnd_Block::SuccessEffectShow() {
    Show(IdleObject, false);
    Show(SuccessEffect, true);
    After(2.07, [](PogoEnd_Block& p) {
        Show(p.IdleObject, true);
        Show(p.SuccessEffect, false);
    });
}

} // namespace game
