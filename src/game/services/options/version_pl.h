#pragma once
// The build record: which platform word the support code sees, the build numbers and whether this
// is a development build. The app fills the build's values before the record is first asked for.
#include "game/framework/singleton.h"

#include <string>

namespace game {

struct VersionBuild {
    int versionIOS = 0;
    int versionAndroid = 0;
    std::string versionString;
    bool isDevVersion = false;
};

class Version_PL : public Singleton<Version_PL> {
public:
    static constexpr std::string_view kFullName = "Version_PL";

    // The build's values; World::ResetAll restores the defaults.
    static void SetBuild(VersionBuild build);
    static const VersionBuild& Build();

    int versionIOS = 0;
    int versionAndroid = 0;
    std::string versionString;
    bool isAmazon = false;
    std::string Device_Text = "android";
    bool isDevVersion = false;

    int GetVersion() const { return versionAndroid; }

protected:
    void OnCreated() override;
};

} // namespace game
