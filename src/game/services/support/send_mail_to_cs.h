#pragma once
// The help button's component: when it starts it installs the support service with the player's
// data (user id, level, episode, coins, jewels, purchases) and hands the same data over as the
// user's metadata; its action opens the service's FAQ screen, where the contact form is offered
// only after an answer was marked unhelpful.
#include "engine/scene/object.h"
#include "platform/support.h"

namespace game {

class SendMailToCS : public eng::Component {
public:
    // Whether the service has been installed by this component.
    bool installed = false;

    // The install configuration, read at the time of the call: the service's own switches, then
    // the six player entries.
    platform::SupportMap getInstallConfig() const;
    // The six player entries.
    static platform::SupportMap PlayerData();
    void SendMail();

protected:
    void OnStart() override;
};

} // namespace game
