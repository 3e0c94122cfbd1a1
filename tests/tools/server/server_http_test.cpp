/*
 * Drives a running game server through HTTP requests and checks the status and JSON of its
 * answers: logins and device binding, social links, kept answers, request limits, static content
 * and cross promotion. Each test gets a fresh server, scratch folders and database from the
 * fixture, and most messages are built with Envelope and sent with Post or Login. Tests that need
 * an older database stop the server, rewrite the file with sqlite3 and start a new server over the
 * same folder. That order matters, because StopServer joins the listening thread and destroys the
 * server before the file is touched.
 */
#include <sqlite3.h>

#include "server_fixture.h"

namespace srv::test {
namespace {

class ServerHttp : public ServerFixture {
protected:
    // The base goes first: it makes the folders and copies the tables that the server is then
    // started over.
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }
};

TEST_F(ServerHttp, LoginFindsTheDeviceAndAnswersIsNewOnce) {
    Json first = Login();
    // Kept as a string because the later logins are compared with it and one of them sends it
    // back.
    const std::string uid = first["myInfo"]["tv_uid"];
    EXPECT_TRUE(first["is_new"].get<bool>());
    EXPECT_FALSE(uid.empty());
    EXPECT_EQ(first["myInfo"]["current_game_level"], 1);

    Json again = Login(); // still no id on the device: found by device_id
    EXPECT_FALSE(again["is_new"].get<bool>());
    EXPECT_EQ(again["myInfo"]["tv_uid"], uid);
    EXPECT_FALSE(Login(uid)["is_new"].get<bool>());

    // The device authorisation of a known device is not new either...
    Json auth = Envelope(0, 101, "/auth/device", "");
    // This envelope has an empty tv_uid and the default device-A, so only the device id can lead
    // to the account made above.
    Reply known = Post(auth);
    EXPECT_FALSE(known.body["data"]["is_new"].get<bool>());
    EXPECT_EQ(known.body["data"]["tv_uid"], uid);
    // ...and a device first seen by it is new there, and not at its login.
    Reply fresh = Post(Envelope(0, 101, "/auth/device", "", "device-B"));
    EXPECT_TRUE(fresh.body["data"]["is_new"].get<bool>());
    Json loginB = Login("", "device-B");
    EXPECT_FALSE(loginB["is_new"].get<bool>());
    EXPECT_EQ(loginB["myInfo"]["tv_uid"], fresh.body["data"]["tv_uid"]);

    // The device is the known device-A, so the 401 shows that a wrong tv_uid is not quietly
    // replaced by the device's own account.
    Json stranger = Envelope(1, 102, "/auth/login", "no-such-user");
    stranger["adID"] = "";
    stranger["fb_uid"] = "";
    Reply refused = Post(stranger);
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body["error"], 401);
    EXPECT_FALSE(refused.body["result"].get<bool>());
}

TEST_F(ServerHttp, AnAccountAnswersOnlyTheDeviceItIsBoundTo) {
    const std::string uid = Login()["myInfo"]["tv_uid"]; // device-A's
    const int coins = Login(uid)["myInfo"]["coin"];

    // The three messages carry a valid tv_uid and differ from accepted ones in the device: a
    // login, a coin grant and an episode query, so the binding is checked beyond the login.
    Json login = Envelope(7, 102, "/auth/login", uid, "device-B");
    login["adID"] = "";
    login["fb_uid"] = "";
    Json grant = Envelope(15235, 508, "/user/get_coins", uid, "device-B");
    grant["coins"] = 100;
    Json progress = Envelope(8, 300, "/episode/info", uid, "device-B");
    progress["slot_version"] = 0;
    for (const Json& msg : {login, grant, progress}) {
        Reply reply = Post(msg);
        EXPECT_EQ(reply.status, 401) << msg["uri"];
        ASSERT_TRUE(reply.body.is_object()) << msg["uri"];
        EXPECT_EQ(reply.body["error"], 401) << msg["uri"];
        EXPECT_FALSE(reply.body["result"].get<bool>()) << msg["uri"];
        // The whole answer is searched as text, so the account id may not turn up in any member,
        // an error message included.
        EXPECT_EQ(reply.body.dump().find(uid), std::string::npos) << msg["uri"];
    }
    // An unchanged balance proves that the refused grant of 100 coins was not applied before the
    // refusal.
    EXPECT_EQ(Login(uid)["myInfo"]["coin"], coins);
    // Device B, started again without an id, gets an account of its own.
    EXPECT_NE(Login("", "device-B")["myInfo"]["tv_uid"], uid);
}

