/*
 * Drives the term table behind LocalizationText and the older JSON tables behind LocaleManager
 * through their public calls, and checks the strings that come back. Both keep state outside the
 * test object, so the fixture resets the world, the folders and the shared preferences around each
 * test. Term tests feed CSV text straight to ImportSheet, while tests of the older tables go
 * through MakeManager. The last test leaves inline data behind and reads the shipped files.
 */
#include "game/framework/locale/locale_manager.h"
#include "game/framework/locale/localization_text.h"

#include "engine/io/csv.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/io/term_table.h"
#include "engine/scene/world.h"
#include "game/framework/game_state.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

using namespace game;
namespace fs = std::filesystem;
using Code = LocaleManager::LOCALE_CODE;

namespace {

// The build has to define this macro. Only the language JSON files are read from here; the term
// table comes from the content folder.
const fs::path kAssets = GABLEMOOR_ASSETS_DIR;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        // The process id keeps test programs that run at the same time out of each other's
        // folders, and the removal below clears what an earlier process with the same id may have
        // left.
        root = fs::temp_directory_path() / ("gablemoor-locale-" + std::to_string(::getpid()));
        fs::remove_all(root);
        eng::Folders::SetData(root / "data");
        eng::Folders::SetCache(root / "cache");
        eng::Preferences::ResetShared();
        // The fixture never creates this file, so the terms a test sees are the ones it imports
        // itself.
        LocalizationText::SetBuiltInTablePath(root / "no-built-in-table.csv");
        eng::World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be replaced before the fixture
        // goes away.
        eng::World::SetErrorSink({});
        eng::World::ResetAll();
        eng::Preferences::ResetShared();
        eng::Folders::Reset();
        fs::remove_all(root);
    }
    // A manager made the way the start-up scene makes it: tables set before its creation hook.
    static LocaleManager* MakeManager(std::string en, std::string fr = {}) {
        // The scope holds the creation hook back until this function returns. Without it, Add
        // would run the hook while the tables below were still unset.
        eng::World::ConstructionScope scope;
        auto* manager = eng::Object::Create("locale")->Add<LocaleManager>();
        manager->embededLocale_EN = std::move(en);
        if (!fr.empty()) manager->embededLocale_FR = std::move(fr);
        return manager;
    }
    fs::path root;
    std::vector<std::string> errors;
};

TEST_F(LocalizationTest, TermLookupFallsBackToEnglishAndAMissingTermIsEmpty) {
    // OnlyEnglish has an empty German cell and Blank has no text at all, which separates the two
    // fallbacks: an empty cell yields the English text, and an empty English cell yields an empty
    // string rather than the key.
    LocalizationText::ImportSheet("Key,Desc,English,German\n"
                                  "Hello,greeting,Hello,Hallo\n"
                                  "OnlyEnglish,,Just English,\n"
                                  "Blank,,,\n");
    LocalizationText::SetLanguage("German");
    EXPECT_EQ(LocalizationText::GetText("Hello"), "Hallo");
    EXPECT_EQ(LocalizationText::GetText("OnlyEnglish"), "Just English");
    EXPECT_EQ(LocalizationText::GetText("Blank"), "");
    EXPECT_EQ(LocalizationText::GetText("Nowhere"), "");
    // A language no sheet has keeps the current one rather than blanking every text.
    LocalizationText::SetLanguage("Klingon");
    EXPECT_EQ(LocalizationText::GetText("Hello"), "Hallo");

    // A later sheet replaces the texts it brings and leaves the others.
    LocalizationText::ImportSheet("Key,English\nHello,Hi there\nEP7_Title,Seven\n");
    // The second sheet has no German column, so the replaced text is checked in English.
    // OnlyEnglish was not in that sheet and must survive it.
    LocalizationText::SetLanguage("English");
    EXPECT_EQ(LocalizationText::GetText("Hello"), "Hi there");
    EXPECT_EQ(LocalizationText::GetText("OnlyEnglish"), "Just English");
    // The episode number is matched against keys of the form EP7_Title; the sheet brought one for
    // 7 and none for 8.
    EXPECT_TRUE(LocalizationText::IsExistCurrentEpisodeText(7));
    EXPECT_FALSE(LocalizationText::IsExistCurrentEpisodeText(8));
}

