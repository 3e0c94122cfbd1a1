#pragma once
// The option popups' templates ("OptionPopup", "IngameOptionPopUp"), the review popup
// ("ReviewPopup") and the update popup ("ForceUpdatePopup").
namespace game {

void RegisterOptionPopupTemplates();

} // namespace game
