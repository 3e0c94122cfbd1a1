#pragma once
// The age gate for the store's family policy: the first check shows a popup in which the player
// types an age; the age and the day of entry are stored, and later checks answer at once from
// the stored age, which grows by one year for every 365 days since the entry. Nothing in the game
// starts the check.
#include "engine/scene/object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

class GoogleFamilyPolicyPopup;

enum class Enum_AgeGrade { None = 0, Unter13 = 1, Teen = 2, MaturAudience = 3 };

// The policy site (privacy and terms pages) and the common API server's base address.
struct AgeGateSettings {
    std::string policySite{};
    std::string commonApiBase{};
};
void SetAgeGateSettings(AgeGateSettings settings);
const AgeGateSettings& GetAgeGateSettings();

class GoogleFamilyPolicyManager : public eng::Component {
public:
    static constexpr const char* GFPKey = "GFPAgeGrade";
    static constexpr const char* GFPRegDataKey = "GFPAgeGradeRegDate";
    static constexpr const char* kPopupTemplate = "GoogleFamilyPolicyPopup";
    // No one is older; longer digit strings read as this.
    static constexpr int kMaxAge = 150;

    static GoogleFamilyPolicyManager* Instance();

    std::string policyPopupTemplate = kPopupTemplate;
    std::string uri;
    std::string studioID, appID;
    std::function<void(Enum_AgeGrade)> onResultCallback;

    static void CheckGoogleFamilyPolicy(const std::string& studioId, const std::string& appId,
                                        std::function<void(Enum_AgeGrade)> resultCallback);
    static GoogleFamilyPolicyManager* CreateInstance();
    static Enum_AgeGrade GetSavedAgeGrade();
    static Enum_AgeGrade GetAgeGrade(int age);
    void SetInitialValue(const std::string& studioId, const std::string& appId);
    GoogleFamilyPolicyPopup* CreatePopup();
    void OnAgePopupCallback(int age);
    bool NeedToShowFamilyPolicyPopup() const { return true; }

    // The local time now as the stored date number (seconds), and its reading back.
    static std::int64_t LocalNowStamp();
    static std::optional<std::int64_t> ParseStamp(const std::string& text);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace game
