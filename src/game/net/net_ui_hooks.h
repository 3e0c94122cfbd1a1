#pragma once
// The screens the network layer raises: the loading blocker, the error popup and the popup
// clear-out. The popup framework sets these when it starts; while one is unset the network layer
// goes on without it (the fatal-error path then restarts at once).
#include <functional>
#include <string>

namespace game {

struct NetUiHooks {
    // true: a transparent input blocker without the loading text; false: the white one with it.
    static inline std::function<void(bool hideLoadingAnimation)> showLoadingBlocker;
    static inline std::function<void()> closeLoadingBlocker;
    static inline std::function<void()> clearAllPopups;
    static inline std::function<void(const std::string& text, std::function<void()> onClose)> showErrorPopup;
    static void Reset() {
        showLoadingBlocker = nullptr;
        closeLoadingBlocker = nullptr;
        clearAllPopups = nullptr;
        showErrorPopup = nullptr;
    }
};

} // namespace game
