/*
 * Checks bundles, which are zips holding a bundle.json info entry beside their assets, and the
 * manifest that pairs bundle names with 32-digit hashes. Good data goes through a round trip:
 * built or parsed, read back and compared. Bad data must be refused with a reason, and since
 * BundleBuilder will not produce such archives, RawZip makes them directly with libzip.
 */
#include "engine/io/bundle.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// A zip made by hand, so entries the builder would refuse can be tried.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // Closing the archive gives up its reference to the source. This extra one keeps the finished
    // bytes readable afterwards, until zip_source_free below releases it.
    zip_source_keep(target);
    for (auto& [name, bytes] : entries) {
        // libzip does not copy the bytes here and reads them only in zip_close, so entries must
        // stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), source, 0);
    }
    zip_close(archive);
    std::string out;
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    // The position at the end is the archive's size; the source is then rewound so that the read
    // starts at the first byte.
    out.resize(static_cast<size_t>(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

TEST(Bundle, BuildAndOpenRoundTrip) {
    eng::BundleBuilder builder("episodedata001-1");
    builder.Add("EpisodeData.json", R"({"code":10011})");
    // The length is given because the data holds a zero byte: without it the string would end
    // after four bytes instead of six.
    builder.Add("sprites/slot_01.png", std::string("\x89PNG\0\x01", 6));
    auto bytes = builder.Build();
    ASSERT_TRUE(bytes);
    std::string error;
    auto bundle = eng::Bundle::Open(*bytes, &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->Name(), "episodedata001-1");
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"EpisodeData.json", "sprites/slot_01.png"}));
    ASSERT_NE(bundle->Asset("sprites/slot_01.png"), nullptr);
    EXPECT_EQ(*bundle->Asset("sprites/slot_01.png"), std::string("\x89PNG\0\x01", 6));
    EXPECT_EQ(bundle->Asset("missing"), nullptr);
    // The info entry is the bundle's own and is not offered as an asset, which is why AssetNames
    // lists just the two added files.
    EXPECT_FALSE(bundle->Has(eng::kBundleInfoEntry));
}

TEST(Bundle, RefusesWhatIsNotASafeBundle) {
    // A valid info entry, so that the last two cases can be refused only for their entry names.
    const std::string info = R"({"format":1,"name":"ok"})";
    struct Case {
        std::string bytes, why;
    };
    const Case cases[] = {
        {"", "empty"},
        {"PK not really a zip", "not a zip"},
        {RawZip({{"a.txt", "x"}}), "no info entry"},
        {RawZip({{"bundle.json", "{"}}), "unreadable info"},
        {RawZip({{"bundle.json", R"({"name":"../up"})"}}), "unsafe bundle name"},
        {RawZip({{"bundle.json", info}, {"../evil.txt", "x"}}), "entry leaves its folder"},
        {RawZip({{"bundle.json", info}, {"/etc/evil", "x"}}), "absolute entry"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(eng::Bundle::Open(c.bytes, &error), nullptr) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    // Add reports nothing here; an unsafe bundle or asset name shows up as an empty result from
    // Build. One bad asset refuses the whole bundle.
    EXPECT_FALSE(eng::BundleBuilder("../x").Build().has_value());
    eng::BundleBuilder sneaky("fine");
    sneaky.Add("../x", "y");
    EXPECT_FALSE(sneaky.Build().has_value());
}

TEST(BundleManifest, SkipsUnsafeNamesAndBadHashes) {
    const std::string zero(32, '0');
    std::string text = R"({"bundles":[)"
                       R"({"name":"Android","hash":")" +
                       zero +
                       R"("},)"
                       R"({"name":"episodeslotatlas","hash":"0123456789ABCDEF0123456789abcdef"},)"
                       R"({"name":"../../etc/passwd","hash":")" +
                       zero +
                       R"("},)"
                       R"({"name":"a/b","hash":")" +
                       zero +
                       R"("},)"
                       R"({"name":".hidden","hash":")" +
                       zero +
                       R"("},)"
                       R"({"name":"short","hash":"abc"},)"
                       R"({"name":"nothex","hash":"zz23456789abcdef0123456789abcdef"},)"
                       R"({"name":7},)"
                       R"({"name":"Android","hash":"ffffffffffffffffffffffffffffffff"}]})";
    std::vector<std::string> problems;
    auto manifest = eng::BundleManifest::Parse(text, &problems);
    ASSERT_TRUE(manifest);
    // Of nine entries two are kept and seven are reported. A bad entry is skipped without failing
    // the parse, and a repeated name counts as a problem.
    ASSERT_EQ(manifest->Entries().size(), 2u);
    // The first Android entry wins over the later one with the f hash, and an all-zero hash is a
    // valid value.
    EXPECT_TRUE(manifest->Find("Android")->IsZero());
    // The hash was given partly in capitals and comes back in lower case.
    EXPECT_EQ(manifest->Find("episodeslotatlas")->Hex(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(manifest->Find("../../etc/passwd"), nullptr);
    EXPECT_EQ(problems.size(), 7u);

    auto back = eng::BundleManifest::Parse(manifest->ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Entries().size(), 2u);
    EXPECT_FALSE(eng::BundleManifest::Parse("[]").has_value());
    // Unlike the builder, the manifest refuses an unsafe name in Add itself.
    EXPECT_FALSE(eng::BundleManifest().Add("../x", {}));
}

TEST(BundleHash, HexRoundTripAndContentHash) {
    auto a = eng::BundleHash::Of("bundle bytes");
    EXPECT_EQ(eng::BundleHash::FromHex(a.Hex()), a);
    EXPECT_NE(eng::BundleHash::Of("bundle bytez"), a);
    EXPECT_TRUE(eng::BundleHash::Zero().IsZero());
    EXPECT_EQ(eng::BundleHash::Zero().Hex(), std::string(32, '0'));
}

} // namespace