TEST_F(LocalizationTest, SheetImportReadsQuotedFieldsAndReportsAnOpenQuote) {
    // One row per reading rule: a comma inside quotes stays in the field, a doubled quote becomes
    // one, CR LF inside quotes becomes a single line feed, and a typed backslash followed by n
    // becomes a line break. An empty return value means the import met no problem.
    std::string message = LocalizationText::ImportSheet("Key,English\r\n"
                                                        "Comma,\"Coins, jewels and hearts\"\r\n"
                                                        "Quote,\"Say \"\"hi\"\"\"\r\n"
                                                        "TwoLines,\"First\r\nSecond\"\r\n"
                                                        "Break,One\\nTwo\r\n");
    EXPECT_EQ(message, "");
    EXPECT_EQ(LocalizationText::GetText("Comma"), "Coins, jewels and hearts");
    EXPECT_EQ(LocalizationText::GetText("Quote"), "Say \"hi\"");
    EXPECT_EQ(LocalizationText::GetText("TwoLines"), "First\nSecond");
    EXPECT_EQ(LocalizationText::GetText("Break"), "One\nTwo");

    message = LocalizationText::ImportSheet("Key,English\nOpen,\"never closed\nLater,x\n");
    EXPECT_NE(message, "");
    // The import is not all or nothing: the row with the unclosed quote is reported and its key is
    // still added.
    EXPECT_TRUE(LocalizationText::Terms().HasTerm("Open"));
}

TEST_F(LocalizationTest, OlderTablesUseTheSavedCodeOrTheDeviceLanguageWithEnglishBehind) {
    // Each row is id, key, text. The last row stops after the key, and the rows around it must
    // load all the same.
    const std::string en = R"([[1,"Both","Both EN"],[2,"OnlyEn","English only"],[3,"EmptyFr","EN text"],
                               [4,"Both","second of a key is ignored"],[5,"short"]])";
    const std::string fr = R"([[1,"Both","Les deux"],[3,"EmptyFr",""]])";

    SetDeviceLanguageName("Dutch");
    // The saved code wins over the device language: with Dutch on the device and fr saved, the
    // French table is used.
    eng::Preferences::Shared().SetString(GameConstant::LOCALE_CODE, "fr");
    auto* manager = MakeManager(en, fr);
    EXPECT_EQ(manager->GetStr("Both"), "Les deux");
    EXPECT_EQ(manager->GetStr("OnlyEn"), "English only");
    // An empty French text counts as missing, so the English one shows. A key that neither table
    // has comes back as itself, unlike a missing term in LocalizationText, which is empty.
    EXPECT_EQ(manager->GetStr("EmptyFr"), "EN text");
    EXPECT_EQ(manager->GetStr("Neither"), "Neither");
    // Loading a table leaves the code, the font and the saved choice alone.
    EXPECT_EQ(manager->LocaleCode(), Code::en);
    EXPECT_EQ(manager->fontIndex, 0);
    EXPECT_EQ(eng::Preferences::Shared().GetString(GameConstant::LOCALE_CODE), "fr");
    manager->GetObject().Destroy();

    // The empty entry stands for no saved choice, so the key is deleted instead of being set to an
    // empty string. In all three rounds the device language Dutch decides, and it maps to en.
    for (const char* saved : {"", "Klingon", "UNKNOWN"}) {
        SCOPED_TRACE(saved);
        if (*saved)
            eng::Preferences::Shared().SetString(GameConstant::LOCALE_CODE, saved);
        else
            eng::Preferences::Shared().DeleteKey(GameConstant::LOCALE_CODE);
        auto* dutch = MakeManager(en, fr);
        EXPECT_EQ(dutch->GetStr("Both"), "Both EN");
        dutch->GetObject().Destroy();
    }
    EXPECT_EQ(LocaleManager::CodeOfDeviceLanguage("ChineseTraditional"), Code::zh);
    EXPECT_EQ(LocaleManager::CodeOfDeviceLanguage("Dutch"), Code::en);
}