TEST_F(ServerHttp, TheLinkedSocialLoginMovesTheAccountToANewDevice) {
    auto socialLogin = [this](const std::string& tvUid, const std::string& device,
                              const std::string& social) {
        // Takes its index from the same counter as Login, so mixing the two in one test does not
        // repeat an index.
        Json msg = Envelope(queryIdx_++, 102, "/auth/login", tvUid, device);
        msg["adID"] = "";
        msg["fb_uid"] = social;
        return Post(msg);
    };
    // This first login both creates device A's account and links social-1 to it.
    const std::string uid = socialLogin("", "device-A", "social-1").body["data"]["myInfo"]["tv_uid"];
    // Device C gets an account first, so the move below starts from a login that carries another
    // valid tv_uid, not an empty one.
    const std::string other = Login("", "device-C")["myInfo"]["tv_uid"];
    ASSERT_NE(other, uid);

    // Device C logs in to the social account: it is given the linked account.
    Reply moved = socialLogin(other, "device-C", "social-1");
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.body["data"]["myInfo"]["tv_uid"], uid);
    // A plain login without the social id now works from device C, so the binding itself has moved
    // and not just that one answer.
    EXPECT_EQ(Login(uid, "device-C")["myInfo"]["tv_uid"], uid);
    // Device A no longer reaches it, and starts again on an account of its own.
    EXPECT_EQ(socialLogin(uid, "device-A", "").status, 401);
    const std::string fresh = Login("", "device-A")["myInfo"]["tv_uid"];
    EXPECT_NE(fresh, uid);
    EXPECT_NE(fresh, other);
    // A social id linked to nothing takes nothing from anyone.
    const std::string newcomer = socialLogin("", "device-D", "social-2").body["data"]["myInfo"]["tv_uid"];
    EXPECT_NE(newcomer, uid);
    EXPECT_NE(newcomer, other);
    // Asked again after device D's login, to show that the new social id left the moved account
    // where it was.
    EXPECT_EQ(Login(uid, "device-C")["myInfo"]["tv_uid"], uid);
}

// A database from before accounts could lose their device keeps its accounts and social links.
TEST_F(ServerHttp, AnOlderDatabaseIsCarriedOver) {
    // The fixture's SetUp has already made a database of the current shape; it is turned into an
    // older one once the server has let go of it.
    StopServer();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root_ / "db" / "server.sqlite").c_str(), &db), SQLITE_OK);
    // The accounts table is replaced by one whose device_id is NOT NULL and UNIQUE, with the
    // social id held only inside the state JSON. Setting user_version to 0 marks the file as older
    // for the next start.
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP TABLE accounts; PRAGMA user_version = 0;"
                           "CREATE TABLE accounts (tv_uid TEXT PRIMARY KEY, device_id TEXT NOT NULL UNIQUE,"
                           " is_new_pending INTEGER NOT NULL, state TEXT NOT NULL);"
                           "INSERT INTO accounts VALUES ('gm-old', 'device-old', 0,"
                           " '{\"user\": {\"myInfo\": {\"tv_uid\": \"gm-old\", \"coin\": 777}}, \"fb_uid\": "
                           "\"social-old\"}');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    // A new server opens the same file. Port and client are new too, so nothing may be kept from
    // the old connection.
    StartServer();
    EXPECT_EQ(Login("gm-old", "device-old")["myInfo"]["coin"], 777);
    // No tv_uid and an unseen device: only the social id from the old state can lead to gm-old.
    Json moved = Envelope(queryIdx_++, 102, "/auth/login", "", "device-new");
    moved["adID"] = "";
    moved["fb_uid"] = "social-old";
    EXPECT_EQ(Post(moved).body["data"]["myInfo"]["tv_uid"], "gm-old");
}

