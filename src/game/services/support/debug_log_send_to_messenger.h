#pragma once
// A debug button's component: posts the text of a log display to the team messenger's webhook.
// With no webhook set (the default) the press sends nothing.
#include "engine/scene/object.h"

#include <string>

namespace eng {
class Label;
}

namespace game {

class DebugLogSendToMessenger : public eng::Component {
public:
    eng::Ref<eng::Label> LogString;

    // The webhook address, from the support settings.
    const std::string& url() const;
    // The JSON text the press posts.
    static std::string MessageBody(const std::string& logText);
    void OnPressSendToMessenger();
};

} // namespace game
