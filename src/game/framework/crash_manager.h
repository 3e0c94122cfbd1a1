#pragma once
// Turns every error line and exception of the running app into a crash record appended to the
// error log: the message, its stack trace and a report on the device and scene. Records stay on
// the device; nothing is sent anywhere.
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/framework/log.h"

#include <exception>
#include <string>

namespace game {

class CrashManager : public eng::Component {
public:
    static constexpr std::string_view kFullName = "VeskFramework.CrashManager";

    void CaptureLog(const std::string& message, const std::string& stackTrace, LogLevel type);
    // An exception nothing caught (the process ends after it): a record named after the
    // exception's class. Nothing for no exception or a thrown value that is no std::exception.
    void onUncaughtExceptionHandler(std::exception_ptr exception);
    // The twenty-field device report, read anew for each record.
    static std::string DeviceReport();
    // Appends the text to the error log and ends a frame later; nothing is sent anywhere.
    eng::Routine SendDebugMessageToServer(std::string debugText);
    // Closes every popup at once and shows the error popup with the message.
    void ErrorPostPorcess(const std::string& sMessage);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    int listener_ = 0;
};

} // namespace game
