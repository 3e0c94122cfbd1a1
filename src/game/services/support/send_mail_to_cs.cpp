/*
 * Collects the player's progress and balances from the data manager and gives them to the support
 * service twice: inside the install configuration and as the user's metadata. OnStart does both,
 * installing first. SendMail only opens the FAQ screen and relies on OnStart having run.
 */
#include "game/services/support/send_mail_to_cs.h"

#include "game/framework/data/data_manager.h"
#include "game/framework/log.h"
#include "game/services/support/support_settings.h"

namespace game {

platform::SupportMap SendMailToCS::PlayerData() {
    const UserInfoContainer* user = DataManager::UserInfo();
    const EpisodeProgressContainer* episodes = DataManager::EpisodeProgress();
    // A missing user is logged but does not stop the call: the map keeps the same six keys, with 0
    // for the numbers. A 0 can therefore mean "not loaded" as well as a real zero.
    if (!user)
        TLog("SendMailToCS").LogError("the player's data is not loaded; the help desk gets empty entries");
    auto number = [](int n) { return platform::SupportValue(static_cast<std::int64_t>(n)); };
    return {
        {"TV_UID", DataManager::GetTVUID()},
        {"Level", number(user ? user->GetCurrentGameLevel() : 0)},
        {"Episode", number(episodes ? episodes->currentEpisodeCode : 0)},
        {"Coin", number(user ? user->myInfo.GetCoin() : 0)},
        {"Cash", number(user ? user->myInfo.GetCash() : 0)},
        {"Pay_Count", number(user ? user->myInfo.GetPayCount() : 0)},
    };
}

platform::SupportMap SendMailToCS::getInstallConfig() const {
    platform::SupportMap config{
        {platform::kSupportCallbackObjectKey, std::string("background_image")},
        {"enableInAppNotification", std::string("yes")},
        {"enableDefaultFallbackLanguage", std::string("yes")},
        {"disableEntryExitAnimations", std::string("no")},
        {"enableInboxPolling", std::string("no")},
        {"enableLogging", std::string("yes")},
        {"enableAutomaticThemeSwitching", std::string("yes")},
        {"disableErrorReporting", std::string("no")},
        {"screenOrientation", std::int64_t{-1}},
    };
    // The loop keeps the temporary map alive until it ends, so its entries can be moved out rather
    // than copied.
    for (auto& entry : PlayerData())
        config.push_back(std::move(entry));
    return config;
}

void SendMailToCS::OnStart() {
    // The service is looked up at each use: a test or another platform may replace it.
    platform::Support& support = platform::Support::Instance();
    const SupportSettings& settings = GetSupportSettings();
    // getInstallConfig calls PlayerData, and the metadata line calls it again, so a missing user
    // is logged twice.
    support.Install(settings.apiKey, settings.domain, settings.appId, getInstallConfig());
    support.SetMetadata(PlayerData());
    installed = true;
}

void SendMailToCS::SendMail() {
    platform::Support::Instance().ShowFaq(
        {{"enableContactUs", std::string("after_marking_answer_unhelpful")}});
}

} // namespace game
