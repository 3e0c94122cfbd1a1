#pragma once
// A small state machine for widgets, keyed by integer state ids.
#include "engine/scene/callback.h"
#include "game/framework/log.h"

#include <map>
#include <memory>

namespace game {

enum class Enum_TransitionState { MoveToPrev = -1, Exit = 0 };

class UIState {
public:
    explicit UIState(int stateId)
        : id(stateId) {}
    virtual ~UIState() = default;
    int StateID() const { return id; }

    virtual void OnEnter() = 0;
    virtual void OnExit(Enum_TransitionState exitState) {}
    virtual void OnAction() {}

    std::weak_ptr<UIState> prevState; // the state current before this one was entered
    eng::Callback<> onCloseByButton;

protected:
    int id = -1;
};

class UIFSM {
public:
    // Stores the state under its id; an earlier state with the same id is replaced.
    void AddState(std::shared_ptr<UIState> state);
    void Transition(int nextStateID);
    void OnClickCurrentState();
    UIState* CurrentState() const { return current_.get(); }

private:
    void ChangeState(int id);
    std::map<int, std::shared_ptr<UIState>> dicStates;
    std::shared_ptr<UIState> current_; // stays alive when AddState replaces it
    TLog log_{"StateMachine.UIFSM", true};
};

} // namespace game
