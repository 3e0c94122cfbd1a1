#include <sqlite3.h>

#include "arithmetic.h"
#include "server_fixture.h"

namespace srv::test {
namespace {

// A coin table with round numbers and two levels of known difficulty.
class ServerState : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        WriteFile(root_ / "assets" / "tables" / "coins.json", R"({
      "gameResultCalcTable": { "version": 3, "remainMoveValueList": [0, 20, 20, 20, 20, 10],
        "remainSpecialBlocks": [5, 5, 5, 5], "basicClearCoin": [60, 100, 101], "adClearCoin": 2.5 } })");
        WriteFile(root_ / "assets" / "levels" / "first.json", R"([
      { "gid": 1, "difficulty": 1, "moves": 20 },
      { "gid": 2, "difficulty": 2, "moves": 20 },
      { "gid": 2, "order": 2, "moves": 10 } ])");
        StartServer();
        uid_ = Login()["myInfo"]["tv_uid"];
    }

    Reply Send(const std::string& uri, int type, Json fields, int idx = 0) {
        return SendAs(uid_, "device-A", uri, type, std::move(fields), idx);
    }

    Reply SendAs(const std::string& uid, const std::string& device, const std::string& uri, int type,
                 Json fields, int idx = 0) {
        Json msg = Envelope(idx ? idx : mustIdx_++, type, uri, uid, device);
        msg["isFromFailedCache"] = true;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            msg[it.key()] = it.value();
        return Post(msg);
    }

    Reply EndLevel(int gid, bool won, int moves) {
        return Send("/game/end", 107, EndFields(gid, won, moves));
    }

    static Json EndFields(int gid, bool won, int moves) {
        Json f;
        f["gid"] = gid;
        f["table_version"] = 3;
        f["game_result"] = won;
        f["remain_items"] = Json::array({0, 0, 0, 0});
        f["earn_coins"] = 0;
        f["remain_moves"] = moves;
        f["view_ad"] = false;
        f["use_cash"] = false;
        f["bigQuery"] = Json::array();
        return f;
    }

    Json Me() { return Login(uid_)["myInfo"]; }

    std::string uid_;
    int mustIdx_ = 15235;
};

TEST_F(ServerState, RepeatedMessageIndicesAcrossARestartAreAllApplied) {
    const int start = Me()["coin"];
    // The client's counter restarts at 15235 on each run: the same index arrives
    // again with a new message, before and after a restart of the server.
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(Send("/user/get_coins", 508, {{"coins", 100}}, 15235).body["result"].get<bool>());
        EXPECT_TRUE(Send("/user/get_coins", 508, {{"coins", 10}}, 15236).body["result"].get<bool>());
        StopServer();
        StartServer();
    }
    EXPECT_EQ(Me()["coin"], start + 220);
}

TEST_F(ServerState, ALateCopyFromANamedRunIsNeverAppliedTwice) {
    // A late copy of 15235: a retry that comes after 15236 was applied, or one that comes after
    // the game restarted and logged in again. A new run reusing the index is still applied.
    struct Case {
        const char* name;
        bool loginFirst;
    };
    for (const Case c : {Case{"after the next message", false}, Case{"after a new login", true}}) {
        const int start = Me()["coin"];
        const std::string run = std::string("run-") + c.name;
        Reply first = Send("/user/get_coins", 508, {{"coins", 100}, {"runId", run}}, 15235);
        ASSERT_TRUE(first.body["result"].get<bool>()) << c.name;
        Send("/user/get_coins", 508, {{"coins", 10}, {"runId", run}}, 15236);
        if (c.loginFirst) Me();
        Reply late = Send("/user/get_coins", 508, {{"coins", 100}, {"runId", run}}, 15235);
        EXPECT_EQ(late.body, first.body) << c.name;
        EXPECT_EQ(Me()["coin"], start + 110) << c.name;
        Send("/user/get_coins", 508, {{"coins", 1}, {"runId", run + "-next"}}, 15235);
        EXPECT_EQ(Me()["coin"], start + 111) << c.name;
    }
}

