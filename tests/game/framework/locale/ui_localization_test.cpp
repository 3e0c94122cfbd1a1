/*
 * Checks the components that write localised text into labels: UILocalization, which ties one
 * label to a term key, and the older Locale, LocaleSingle and LocaleLineSpacing, which depend on
 * LocaleManager. They read their fields when created, so the tests fill those fields inside a
 * ConstructionScope, and the manager is made before the older components. Later changes arrive
 * through ChangeLocale, which reaches every subscriber. World errors and error lines of the shared
 * log are collected in separate lists.
 */
#include "game/framework/locale/locale_components.h"
#include "game/framework/locale/locale_manager.h"
#include "game/framework/locale/localization_text.h"
#include "game/framework/locale/ui_localization.h"

#include "engine/io/folders.h"
#include "engine/io/preferences.h"
#include "engine/render/label.h"
#include "engine/scene/world.h"
#include "game/framework/log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace game;
namespace fs = std::filesystem;

namespace {

class TextComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        root = fs::temp_directory_path() / ("gablemoor-uiloc-" + std::to_string(::getpid()));
        eng::Folders::SetData(root / "data");
        eng::Preferences::ResetShared();
        LocalizationText::SetBuiltInTablePath(root / "none.csv");
        LocalizationText::ImportSheet("Key,English\nHello,Hello!\nLevel,Level {0}\nTwo,\"{0} and {1}\"\n");
        eng::World::SetErrorSink([this](std::string_view e) { errors.emplace_back(e); });
        // The id is kept because the listener points into this fixture and TearDown must remove
        // it.
        listener =
            SharedLog::AddListener([this](LogLevel level, const std::string& text, const std::string&) {
                if (level == LogLevel::Error) logged.push_back(text);
            });
    }
    void TearDown() override {
        SharedLog::RemoveListener(listener);
        eng::World::SetErrorSink({});
        eng::World::ResetAll();
        eng::Preferences::ResetShared();
        eng::Folders::Reset();
        fs::remove_all(root);
    }
    // A label with a binding made as a scene builder would: the key set before creation.
    static UILocalization* Bound(const std::string& key, const std::string& shown = "placeholder") {
        eng::World::ConstructionScope scope;
        auto* object = eng::Object::Create("text");
        // The label goes on before the binding, which looks for one on its own object when it is
        // created.
        object->Add<eng::Label>(shown);
        auto* binding = object->Add<UILocalization>();
        binding->key = key;
        return binding;
    }
    fs::path root;
    int listener = 0;
    std::vector<std::string> errors, logged;
};

TEST_F(TextComponentsTest, ABindingSetsItsTextWhenCreated) {
    auto* hello = Bound("Hello");
    EXPECT_EQ(hello->Text()->Text(), "Hello!");
    EXPECT_TRUE(hello->Text()->bestFit);

    // A key without a text leaves the label as the scene built it, both at creation and on
    // SetText. SetNewText with the same key does write, and so blanks the label.
    auto* untranslated = Bound("Nope", "kept");
    EXPECT_EQ(untranslated->Text()->Text(), "kept");
    untranslated->SetText();
    EXPECT_EQ(untranslated->Text()->Text(), "kept");
    EXPECT_FALSE(untranslated->Text()->bestFit);
    untranslated->SetNewText("Nope");
    EXPECT_EQ(untranslated->Text()->Text(), "");
    EXPECT_EQ(untranslated->Key(), "Nope");

    auto* level = Bound("Level");
    level->SetText(std::vector<std::string>{"12"});
    EXPECT_EQ(level->Text()->Text(), "Level 12");
    // The number is put into the term's own text again, not into what the label shows: "Level 12"
    // no longer has a {0} to fill.
    level->SetFormatted(7);
    EXPECT_EQ(level->Text()->Text(), "Level 7");
    // SetNewText changes only what is shown; the binding keeps the key it was built with.
    level->SetNewText("Hello");
    EXPECT_EQ(level->Text()->Text(), "Hello!");
    EXPECT_EQ(level->Key(), "Level");
    EXPECT_TRUE(errors.empty());

    // With no scope the creation hook runs inside Add, before the key is assigned, and the one
    // error it reports is about the missing label.
    eng::Object::Create("bare")->Add<UILocalization>()->key = "Hello";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("You must insert Text component"), std::string::npos);
}

TEST_F(TextComponentsTest, OlderComponentsFillTheirLabelsAndNameWhatIsMissing) {
    SetDeviceLanguageName("Korean");
    {
        eng::World::ConstructionScope scope;
        auto* manager = eng::Object::Create("locale")->Add<LocaleManager>();
        manager->embededLocale_EN = R"([[1,"Greet","Hi\\\\nthere"]])";
        manager->embededLocale_KR = R"([[1,"Greet","안녕"]])";
        manager->fonts = {0, 1};
    }
    auto* label = eng::Object::Create("greeting")->Add<eng::Label>();
    auto* other = eng::Object::Create("other")->Add<eng::Label>();
    auto* spacingLabel = eng::Object::Create("lines")->Add<eng::Label>();
    {
        eng::World::ConstructionScope scope;
        auto* locale = eng::Object::Create("panel")->Add<Locale>();
        // One complete entry, one key without a label and one label without a key. The two
        // incomplete ones are logged in list order and do not stop the first from being filled.
        locale->listText = {
            {"Greet", eng::Ref<eng::Label>(label)}, {"Lost", {}}, {"", eng::Ref<eng::Label>(other)}};
        auto* single = eng::Object::Create("single")->Add<LocaleSingle>();
        single->localeKey = "Missing";
        single->uiText = eng::Ref<eng::Label>(other);
        auto* spacing = eng::Object::Create("spacing")->Add<LocaleLineSpacing>();
        spacing->uiText = eng::Ref<eng::Label>(spacingLabel);
        spacing->enSpacing = 1.0f;
        spacing->koSpacing = 1.4f;
    }
    EXPECT_EQ(label->Text(), "안녕"); // the device's table, though the code stays en
    // LocaleSingle shows the key itself when no table has it, as GetStr does.
    EXPECT_EQ(other->Text(), "Missing");
    EXPECT_EQ(logged, (std::vector<std::string>{"[LOCALE] Key Lost  hasn't text UI panel",
                                                "[LOCALE] Text other's key is empty"}));
    // Spacing follows the locale code, not the table in use: the text is already Korean, but the
    // code is still en, so enSpacing applies.
    EXPECT_FLOAT_EQ(spacingLabel->lineSpacing, 1.0f);

    // A language change refills every subscriber.
    auto* manager = LocaleManager::Instance();
    // The new text is set before the change, so seeing it in the label proves that the table was
    // read again and not just shown again.
    manager->embededLocale_KR = R"([[1,"Greet","반가워요"]])";
    manager->ChangeLocale(LocaleManager::LOCALE_CODE::ko, false);
    EXPECT_EQ(label->Text(), "반가워요");
    EXPECT_EQ(label->font, 1);
    EXPECT_FLOAT_EQ(spacingLabel->lineSpacing, 1.4f);
    EXPECT_EQ(eng::Preferences::Shared().GetString("locale_code_str"), "ko");
}

} // namespace
