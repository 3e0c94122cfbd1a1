/*
 * Checks how records that list their fields through macros are turned into JSON text and back. A
 * message type that derives from an envelope carries one member of each supported shape, and the
 * tests write it, read it and compare. Reading changes an existing record in place and leaves a
 * member alone when its value is absent or does not fit, so several tests start from non-default
 * values. The last test covers the nesting limit that applies during parsing.
 */
#include "engine/io/json_record.h"

#include "engine/io/json_depth.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace {

// Written as its underlying number, so None appears as -1 and Coin as 3 in the text.
enum class Kind { None = -1, Coin = 3 };

// Base part of the message. Its fields are listed in its own macro call and the derived record
// names the type as its base, which puts them ahead of the derived ones.
struct Envelope {
    int messageIdx = 0;
    std::string uri;
    std::int64_t stamp = 0;
    ENG_FIELDS(messageIdx, uri, stamp)
};

struct Inner {
    int code = 0;
    bool available = false;
    ENG_FIELDS(code, available)
};

// Only members named in the macro call below take part in reading and writing. A new member that
// is not added there is silently left out of the text, as lookup and unsaved show.
struct Message : Envelope {
    Kind kind = Kind::None;
    std::string name;
    std::vector<int> items;
    Inner inner;
    // A null pointer is written as a record with default values, unlike an unset optional, which
    // is omitted.
    std::shared_ptr<Inner> shared;
    // An optional keeps the difference between a member that is missing from the text and one that
    // is present but empty.
    std::optional<std::string> collect;
    std::optional<Inner> maybe;
    std::vector<Inner> list;
    float rate = 0;
    unsigned slotVersion = 0;
    std::map<int, int> lookup; // never stored
    bool unsaved = true;       // never stored
    int keptDefault = 7;
    ENG_FIELDS_BASE(Envelope, kind, name, items, inner, shared, collect, maybe, list, rate, slotVersion,
                    keptDefault)
};

TEST(JsonRecord, WritesDeclarationOrderBaseFirstWithUnsetStringsAndLists) {
    Message m;
    // Fills a member that is not in the field list, so that the comparison would fail if it
    // reached the text.
    m.lookup[1] = 2;
    EXPECT_EQ(
        eng::ToJsonText(m),
        R"({"messageIdx":0,"uri":"","stamp":0,"kind":-1,"name":"","items":[],"inner":{"code":0,"available":false},)"
        R"("shared":{"code":0,"available":false},"list":[],"rate":0.0,"slotVersion":0,"keptDefault":7})");
}

TEST(JsonRecord, RoundTripKeepsValuesAndTellsAbsentFromEmpty) {
    Message m;
    m.messageIdx = 15235;
    m.stamp = 1700000000123LL;
    m.kind = Kind::Coin;
    m.name = "\xea\xb0\x80 gift"; // UTF-8 survives
    m.items = {7, 8, 9};
    m.shared = std::make_shared<Inner>(Inner{5, true});
    m.collect = "";
    m.list = {Inner{1, false}, Inner{2, true}};
    m.rate = 0.1f;
    // Above the largest signed 32-bit value, 2147483647, so a path through a signed int would not
    // bring this number back.
    m.slotVersion = 4000000000u;
    std::string text = eng::ToJsonText(m);
    // The float is written with the few digits that identify it. Widened to double first, 0.1f
    // would print as 0.10000000149011612.
    EXPECT_NE(text.find(R"("rate":0.1,)"), std::string::npos) << text;

    auto back = eng::FromJsonText<Message>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->messageIdx, 15235);
    EXPECT_EQ(back->stamp, 1700000000123LL);
    EXPECT_EQ(back->kind, Kind::Coin);
    EXPECT_EQ(back->name, m.name);
    EXPECT_EQ(back->items, m.items);
    ASSERT_TRUE(back->shared);
    EXPECT_EQ(back->shared->code, 5);
    ASSERT_TRUE(back->collect.has_value()); // present and empty
    EXPECT_EQ(*back->collect, "");
    EXPECT_FALSE(back->maybe.has_value()); // left out, so absent again
    ASSERT_EQ(back->list.size(), 2u);
    EXPECT_TRUE(back->list[1].available);
    EXPECT_EQ(back->rate, 0.1f);
    EXPECT_EQ(back->slotVersion, 4000000000u);

    auto absent = eng::FromJsonText<Message>(R"({"name":"x"})");
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->collect.has_value());
}

