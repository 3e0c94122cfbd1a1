/*
 * Fetches the settings of a cross promotion, stores its pictures and offers it in the lobby, at
 * zero lives and after a fail. A request resets the state and posts a form; the parsed answer goes
 * to the virtual ParseResponseData, which starts the downloads and adds a condition for each place
 * switched on. Progress gathers as bits in the condition manager, and a place is ready when its
 * condition accepts those bits. The icon and the popup then read the stored picture from disk and
 * build the store link from the kept answer.
 */
#include "game/services/ads/cross_promotion.h"

#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/text_format.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "game/framework/data/data_manager.h"
#include "game/framework/popup/popup_manager.h"
#include "game/services/analytics/app_event_manager.h"
#include "platform/url_opener.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <span>

namespace game {

namespace {

const TLog& CpLog() {
    static const TLog log("CrossPromotion", true);
    return log;
}

// Encodes a value for a form body: letters, digits and four marks stay, a space becomes '+', and
// other bytes become a percent sign with two hex digits. "a b&c" gives "a+b%26c", since '&' is
// 0x26 and splits into 2 and 6.
std::string FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, because a negative char would be invalid for isalnum and would index
    // outside kHex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Upper(std::string text) {
    // toupper needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A key that is absent, null or of a type that does not convert gives the fallback, so one bad
// field does not spoil the whole answer. An "app_id" sent as the text "12" reads as 0.
template <class T> T Field(const nlohmann::json& o, const char* key, T fallback) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (...) {
        return fallback;
    }
}

} // namespace

// Only the outer shape is required: an object, a true "success" and a "data" object. With those in
// place an empty "data" still gives a record, made of zeros and empty strings. The reason is
// written only if the caller passed a place for it.
std::optional<CrosspromotionData> ParseCrosspromotionResponse(const std::string& body, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<CrosspromotionData> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("unreadable answer");
    // Needs a JSON boolean: the number 1 does not convert to bool, reads as false and rejects the
    // answer.
    if (!Field<bool>(root, "success", false)) return fail("success false");
    auto data = root.find("data");
    if (data == root.end() || !data->is_object()) return fail("no data");
    CrosspromotionData d;
    d.app_id = Field<int>(*data, "app_id", 0);
    d.app_nick = Field<std::string>(*data, "app_nick", "");
    d.target_app_id = Field<int>(*data, "target_app_id", 0);
    d.show_lobby_icon_on = Field<int>(*data, "show_lobby_icon_on", 0);
    d.show_life_zero_on = Field<int>(*data, "show_life_zero_on", 0);
    d.show_fail_lobby_on = Field<int>(*data, "show_fail_lobby_on", 0);
    d.url = Field<std::string>(*data, "url", "");
    d.banner_image = Field<std::string>(*data, "banner_image", "");
    d.icon_image = Field<std::string>(*data, "icon_image", "");
    return d;
}

// --- conditions -----------------------------------------------------------------------------

void VK_CrossPromotionCondition::AddCondition(CrossPromotionType type) {
    // The keys 0, 1 and 2 have to equal the enum's values, because GetConditionInterface looks a
    // condition up by the cast type. Adding a type again replaces its condition object, along with
    // any value it had been given.
    switch (type) {
    case CrossPromotionType::LobbyIcon:
        dicCondition[0] = std::make_unique<VK_CPLobbyCondition>();
        currentCondition |= LobbyIcon_On;
        break;
    case CrossPromotionType::LifeZero:
        dicCondition[1] = std::make_unique<VK_CPLifeZero>();
        currentCondition |= LifeZero_On;
        break;
    case CrossPromotionType::FailLobby:
        dicCondition[2] = std::make_unique<VK_CPFailLobby>();
        currentCondition |= FailLobby_On;
        break;
    }
}

// Null means the place was not switched on. The map keeps ownership, so the pointer lasts until
// that condition is replaced or the manager is rebuilt.
ICrossPromotionCondition* VK_CrossPromotionCondition::GetConditionInterface(CrossPromotionType type) {
    auto it = dicCondition.find(static_cast<int>(type));
    return it == dicCondition.end() ? nullptr : it->second.get();
}

bool VK_CrossPromotionCondition::IsReady(CrossPromotionType type) {
    ICrossPromotionCondition* c = GetConditionInterface(type);
    return c && c->IsSatisfied(currentCondition);
}

