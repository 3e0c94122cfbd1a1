/*
 * Holds the app's build values and copies them into the record when that is created. A later
 * SetBuild changes what Build returns, but not the fields of an existing record or the switch
 * given to LocaleManager.
 */
#include "game/services/options/version_pl.h"

#include "engine/scene/static.h"
#include "game/framework/locale/locale_manager.h"

namespace game {

namespace {
eng::Static<VersionBuild> build;
} // namespace

void Version_PL::SetBuild(VersionBuild values) { build = std::move(values); }

const VersionBuild& Version_PL::Build() { return build; }

void Version_PL::OnCreated() {
    versionIOS = build.versionIOS;
    versionAndroid = build.versionAndroid;
    versionString = build.versionString;
    isDevVersion = build.isDevVersion;
    isAmazon = false;
    Device_Text = "android";
    // The text-pack download reads the switch from here.
    LocaleManager::isDevVersion = isDevVersion;
    TLog("Version_PL").Log("cd" + Device_Text);
}

} // namespace game
