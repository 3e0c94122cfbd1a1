// The older key-text tables when the language changes: the font and saved code follow the new
// code, and language packs are fetched, stored with their version and parsed, with two retries
// and the embedded table behind them.
#include "game/framework/locale/locale_manager.h"
#include "game/framework/locale/localization_text.h"

#include "engine/io/folders.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/net/http_client.h"
#include "engine/scene/world.h"
#include "game/framework/game_state.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
// The same switches the installed server library was built with.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <thread>
#include <unistd.h>

using namespace game;
namespace fs = std::filesystem;
using LCode = LocaleManager::LOCALE_CODE;

namespace {

// Each row holds a number, a key and a text. "OnlyEn" is in the English table alone, so it shows
// whether English texts remain under another language.
constexpr const char* kEnglish = R"([[1,"Hello","Hello"],[2,"OnlyEn","English only"]])";
constexpr const char* kFrench = R"([[1,"Hello","Bonjour"]])";
constexpr const char* kGerman = R"([[1,"Hello","Hallo"]])";
// Its "Salut" differs from the embedded French "Bonjour", so a lookup tells which of the two
// tables was parsed.
constexpr const char* kPack = R"([[1,"Hello","Salut"],[2,"New","Nouveau"]])";

// Gives each case empty folders, fresh preferences, a local pack server and a list that gathers
// errors and log lines. The server runs on its own thread, so downloads advance only while
// RunUntil pumps the client and steps frames.
class LocalePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        root = fs::temp_directory_path() / ("gablemoor-localepack-" + std::to_string(::getpid()));
        fs::remove_all(root);
        eng::Folders::SetData(root / "data");
        eng::Folders::SetCache(root / "cache");
        eng::Preferences::ResetShared();
        // With no built-in table to read, other localization texts cannot stand in for the ones
        // under test.
        LocalizationText::SetBuiltInTablePath(root / "no-built-in-table.csv");
        // World errors and log lines go into the same list, so a test can count a message
        // whichever way it was raised.
        eng::World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
        hook = eng::Log::AddHook([this](const eng::LogLine& line) { errors.push_back(line.Text()); });
        server.Get(R"(/language_pack/Real/(\w+)\.json)",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       // Counted before the refusal below, so failed attempts are included in the
                       // number of hits.
                       ++hits;
                       if (missing) {
                           res.status = 404;
                           return;
                       }
                       paths.push_back(req.path);
                       res.set_content(kPack, "application/json");
                   });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 200 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        DefineValues::S3URL = "http://127.0.0.1:" + std::to_string(port) + "/";
    }
    void TearDown() override {
        // The hook and the error sink capture the fixture, so both are taken off before it is
        // destroyed.
        eng::Log::RemoveHook(hook);
        eng::HttpClient::ResetShared();
        server.stop();
        thread.join();
        eng::World::SetErrorSink({});
        eng::World::ResetAll();
        eng::HttpClient::ResetShared();
        eng::Preferences::ResetShared();
        eng::Folders::Reset();
        fs::remove_all(root);
    }
    // The scope closes on return, so the embedded tables are already assigned by then. Only three
    // languages get one, which leaves the rest to the English table.
    static LocaleManager* MakeManager() {
        eng::World::ConstructionScope scope;
        auto* manager = eng::Object::Create("locale")->Add<LocaleManager>();
        manager->embededLocale_EN = kEnglish;
        manager->embededLocale_FR = kFrench;
        manager->embededLocale_DE = kGerman;
        return manager;
    }
    bool RunUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            eng::HttpClient::Shared().Pump();
            eng::World::Frame(0.016f);
            eng::World::EndFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Counts entries that contain the text; an entry that holds it twice still adds one.
    int ErrorsWith(std::string_view text) const {
        int n = 0;
        for (const auto& e : errors)
            n += e.find(text) != std::string::npos;
        return n;
    }

    fs::path root;
    std::vector<std::string> errors; // and every logged line
    eng::Log::HookId hook = 0;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> hits{0};
    // Set by the test and read on the server's thread; while true, every pack request is answered
    // with 404.
    std::atomic<bool> missing{false};
    std::vector<std::string> paths;
};

