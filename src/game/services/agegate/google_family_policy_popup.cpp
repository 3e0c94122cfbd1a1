/*
 * Turns what the player types into an age and hands it to onCloseCallBack once. Each change of the
 * field passes through OnAgeInputUpdate, which strips it to digits, keeps them in InputAge and
 * shows the accept button only when some are left. OnClickAccept reads InputAge as a capped
 * number, calls the callback and then destroys the popup. Steps along the way are reported to
 * AppEventManager.
 */
#include "game/services/agegate/google_family_policy_popup.h"

#include "engine/scene/world.h"
#include "engine/ui/text_input.h"
#include "game/framework/log.h"
#include "game/services/agegate/google_family_policy_manager.h"
#include "game/services/analytics/app_event_manager.h"
#include "platform/url_opener.h"

#include <cctype>

namespace game {

namespace {

constexpr const char* kTag = "GoogleFamilyPolicyPopup";

// Works byte by byte, so "1a2" becomes "12" and the bytes of a multi-byte character are dropped.
// The unsigned char matters: isdigit is undefined for negative values.
std::string DigitsOnly(const std::string& text) {
    std::string digits;
    for (unsigned char c : text)
        if (std::isdigit(c)) digits += static_cast<char>(c);
    return digits;
}

void OpenPolicyPage(const char* path) {
    const std::string& site = GetAgeGateSettings().policySite;
    if (site.empty()) {
        TLog(kTag).LogError("no policy site is set");
        return;
    }
    platform::UrlOpener::Instance().Open(site + path);
}

} // namespace

void GoogleFamilyPolicyPopup::OnCreated() {
    // The popup has to survive a scene change, since the age is reported only through its accept
    // button.
    GetObject().DontDestroyOnLoad();
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-1. Age gate Popup Opened");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("01. Popup Opend");
    if (ageInput) {
        ageInput->onValueChanged.Add(
            eng::Callback<const std::string&>(this, &GoogleFamilyPolicyPopup::OnAgeInputUpdate));
        ageInput->onEndEdit.Add(
            eng::Callback<const std::string&>(this, &GoogleFamilyPolicyPopup::OnAgeInputEnded));
    }
    // The field starts without an age, so there is nothing to accept yet.
    if (goAcceptButton) goAcceptButton->SetActive(false);
}

void GoogleFamilyPolicyPopup::OnAgeInputUpdate(const std::string& str) {
    TLog(kTag).Log("OnAgeInputUpdate : " + str);
    InputAge = str;
    // For "1a2" the field is set to "12"; the nested call finds text and digits equal and sets
    // nothing, which ends the recursion.
    const std::string digits = DigitsOnly(str);
    // Setting the field reports the change again, which leaves the digits in InputAge.
    if (ageInput && ageInput->Text() != digits) ageInput->SetText(digits);
    InputAge = digits;
    if (goAcceptButton) goAcceptButton->SetActive(!InputAge.empty());
}

void GoogleFamilyPolicyPopup::OnAgeInputEnded(const std::string& str) {
    TLog(kTag).Log("OnAgeInputEnded : " + str);
    InputAge = DigitsOnly(str);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-2. Age Entered");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("02. Age Entered");
    if (goAcceptButton) goAcceptButton->SetActive(!InputAge.empty());
}

void GoogleFamilyPolicyPopup::OnClickPrivatePolicy() {
    OpenPolicyPage("/pp.html");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("90. Privacy Policy Clicked");
}

void GoogleFamilyPolicyPopup::OnClickTermsOfService() {
    OpenPolicyPage("/ts.html");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("91. Terms of Service Clicked");
}

int GoogleFamilyPolicyPopup::ReadAge(const std::string& digits) {
    long long age = 0;
    for (unsigned char c : digits) {
        if (!std::isdigit(c)) continue;
        age = age * 10 + (c - '0');
        // Leaving at the cap keeps a long digit string from overflowing: "1234" goes 1, 12, 123,
        // 1234 and returns 150. An empty text gives 0, and "007" gives 7.
        if (age >= GoogleFamilyPolicyManager::kMaxAge) return GoogleFamilyPolicyManager::kMaxAge;
    }
    return static_cast<int>(age);
}

void GoogleFamilyPolicyPopup::OnClickAccept() {
    if (InputAge.empty()) return;
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-3. Accept Clicked");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("03. Accept Clicked");
    const int age = ReadAge(InputAge);
    TLog(kTag).Log(InputAge + " : " + std::to_string(age));
    // The callback may start anything; this popup goes either way.
    eng::Ref<GoogleFamilyPolicyPopup> self(this);
    // The copy keeps the function alive while it runs, even if it destroys this popup and the
    // member with it.
    auto callback = onCloseCallBack;
    if (callback) callback(age);
    // The callback may already have destroyed the popup, so self is tested before the object is
    // touched.
    if (self) eng::Object::Destroy(&self->GetObject());
}

} // namespace game
