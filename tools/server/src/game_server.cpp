/*
 * Answers the game client's messages over HTTP and serves content files and a cross-promotion
 * reply beside them. A message goes through HandleApi, which checks its envelope and finds its
 * route, to Dispatch, which finds the account, answers a repeat from the store, or runs the
 * route's handler and saves the outcome in one transaction. Handlers work on the account's JSON
 * state in memory and on a reply; they do not touch the store themselves. Init must come before
 * any message, since the handlers read the tables it loads, and Bind before Listen.
 */
#include "game_server.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "arithmetic.h"
#include "content_path.h"
#include "engine/io/json_depth.h"
#include "loopback_http.h"

namespace srv {

namespace fs = std::filesystem;

namespace {

constexpr int kErrorUnauthorized = 401;
constexpr int kErrorJsonParseFailed = 99999;
// The most levels one NewLevels request asks of the tables, however wide its range is.
constexpr size_t kMaxLevelsAtOnce = 300;

void Log(const std::string& text) { std::fprintf(stderr, "gablemoor-server: %s\n", text.c_str()); }

Json ErrorBody(int messageIdx, int code, const char* name, const std::string& message) {
    Json body;
    body["result"] = false;
    body["messageIdx"] = messageIdx;
    body["error"] = code;
    body["error_name"] = name;
    body["error_message"] = message;
    return body;
}

ApiReply BadRequest(int messageIdx, const std::string& message) {
    return {400, ErrorBody(messageIdx, kErrorJsonParseFailed, "BadRequest", message).dump()};
}

// The client answers this by starting again at its login, with the id of its own device.
ApiReply Unauthorized(int messageIdx, const std::string& message) {
    return {401, ErrorBody(messageIdx, kErrorUnauthorized, "UnauthorizedError", message).dump()};
}

// Every string a request may carry is short; longer ones would only fill the database.
constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxTextLength = 256;
constexpr const char* kIdFields[] = {"tv_uid", "device_id", "fb_uid", "adID"};

size_t LimitOf(const std::string& member) {
    for (const char* id : kIdFields) {
        if (member == id) return kMaxIdLength;
    }
    return kMaxTextLength;
}

// The first string of the request past its limit, named by its member; empty when none is.
// An array's elements keep the limit of the member that holds the array. A stack of its own, in
// the order a recursive walk would take, so that no request can make it run deep.
std::string OverlongText(const Json& msg) {
    // A value still to be looked at, with the name and limit it is judged by. The pointer leads
    // into the message, which stays unchanged during the walk.
    struct Place {
        const Json* value;
        std::string name;
        size_t limit;
    };
    std::vector<Place> left{{&msg, "", kMaxTextLength}};
    while (!left.empty()) {
        Place place = std::move(left.back());
        left.pop_back();
        const Json& value = *place.value;
        if (value.is_string()) {
            if (value.get_ref<const std::string&>().size() > place.limit) return place.name;
            continue;
        }
        if (!value.is_structured()) continue;
        const size_t first = left.size();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (value.is_object()) {
                left.push_back({&*it, it.key(), LimitOf(it.key())});
            } else {
                left.push_back({&*it, place.name, place.limit});
            }
        }
        // The stack is popped from its end, so the children just added are turned round: a, b, c
        // are stored as c, b, a and a is looked at first. Without this the name reported would be
        // that of a later member.
        std::reverse(left.begin() + static_cast<std::ptrdiff_t>(first), left.end());
    }
    return "";
}

// What makes a must-send message the same one when it comes again: everything
// but the replay mark and the user id, which a re-send may have gained.
std::string RequestKey(const Json& msg) {
    Json key = msg;
    key.erase("isFromFailedCache");
    key.erase("tv_uid");
    return key.dump();
}

// Hands out a reference into the state, so what a handler changes through it is what Dispatch
// saves.
Json& MyInfo(Json& state) { return state["user"]["myInfo"]; }

int ItemCount(Json& info, int iid) {
    for (auto& item : info["myItemList"]) {
        if (IntOr(item, "iid", 0) == iid) return IntOr(item, "item_cnt", 0);
    }
    return 0;
}

// Counts do not go below 0, which LevelStart relies on when it takes an item the account has none
// of. An item not yet in the list is appended to it.
void SetItemCount(Json& info, int iid, int count) {
    count = std::max(count, 0);
    for (auto& item : info["myItemList"]) {
        if (IntOr(item, "iid", 0) == iid) {
            item["item_cnt"] = count;
            return;
        }
    }
    Json item;
    item["iid"] = iid;
    item["item_cnt"] = count;
    item["expire_remain_time"] = 0;
    info["myItemList"].push_back(item);
}

// The reply is positional: first 7 and last 9 give three numbers for items 7, 8 and 9, with 0 for
// one that is not in the list.
Json ItemCounts(Json& info, int first, int last) {
    Json counts = Json::array();
    for (int iid = first; iid <= last; ++iid)
        counts.push_back(ItemCount(info, iid));
    return counts;
}

// The same range that Normalize puts into each account's item list; change both together.
bool IsItem(int iid) { return iid >= 2 && iid <= 9; }

// A slot entry of -1 means nothing chosen yet. SaveSlot later writes the design index plus 1, so a
// chosen slot holds 1 or more.
Json MakeRecord(const EpisodeInfo& episode, bool opened) {
    Json record;
    record["episodeCode"] = episode.code;
    record["episodeClearReward"] = 150;
    record["isProloguePlayed"] = false;
    record["isEpiloguePlayed"] = false;
    record["isOpened"] = opened;
    record["selectedSlotItems"] = Json::array();
    for (size_t i = 0; i < episode.slots.size(); ++i)
        record["selectedSlotItems"].push_back(-1);
    return record;
}

// The pointer leads into the progress array and is good only until that array grows or is
// replaced, as Normalize does. Dispatch runs Normalize before the handler, so handlers can hold on
// to it.
Json* FindRecord(Json& progress, int code) {
    for (auto& record : progress["episodeProgressInfo"]) {
        if (IntOr(record, "episodeCode", 0) == code) return &record;
    }
    return nullptr;
}

// Each slot must hold a chosen design: [1, 3] is clear, [1, -1] is not. A record with no slots, or
// without the list, counts as clear.
bool IsRecordClear(const Json& record) {
    if (!record.contains("selectedSlotItems")) return true;
    for (const auto& entry : record["selectedSlotItems"]) {
        if (!entry.is_number_integer() || entry.get<int>() < 1) return false;
    }
    return true;
}

} // namespace