TEST_F(LocalePackTest, ChangingTheCodeSetsTheFontSavesTheCodeAndParsesItsTable) {
    LocaleManager* manager = MakeManager();
    manager->fonts = {10, 20};
    int told = 0;
    auto listener = LocaleManager::Listener::Free("told", [&told] { ++told; });
    manager->SubscribeLocaleChange(listener);

    // Latin-script codes draw with font 0, the others with font 1; ja has no table of its own.
    struct Case {
        LCode code;
        int font;
        const char* hello;
        const char* saved;
    };
    // The order matters: ja follows fr and ru follows de, so "Hello" there proves that the earlier
    // language's texts were replaced and not left behind.
    for (Case c : {Case{LCode::fr, 0, "Bonjour", "fr"}, Case{LCode::ja, 1, "Hello", "ja"},
                   Case{LCode::de, 0, "Hallo", "de"}, Case{LCode::ru, 1, "Hello", "ru"},
                   Case{LCode::zh, 1, "Hello", "zh"}, Case{LCode::es, 0, "Hello", "es"}}) {
        SCOPED_TRACE(c.saved);
        // With false the embedded table is parsed at once, so the text and the loaded state can be
        // checked without running a frame.
        manager->ChangeLocale(c.code, false);
        EXPECT_EQ(manager->LocaleCode(), c.code);
        EXPECT_EQ(manager->fontIndex, c.font);
        EXPECT_EQ(eng::Preferences::Shared().GetString(GameConstant::LOCALE_CODE, ""), c.saved);
        EXPECT_EQ(manager->GetStr("Hello"), c.hello);
        EXPECT_TRUE(manager->Loaded());
    }
    // One call for each of the six changes.
    EXPECT_EQ(told, 6);

    // Asking the server only marks a load as running; a start-up reading meanwhile does nothing.
    manager->UnsubscribeLocaleChange(listener);
    // The code switches to fr right away, but the texts wait for the pack. No frame is run here,
    // so the load stays in progress for the checks that follow.
    manager->ChangeLocale(LCode::fr, true);
    EXPECT_TRUE(manager->InProgress());
    EXPECT_EQ(manager->GetStr("Hello"), "Hello") << "the es (English) table stays until the pack comes";
    // Were this reading not ignored, de would have server version 3 instead of 0.
    manager->Initialize(R"({"lang_de": 3})");
    EXPECT_EQ(manager->LocaleCode(), LCode::fr);
    EXPECT_EQ(manager->ServerVersionOf(LCode::de), 0);
    // Hands over a table directly, as an arriving pack would be, to show that parsing no longer
    // reaches the removed listener.
    manager->ParsingLocaleJson(kFrench);
    EXPECT_EQ(told, 6) << "an unsubscribed listener is not told";
}

TEST_F(LocalePackTest, StartUpReadingTakesTheSavedCodeAndTheServersPackVersions) {
    // Saved before the manager exists, so the start-up reading finds de as the player's language.
    eng::Preferences::Shared().SetString(GameConstant::LOCALE_CODE, "de");
    LocaleManager* manager = MakeManager();
    // Of the five entries two are kept. "lang_xx" names no known code and is logged,
    // "lang_UNKNOWN" is dropped although the enum has that name, and "nocut" lacks the "lang_"
    // prefix.
    manager->Initialize(R"({"lang_de": 3, "lang_fr": 7, "lang_xx": 2, "lang_UNKNOWN": 5, "nocut": 1})");
    EXPECT_EQ(manager->LocaleCode(), LCode::de);
    EXPECT_EQ(manager->GetStr("Hello"), "Hallo");
    EXPECT_EQ(manager->ServerVersionOf(LCode::de), 3);
    EXPECT_EQ(manager->ServerVersionOf(LCode::fr), 7);
    EXPECT_EQ(manager->ServerVersionOf(LCode::UNKNOWN), 0);
    // A code the server did not list reads as version 0.
    EXPECT_EQ(manager->ServerVersionOf(LCode::ko), 0);
    EXPECT_EQ(manager->dicServerVersion.size(), 2u);
    EXPECT_TRUE(manager->Loaded());
    EXPECT_FALSE(manager->InProgress());
    EXPECT_EQ(ErrorsWith("[PL_LOCALE] Error occured when xx to enum : lang_xx"), 1);
}