TEST_F(LocalizationTest, TwoBackslashesAndNBreakTheLineInTheOlderTables) {
    // JSON "\\\\n" is the text backslash, backslash, n; JSON "\\n" is backslash, n.
    auto* manager = MakeManager(R"([[1,"Two","up\\\\ndown"],[2,"One","up\\ndown"]])");
    EXPECT_EQ(manager->GetStr("Two"), "up\ndown");
    EXPECT_EQ(manager->GetStr("One"), "up\\ndown");
    // This lookup differs from GetStr twice: it returns the text with its backslashes untouched,
    // and it gives an empty string for a missing key instead of the key.
    EXPECT_EQ(manager->GetStringLocalPush("Two"), "up\\\\ndown");
    EXPECT_EQ(manager->GetStringLocalPush("Missing"), "");
}

TEST_F(LocalizationTest, ParsingATableCountsMoodLinesReportsDuplicatesAndTellsListeners) {
    auto* manager = MakeManager(R"([[1,"Outgame_Description_Tamsel_Ment_Bored_4","a"]])");
    int told = 0;
    manager->SubscribeLocaleChange(LocaleManager::Listener::Free("count", [&told] { ++told; }));
    manager->ParsingLocaleJson(R"([[1,"Outgame_Description_Tamsel_Ment_Bored_2","a"],
                                   [2,"Outgame_Description_Tamsel_Ment_Bored_7","b"],
                                   [3,"Outgame_Description_Tamsel_Ment_Happiness_3","c"],
                                   [4,"Dup","first"],[5,"Dup","second"]])");
    EXPECT_EQ(GameGlobalData::tamselFeelingDescCount, (std::array<int, 4>{0, 7, 0, 3}));
    EXPECT_EQ(manager->GetStr("Dup"), "first");
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(manager->Loaded());

    // Not a list: the embedded table of the current code stands in.
    manager->ParsingLocaleJson("{oops");
    // The single entry is the one given to MakeManager, so the five rows parsed before are gone.
    // Listeners are told even when the text could not be read.
    EXPECT_EQ(manager->dicLocale.size(), 1u);
    EXPECT_EQ(told, 2);
}

// The shipped tables read cleanly: the packaged term table has one row of three cells per key
// and keeps its placeholders and line breaks, and every language table holds the keys of the
// English one. (Which keys must exist: term_coverage_test.)
TEST_F(LocalizationTest, ShippedTablesAreCompleteAndReadCleanly) {
    auto terms = eng::ReadFile(eng::Folders::Content() / "text/terms.csv");
    ASSERT_TRUE(terms);
    eng::TermTable table;
    EXPECT_TRUE(table.ImportCsv(*terms).ok());
    table.SetLanguage("English");
    for (auto& row : eng::ParseCsv(*terms).rows)
        ASSERT_EQ(row.size(), 3u) << row[0];
    EXPECT_NE(table.Text("Login_Downloading").find("{0}"), std::string::npos);
    for (auto& text : {table.Text("Tutorial_Item_Hammer_1"), table.Text("Popup_Exit_Message")})
        EXPECT_NE(text.find('\n'), std::string::npos) << text;

    std::map<std::string, std::string, std::less<>> english;
    ASSERT_TRUE(FillLocaleMap(english, *eng::ReadFile(kAssets / "text/locale/en.json")));
    for (const char* code : {"en", "de", "it", "fr", "pt", "ru", "es", "ja", "ko", "zh"}) {
        SCOPED_TRACE(code);
        auto text = eng::ReadFile(kAssets / "text/locale" / (std::string(code) + ".json"));
        ASSERT_TRUE(text);
        std::map<std::string, std::string, std::less<>> map;
        ASSERT_TRUE(FillLocaleMap(map, *text));
        // The walk goes from English to the other language, so extra keys there are accepted. The
        // list of codes includes en itself, which also proves that no English text is empty.
        for (auto& [key, value] : english) {
            // This check has to come before map[key], which would insert an empty entry for a
            // missing key. It also ends the whole test at the first missing key, while an empty
            // text is noted and the loop goes on.
            ASSERT_TRUE(map.contains(key)) << key;
            EXPECT_NE(map[key], "") << key;
        }
    }
}

} // namespace