// One message on its way through a handler. There are two ways to say no: Fail marks a malformed
// request, which ends as a 400 with nothing saved, while Refuse turns down a well-formed one with
// result false in a normal 200. After Refuse the handler still returns true, and the state and the
// reply are stored like any other. The message and the state are references, so a Call must not
// outlive them.
struct GameServer::Call {
    const Json& msg;
    Json& state;
    Json reply;
    std::string error; // set when the request is malformed

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    void Refuse() { reply["result"] = false; }
};

// Ties a path to the messageType it must carry and to its handler. With mustSend the reply is
// kept, so that a copy of the message gets the same answer without being applied twice. A null
// handler marks the device route, which Dispatch answers itself.
struct GameServer::Route {
    const char* path;
    int type;
    bool mustSend;
    bool (GameServer::*handler)(Call&);
};

// Searched by exact path, so the order of the rows has no effect. The type alone does not identify
// a route: 109, 301, 302, 303, 307 and 505 each stand for two paths. A new state-changing message
// that the client re-sends needs mustSend set, or a copy would be applied again.
const GameServer::Route GameServer::kRoutes[] = {
    {"/auth/version", 100, false, &GameServer::Version},
    {"/auth/device", 101, false, nullptr},
    {"/auth/login", 102, false, &GameServer::Login},
    {"/game/start", 106, true, &GameServer::LevelStart},
    {"/game/end", 107, true, &GameServer::LevelEnd},
    {"/game/end_extra_coins", 108, true, &GameServer::ExtraCoins},
    {"/logs/set_tutorial", 109, true, &GameServer::Tutorial},
    {"/logs/set_tutorial_ingame", 109, true, &GameServer::IngameTutorial},
    {"/episode/info", 300, false, &GameServer::CareerInfo},
    {"/episode/move", 301, false, &GameServer::MoveCareer},
    {"/episode_special/move", 301, false, &GameServer::MoveSpecial},
    {"/episode/save", 302, true, &GameServer::SaveCareer},
    {"/episode_special/save", 302, true, &GameServer::SaveSpecial},
    {"/episode/clear", 303, true, &GameServer::ClearCareer},
    {"/episode_special/clear", 303, true, &GameServer::ClearSpecial},
    {"/logs/set_prologue", 304, true, &GameServer::Prologue},
    {"/item/buy", 305, true, &GameServer::ItemBuy},
    {"/item/use", 306, true, &GameServer::ItemUse},
    {"/ad/get_reward", 307, true, &GameServer::AdReward},
    {"/ad/view", 307, false, &GameServer::AdView},
    {"/cash/use", 502, true, &GameServer::CashUse},
    {"/game/get_game_data", 503, false, &GameServer::LevelLoad},
    {"/game/get_new_game_data", 504, false, &GameServer::NewLevels},
    {"/ev_piggy_bank/info", 505, false, &GameServer::PiggyBank},
    {"/ev_one_clear/info", 505, false, &GameServer::PartyTime},
    {"/episode_special/info", 507, false, &GameServer::SpecialInfo},
    {"/user/get_coins", 508, true, &GameServer::GetCoins},
};

// The time comes through a function member, which Party reads; by default it is the system clock.
GameServer::GameServer()
    : clock_([] { return std::time(nullptr); }) {}

GameServer::~GameServer() { Stop(); }

bool GameServer::Init(const ServerConfig& config, std::string& error) {
    config_ = config;
    // The tables come first because new and stored accounts alike are shaped by them. Having no
    // levels is only logged, since the other messages can still be answered.
    if (!tables_.Load(config.assetsDir, error, config.levelsDir)) return false;
    if (tables_.LevelCount() == 0) Log("no level sources found; level queries answer nothing");
    std::error_code ec;
    // With an error code the call does not throw; the outcome is left to Open, which reports
    // through error.
    if (config.dbPath.has_parent_path()) fs::create_directories(config.dbPath.parent_path(), ec);
    return store_.Open(config.dbPath.string(), error);
}

// ---- state ----

Json GameServer::NewState() const {
    // Needs at least one career episode in the tables, as front() of an empty vector is undefined.
    // Special episodes may be absent, and their codes are then 0.
    Json state;
    state["user"] = tables_.StartUser();
    state["user"]["is_new"] = false;
    Json career;
    career["episodeType"] = 0;
    career["currentEpisodeCode"] = tables_.Career().front().code;
    career["lastEpisodeCode"] = tables_.Career().front().code;
    career["finalEpisodeCode"] = 0;
    career["episodeProgressInfo"] = Json::array();
    state["career"] = career;
    int firstSpecial = tables_.Special().empty() ? 0 : tables_.Special().front().code;
    Json special;
    special["currentEpisodeCode"] = firstSpecial;
    special["lastEpisodeCode"] = firstSpecial;
    special["finalEpisodeCode"] = 0;
    special["episodeProgressInfo"] = Json::array();
    state["special"] = special;
    state["piggy"]["saved"] = 0;
    // No real window has the index -1, so the first call of Party starts the account in the
    // current window.
    state["party"]["period"] = -1;
    state["party"]["step"] = 0;
    state["party"]["lastLoss"] = 0;
    // Zero coins mean there is no clear to double, and ExtraCoins refuses until LevelEnd has
    // recorded one.
    state["lastClear"]["gid"] = 0;
    state["lastClear"]["coins"] = 0;
    state["adViews"] = Json::object();
    // Fills the two progress lists, left empty above, with one record per episode and sees that
    // the items 2 to 9 are all listed.
    Normalize(state);
    return state;
}