bool VK_CrossPromotionCondition::UpdateAdditionalConditionValue(CrossPromotionType type, int value) {
    ICrossPromotionCondition* c = GetConditionInterface(type);
    // The value is dropped when the place has no condition yet, so one sent before the server's
    // answer has to be sent again.
    if (!c) return false;
    c->UpdateConditionValue(value);
    return true;
}

// --- the component --------------------------------------------------------------------------

VK_CrossPromotionBase* VK_CrossPromotionBase::Instance() {
    // The scene's lookup goes by exact class: the class in use first.
    VK_CrossPromotionBase* found = eng::World::FindActive<CrossPromotionForMaroviaLife>();
    // Reached when the derived class is not in the scene. Both lookups can miss, so callers have
    // to handle null.
    if (!found) found = eng::World::FindActive<VK_CrossPromotionBase>();
    if (found) found->GetObject().DontDestroyOnLoad();
    return found;
}

void VK_CrossPromotionBase::OnCreated() { GetObject().DontDestroyOnLoad(); }

// The static forms let callers skip the null test: without a component, nothing is ready and
// updates are ignored.
bool VK_CrossPromotionBase::IsReadyAt(CrossPromotionType type) {
    VK_CrossPromotionBase* cp = Instance();
    return cp && cp->IsReady(type);
}

void VK_CrossPromotionBase::UpdateValueAt(CrossPromotionType type, int value) {
    if (VK_CrossPromotionBase* cp = Instance()) cp->UpdateAdditionalConditionValue(type, value);
}

bool VK_CrossPromotionBase::IsReady(CrossPromotionType type) { return conditionManager->IsReady(type); }

void VK_CrossPromotionBase::UpdateAdditionalConditionValue(CrossPromotionType type, int value) {
    conditionManager->UpdateAdditionalConditionValue(type, value);
}

void VK_CrossPromotionBase::RequestCrossPromotionInfo(const std::string& apiAddr, const std::string& appKey,
                                                      const std::string& cmd) {
    myAppKey = appKey;
    // Reset ahead of the address check, so even a request that cannot be sent withdraws the places
    // of the previous answer.
    conditionManager = std::make_unique<VK_CrossPromotionCondition>();
    currentCrossPromotionData.reset();
    // Each request takes a new number and its answer carries it back. If request 2 starts while 1
    // is still running, the answer to 1 finds 1 != 2 and is dropped.
    const int request = ++request_;
    if (apiAddr.empty()) {
        CpLog().LogError("request error : no common API address is set");
        return;
    }
    std::string form =
        "device=" + FormEscape("android") + "&app_key=" + FormEscape(appKey) + "&cmd=" + FormEscape(cmd);
    eng::Ref<VK_CrossPromotionBase> self(this);
    eng::HttpClient::Shared().Post(apiAddr, std::move(form),
                                   {{"Content-Type", "application/x-www-form-urlencoded"}},
                                   [self, request](const eng::HttpResponse& r) {
                                       // The component may be destroyed before the answer arrives,
                                       // so the reference is tested first.
                                       if (self) self->OnRequestFinished(request, r);
                                   });
}

void VK_CrossPromotionBase::OnRequestFinished(int request, const eng::HttpResponse& r) {
    if (request != request_) return; // a newer request replaced this one
    switch (r.outcome) {
    case eng::HttpOutcome::Finished:
        // Finished only says that the exchange completed; the reply itself can still be a failure.
        if (!r.Ok()) {
            CpLog().LogError("request error : -1");
            return;
        }
        break;
    case eng::HttpOutcome::Error:
        CpLog().LogError("request error : -1");
        return;
    case eng::HttpOutcome::ConnectionTimedOut:
    case eng::HttpOutcome::TimedOut:
        CpLog().LogError("request error : 1");
        return;
    case eng::HttpOutcome::Aborted:
        return;
    }
    CpLog().Log("response.DataAsText : " + r.body);
    CpLog().Log("ParseResponseData : virtual function call");
    std::string why;
    auto data = ParseCrosspromotionResponse(r.body, &why);
    if (!data) {
        CpLog().LogError("recv responseData failed : " + why + " : " + r.body);
        return;
    }
    // The bit and the answer are stored before the virtual call, so an override can already rely
    // on both.
    conditionManager->currentCondition |= IsInitialized;
    currentCrossPromotionData = *data;
    ParseResponseData(*data);
}

