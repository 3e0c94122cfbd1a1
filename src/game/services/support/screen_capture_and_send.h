#pragma once
// Captures the screen at the end of a frame and posts it as a JPEG in a form to an address, with
// the level, "development" or "production" and the app's short name; the result callback hears
// true once the server has taken it. Nothing in the game starts it.
#include "engine/scene/object.h"
#include "engine/time/routine.h"

#include <functional>
#include <string>

namespace game {

class ScreenCaptureAndSend : public eng::Component {
public:
    // The routine; start it with StartRoutine on this component (or call Send).
    eng::Routine RecordFrame(std::string url, int level, bool isDev, std::string appName,
                             std::function<void(bool)> onResult);
    void Send(std::string url, int level, bool isDev, std::string appName,
              std::function<void(bool)> onResult);

    // The form's body and its content type, for a picture already encoded.
    struct Form {
        std::string contentType;
        std::string body;
    };
    static Form BuildForm(int level, bool isDev, const std::string& appName, const std::string& jpeg,
                          const std::string& boundary);
};

} // namespace game