// Episodes added to the sources since an account was made join its progress,
// and slot lists follow the episodes' slot counts.
void GameServer::Normalize(Json& state) const {
    const std::pair<const char*, const std::vector<EpisodeInfo>*> kinds[] = {{"career", &tables_.Career()},
                                                                             {"special", &tables_.Special()}};
    // Each list is rebuilt in the order of the tables, and ClearEpisode depends on that order: it
    // takes the entry after a cleared episode as the next one to open.
    for (const auto& [key, catalogue] : kinds) {
        Json& progress = state[key];
        Json old = progress.contains("episodeProgressInfo") ? progress["episodeProgressInfo"] : Json::array();
        Json list = Json::array();
        for (size_t i = 0; i < catalogue->size(); ++i) {
            const EpisodeInfo& episode = (*catalogue)[i];
            // A fresh record is the fallback, with just the first episode of the kind opened; the
            // account's own record replaces it when there is one.
            Json record = MakeRecord(episode, i == 0);
            for (const auto& r : old) {
                if (IntOr(r, "episodeCode", 0) == episode.code) record = r;
            }
            Json& items = record["selectedSlotItems"];
            // Lists only grow: 3 entries for an episode with 5 slots get two more of -1, so an
            // episode that was clear can stop being so. A list that is too long is kept, which is
            // why SaveSlot checks the episode's slot count as well.
            while (items.size() < episode.slots.size())
                items.push_back(-1);
            list.push_back(record);
        }
        for (const auto& r : old) {
            // Progress in episodes the tables no longer know is kept, behind the known ones,
            // instead of being dropped.
            if (!tables_.Episode(IntOr(r, "episodeCode", 0))) list.push_back(r);
        }
        progress["episodeProgressInfo"] = list;
    }
    state["special"]["finalEpisodeCode"] = tables_.Special().empty() ? 0 : tables_.Special().back().code;
    Json& info = MyInfo(state);
    // Writing each count back to itself adds the items that are not listed, with 0, and raises a
    // negative count to 0.
    for (int iid = 2; iid <= 9; ++iid)
        SetItemCount(info, iid, ItemCount(info, iid));
}

// Works on a copy: the final episode is read from the options at each request, so a changed option
// reaches old accounts without touching their stored state.
Json GameServer::CareerProgress(const Json& state) const {
    Json progress = state["career"];
    progress["episodeType"] = 0;
    progress["finalEpisodeCode"] = tables_.Option(4);
    return progress;
}

// Time is cut into equal periods counted from the epoch, and the party runs during the first part
// of each. With a period of 86400 s and 3600 active, a time 600 s into period 10 is running with
// 3000 s left. The call also writes: in a new period it clears the step and the last loss, so
// callers must run it before they read either.
GameServer::PartyState GameServer::Party(Json& state) const {
    const Json& rules = tables_.Economy()["partyTime"];
    // At least 1, because the period divides the time below.
    long long period = std::max(1, IntOr(rules, "periodSeconds", 86400));
    long long active = std::clamp<long long>(IntOr(rules, "activeSeconds", 0), 0, period);
    long long now = static_cast<long long>(clock_());
    long long index = now / period;
    long long offset = now % period;
    Json& party = state["party"];
    if (party.value("period", -1LL) != index) {
        party["period"] = index;
        party["step"] = 0;
        party["lastLoss"] = 0;
    }
    bool running = offset < active;
    return {running, running ? static_cast<int>(active - offset) : 0};
}

// ---- dispatch ----

ApiReply GameServer::HandleApi(const std::string& path, const std::string& body) {
    // Refused while it is read, before any walk of the request (the checks below, the copy that
    // keys a repeat, the dump of the journal) can recurse through it.
    Json msg;
    switch (eng::ParseJsonWithin(body, msg)) {
    case eng::JsonParse::Ok:
        break;
    case eng::JsonParse::NotJson:
        return {400, ErrorBody(0, kErrorJsonParseFailed, "JsonParseFailed", "the body is not JSON").dump()};
    case eng::JsonParse::TooDeep:
        return BadRequest(0, "the body nests deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels");
    }
    if (!msg.is_object()) return BadRequest(0, "the body is not a JSON object");
    // Read before the other fields so that the errors from here on can name the message they
    // answer; the earlier ones carry 0.
    auto idx = IntField(msg, "messageIdx");
    if (!idx || *idx < 0) return BadRequest(0, "messageIdx");
    auto type = IntField(msg, "messageType");
    auto uri = StringField(msg, "uri");
    auto tvUid = StringField(msg, "tv_uid");
    auto deviceId = StringField(msg, "device_id");
    // These fields must be present with the right type. The values of version and device are not
    // looked at here.
    if (!type || !IntField(msg, "version") || !uri || !tvUid || !deviceId || !StringField(msg, "device")) {
        return BadRequest(*idx, "the envelope is incomplete");
    }
    if (*uri != path) return BadRequest(*idx, "uri does not match the address");
    if (deviceId->empty()) return BadRequest(*idx, "device_id is empty");
    if (std::string overlong = OverlongText(msg); !overlong.empty()) {
        return BadRequest(*idx, overlong + " is too long");
    }
    for (const Route& route : kRoutes) {
        if (path != route.path) continue;
        if (*type != route.type) return BadRequest(*idx, "messageType does not match the path");
        // Held from the account's lookup to the commit. Two messages for one account would
        // otherwise both start from the same stored state, and the later save would wipe out the
        // earlier one's changes. The checks above need no lock, as they read just the request and
        // the fixed route table.
        std::lock_guard<std::mutex> lock(mutex_);
        return Dispatch(route, msg);
    }
    return {404, ErrorBody(*idx, kErrorJsonParseFailed, "UnknownPath", path).dump()};
}