// Fetches one picture, stores it as PNG and sets its bit as the very last step, so each failure on
// the way leaves the bit unset. The arguments are taken by value because the routine runs on after
// its caller has returned.
eng::Routine VK_CrossPromotionBase::DownloadImage(std::string address, std::string fileName, int bit) {
    bool done = false;
    eng::HttpResponse reply;
    auto call = eng::HttpClient::Shared().Get(address, [&done, &reply](const eng::HttpResponse& r) {
        reply = r;
        done = true;
    });
    // The flag and the reply live in the coroutine's frame, so the references held by the callback
    // stay valid across this wait.
    co_await eng::WaitUntil([&done] { return done; });
    (void)call;
    if (!reply.Ok()) co_return;
    // Decode, then store as PNG whatever the server sent: on a thread of its own, since a banner
    // takes tens of milliseconds each way and the title screen is running meanwhile.
    auto target = eng::JoinName(eng::Folders::Data(), fileName);
    auto download = eng::JoinName(eng::Folders::Data(), fileName + ".download");
    if (!target || !download) co_return;
    // The worker reports nothing (reports go to the main thread's listeners): what failed is
    // said here once it is back.
    auto stored =
        std::async(std::launch::async,
                   [body = std::move(reply.body), target = *target, download = *download]() -> std::string {
                       // The raw bytes go to a separate name, so a failed write or an undecodable
                       // body leaves an earlier picture under the target name untouched. The
                       // temporary file is removed once decoding has been tried, whatever its
                       // result.
                       if (!eng::WriteFileAtomic(download, body)) return "cannot keep the download";
                       eng::Image picture = eng::DecodeImage(std::span<const std::uint8_t>(
                           reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
                       eng::RemoveFile(download);
                       if (picture.Empty()) return "not a picture";
                       return eng::WritePng(picture, target.string()) ? std::string()
                                                                      : "cannot write " + target.string();
                   });
    // Polls with a zero timeout so that the main thread keeps running; the get() below then
    // returns at once. The future's destructor would wait for the worker, so it should not go out
    // of scope sooner.
    co_await eng::WaitUntil(
        [&stored] { return stored.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (const std::string failed = stored.get(); !failed.empty()) {
        CpLog().LogError("promotion picture " + address + ": " + failed);
        co_return;
    }
    conditionManager->currentCondition |= bit;
}

// The picture and the link are found independently, and either can be missing. The picture is
// whatever is stored under the name, which may stem from an earlier download.
std::shared_ptr<eng::Texture> VK_CrossPromotionBase::GetCrossPromotionImage(const std::string& fileName,
                                                                            std::string& url) {
    std::shared_ptr<eng::Texture> texture;
    auto path = eng::JoinName(eng::Folders::Data(), fileName);
    if (path && eng::FileExists(*path)) texture = eng::Texture::FromFile(path->string());
    // Cleared first, so a caller's old link cannot survive a missing answer.
    url.clear();
    if (currentCrossPromotionData && !currentCrossPromotionData->url.empty())
        url = eng::Format("{0}&c={1}&psid={1}&psn={1}", currentCrossPromotionData->url, Upper(myAppKey));
    if (!texture || url.empty()) CpLog().LogError("failed to get Icon texture or url");
    return texture;
}

void CrossPromotionForMaroviaLife::ParseResponseData(const CrosspromotionData& data) {
    CpLog().Log("ParseResponseData : virtual function call");
    // Both downloads run side by side and set separate bits. The conditions below are added
    // without waiting for them.
    eng::StartRoutine(*this, DownloadImage(data.banner_image, bannerImageFileName, CP_BannerImageReady));
    eng::StartRoutine(*this, DownloadImage(data.icon_image, iconImageFileName, CP_IconImageReady));
    // Only the exact value 1 switches a place on; 0, a missing field or 2 leaves it off.
    if (data.show_lobby_icon_on == 1) conditionManager->AddCondition(CrossPromotionType::LobbyIcon);
    if (data.show_life_zero_on == 1) conditionManager->AddCondition(CrossPromotionType::LifeZero);
    if (data.show_fail_lobby_on == 1) conditionManager->AddCondition(CrossPromotionType::FailLobby);
}

// --- the places -----------------------------------------------------------------------------

std::string GetAppEventStringByType(CrossPromotionType type) {
    switch (type) {
    case CrossPromotionType::LobbyIcon:
        return AttributionInAppEvents::CP_LOBBYICON_POPUP_CLICK;
    case CrossPromotionType::LifeZero:
        return AttributionInAppEvents::CP_LIFE0_POPUP_CLICK;
    case CrossPromotionType::FailLobby:
        return AttributionInAppEvents::CP_FAILTOLOBBY_POPUP_CLICK;
    }
    return "CrossPromotion Type Unknown";
}

void VK_CrossPromotionIcon::OnStart() {
    VK_CrossPromotionBase* cp = VK_CrossPromotionBase::Instance();
    UserInfoContainer* user = DataManager::UserInfo();
    // A new player in the first lobby of the session does not see the icon. Without user info this
    // is false and the icon may show.
    const bool newOnFirstLobby = user && user->is_new && DataManager::IsFirstLobbyOnThisSession;
    if (cp && cp->IsReady(CrossPromotionType::LobbyIcon) && !newOnFirstLobby) {
        auto texture =
            cp->GetCrossPromotionImage(CrossPromotionForMaroviaLife::iconImageFileName, targetStoreURL);
        // Readiness alone is not enough: the stored picture must also load and the link must not
        // be empty, or the icon hides itself below.
        if (texture && !targetStoreURL.empty()) {
            if (iconImage) iconImage->SetTexture(texture);
            AppEventForAttribution::SendCrossPromotionEvent(AttributionInAppEvents::CP_LOBBYICON_IMPRESSION);
            return;
        }
    }
    GetObject().SetActive(false);
}

void VK_CrossPromotionIcon::OnClick() {
    AppEventForAttribution::SendCrossPromotionEvent(AttributionInAppEvents::CP_LOBBYICON_POPUP);
    auto* popup = PopupManager::Instance().ShowPopup<VK_CrossPromotionPopup>("CrossPromotionPopup", true);
    if (popup) popup->SetValueFromWhere(CrossPromotionType::LobbyIcon);
}

void VK_CrossPromotionPopup::PopupCreated() {
    DefaultPopup::PopupCreated();
    // Starts two screen heights from its place, out of view until PlayPopupInAnimation slides it
    // in.
    GetObject().SetLocalPosition({0.0f, 2.0f * kPopupScreenHeight, 1.0f});
}

void VK_CrossPromotionPopup::OnStart() {
    std::shared_ptr<eng::Texture> texture;
    if (VK_CrossPromotionBase* cp = VK_CrossPromotionBase::Instance())
        texture =
            cp->GetCrossPromotionImage(CrossPromotionForMaroviaLife::bannerImageFileName, targetStoreURL);
    // Without the server's banner on the device, frame-filling art of our own stands in.
    if (bannerImage && texture)
        bannerImage->SetTexture(texture);
    else if (bannerImage)
        bannerImage->SetSprite("ui_title_picture_heart");
    if (!texture || targetStoreURL.empty()) Logger().LogError("Banner image is not ready !!! ");
}

void VK_CrossPromotionPopup::PlayPopupInAnimation() { SlideIn(0.5f); }

void VK_CrossPromotionPopup::OnOpen() {
    // The event depends on the place that opened the popup, so SetValueFromWhere has to run before
    // the player can press the button.
    AppEventForAttribution::SendCrossPromotionEvent(GetAppEventStringByType(callerType));
    // The link comes from the server: the opener takes web and store addresses only.
    if (!platform::UrlOpener::Instance().Open(targetStoreURL))
        Logger().LogError("the promotion link was refused : " + targetStoreURL);
    // Closes whether or not the link opened.
    Close();
}

// True means that the popup is up and onClosed, if given, is attached to it. On false onClosed is
// not called, so the caller has to carry on by itself.
bool ShowCrossPromotionPopupIfReady(CrossPromotionType type, std::function<void()> onClosed) {
    if (!VK_CrossPromotionBase::IsReadyAt(type)) return false;
    // Types other than LifeZero are reported as the fail place, so the lobby icon, which reports
    // its own event in OnClick, should not come through here.
    AppEventForAttribution::SendCrossPromotionEvent(type == CrossPromotionType::LifeZero
                                                        ? AttributionInAppEvents::CP_LIFE0_POPUP
                                                        : AttributionInAppEvents::CP_FAILTOLOBBY_POPUP);
    auto* popup = PopupManager::Instance().ShowPopup<VK_CrossPromotionPopup>("CrossPromotionPopup", true);
    if (!popup) return false;
    popup->SetValueFromWhere(type);
    if (onClosed) popup->SetPopupClosedAction(std::move(onClosed));
    return true;
}

} // namespace game
