#pragma once
// The screens the network layer raises: the loading blocker, the error popup and the popup
// clear-out. The popup framework sets these when it starts.
#include "engine/scene/hook.h"
#include <functional>
#include <string>

namespace game {

struct NetUiHooks {
    // true: a transparent input blocker without the loading text; false: the white one with it.
    static inline eng::Hook<void(bool hideLoadingAnimation)> showLoadingBlocker{
        "NetUiHooks::showLoadingBlocker"};
    static inline eng::Hook<void()> closeLoadingBlocker{"NetUiHooks::closeLoadingBlocker"};
    static inline eng::Hook<void()> clearAllPopups{"NetUiHooks::clearAllPopups"};
    static inline eng::Hook<void(const std::string& text, std::function<void()> onClose)> showErrorPopup{
        "NetUiHooks::showErrorPopup"};
};

} // namespace game