// The order matters: find the account, answer a repeat, bring the state up to the tables, run the
// handler, then save. The fields are dereferenced unchecked because HandleApi has already refused
// a message without them.
ApiReply GameServer::Dispatch(const Route& route, const Json& msg) {
    const int idx = *IntField(msg, "messageIdx");
    const std::string tvUid = *StringField(msg, "tv_uid");
    const std::string deviceId = *StringField(msg, "device_id");
    Json base;
    base["result"] = true;
    base["messageIdx"] = idx;
    base["error"] = 0;

    // Answered before any account is looked up, so a client with no account yet can ask for it.
    // The null state is there just to fill the Call.
    if (route.handler == &GameServer::Version) {
        Json none;
        Call call{msg, none, base, {}};
        if (!Version(call)) return BadRequest(idx, call.error);
        return {200, call.reply.dump()};
    }

    const bool isDevice = route.handler == nullptr;
    const bool isLogin = route.handler == &GameServer::Login;
    const std::string socialId = isLogin ? StringField(msg, "fb_uid").value_or("") : "";
    std::optional<Account> account;
    bool created = false;
    if (auto linked = store_.FindBySocial(socialId)) {
        // A login with the social id an account is linked to brings it to this device.
        account = std::move(linked);
        account->deviceId = deviceId;
    } else if (!tvUid.empty() && !isDevice) {
        account = store_.FindByUid(tvUid);
        // This is how a device learns that its account has moved: once a social login elsewhere
        // has rebound it, the old device's id no longer matches. An unknown user id leaves account
        // empty and gets the 401 further down; it does not create an account.
        if (account && account->deviceId != deviceId) {
            return Unauthorized(idx, "the account belongs to another device");
        }
    } else {
        // Reached by the device route and by messages without a user id. Only the device and login
        // routes may create an account here; for others an unknown device ends in a 401.
        account = store_.FindByDevice(deviceId);
        if (!account && (isDevice || isLogin)) {
            account = store_.Create(deviceId, NewState());
            created = true;
            if (!account) return {500, ""};
        }
    }
    if (!account) return Unauthorized(idx, "unknown user");

    // A must-send message can come again when its answer was lost: it gets the
    // answer it had. The client sends them one at a time in index order, so a
    // copy of the latest one is a repeat. The client holds its login back while
    // it has any of them left to deliver, so a login ends even that one; after
    // it, the counter that starts again at 15235 on each run makes new messages
    // under old indices, and a run that started offline sends its queue before
    // any login, so an older index that comes again is in general a new message.
    // One older copy is not: a fresh send that arrives after its retry from the
    // client's queue was applied, held up on the way while later messages went
    // ahead. So every answer since the login is kept, with how it was sent.
    // A client that names its run makes the index unique across its restarts: then any copy
    // of an applied message, however late and across any login, is a repeat.
    std::string request;
    // A message without the mark counts as sent new.
    const bool fresh = !BoolField(msg, "isFromFailedCache").value_or(false);
    const std::string runId = route.mustSend ? StringField(msg, "runId").value_or("") : "";
    if (!runId.empty()) {
        request = RequestKey(msg);
        // The request's text is not compared here, since user, run and index together already name
        // one message. The check comes before Normalize and the handler, so a repeat changes
        // nothing.
        if (auto kept = store_.RunAnswer(account->tvUid, runId, idx)) return {200, *kept};
    } else if (route.mustSend) {
        request = RequestKey(msg);
        auto kept = store_.KeptAnswer(account->tvUid, idx);
        // Example: index 15240 was applied from the failed queue and others followed; a new-marked
        // copy with the same request is then a repeat and gets the kept reply. If that older one
        // comes from the queue again, it is applied as a new message. When it is still the latest,
        // either kind is a repeat.
        if (kept && kept->request == request && (kept->last || (fresh && !kept->fresh)))
            return {200, kept->reply};
    }
    Normalize(account->state);

    // The Call refers to the account's own state, so the handler's changes are in place when Save
    // is reached, and it starts from a reply that already reports success.
    Call call{msg, account->state, base, {}};
    if (isDevice) {
        call.reply["data"]["is_new"] = created;
        call.reply["data"]["tv_uid"] = account->tvUid;
        call.reply["data"]["version_info"]["bundle_ver"] = IntOr(tables_.VersionInfo(), "bundle_ver", 0);
        // The device route has just told the client that it is new, so the login that follows
        // answers false. An account that already existed keeps its mark for the login to report
        // and clear.
        if (created) account->isNewPending = false;
    } else if (isLogin) {
        // Called by name because the login reply needs values of the account row, which a handler
        // does not see. They are written into the reply's copy of the user, not into the state.
        if (!Login(call)) return BadRequest(idx, call.error);
        if (!socialId.empty()) account->socialId = socialId;
        call.reply["data"]["is_new"] = account->isNewPending;
        call.reply["data"]["myInfo"]["tv_uid"] = account->tvUid;
        account->isNewPending = false;
    } else if (!(this->*route.handler)(call)) {
        // Leaves before the transaction begins, so whatever the handler had changed in memory is
        // dropped and the stored account stays as it was.
        return BadRequest(idx, call.error);
    }

    // Turned into text once, so the stored answer and the one sent now are the same and a repeat
    // gets exactly that text.
    std::string reply = call.reply.dump();
    if (!store_.Begin()) return {500, ""};
    // The chain stops at the first write that fails. The state and the kept answer must land
    // together: a state without its answer would let a re-send be applied twice, and an answer
    // without its state would confirm a change that was lost. A login clears the answers kept by
    // index, and the journal is written only when the configuration asks for it.
    bool saved = store_.Save(*account) && (!isLogin || store_.ForgetAnswers(account->tvUid)) &&
                 (!route.mustSend ||
                  ((!config_.keepJournal || store_.LogDelivery(account->tvUid, idx, route.path, request)) &&
                   (runId.empty() ? store_.KeepAnswer(account->tvUid, {idx, request, reply, fresh})
                                  : store_.KeepRunAnswer(account->tvUid, runId, idx, reply))));
    // A failed commit is rolled back too, so the next Begin does not meet a transaction that is
    // still open. The 500 tells the client that its message was not applied.
    if (!saved || !store_.Commit()) {
        store_.Rollback();
        return {500, ""};
    }
    return {200, reply};
}

// ---- version and login ----

bool GameServer::Version(Call& call) {
    if (!StringField(call.msg, "locale")) return call.Fail("locale");
    call.reply["data"] = tables_.VersionInfo();
    return true;
}

bool GameServer::Login(Call& call) {
    auto adId = StringField(call.msg, "adID");
    auto fbUid = StringField(call.msg, "fb_uid");
    if (!adId || !fbUid) return call.Fail("adID and fb_uid");
    // Stored beside the user, not inside it, so it is not part of the data returned below. An
    // empty id leaves an earlier one in place.
    if (!fbUid->empty()) call.state["fb_uid"] = *fbUid;
    call.reply["data"] = call.state["user"];
    call.reply["game_spec"] = tables_.GameSpec();
    return true;
}

// ---- levels ----

bool GameServer::LevelStart(Call& call) {
    auto gid = IntField(call.msg, "gid");
    auto rocket = IntField(call.msg, "special_ball_1");
    auto tnt = IntField(call.msg, "special_ball_2");
    auto wild = IntField(call.msg, "special_ball_3");
    if (!gid || !rocket || !tnt || !wild || !IntField(call.msg, "special_ball_move3")) {
        return call.Fail("gid and special_ball_1 to 3, move3");
    }
    Json& info = MyInfo(call.state);
    // Any level up to the one the account has reached may be played, replays included.
    if (*gid < 1 || *gid > IntOr(info, "current_game_level", 1)) {
        call.Refuse();
    } else {
        const int used[] = {*rocket, *tnt, *wild};
        for (int i = 0; i < 3; ++i) {
            // The three fields stand for items 7, 8 and 9 in that order. A nonzero value takes one
            // item whatever its size: 1, 0, 1 takes one each of 7 and 9.
            if (used[i] != 0) SetItemCount(info, 7 + i, ItemCount(info, 7 + i) - 1);
        }
    }
    call.reply["data"]["remainItems"] = ItemCounts(info, 7, 9);
    return true;
}

