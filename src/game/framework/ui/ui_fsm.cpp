/*
 * Keeps widget states by id and moves between them, running the old state's exit before the new
 * state's enter.
 */
#include "game/framework/ui/ui_fsm.h"

#include "engine/io/text_format.h"

namespace game {

void UIFSM::AddState(std::shared_ptr<UIState> state) {
    if (!state) return;
    dicStates[state->StateID()] = std::move(state);
}

void UIFSM::Transition(int nextStateID) { ChangeState(nextStateID); }

void UIFSM::ChangeState(int id) {
    auto it = dicStates.find(id);
    if (it == dicStates.end()) {
        log_.LogError(eng::Format("[FSM] : 상태 [ID:{0}]이 존재 하지 않습니다. ", id));
        return;
    }
    // This copy keeps the state alive even if OnExit or OnEnter replaces it through AddState.
    std::shared_ptr<UIState> next = it->second;
    if (current_) current_->OnExit(Enum_TransitionState::Exit);
    next->prevState = current_;
    current_ = next;
    next->OnEnter();
}

void UIFSM::OnClickCurrentState() {
    if (!current_) return;
    // Looked up by id again, so a state that replaced the current one under the same id gets the
    // action.
    auto it = dicStates.find(current_->StateID());
    if (it != dicStates.end()) it->second->OnAction();
}

} // namespace game