// A database from before every answer was kept: the last answer it kept still answers its repeat,
// and the journal of applied messages (kept when asked for) gains the requests.
TEST_F(ServerHttp, AnOlderDatabaseKeepsItsLastAnswer) {
    const std::string uid = Login()["myInfo"]["tv_uid"];
    const int coins = Login(uid)["myInfo"]["coin"];
    Json grant = Envelope(15235, 508, "/user/get_coins", uid);
    grant["coins"] = 100;
    // The stored form of a request leaves out these two members, so the old row must be written
    // without them to match the repeat.
    Json key = grant;
    key.erase("isFromFailedCache");
    key.erase("tv_uid");
    StopServer();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root_ / "db" / "server.sqlite").c_str(), &db), SQLITE_OK);
    // The newer tables give way to the older pair: one answer per account, and deliveries without
    // a request column. The dumped request goes between single quotes as it is, which works
    // because it contains none.
    const std::string sql =
        "DROP TABLE kept_answers; DROP TABLE deliveries;"
        "CREATE TABLE answers (tv_uid TEXT PRIMARY KEY, message_idx INTEGER NOT NULL, request TEXT NOT NULL,"
        " reply TEXT NOT NULL);"
        "CREATE TABLE deliveries (id INTEGER PRIMARY KEY AUTOINCREMENT, tv_uid TEXT NOT NULL,"
        " message_idx INTEGER NOT NULL, uri TEXT NOT NULL, received_at INTEGER NOT NULL DEFAULT 0);"
        "INSERT INTO answers VALUES ('" +
        uid + "', 15235, '" + key.dump() + "', '{\"result\":true,\"messageIdx\":15235,\"error\":0}');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    // Must be set before StartServer, since MakeServer copies it into the configuration.
    journal_ = true;
    StartServer();
    // The answer equals the row written above, so it was read back and not worked out afresh. The
    // grant is not applied either, as the balance check below shows.
    EXPECT_EQ(Post(grant).body, Json::parse(R"({"result":true,"messageIdx":15235,"error":0})"));
    // A new index makes it a new message, so this grant is applied: two posts of 100 coins, but
    // only 100 more in the account.
    grant["messageIdx"] = 15236;
    EXPECT_TRUE(Post(grant).body["result"].get<bool>());
    EXPECT_EQ(Login(uid)["myInfo"]["coin"], coins + 100);
    StopServer();
    ASSERT_EQ(sqlite3_open((root_ / "db" / "server.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT request FROM deliveries;", -1, &stmt, nullptr), SQLITE_OK);
    // Exactly one row is expected: the new grant is journaled, the repeat answered from the old
    // table is not.
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    key["messageIdx"] = 15236;
    EXPECT_EQ(Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), key);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The tables come beside the data member in the login reply, so the raw reply is used here; Login
// would return only data.
TEST_F(ServerHttp, LoginCarriesTheGameTablesWithBothSwitchesOn) {
    Json msg = Envelope(1, 102, "/auth/login", "");
    msg["adID"] = "";
    msg["fb_uid"] = "";
    Reply reply = Post(msg);
    const Json& spec = reply.body["game_spec"];
    EXPECT_TRUE(spec["localOption"]["Option_BGM"].get<bool>());
    EXPECT_TRUE(spec["localOption"]["Option_SFX"].get<bool>());
    EXPECT_EQ(spec["gameMoveFail"].size(), 15u);
    // Searches the whole reply as text, so a _note member nested at any depth in the tables would
    // be found.
    EXPECT_FALSE(reply.body.dump().find("_note") != std::string::npos);
}