bool GameServer::LevelEnd(Call& call) {
    auto gid = IntField(call.msg, "gid");
    auto won = BoolField(call.msg, "game_result");
    auto moves = IntField(call.msg, "remain_moves");
    auto earned = IntField(call.msg, "earn_coins");
    auto tableVersion = IntField(call.msg, "table_version");
    auto specials = IntArrayField(call.msg, "remain_items");
    if (!gid || !won || !moves || !earned || !tableVersion || !specials) {
        return call.Fail("gid, game_result, remain_moves, earn_coins, table_version, remain_items");
    }
    Json& info = MyInfo(call.state);
    // Read before a win raises it; the tests below for progress, piggy bank and party all mean the
    // level reached before this message.
    const int level = IntOr(info, "current_game_level", 1);
    PartyState party = Party(call.state);
    Json& partyState = call.state["party"];
    const bool partyCounts =
        party.running && level > IntOr(tables_.Economy()["partyTime"], "minLevelAbove", 30);
    // The code stays 103 when the party is not affected, becomes 100 for a win that counts, 101
    // for a loss and 102 for a win on an older level.
    int partyCode = 103;
    int coins = 0;

    if (*gid < 1 || *gid > level) {
        call.Refuse();
    } else if (*won) {
        // The account is paid what the tables give. The client's own figure and table version are
        // only compared and logged, so a difference neither blocks the win nor changes the sum.
        coins = ClearCoins(tables_.CoinTable(), *moves, *specials, tables_.LevelDifficulty(*gid));
        if (coins != *earned) {
            Log("level " + std::to_string(*gid) + ": client counted " + std::to_string(*earned) +
                " coins, the table gives " + std::to_string(coins));
        }
        if (*tableVersion != IntOr(tables_.CoinTable(), "version", 0)) {
            Log("level end with coin table version " + std::to_string(*tableVersion));
        }
        info["coin"] = IntOr(info, "coin", 0) + coins;
        // Only a win on the furthest level moves the account on, by one. With option 1 at 500, a
        // win on level 500 still leads to 501, and there it stops.
        if (*gid == level && level <= tables_.Option(1)) info["current_game_level"] = level + 1;
        if (tables_.Option(7) != 0 && level >= tables_.Option(8)) {
            const Json& piggy = tables_.Economy()["piggyBank"];
            int need = IntOr(piggy, "piggyNeedCoin", 0);
            int saved = IntOr(call.state["piggy"], "saved", 0) + IntOr(piggy, "piggyEachCoin", 0);
            // The savings stop at the needed amount: 95 saved plus 10 a win with a need of 100
            // gives 100.
            call.state["piggy"]["saved"] = std::min(saved, std::max(need, 0));
        }
        // Opens the offer that ExtraCoins settles. Each win replaces the one before, so an unused
        // offer for an earlier level lapses.
        call.state["lastClear"]["gid"] = *gid;
        call.state["lastClear"]["coins"] = coins;
        if (partyCounts) {
            if (*gid < level) {
                partyCode = 102;
            } else {
                // Wins in a row climb 1, 2, 3 and then stay at 3; replays of older levels do not
                // get here.
                partyState["step"] = std::min(IntOr(partyState, "step", 0) + 1, 3);
                partyCode = 100;
            }
        }
    } else if (partyCounts) {
        // The step is kept aside before it is cleared, for PartyTime to report. A loss on an older
        // level breaks the row as well, although a win there would not have added to it.
        partyState["lastLoss"] = IntOr(partyState, "step", 0);
        partyState["step"] = 0;
        partyCode = 101;
    }

    Json& data = call.reply["data"];
    data["user_earn_coins"] = coins;
    data["game_result"] = *won;
    // Items 2 to 6 here; LevelStart reports 7 to 9.
    data["remainItems"] = ItemCounts(info, 2, 6);
    Json& oneClear = data["oneClearResult"];
    oneClear["result"] = party.running;
    oneClear["code"] = partyCode;
    oneClear["error"] = 0;
    oneClear["data"]["code"] = partyCode;
    oneClear["data"]["available"] = party.running;
    oneClear["data"]["step"] = IntOr(partyState, "step", 0);
    oneClear["data"]["oneClearReainTime"] = party.remain;
    return true;
}

bool GameServer::ExtraCoins(Call& call) {
    auto gid = IntField(call.msg, "gid");
    auto earned = IntField(call.msg, "earn_coins");
    auto viewAd = BoolField(call.msg, "view_ad");
    auto useCash = BoolField(call.msg, "use_cash");
    if (!gid || !earned || !viewAd || !useCash) return call.Fail("gid, earn_coins, view_ad, use_cash");
    Json& info = MyInfo(call.state);
    Json& last = call.state["lastClear"];
    // The sum to double is the one LevelEnd stored, not the one in the message, which is only
    // compared for the log.
    int base = IntOr(last, "coins", 0);
    int extra = 0;
    // Doubling belongs to the last cleared level, once.
    if (IntOr(last, "gid", 0) != *gid || base <= 0) {
        call.Refuse();
    } else {
        if (*earned != base) {
            Log("extra coins for " + std::to_string(*earned) + ", the clear paid " + std::to_string(base));
        }
        // An advert wins when both choices are set, and then nothing is charged. ExtraCoins in
        // arithmetic.cpp tests them in the same order, so price and payment agree.
        int price = *viewAd ? 0 : (*useCash ? IntOr(tables_.Economy(), "extraCoinJewelPrice", 0) : 0);
        if (IntOr(info, "cash", 0) < price) {
            call.Refuse();
        } else {
            info["cash"] = IntOr(info, "cash", 0) - price;
            double rate = NumberOr(tables_.CoinTable(), "adClearCoin", 1.0);
            // The qualifier is needed: inside this method the plain name would find the member
            // function. With a rate of 2.0 and 80 coins, an advert adds another 80.
            extra = srv::ExtraCoins(rate, base, *viewAd, *useCash);
            info["coin"] = IntOr(info, "coin", 0) + extra;
            // Ends the offer, so a second message for the same clear is refused. Choosing neither
            // advert nor jewels ends it too, with 0 extra.
            last["coins"] = 0;
        }
    }
    call.reply["data"]["user_earn_coins"] = extra;
    return true;
}