// With no journal asked for, what an account's must-send messages leave behind is its kept
// answers, the latest kKeptAnswers of each kind however many it sends, while the latest still
// answer their copies. Half the messages name their run, half do not.
TEST_F(ServerState, TenThousandMessagesGrowTheDatabaseByNoMoreThanItsKeptAnswers) {
    const fs::path file = root_ / "db" / "server.sqlite";
    auto size = [&] { // closed, so that the write-ahead log is in the file
        StopServer();
        const auto bytes = fs::file_size(file);
        StartServer();
        return bytes;
    };
    const auto before = size();
    const int start = Me()["coin"];
    Json msg = Envelope(0, 508, "/user/get_coins", uid_);
    msg["coins"] = 1;
    constexpr int kMessages = 10000;
    size_t longestReply = 0;
    std::string lastRequest, lastReply;
    for (int i = 0; i < kMessages; ++i) {
        msg["messageIdx"] = 15235 + i;
        if (i % 2) {
            msg["runId"] = "run-long";
        } else {
            msg.erase("runId");
        }
        lastRequest = msg.dump();
        ApiReply reply = server_->HandleApi("/user/get_coins", lastRequest);
        ASSERT_EQ(reply.status, 200) << i;
        longestReply = std::max(longestReply, reply.body.size());
        lastReply = reply.body;
    }
    EXPECT_EQ(server_->HandleApi("/user/get_coins", lastRequest).body, lastReply);
    const auto after = size();
    // Each kept row: the answer, the account's id, the run's, the index, its place in two indexes
    // and the room that pages keep free as rows come and go; 256 bytes besides the answer.
    const auto bound = 2u * AccountStore::kKeptAnswers * (longestReply + 256);
    EXPECT_LE(after - before, bound) << "grew " << after - before << " bytes";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const char* table : {"deliveries", "kept_answers", "run_answers"}) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = std::string("SELECT COUNT(*) FROM ") + table + ";";
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0),
                  std::string(table) == "deliveries" ? 0 : AccountStore::kKeptAnswers)
            << table;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    EXPECT_EQ(Me()["coin"], start + kMessages);
}

TEST_F(ServerState, AMessageThatComesAgainIsAppliedOnceAndGetsItsFirstAnswer) {
    struct Case {
        const char* uri;
        int type;
        Json fields;
    };
    const Case cases[] = {
        {"/user/get_coins", 508, {{"coins", 100}}},
        {"/game/end", 107, EndFields(1, true, 3)},
        {"/cash/use", 502, {{"type", 1}}},
        {"/item/buy", 305, {{"iid", 7}, {"bundle_id", 1}}},
    };
    // Two accounts alike: one gets each message once, the other gets it again
    // the way the client sends it again when the answer is late or lost, also
    // after a restart of either side.
    const std::string twin = Login("", "device-B")["myInfo"]["tv_uid"];
    int idx = 15235;
    for (const Case& c : cases) {
        ASSERT_TRUE(Send(c.uri, c.type, c.fields, idx).body["result"].get<bool>()) << c.uri;
        // (Answers of the two may differ: the level end tells the seconds left of party time.)
        Reply first = SendAs(twin, "device-B", c.uri, c.type, c.fields, idx);
        Reply again = SendAs(twin, "device-B", c.uri, c.type, c.fields, idx);
        StopServer();
        StartServer();
        Reply later = SendAs(twin, "device-B", c.uri, c.type, c.fields, idx);
        EXPECT_EQ(again.body, first.body) << c.uri;
        EXPECT_EQ(later.body, first.body) << c.uri;
        ++idx;
    }
    Json me = Me();
    Json other = Login(twin, "device-B")["myInfo"];
    me.erase("tv_uid");
    other.erase("tv_uid");
    EXPECT_EQ(other, me);
}

TEST_F(ServerState, AfterALoginTheSameMessageUnderTheSameIndexIsANewOne) {
    // A run that only collected its rent, and the next run doing the same: the
    // client logs in only with nothing left to deliver, and then counts from 15235 again.
    const int start = Me()["coin"];
    EXPECT_TRUE(Send("/user/get_coins", 508, {{"coins", 100}}, 15235).body["result"].get<bool>());
    Login(uid_);
    EXPECT_TRUE(Send("/user/get_coins", 508, {{"coins", 100}}, 15235).body["result"].get<bool>());
    EXPECT_EQ(Me()["coin"], start + 200);
}