TEST_F(LocalePackTest, ADownloadedPackIsStoredWithItsVersionAndParsed) {
    LocaleManager* manager = MakeManager();
    manager->SetLocaleCode(LCode::fr);
    // The version stored beside the pack is taken from this field, so it must be set before the
    // download starts.
    manager->serverVersion = 4;
    manager->DownloadLocaleFromServer(LCode::fr);
    ASSERT_TRUE(RunUntil([&] { return manager->Loaded(); }));
    EXPECT_EQ(paths, std::vector<std::string>{"/language_pack/Real/fr.json"});
    EXPECT_EQ(manager->GetStr("Hello"), "Salut");
    EXPECT_EQ(manager->GetStr("New"), "Nouveau");
    // The pack has no such key, so the English text shows through under the French one.
    EXPECT_EQ(manager->GetStr("OnlyEn"), "English only");
    // The stored pack is the text exactly as received, not a rewritten form of the parsed table.
    EXPECT_EQ(manager->ReadStoredPack(LCode::fr), kPack);
    EXPECT_EQ(LocaleManager::StoredPackVersion(LCode::fr), 4);
    EXPECT_EQ(LocaleManager::StoredPackVersion(LCode::de), GameConstant::LOCALE_NOT_EXIST);
    EXPECT_EQ(manager->downRetryCount, 0);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LocalePackTest, AFailedDownloadIsTriedTwiceMoreThenTheEmbeddedTableIsUsed) {
    missing = true;
    LocaleManager* manager = MakeManager();
    manager->SetLocaleCode(LCode::fr);
    // Emptied so that the "Bonjour" found later must come from a new parse of the embedded table.
    manager->dicLocale.clear();
    manager->DownloadLocaleFromServer(LCode::fr);
    ASSERT_TRUE(RunUntil([&] { return manager->Loaded(); }));
    // One first attempt and two retries make three requests, and each failure logs its own line.
    EXPECT_EQ(hits.load(), 3);
    EXPECT_EQ(manager->downRetryCount, 2);
    EXPECT_EQ(ErrorsWith("[PL_LOCALE] Locale download failed - "), 3);
    EXPECT_EQ(manager->GetStr("Hello"), "Bonjour") << "the embedded table of the current code";
    // Falling back to the embedded table must not record a version, since no pack was stored.
    EXPECT_EQ(LocaleManager::StoredPackVersion(LCode::fr), GameConstant::LOCALE_NOT_EXIST);

    // Nothing was stored: reading the pack gives the empty text and says so.
    EXPECT_EQ(manager->ReadStoredPack(LCode::fr), "");
    EXPECT_EQ(ErrorsWith("[PL_LOCALE] Read locale failed - fr"), 1);

    // The count is never reset: a later failure goes straight to the embedded table.
    const int before = hits.load();
    // The manager already counts as loaded from the first round, so waiting on Loaded() would end
    // at once. An emptied table that fills again marks the end of this round instead.
    manager->dicLocale.clear();
    manager->DownloadLocaleFromServer(LCode::fr);
    ASSERT_TRUE(RunUntil([&] { return !manager->dicLocale.empty(); }));
    // With the retry count still at 2, exactly one more request goes out, where a fresh count
    // would allow three.
    EXPECT_EQ(hits.load(), before + 1);
}

} // namespace