bool GameServer::LevelLoad(Call& call) {
    auto gid = IntField(call.msg, "gid");
    if (!gid) return call.Fail("gid");
    const Json* level = tables_.Level(*gid);
    if (!level) {
        // An unknown level is a normal 200 with result false, not a malformed request.
        call.Refuse();
        return true;
    }
    call.reply["data"] = *level;
    call.reply["sub_game_data"] = Json::array();
    for (const auto& sub : tables_.SubLevels(*gid))
        call.reply["sub_game_data"].push_back(sub);
    return true;
}

bool GameServer::NewLevels(Call& call) {
    auto from = IntField(call.msg, "from_level");
    auto to = IntField(call.msg, "to_level");
    if (!from || !to || !IntField(call.msg, "game_level_version")) {
        return call.Fail("from_level, to_level, game_level_version");
    }
    // The client's own version must be sent but does not narrow the list; the reply carries the
    // version from option 5.
    call.reply["game_level_version"] = tables_.Option(5);
    call.reply["data"] = Json::array();
    for (const auto& level : tables_.LevelRange(*from, *to, kMaxLevelsAtOnce)) {
        call.reply["data"].push_back(level);
    }
    return true;
}

bool GameServer::Tutorial(Call& call) {
    auto index = IntField(call.msg, "tutorial_index");
    if (!index) return call.Fail("tutorial_index");
    Json& list = call.state["user"]["tutorialProgressList"];
    Json kept = Json::array();
    for (const auto& code : list) {
        // Drops each entry equal to the index and keeps the rest in order, even those that are not
        // integers. An index that is not listed changes nothing and still succeeds, so finishing a
        // tutorial twice does no harm.
        if (!(code.is_number_integer() && code.get<int>() == *index)) kept.push_back(code);
    }
    list = kept;
    return true;
}

// The same removal as in Tutorial, on the separate list of in-game tutorials.
bool GameServer::IngameTutorial(Call& call) {
    auto index = IntField(call.msg, "tutorial_index");
    if (!index) return call.Fail("tutorial_index");
    Json& list = call.state["user"]["tutorialIngameProgressList"];
    Json kept = Json::array();
    for (const auto& code : list) {
        if (!(code.is_number_integer() && code.get<int>() == *index)) kept.push_back(code);
    }
    list = kept;
    return true;
}

// ---- episodes ----

bool GameServer::CareerInfo(Call& call) {
    auto version = IntField(call.msg, "slot_version");
    if (!version || *version < 0) return call.Fail("slot_version");
    call.reply["data"] = CareerProgress(call.state);
    call.reply["renewedSlotInfo"] = Json::array();
    for (const auto& altered : tables_.AlteredSlots()) {
        // The client gets what is newer than it has: with slot_version 3, alterations of version 4
        // and up are sent and those of 3 are not.
        if (IntOr(altered, "version", 0) > *version) call.reply["renewedSlotInfo"].push_back(altered);
    }
    return true;
}

bool GameServer::SpecialInfo(Call& call) {
    // The final special episode in this reply is up to date because Normalize sets it before the
    // handler runs.
    call.reply["data"] = call.state["special"];
    return true;
}

bool GameServer::MoveCareer(Call& call) { return MoveEpisode(call, false); }
bool GameServer::MoveSpecial(Call& call) { return MoveEpisode(call, true); }

bool GameServer::MoveEpisode(Call& call, bool special) {
    auto code = IntField(call.msg, "episodeCode");
    if (!code) return call.Fail("episodeCode");
    Json& progress = call.state[special ? "special" : "career"];
    Json* record = FindRecord(progress, *code);
    // The two kinds are gated differently: a special episode by the opened mark in its own record,
    // a career one by the furthest code reached and by the last code released in option 4.
    bool enterable =
        record && (special ? IsSpecialCode(*code) && record->value("isOpened", false)
                           : IsCareerCode(*code) && *code <= IntOr(progress, "lastEpisodeCode", 0) &&
                                 *code <= tables_.Option(4));
    if (enterable) {
        progress["currentEpisodeCode"] = *code;
    } else {
        call.Refuse();
    }
    return true;
}

bool GameServer::SaveCareer(Call& call) { return SaveSlot(call, false); }
bool GameServer::SaveSpecial(Call& call) { return SaveSlot(call, true); }

bool GameServer::SaveSlot(Call& call, bool special) {
    auto itemId = IntField(call.msg, "itemID");
    auto isPurchase = BoolField(call.msg, "isPurchase");
    auto version = IntField(call.msg, "slot_version");
    if (!itemId || !isPurchase || !version) return call.Fail("itemID, isPurchase, slot_version");
    auto choice = DecodeItemId(*itemId);
    Json& progress = call.state[special ? "special" : "career"];
    // An id that cannot be decoded leaves both pointers null, which makes the choice invalid
    // below. The record is the account's progress; the episode is the table's description of it.
    Json* record = choice ? FindRecord(progress, choice->episodeCode) : nullptr;
    const EpisodeInfo* episode = choice ? tables_.Episode(choice->episodeCode) : nullptr;
    bool valid = record && episode &&
                 (special ? IsSpecialCode(choice->episodeCode) : IsCareerCode(choice->episodeCode));
    if (valid) {
        bool open = special ? record->value("isOpened", false)
                            : choice->episodeCode <= IntOr(progress, "lastEpisodeCode", 0);
        size_t index = static_cast<size_t>(choice->slotIndex);
        // The index must fit both the stored list and the episode, as the stored one may be
        // longer. A design count of 0 means that the table sets no upper limit for the design.
        valid = open && index < (*record)["selectedSlotItems"].size() && index < episode->slots.size() &&
                (episode->slots[index].designs == 0 || choice->design < episode->slots[index].designs);
    }
    if (!valid) {
        call.Refuse();
        return true;
    }
    Json& entry = (*record)["selectedSlotItems"][static_cast<size_t>(choice->slotIndex)];
    const bool placed = entry.is_number_integer() && entry.get<int>() >= 1;
    // A slot is paid for once: while it holds -1 the table's price is due, and changing the design
    // afterwards is free.
    const int price = placed ? 0 : tables_.SlotPrice(choice->slotId);
    // The client's view of whether this is a purchase is only logged; the price above decides what
    // is charged.
    if (*isPurchase != (price != 0)) {
        Log("slot " + std::to_string(choice->slotId) + ": isPurchase disagrees with price " +
            std::to_string(price));
    }
    Json& info = MyInfo(call.state);
    // Checked before anything is written, so a refusal leaves both the coins and the slot as they
    // were.
    if (IntOr(info, "coin", 0) < price) {
        call.Refuse();
        return true;
    }
    info["coin"] = IntOr(info, "coin", 0) - price;
    // Stored one higher than the design index, so that design 0 becomes 1 and counts as chosen in
    // IsRecordClear.
    entry = choice->design + 1;
    call.reply["data"]["remain_coin"] = IntOr(info, "coin", 0);
    return true;
}