TEST_F(ServerState, LevelEndPaysTheTableCoinsAndAdvancesTheLevel) {
    const int start = Me()["coin"];
    // Difficulty 1: basic 100; 3 moves x 20 = 60 is capped at half the basic.
    Reply won = EndLevel(1, true, 3);
    EXPECT_EQ(won.body["data"]["user_earn_coins"], 150);
    EXPECT_EQ(Me()["current_game_level"], 2);
    // Difficulty 2: basic 101, 2 moves x 20 = 40 stays under 50.
    EXPECT_EQ(EndLevel(2, true, 2).body["data"]["user_earn_coins"], 141);
    // A loss pays nothing; a level not reached yet is refused.
    EXPECT_EQ(EndLevel(3, false, 0).body["data"]["user_earn_coins"], 0);
    EXPECT_FALSE(EndLevel(9, true, 5).body["result"].get<bool>());
    EXPECT_EQ(Me()["coin"], start + 150 + 141);
}

TEST_F(ServerState, ExtraCoinsFollowTheAdRateWithHalvesToEven) {
    // Level 1 cleared with no moves left pays its basic 100; the advert adds (2.5 - 1) x 100.
    EndLevel(1, true, 0);
    const int before = Me()["coin"];
    Json ad{{"gid", 1}, {"earn_coins", 100}, {"view_ad", true}, {"use_cash", false}};
    EXPECT_EQ(Send("/game/end_extra_coins", 108, ad).body["data"]["user_earn_coins"], 150);
    // Once per clear.
    EXPECT_FALSE(Send("/game/end_extra_coins", 108, ad).body["result"].get<bool>());
    EXPECT_EQ(Me()["coin"], before + 150);
    EXPECT_EQ(RoundHalfEven(1.5 * 45), 68);
    EXPECT_EQ(RoundHalfEven(1.5 * 35), 52);
    EXPECT_EQ(RoundHalfEven(1.5 * 43), 64);
}

TEST_F(ServerState, JewelsAndItemsArePricedByTheServer) {
    Json me = Me();
    const int cash = me["cash"]; // 100 at the start
    Reply move5 = Send("/cash/use", 502, {{"type", 1}});
    EXPECT_TRUE(move5.body["result"].get<bool>());
    EXPECT_EQ(move5.body["remain_cash"], cash - 50);
    EXPECT_FALSE(Send("/cash/use", 502, {{"type", 7}}).body["result"].get<bool>());

    // Booster bundle 1 of the rocket: one for 30 jewels.
    Reply bought = Send("/item/buy", 305, {{"iid", 7}, {"bundle_id", 1}});
    EXPECT_EQ(bought.body["data"]["remain_cash"], cash - 80);
    EXPECT_EQ(bought.body["data"]["remain_item"], 2);
    Reply shortOfJewels = Send("/item/buy", 305, {{"iid", 2}, {"bundle_id", 3}});
    EXPECT_FALSE(shortOfJewels.body["result"].get<bool>());
    EXPECT_EQ(shortOfJewels.body["data"]["remain_cash"], cash - 80);

    // The level start takes the reported boosters and answers the totals of 7, 8, 9.
    Reply started = Send("/game/start", 106,
                         {{"gid", 1},
                          {"special_ball_1", 1},
                          {"special_ball_2", 0},
                          {"special_ball_3", 1},
                          {"special_ball_move3", 0}});
    EXPECT_EQ(started.body["data"]["remainItems"], Json::array({1, 1, 0}));
}

TEST_F(ServerState, SlotSavesChargeTheFirstPlacementAndAClearOpensTheNextEpisode) {
    auto itemId = [](int code, int slotIndex, int design) {
        return (code * 100 + slotIndex + 1) * 10 + design + 1;
    };
    auto save = [&](int id) {
        return Send("/episode/save", 302, {{"itemID", id}, {"isPurchase", true}, {"slot_version", 1}});
    };
    const int coins = Me()["coin"]; // 500: the first slot costs 300
    EXPECT_EQ(save(itemId(10011, 0, 2)).body["data"]["remain_coin"], coins - 300);
    EXPECT_EQ(save(itemId(10011, 0, 1)).body["data"]["remain_coin"], coins - 300); // a change is free
    Reply tooDear = save(itemId(10011, 1, 0));
    EXPECT_FALSE(tooDear.body["result"].get<bool>());
    EXPECT_FALSE(tooDear.body.contains("data"));
    EXPECT_FALSE(save(itemId(10011, 0, 3)).body["result"].get<bool>()); // no fourth design
    EXPECT_FALSE(save(itemId(10012, 0, 0)).body["result"].get<bool>()); // not unlocked

    Reply early = Send("/episode/clear", 303, {{"episodeCode", 10011}});
    EXPECT_FALSE(early.body["result"].get<bool>());

    Send("/user/get_coins", 508, {{"coins", 5000}});
    for (int slot = 1; slot < 5; ++slot)
        save(itemId(10011, slot, 0));
    EXPECT_TRUE(Send("/episode/clear", 303, {{"episodeCode", 10011}}).body["result"].get<bool>());

    Json info = Envelope(queryIdx_++, 300, "/episode/info", uid_);
    info["slot_version"] = 1;
    Json career = Post(info).body["data"];
    EXPECT_EQ(career["lastEpisodeCode"], 10012);
    EXPECT_EQ(career["episodeProgressInfo"][0]["selectedSlotItems"], Json::array({2, 1, 1, 1, 1}));
    EXPECT_TRUE(career["episodeProgressInfo"][0]["isEpiloguePlayed"].get<bool>());
    EXPECT_TRUE(career["episodeProgressInfo"][1]["isOpened"].get<bool>());
    EXPECT_EQ(Me()["coin"], coins - 300 + 5000 - 500 - 600 - 800 - 900);
}