// A value that does not fit its member is skipped without failing the read, so one bad member does
// not cost the rest. The call itself still reports success.
TEST(JsonRecord, ReaderOverwritesOnlyPresentMembersAndIsLenient) {
    Message m;
    m.name = "before";
    m.items = {1};
    // Receives the names of the known members that occur in the text, including those whose value
    // was rejected; "unknown" is not reported.
    std::vector<std::string> found;
    ASSERT_TRUE(eng::ReadJsonText(R"({"uri":"/game/start","messageIdx":"12","items":"no","unknown":5,)"
                                  R"("inner":{"code":3.0},"rate":2,"slotVersion":-1,"keptDefault":null,)"
                                  R"("maybe":{"available":true}})",
                                  m, &found));
    EXPECT_EQ(m.uri, "/game/start");
    EXPECT_EQ(m.messageIdx, 0);       // wrong type keeps the member
    EXPECT_EQ(m.items.size(), 1u);    // ditto
    EXPECT_EQ(m.name, "before");      // absent keeps the member
    EXPECT_EQ(m.inner.code, 3);       // a whole number written with a point reads
    EXPECT_EQ(m.rate, 2.0f);          // an integer reads into a float
    EXPECT_EQ(m.slotVersion, 0u);     // out of range for unsigned keeps the member
    EXPECT_EQ(m.keptDefault, 7);      // null keeps it too
    ASSERT_TRUE(m.maybe.has_value()); // a present nested record reports itself
    EXPECT_TRUE(m.maybe->available);
    // The names come in declaration order, not in text order: messageIdx precedes uri although the
    // text has them the other way round.
    EXPECT_EQ(found, (std::vector<std::string>{"messageIdx", "uri", "items", "inner", "maybe", "rate",
                                               "slotVersion", "keptDefault"}));
}

TEST(JsonRecord, ANumberPastAFloatsRangeKeepsTheMemberSoItSavesAgain) {
    Message m;
    m.rate = 1.5f;
    // The largest float is about 3.4e38, so 1e39 would become infinity, which JSON has no number
    // for. The member keeps 1.5 instead.
    ASSERT_TRUE(eng::ReadJsonText(R"({"rate":1e39})", m));
    EXPECT_EQ(m.rate, 1.5f);
    // Just inside the range on the negative side, so it is accepted and must survive being written
    // and read again.
    ASSERT_TRUE(eng::ReadJsonText(R"({"rate":-3.4e38})", m));
    EXPECT_EQ(m.rate, -3.4e38f);
    Message again;
    ASSERT_TRUE(eng::ReadJsonText(eng::ToJsonText(m), again));
    EXPECT_EQ(again.rate, m.rate);
}

TEST(JsonRecord, SharedRecordIsReadInPlace) {
    Message m;
    auto held = std::make_shared<Inner>();
    m.shared = held;
    ASSERT_TRUE(eng::ReadJsonText(R"({"shared":{"code":9}})", m));
    // The reader fills the object the pointer already holds instead of allocating a new one, so
    // other owners see the change.
    EXPECT_EQ(m.shared.get(), held.get());
    EXPECT_EQ(held->code, 9);
}

TEST(JsonRecord, TextThatIsNoObjectReadsAsNoRecord) {
    for (const char* text : {"", "[]", "5", "{", "\"x\"", "null"}) {
        EXPECT_FALSE(eng::FromJsonText<Message>(text).has_value()) << text;
    }
    Message m;
    m.name = "kept";
    // An array at the top level is valid JSON but no record; the read reports failure and the
    // message keeps what it had.
    EXPECT_FALSE(eng::ReadJsonText("[1,2]", m));
    EXPECT_EQ(m.name, "kept");
}

// A reply nested as deep as a hostile server likes is refused while it is read, so that no walk
// over what the parser hands on (a copy, a dump, a record's reader) recurses past the ceiling.
TEST(JsonRecord, TextNestedPastTheCeilingIsNoJson) {
    // The object is one level and the arrays add levels - 1, so nested(3) gives
    // {"name":"deep","x":[[]]}, which is three deep.
    auto nested = [](int levels) {
        return "{\"name\":\"deep\",\"x\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') +
               "}";
    };
    auto atCeiling = eng::ParseJson(nested(eng::kMaxJsonDepth));
    ASSERT_TRUE(atCeiling.has_value());
    EXPECT_EQ(atCeiling->dump(), nested(eng::kMaxJsonDepth));
    EXPECT_FALSE(eng::ParseJson(nested(eng::kMaxJsonDepth + 1)).has_value());
    // The member x is unknown to Message, yet its depth still counts: the limit applies to the
    // text as a whole, not only to the fields a record reads.
    EXPECT_FALSE(eng::FromJsonText<Message>(nested(200000)).has_value());
    EXPECT_FALSE(eng::ParseJson(std::string(200000, '[')).has_value()); // never closed
}

} // namespace