bool GameServer::ClearCareer(Call& call) { return ClearEpisode(call, false); }
bool GameServer::ClearSpecial(Call& call) { return ClearEpisode(call, true); }

bool GameServer::ClearEpisode(Call& call, bool special) {
    auto code = IntField(call.msg, "episodeCode");
    if (!code) return call.Fail("episodeCode");
    Json& progress = call.state[special ? "special" : "career"];
    Json* record = FindRecord(progress, *code);
    // The server decides from its own record whether all slots are filled; the client's word that
    // an episode is done is not enough.
    if (!record || !(special ? IsSpecialCode(*code) : IsCareerCode(*code)) || !IsRecordClear(*record)) {
        call.Refuse();
        return true;
    }
    (*record)["isEpiloguePlayed"] = true;
    Json& list = progress["episodeProgressInfo"];
    // Stops one short of the end, because the last episode has no follower to open. Clearing it
    // still succeeds.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (IntOr(list[i], "episodeCode", 0) != *code) continue;
        Json& next = list[i + 1];
        int nextCode = IntOr(next, "episodeCode", 0);
        // A career episode beyond option 4 is not released yet and stays closed. Clearing the same
        // episode again after the option has moved opens it.
        if (!special && nextCode > tables_.Option(4)) break;
        next["isOpened"] = true;
        // The maximum keeps the furthest episode from going back when an earlier one is cleared
        // again.
        progress["lastEpisodeCode"] = std::max(IntOr(progress, "lastEpisodeCode", 0), nextCode);
        break;
    }
    return true;
}

bool GameServer::Prologue(Call& call) {
    auto code = IntField(call.msg, "episodeCode");
    if (!code) return call.Fail("episodeCode");
    // Both kinds share this one path, so the code itself tells which progress to search. A code of
    // neither kind is looked for among the career records and refused when it is not there.
    Json* record = FindRecord(call.state[IsSpecialCode(*code) ? "special" : "career"], *code);
    if (record) {
        (*record)["isProloguePlayed"] = true;
    } else {
        call.Refuse();
    }
    return true;
}

// ---- economy ----

bool GameServer::ItemBuy(Call& call) {
    auto iid = IntField(call.msg, "iid");
    auto bundle = IntField(call.msg, "bundle_id");
    if (!iid || !bundle) return call.Fail("iid, bundle_id");
    Json& info = MyInfo(call.state);
    const Json* row = nullptr;
    for (const auto& r : tables_.GameSpec()["shopInfo"]["shopItemList"]) {
        if (IntOr(r, "iid", 0) == *iid) row = &r;
    }
    int count = 0;
    int price = 0;
    // A bundle other than 1 to 3 leaves the count at 0 and is refused below.
    if (row && *bundle >= 1 && *bundle <= 3) {
        const std::string n = std::to_string(*bundle);
        // The member names are built from the number: bundle 2 reads bundle_2_cnt and
        // bundle_2_price.
        count = IntOr(*row, ("bundle_" + n + "_cnt").c_str(), 0);
        price = IntOr(*row, ("bundle_" + n + "_price").c_str(), 0);
    }
    if (!row || count <= 0 || IntOr(info, "cash", 0) < price) {
        call.Refuse();
    } else {
        info["cash"] = IntOr(info, "cash", 0) - price;
        SetItemCount(info, *iid, ItemCount(info, *iid) + count);
    }
    // Filled in after a refusal too, so that the client can put its own figures right.
    call.reply["data"]["remain_cash"] = IntOr(info, "cash", 0);
    call.reply["data"]["remain_item"] = IsItem(*iid) ? ItemCount(info, *iid) : 0;
    return true;
}

bool GameServer::ItemUse(Call& call) {
    auto iid = IntField(call.msg, "iid");
    if (!iid) return call.Fail("iid");
    Json& info = MyInfo(call.state);
    // The count is tested first because SetItemCount would quietly turn a use of nothing into 0
    // instead of refusing it.
    if (!IsItem(*iid) || ItemCount(info, *iid) < 1) {
        call.Refuse();
    } else {
        SetItemCount(info, *iid, ItemCount(info, *iid) - 1);
    }
    return true;
}

bool GameServer::AdReward(Call& call) {
    auto iid = IntField(call.msg, "reward_id");
    auto count = IntField(call.msg, "reward_num");
    if (!iid || !count) return call.Fail("reward_id, reward_num");
    Json& info = MyInfo(call.state);
    // The message names its own reward, so the limit from the economy table bounds it; without
    // that entry a single item is the most.
    if (!IsItem(*iid) || *count < 1 || *count > IntOr(tables_.Economy(), "adRewardLimit", 1)) {
        call.Refuse();
    } else {
        SetItemCount(info, *iid, ItemCount(info, *iid) + *count);
    }
    call.reply["data"]["remain_item"] = IsItem(*iid) ? ItemCount(info, *iid) : 0;
    return true;
}

bool GameServer::AdView(Call& call) {
    auto aid = IntField(call.msg, "aid");
    if (!aid) return call.Fail("aid");
    if (*aid < 1 || *aid > 4) {
        call.Refuse();
        return true;
    }
    Json& views = call.state["adViews"];
    const std::string key = std::to_string(*aid);
    // Counts views per advert id. The route is not a must-send one, so no answer is kept and a
    // message sent twice is counted twice.
    views[key] = IntOr(views, key.c_str(), 0) + 1;
    return true;
}

