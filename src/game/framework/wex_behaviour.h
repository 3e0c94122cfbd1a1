#pragma once
// The framework's base scene component, with the tagged logger built in. It logs only after
// InitLog has run, which its creation hook does with the class's full name.
#include "engine/scene/object.h"
#include "game/framework/log.h"
#include "game/framework/type_name.h"

#include <optional>

namespace game {

class WexBehaviour : public eng::Component {
public:
    void InitLog(std::string_view tag, bool logEnable) {
        sTag = std::string(tag);
        isLogEnabled = logEnable;
        myLogger = true;
        SharedLog::SetEnabled(logEnable);
    }
    void Log(std::string_view msg) const {
        if (myLogger) SharedLog::Write(LogLevel::Info, sTag, msg);
    }
    void LogError(std::string_view msg) const {
        if (myLogger) SharedLog::Write(LogLevel::Error, sTag, msg);
    }

protected:
    void OnCreated() override { InitLog(TypeName(typeid(*this)), true); }

    bool myLogger = false; // set once InitLog has run
    std::string sTag;
    bool isLogEnabled = true;
};

} // namespace game