TEST_F(ServerHttp, MalformedRequestsAreAnsweredWithAnError) {
    struct Case {
        const char* what;
        std::string uri;
        std::string body;
        int status;
    };
    // Each of these spoils one thing about a coin grant, whose accepted type is 508: the type, the
    // missing coins, a uri that differs from the posted path, and a path that does not exist.
    Json wrongType = Envelope(3, 999, "/user/get_coins", "");
    wrongType["coins"] = 5;
    Json missingField = Envelope(3, 508, "/user/get_coins", "");
    Json wrongUri = Envelope(3, 508, "/item/use", "");
    wrongUri["coins"] = 5;
    Json unknown = Envelope(3, 508, "/no/such/path", "");
    auto login = [](const std::string& device, const std::string& social) {
        Json msg = Envelope(3, 102, "/auth/login", "", device);
        msg["adID"] = "";
        msg["fb_uid"] = social;
        return msg;
    };
    Json longText = login("device-A", "");
    longText["device"] = std::string(257, 'a');
    // The second count is 4294967297, which is 2^32 + 1. Cut to 32 bits it would become 1 and pass
    // for a real count, so it has to be refused before any narrowing.
    Json wideCount = Envelope(15235, 107, "/game/end", "");
    wideCount.update(Json{{"gid", 1},
                          {"table_version", 1},
                          {"game_result", true},
                          {"remain_items", Json::array({0, 4294967297LL, 0, 0})},
                          {"earn_coins", 0},
                          {"remain_moves", 0},
                          {"view_ad", false},
                          {"use_cash", false}});
    // The outer object is one level, so "x" may hold 31 arrays one inside the next and no more.
    auto nested = [](int arrays, const std::string& inner = "") {
        // Built as text: the closing brace is taken off, the arrays are added and the brace is put
        // back. For example, nested(2, "7") ends in "x":[[7]]}.
        Json msg = Envelope(4, 307, "/ad/view", "");
        msg["aid"] = 1;
        std::string text = msg.dump();
        text.pop_back();
        return text + ",\"x\":" + std::string(arrays, '[') + inner + std::string(arrays, ']') + "}";
    };
    // The quotes are part of the JSON, so the text itself is 257 long, one over the limit. Inside
    // 31 arrays the depth is still allowed and only the length is wrong.
    const std::string deepLongText = "\"" + std::string(257, 't') + "\"";
    const Case cases[] = {
        {"nested past 32 levels", "/ad/view", nested(32), 400},
        {"text past 256 at the deepest level", "/ad/view", nested(31, deepLongText), 400},
        {"device id past 128", "/auth/login", login(std::string(129, 'd'), "").dump(), 400},
        {"social id past 128", "/auth/login", login("device-A", std::string(129, 's')).dump(), 400},
        {"text past 256", "/auth/login", longText.dump(), 400},
        {"count past 32 bits in an int array", "/game/end", wideCount.dump(), 400},
        {"not JSON", "/user/get_coins", "{\"messageIdx\": 1,", 400},
        {"not an object", "/user/get_coins", "[1, 2]", 400},
        {"wrong messageType", "/user/get_coins", wrongType.dump(), 400},
        {"missing field", "/user/get_coins", missingField.dump(), 400},
        {"uri of another path", "/user/get_coins", wrongUri.dump(), 400},
        {"unknown path", "/no/such/path", unknown.dump(), 404},
    };
    // Makes device-A known first, as most cases send an empty tv_uid and leave the account to be
    // found by the device.
    Login();
    for (const Case& c : cases) {
        // PostRaw takes path and body apart, which lets a case send broken JSON or a uri that
        // disagrees with its path.
        Reply reply = PostRaw(c.uri, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what;
        ASSERT_TRUE(reply.body.is_object()) << c.what;
        EXPECT_FALSE(reply.body["result"].get<bool>()) << c.what;
    }
    // At the limits themselves all is well.
    EXPECT_EQ(Post(login(std::string(128, 'd'), std::string(128, 's'))).status, 200);
    // One object and 31 arrays make exactly 32 levels, with a text of exactly 256 inside.
    EXPECT_EQ(PostRaw("/ad/view", nested(31, "\"" + std::string(256, 't') + "\"")).status, 200);
}

TEST_F(ServerHttp, ContentIsServedAndNothingOutsideIt) {
    // One file lies inside the content folder, one beside it, and a link inside leads to the one
    // beside it, so a check of the path's text alone would let the link through.
    WriteFile(root_ / "content" / "Gablemoor" / "hello.txt", "inside");
    WriteFile(root_ / "secret.txt", "outside");
    fs::create_symlink(root_ / "secret.txt", root_ / "content" / "link.txt");

    auto ok = client_->Get("/content/Gablemoor/hello.txt");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "inside");
    // The paths climb out plainly, with escaped dots, slashes (%2f) and backslashes (%5c), by
    // absolute path and through the link. The last one names a folder, not a file.
    for (const char* path :
         {"/content/../secret.txt", "/content/%2e%2e/secret.txt", "/content/Gablemoor/..%2f..%2fsecret.txt",
          "/content//etc/passwd", "/content/%2fetc%2fpasswd", "/content/link.txt",
          "/content/Gablemoor/..%5c..%5csecret.txt", "/content/Gablemoor"}) {
        auto res = client_->Get(path);
        // A refusal must still be an HTTP answer; a dropped connection fails here.
        ASSERT_TRUE(res) << path;
        EXPECT_NE(res->status, 200) << path;
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(ServerHttp, CrossPromotionAnswersOnlyItsOwnKey) {
    // Sent as form fields to a path outside /api, so it goes through the client directly and has
    // no envelope.
    httplib::Params good{{"device", "android"}, {"app_key", "kvn"}, {"cmd", "get_xpm_info"}};
    auto res = client_->Post("/common/api.php", good);
    ASSERT_TRUE(res);
    Json answer = Json::parse(res->body);
    EXPECT_TRUE(answer["success"].get<bool>());
    // The address must carry the port the server was really given, which differs from run to run
    // because it is bound to port 0.
    EXPECT_EQ(answer["data"]["icon_image"],
              "http://127.0.0.1:" + std::to_string(port_) + "/content/crosspromotion/icon.png");
    // Only app_key differs from the good request, so the refusal can come from nothing else.
    httplib::Params bad{{"device", "android"}, {"app_key", "other"}, {"cmd", "get_xpm_info"}};
    EXPECT_FALSE(Json::parse(client_->Post("/common/api.php", bad)->body)["success"].get<bool>());
}

} // namespace
} // namespace srv::test