bool GameServer::CashUse(Call& call) {
    auto type = IntField(call.msg, "type");
    if (!type) return call.Fail("type");
    Json& info = MyInfo(call.state);
    // -1 stands for a type that has no price and is refused, which keeps it apart from a type that
    // costs 0.
    int price = -1;
    for (const auto& row : tables_.Economy()["jewelUsePrices"]) {
        if (IntOr(row, "type", -1) == *type) price = IntOr(row, "price", -1);
    }
    if (price < 0 || IntOr(info, "cash", 0) < price) {
        call.Refuse();
    } else {
        info["cash"] = IntOr(info, "cash", 0) - price;
    }
    // Stands at the top of the reply, not under data as in ItemBuy.
    call.reply["remain_cash"] = IntOr(info, "cash", 0);
    return true;
}

bool GameServer::GetCoins(Call& call) {
    auto coins = IntField(call.msg, "coins");
    if (!coins) return call.Fail("coins");
    Json& info = MyInfo(call.state);
    // Without a limit in the economy table the default of 0 refuses every grant.
    if (*coins < 1 || *coins > IntOr(tables_.Economy(), "coinGrantLimit", 0)) {
        call.Refuse();
    } else {
        info["coin"] = IntOr(info, "coin", 0) + *coins;
    }
    return true;
}

bool GameServer::PiggyBank(Call& call) {
    const Json& piggy = tables_.Economy()["piggyBank"];
    const int level = IntOr(MyInfo(call.state), "current_game_level", 1);
    // The same two options that decide in LevelEnd whether a win adds to the savings: 7 switches
    // the bank on and 8 is the first level it applies to. Keep the two tests alike.
    const bool on = tables_.Option(7) != 0 && level >= tables_.Option(8);
    Json& data = call.reply["data"];
    data["isLoaded"] = false;
    data["code"] = on ? 100 : 101;
    data["pid"] = IntOr(piggy, "pid", 0);
    data["piggyNum"] = IntOr(piggy, "piggyNum", 1);
    data["piggyEachCoin"] = IntOr(piggy, "piggyEachCoin", 0);
    data["piggyNeedCoin"] = IntOr(piggy, "piggyNeedCoin", 0);
    data["piggySavedCoin"] = IntOr(call.state["piggy"], "saved", 0);
    data["piggyDiscountRate"] = NumberOr(piggy, "piggyDiscountRate", 0.0);
    return true;
}

bool GameServer::PartyTime(Call& call) {
    // Must come before the state is read, since it clears the step when a new period has begun.
    // Dispatch saves that change although this route only asks for information.
    PartyState party = Party(call.state);
    const Json& state = call.state["party"];
    Json& data = call.reply["data"];
    data["code"] = party.running ? 100 : 103;
    data["oneClearStep"] = party.running ? IntOr(state, "step", 0) : 0;
    data["oneClearReainTime"] = party.remain;
    data["LastStepJustBeforeLoss"] = IntOr(state, "lastLoss", 0);
    return true;
}

// ---- content and cross-promotion ----

void GameServer::ServeContent(const std::string& relative, int& status, std::string& body,
                              std::string& type) const {
    // Each refused path gives the same 404 as an absent file, so the answer does not tell which it
    // was.
    auto file = ResolveContentPath(config_.contentDir, relative);
    if (!file) {
        status = 404;
        body = "not found";
        type = "text/plain";
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Tests the file stream, not the buffer. Copying an empty file marks the buffer as failed but
    // not the file, so it is served as a 200 with an empty body.
    status = in ? 200 : 404;
    body = buffer.str();
    type = ContentTypeFor(*file);
}

Json GameServer::CrossPromotion(const std::string& device, const std::string& appKey,
                                const std::string& cmd) const {
    const Json& table = tables_.CrossPromotion();
    Json answer;
    if (device != "android" || appKey != table.value("appKey", "") || cmd != table.value("cmd", "")) {
        answer["success"] = false;
        return answer;
    }
    answer["success"] = true;
    Json data = table.value("data", Json::object());
    // The port is known once Bind has run; before that the links would not lead to this server.
    const std::string base = "http://127.0.0.1:" + std::to_string(boundPort_) + "/content/";
    for (const char* key : {"url", "banner_image", "icon_image"}) {
        auto rel = StringField(data, key);
        // The table holds paths relative to the content folder, and they become full links here.
        // The change is made in a copy, so the table keeps its relative paths for the next
        // request.
        if (rel) data[key] = base + *rel;
    }
    answer["data"] = data;
    return answer;
}

// ---- HTTP ----

int GameServer::Bind() {
    http_ = std::make_unique<LoopbackHttp>();
    // Bodies are limited to 1 MiB, before HandleApi parses them.
    http_->set_payload_max_length(1 << 20);
    // The group captures the path after the prefix with its slash: /api/game/start is handled as
    // /game/start, which is how kRoutes and the message's uri spell it. The handlers below capture
    // this object, so it must stay in place while the server runs.
    http_->Post(R"(/api(/.+))", [this](const httplib::Request& req, httplib::Response& res) {
        ApiReply reply = HandleApi(req.matches[1], req.body);
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    });
    http_->Get(R"(/content/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 404;
        std::string body, type;
        ServeContent(req.matches[1], status, body, type);
        res.status = status;
        res.set_content(body, type.c_str());
    });
    http_->Post("/common/api.php", [this](const httplib::Request& req, httplib::Response& res) {
        // Accepts a field from the query or a plain form, or else from a multipart form, and gives
        // an empty string when it is in neither.
        auto field = [&req](const char* name) {
            if (req.has_param(name)) return req.get_param_value(name);
            if (req.has_file(name)) return req.get_file_value(name).content;
            return std::string();
        };
        Json answer = CrossPromotion(field("device"), field("app_key"), field("cmd"));
        res.status = 200;
        res.set_content(answer.dump(), "application/json");
    });
    // The routes are registered before the port is taken, so the server does not start listening
    // without them. The result also tells Listen whether it may serve.
    boundPort_ = http_->BindLoopback(config_.port, bindError_, portInUse_);
    return boundPort_;
}

// False without trying when Bind has not run or did not get a port.
bool GameServer::Listen() { return http_ && boundPort_ > 0 && http_->Serve(); }

void GameServer::Stop() {
    // Does nothing before Bind. The destructor calls Stop as well, so Halt can run a second time
    // after an explicit Stop.
    if (http_) http_->Halt();
}

} // namespace srv
