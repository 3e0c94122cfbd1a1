#pragma once
// The age popup: a field that keeps only digits, an accept button shown while the field holds
// any, and links to the privacy policy and the terms of service. It has no close or back action:
// it stays until the player accepts.
#include "engine/scene/object.h"

#include <functional>
#include <string>

namespace eng {
class TextInput;
}

namespace game {

class GoogleFamilyPolicyPopup : public eng::Component {
public:
    eng::Ref<eng::TextInput> ageInput;
    eng::Ref<eng::Object> goAcceptButton;
    std::string InputAge;
    std::function<void(int)> onCloseCallBack;

    void OnAgeInputUpdate(const std::string& str);
    void OnAgeInputEnded(const std::string& str);
    void OnClickPrivatePolicy();
    void OnClickTermsOfService();
    void OnClickAccept();

    // The digits of a text read as an age, capped at the oldest age there is.
    static int ReadAge(const std::string& digits);

protected:
    void OnCreated() override;
};

void RegisterAgeGateTemplate();

} // namespace game
