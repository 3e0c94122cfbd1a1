#include "game/framework/data/zip_util.h"

#include "engine/io/bzip2.h"
#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/net/http_client.h"
#include "engine/net/test_server.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

using namespace game;
namespace fs = std::filesystem;

namespace {

class ZipUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::World::ResetAll();
        root = fs::temp_directory_path() / ("gablemoor-zip-" + std::to_string(::getpid()));
        fs::create_directories(root);
        zip = eng::Object::Create("ZipUtil")->Add<ZipUtil>();
    }
    void TearDown() override {
        eng::World::ResetAll();
        eng::HttpClient::ResetShared();
        fs::remove_all(root);
    }
    static void Step() {
        // The disk keeps up with these frames: what the last one queued is written before the next.
        eng::FileWriter::Drain();
        eng::HttpClient::Shared().Pump();
        eng::World::Frame(1.0f / 60.0f);
        eng::World::EndFrame();
    }
    // Text that compresses poorly, so that the pieces matter.
    static std::string Noise(std::size_t n) {
        std::string s(n, '\0');
        for (char& c : s)
            c = static_cast<char>('a' + eng::Random::Range(0, 26));
        return s;
    }
    fs::path root;
    ZipUtil* zip = nullptr;
};

// Written 1,024 bytes a frame, the file appears only once all is fed, and holds exactly what the
// one-step write gives; read back 65,536 bytes a frame it gives the text again.
TEST_F(ZipUtilTest, TheStepwiseFormsMatchTheWholeOnesAndSpreadOverFrames) {
    const std::string data = Noise(3 * 1024 + 100);
    const std::string whole = (root / "whole.dat").string(), stepwise = (root / "stepwise.dat").string();
    ASSERT_TRUE(ZipUtil::CompressBytesToFile(data, whole, 9));
    EXPECT_EQ(ZipUtil::DecompressBytesFromFile(whole), data);

    zip->CompressBytesToFileStepwise(data, stepwise);
    int frames = 0;
    while (!fs::exists(stepwise) && frames < 20) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 3);
    EXPECT_EQ(eng::ReadFile(stepwise), eng::ReadFile(whole));

    const std::string big = Noise(2 * 65536 + 7);
    std::optional<std::string> read;
    zip->AsyncLoadFileData(eng::PackLengthPrefixed(big, 9), [&](std::string t) { read = std::move(t); });
    frames = 0;
    while (!read && frames < 20) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 2);
    EXPECT_EQ(read, big);

    std::string damaged = eng::PackLengthPrefixed(big, 9);
    damaged.resize(damaged.size() / 2);
    read.reset();
    zip->AsyncLoadFileData(damaged, [&](std::string t) { read = std::move(t); });
    for (int i = 0; i < 10 && !read; ++i)
        Step();
    EXPECT_EQ(read, "");
    EXPECT_EQ(ZipUtil::DecompressBytes(damaged), "");
    EXPECT_EQ(ZipUtil::DecompressBytesFromFile((root / "missing.dat").string()), "");
}

// A plain path answers within the call; an address answers in a later frame, the empty text
// when the request fails.
TEST_F(ZipUtilTest, APathAnswersAtOnceAndAnAddressInALaterFrame) {
    ASSERT_TRUE(eng::WriteFileAtomic(root / "a.dat", "{\"x\":1}").ok());
    std::optional<std::string> got;
    zip->DownloadDataFromPath((root / "a.dat").string(), [&](std::string t) { got = std::move(t); });
    EXPECT_EQ(got, "{\"x\":1}");
    got.reset();
    zip->DownloadDataFromPath((root / "none.dat").string(), [&](std::string t) { got = std::move(t); });
    EXPECT_EQ(got, "");

    ::test::TestServer server;
    server->Get("/packaged/b.dat", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("{\"y\":2}", "application/json");
    });
    server.Start();
    for (auto [path, expected] :
         {std::pair{"/packaged/b.dat", "{\"y\":2}"}, std::pair{"/packaged/none", ""}}) {
        got.reset();
        zip->DownloadDataFromPath(server.Url(path), [&](std::string t) { got = std::move(t); });
        EXPECT_FALSE(got) << "answered inside the call";
        for (int i = 0; i < 2000 && !got; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(got, expected) << path;
    }
    eng::HttpClient::ResetShared(); // lets go of the kept connection before the server stops
}

} // namespace
