/*
 * Checks a settings store that is built from a table of definitions and filled from command-line
 * flags and configuration text. Flags take precedence over the text whichever is read first, and a
 * default from the table applies where neither gives a value. Failures come back as a status whose
 * message names the offending setting, and the tests search that message for the expected wording.
 */
#include "engine/io/settings.h"

#include <gtest/gtest.h>

namespace {

// Each entry holds a name, a type, a default in text form and a help line. The optional last
// field, when true, keeps the default out of the help text.
std::vector<eng::SettingDef> Table() {
    return {
        {"server", eng::SettingType::Text, "https://game.example.org", "game server base address"},
        {"content-server", eng::SettingType::Text, "https://content.example.org/",
         "content server base address"},
        {"data-folder", eng::SettingType::Text, "", "folder for saved data"},
        {"offline", eng::SettingType::Switch, "false", "play as if the network were unreachable"},
        {"window", eng::SettingType::Size, "1280x960", "window size"},
        {"volume", eng::SettingType::Float, "1", "sound volume"},
        {"seed", eng::SettingType::Int, "0", "dice seed"},
        {"api-key", eng::SettingType::Text, "k-123-secret", "key for the game server", true},
    };
}

// Puts a program name in front, since ParseArgs takes arguments in the manner of main and the
// first one is not a setting. The vector is taken by value, so the caller's list stays as it was.
eng::Status Parse(eng::Settings& settings, std::vector<const char*> args) {
    args.insert(args.begin(), "gablemoor");
    return settings.ParseArgs(static_cast<int>(args.size()), args.data());
}

TEST(Settings, FileThenFlagsOverride) {
    eng::Settings settings(Table());
    // A value may follow an equals sign or stand as the next argument, while a switch given
    // without a value means true.
    ASSERT_TRUE(Parse(settings, {"--server=http://127.0.0.1:8080", "--window", "800x600", "--offline"}));
    // The text is parsed after the flags on purpose: server and window occur in both, and the
    // flags must still win. It also covers both comment markers, blank lines, surrounding spaces
    // and a quoted value.
    ASSERT_TRUE(settings.ParseText("# local play\n"
                                   "server = https://from.file\n"
                                   "  content-server = \"http://127.0.0.1:8081/\"  \n"
                                   "; a comment\n"
                                   "\n"
                                   "volume = 0.5\n"
                                   "window = 1920x1080\n"));
    EXPECT_EQ(settings.GetText("server"), "http://127.0.0.1:8080"); // the flag wins, read first or not
    EXPECT_EQ(settings.GetText("content-server"), "http://127.0.0.1:8081/");
    EXPECT_EQ(settings.GetSize("window").width, 800);
    EXPECT_EQ(settings.GetSize("window").height, 600);
    EXPECT_TRUE(settings.GetSwitch("offline"));
    EXPECT_EQ(settings.GetFloat("volume"), 0.5f);
    EXPECT_EQ(settings.GetInt("seed"), 0);
    // IsGiven tells a value that was supplied from a default: volume comes from the text, while
    // seed reads as 0 from the table only.
    EXPECT_TRUE(settings.IsGiven("volume"));
    EXPECT_FALSE(settings.IsGiven("seed"));
    // A second round of flags replaces the first. The "-3" is taken as the value of seed even
    // though it starts with a dash.
    ASSERT_TRUE(Parse(settings, {"--offline=false", "--seed", "-3"}));
    EXPECT_FALSE(settings.GetSwitch("offline"));
    EXPECT_EQ(settings.GetInt("seed"), -3);
}

TEST(Settings, BadSettingsGiveAClearError) {
    struct Case {
        std::vector<const char*> args;
        std::string mentions;
    };
    // Covers a misspelt name, three values of the wrong type, a flag at the end with no value
    // after it, and an argument that is no flag.
    const Case cases[] = {
        {{"--sever=x"}, "unknown setting '--sever'"},
        {{"--seed=many"}, "'seed' wants a whole number, got 'many'"},
        {{"--window=big"}, "'window' wants a size"},
        {{"--offline=maybe"}, "'offline' wants true or false"},
        {{"--seed"}, "'--seed' needs a value"},
        {{"stray"}, "unexpected argument 'stray'"},
    };
    for (const auto& c : cases) {
        // A fresh store for each case keeps an earlier failure from influencing the next one.
        eng::Settings settings(Table());
        auto status = Parse(settings, c.args);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error().find(c.mentions), std::string::npos) << status.error();
    }
    eng::Settings settings(Table());
    auto status = settings.ParseText("volume = 1\nwidth = 3\n", "gablemoor.cfg");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find("gablemoor.cfg:2: unknown setting 'width'"), std::string::npos)
        << status.error();
    EXPECT_FALSE(settings.ParseText("just words\n"));
}

TEST(Settings, HelpListsEverySetting) {
    eng::Settings settings(Table());
    // Once help is asked for, the unknown flag after it does not make the parse fail.
    ASSERT_TRUE(Parse(settings, {"--seed=1", "--help", "--unknown"}));
    EXPECT_TRUE(settings.HelpRequested());
    std::string help = settings.HelpText("gablemoor");
    // The placeholder after the equals sign follows from the type of the setting. A switch shows
    // none, hence the space after "--offline".
    for (const char* name : {"--server=TEXT", "--content-server=TEXT", "--data-folder=TEXT", "--offline ",
                             "--window=WxH", "--volume=X", "--seed=N", "--help", "(default: 1280x960)"})
        EXPECT_NE(help.find(name), std::string::npos) << name << "\n" << help;
    EXPECT_EQ(help.find("k-123-secret"), std::string::npos) << help;
}

TEST(Settings, AMissingFileIsFineUnlessRequired) {
    eng::Settings settings(Table());
    EXPECT_TRUE(settings.LoadFile("/nonexistent/gablemoor.cfg"));
    // The second argument makes the file mandatory, which turns the same missing path into a
    // failure.
    EXPECT_FALSE(settings.LoadFile("/nonexistent/gablemoor.cfg", true));
    EXPECT_EQ(settings.GetText("server"), "https://game.example.org");
}

} // namespace
