#pragma once
// The framework's own popup templates: a message popup with a title, a text and one or two
// buttons ("DefaultPopup"), the error popup with one text ("ErrorPopup") and the exit popup
// ("ExitPopup").
#include <functional>
#include <string>

namespace game {

class DefaultPopup;
class ErrorPopup;

void RegisterDefaultPopupTemplates();

struct DefaultPopupContent {
    std::string title{};
    std::string text{};
    std::string okText = "OK";
    std::function<void()> onOk{};     // then the popup closes
    std::string cancelText{};         // empty: one button
    std::function<void()> onCancel{}; // then the popup closes
};

// Shows the message popup filled with `content`; null (with an error) when it cannot be shown.
DefaultPopup* ShowDefaultPopup(const DefaultPopupContent& content, bool showAfterActiveIsClosed = false);
// Shows the error popup with its message; `onClose` runs after it has closed.
ErrorPopup* ShowErrorPopup(std::string message, std::function<void()> onClose = {},
                           bool showAfterActiveIsClosed = false);

} // namespace game
