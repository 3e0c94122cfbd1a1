#pragma once
// The first scene's script: display settings, the data cache owner, the term table, the app
// version as a number and the outside services, then the cross-promotion request and the switch
// to the login scene. It runs once per process; a restart goes back to the login scene.
#include "engine/scene/object.h"
#include "engine/scene/static.h"
#include "game/framework/log.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class InitScene : public eng::Component {
public:
    // The maker's common API address; a setting of the app.
    static inline eng::Static<std::string> CommonApiUrl;
    static constexpr const char* kCrossPromotionAppCode = "kvn";
    static constexpr const char* kCrossPromotionCommand = "get_xpm_info";

    // The version's decimal digits run together: "1.10.2" is 1102, "7" is 7, none is 0.
    static int VersionNumber(std::string_view version);
    // What the start-up scene sets up when it is made: the data cache owner, the term table, the
    // app version and the outside services. Each runs once a process; a later call does nothing new.
    static void StartUp();

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    std::optional<TLog> myLog;
};

} // namespace game