TEST_F(ServerState, LevelQueriesAnswerTheLevelSources) {
    Json load = Envelope(queryIdx_++, 503, "/game/get_game_data", uid_);
    load["gid"] = 2;
    Reply level = Post(load);
    EXPECT_EQ(level.body["data"]["difficulty"], 2);
    EXPECT_EQ(level.body["sub_game_data"].size(), 1u);
    load["gid"] = 7;
    Reply missing = Post(load);
    EXPECT_FALSE(missing.body["result"].get<bool>());
    EXPECT_FALSE(missing.body.contains("data"));

    Json range = Envelope(queryIdx_++, 504, "/game/get_new_game_data", uid_);
    range["from_level"] = 1;
    range["to_level"] = 300;
    range["game_level_version"] = 0;
    EXPECT_EQ(Post(range).body["data"].size(), 2u);
    // With level sources present the last level is theirs.
    Json msg = Envelope(queryIdx_++, 102, "/auth/login", uid_);
    msg["adID"] = "";
    msg["fb_uid"] = "";
    Reply login = Post(msg);
    for (const auto& option : login.body["game_spec"]["optionList"]) {
        if (option["oid"] == 1) EXPECT_EQ(option["option_value"], "2");
    }
}

TEST_F(ServerState, PiggyBankAndPartyTimeFollowTheWins) {
    // Levels 3 to 40 exist too, so that the player can reach party time (above 30).
    Json more = Json::array();
    for (int gid = 3; gid <= 40; ++gid)
        more.push_back({{"gid", gid}, {"difficulty", 0}});
    WriteFile(root_ / "assets" / "levels" / "more.json", more.dump());
    StopServer();
    StartServer();
    std::time_t now = 86400 * 100 + 3600;
    server_->SetClock([&now] { return now; });

    auto query = [&](const char* uri) { return Post(Envelope(queryIdx_++, 505, uri, uid_)).body["data"]; };
    for (int gid = 1; gid <= 30; ++gid)
        EndLevel(gid, true, 0);
    // The bank opens at level 10 and saves 30 jewels a win up to the 400 it needs.
    Json piggy = query("/ev_piggy_bank/info");
    EXPECT_EQ(piggy["code"], 100);
    EXPECT_EQ(piggy["piggySavedCoin"], 400);

    Json party = query("/ev_one_clear/info");
    EXPECT_EQ(party["code"], 100);
    EXPECT_EQ(party["oneClearStep"], 0); // no steps up to level 30
    EXPECT_EQ(party["oneClearReainTime"], 86400 - 3600);
    for (int gid = 31; gid <= 34; ++gid)
        EndLevel(gid, true, 0);
    EXPECT_EQ(query("/ev_one_clear/info")["oneClearStep"], 3);
    Reply lost = EndLevel(35, false, 0);
    EXPECT_EQ(lost.body["data"]["oneClearResult"]["data"]["step"], 0);
    EXPECT_EQ(query("/ev_one_clear/info")["LastStepJustBeforeLoss"], 3);
    EndLevel(35, true, 0);
    now += 86400; // a new period starts a new streak
    EXPECT_EQ(query("/ev_one_clear/info")["oneClearStep"], 0);
}

} // namespace
} // namespace srv::test
