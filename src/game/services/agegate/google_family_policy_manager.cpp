/*
 * Finds the player's age grade, from the preferences when an age is stored and otherwise by asking
 * through a popup. CheckGoogleFamilyPolicy picks the route: with GFPKey present the callback runs
 * before it returns, without it the callback waits in the manager until the popup reports an age.
 * OnAgePopupCallback then stores that age with a stamp, and GetSavedAgeGrade later works out the
 * present age from the pair. SetAgeGateSettings has to come before the check, since
 * SetInitialValue builds uri from the settings as they stand then.
 */
#include "game/services/agegate/google_family_policy_manager.h"

#include "engine/io/preferences.h"
#include "engine/scene/static.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "game/framework/log.h"
#include "game/services/agegate/google_family_policy_popup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDaysPerYear = 365;

eng::Static<AgeGateSettings> settings;
eng::Static<eng::Ref<GoogleFamilyPolicyManager>> instance;
const TLog& GateLog() {
    static const TLog log("GoogleFamilyPolicyManager", true);
    return log;
}

} // namespace

void SetAgeGateSettings(AgeGateSettings values) { settings = std::move(values); }

const AgeGateSettings& GetAgeGateSettings() { return settings; }

GoogleFamilyPolicyManager* GoogleFamilyPolicyManager::Instance() { return instance.Get(); }

void GoogleFamilyPolicyManager::OnCreated() {
    // The first manager created holds the instance; a later one leaves it alone, and OnDestroyed
    // clears it only for the holder.
    if (!instance) instance = this;
}

void GoogleFamilyPolicyManager::OnDestroyed() {
    if (instance.Get() == this) instance.Reset();
}

void GoogleFamilyPolicyManager::CheckGoogleFamilyPolicy(const std::string& studioId, const std::string& appId,
                                                        std::function<void(Enum_AgeGrade)> resultCallback) {
    if (eng::Preferences::Shared().HasKey(GFPKey)) {
        if (resultCallback) resultCallback(GetSavedAgeGrade());
        return;
    }
    GoogleFamilyPolicyManager* manager = CreateInstance();
    manager->onResultCallback = std::move(resultCallback);
    manager->SetInitialValue(studioId, appId);
    manager->CreatePopup();
}

GoogleFamilyPolicyManager* GoogleFamilyPolicyManager::CreateInstance() {
    if (!instance) instance = eng::World::FindActive<GoogleFamilyPolicyManager>();
    // A manager made here carries the popup's template like one placed in a scene.
    if (!instance) eng::Object::Create("_GoogleFamilyPolicyManager")->Add<GoogleFamilyPolicyManager>();
    // Nothing above assigns a newly made manager to instance: OnCreated does that, so it must have
    // run by this point.
    return instance.Get();
}

std::int64_t GoogleFamilyPolicyManager::LocalNowStamp() {
    return static_cast<std::int64_t>(std::floor(eng::Time::WallSeconds())) + eng::Time::UtcOffsetSeconds();
}

std::optional<std::int64_t> GoogleFamilyPolicyManager::ParseStamp(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what turns away
    // "123abc"; a number too large for 64 bits fails through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

Enum_AgeGrade GoogleFamilyPolicyManager::GetSavedAgeGrade() {
    auto& prefs = eng::Preferences::Shared();
    if (!prefs.HasKey(GFPKey)) return Enum_AgeGrade::None;
    std::int64_t age = std::clamp(prefs.GetInt(GFPKey), 0, kMaxAge);
    std::optional<std::int64_t> entered = ParseStamp(prefs.GetString(GFPRegDataKey));
    if (!entered) {
        // An unreadable date adds no years rather than failing the check.
        GateLog().LogError("the stored age's date is unreadable: " + prefs.GetString(GFPRegDataKey));
        entered = LocalNowStamp();
    }
    // Whole days, then whole years: 12 typed 400 days ago gives 400 / 365 = 1, so 13 and Teen. The
    // stored pair is not rewritten, so the same year is not added twice.
    const std::int64_t days = (LocalNowStamp() - *entered) / kSecondsPerDay;
    age = std::clamp<std::int64_t>(age + days / kDaysPerYear, 0, kMaxAge);
    return GetAgeGrade(static_cast<int>(age));
}

Enum_AgeGrade GoogleFamilyPolicyManager::GetAgeGrade(int age) {
    // Up to 12 is Unter13, 13 to 15 is Teen, 16 and over is MaturAudience.
    if (age < 13) return Enum_AgeGrade::Unter13;
    if (age <= 15) return Enum_AgeGrade::Teen;
    return Enum_AgeGrade::MaturAudience;
}

void GoogleFamilyPolicyManager::SetInitialValue(const std::string& studioId, const std::string& appId) {
    studioID = studioId;
    appID = appId;
    // Kept for a later request; nothing is sent.
    uri = settings.commonApiBase + "/common/gg_family";
}

GoogleFamilyPolicyPopup* GoogleFamilyPolicyManager::CreatePopup() {
    eng::Object* made = eng::Object::Instantiate(policyPopupTemplate);
    GoogleFamilyPolicyPopup* popup = made ? made->Get<GoogleFamilyPolicyPopup>() : nullptr;
    if (!popup) {
        eng::World::ReportException("the age popup template \"" + policyPopupTemplate +
                                    "\" gave no age popup");
        if (made) eng::Object::Destroy(made);
        return nullptr;
    }
    // The closure holds a Ref and tests it on closing, because the manager may be gone by the time
    // the player accepts.
    eng::Ref<GoogleFamilyPolicyManager> self(this);
    popup->onCloseCallBack = [self](int age) {
        if (self) self->OnAgePopupCallback(age);
    };
    return popup;
}

void GoogleFamilyPolicyManager::OnAgePopupCallback(int age) {
    age = std::clamp(age, 0, kMaxAge);
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt(GFPKey, age);
    prefs.SetString(GFPRegDataKey, std::to_string(LocalNowStamp()));
    // Both values are stored first, so a callback that asks GetSavedAgeGrade finds the new age.
    if (onResultCallback) onResultCallback(GetAgeGrade(age));
}

} // namespace game
