// The UFO with each special (conversions, the chain, the hand-over race), the UFO with a plain
// block, two timers due at once, the boomerang's picture going back to its pool clean, and leaving
// the level in the middle of a combination.
#include "combo_fixture.h"
#include "engine/time/tween.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/util/game_utils.h"

namespace game::test {
namespace {

using BT = BlockType;

// The three rocket directions count as one kind, so a converted rocket may point any way: Stripe3
// passes for Stripe1, but Star does not pass for Fly.
bool IsKind(BT got, BT want) {
    auto rocket = [](BT t) { return t == BT::Stripe1 || t == BT::Stripe2 || t == BT::Stripe3; };
    return got == want || (rocket(got) && rocket(want));
}

// The parameter is the type of the UFO's partner.
class UfoWith : public ComboTest, public ::testing::WithParamInterface<BT> {};

TEST_P(UfoWith, ConvertsTheColourAsEachBeamArrivesAndTheChainLaunchesThem) {
    const BT kind = GetParam();
    Full(9, 'B');
    // Four red blocks and the red partner make the five entries in the delay below.
    const std::vector<std::pair<int, int>> red = {{0, 0}, {4, 8}, {1, 3}, {3, 6}};
    for (auto [x, y] : red)
        At(x, y)->hexaObjectAttribute.colorType = ColorType::Red;
    HexaObject* ufo = Special(2, 4, BT::Rainbow);
    HexaObject* partner = Special(2, 6, kind, ColorType::Red);
    eng::Time::SetScale(1.3f);
    Swap({2, 4}, {2, 6});
    combos->CheckSpecial();
    EXPECT_FLOAT_EQ(MatchManager::Instance()->rainBowDelay, 1.4f + 0.03f * 5) << "set in the first step";
    EXPECT_FALSE(partner->hexaObjectAttribute.isSpecialBlock) << "the partner is never launched";
    EXPECT_TRUE(Raised(ufo));
    // Beam i lands at 0.03 i + 0.35 s: the first red block by 0.4 s, the last by 0.5 s.
    Until([] { return false; }, 0.5f, 1.0f / 60.0f);
    // The cells are read again because a conversion puts a new block in place of the old one. The
    // colour must survive the change, and the special flag must be set, unlike the partner's.
    for (auto [x, y] : red) {
        HexaObject* now = At(x, y);
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(IsKind(now->hexaObjectAttribute.blockType, kind)) << x << "," << y;
        EXPECT_EQ(now->hexaObjectAttribute.colorType, ColorType::Red);
        EXPECT_TRUE(now->hexaObjectAttribute.isSpecialBlock);
    }
    Step(12.0f);
    // An empty cell counts as None and passes; a block still standing there passes only if it has
    // no colour.
    for (auto [x, y] : red)
        EXPECT_EQ(At(x, y) ? At(x, y)->hexaObjectAttribute.colorType : ColorType::None, ColorType::None)
            << "launched and destroyed by the chain";
    EXPECT_FALSE(OnBoard(ufo));
    EXPECT_FALSE(OnBoard(partner));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(Effects(), 0);
    eng::Time::SetScale(1.0f);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

// Each case is named by its enumerator's value plus one, which keeps the names distinct.
INSTANTIATE_TEST_SUITE_P(EachSpecial, UfoWith,
                         ::testing::Values(BT::Fly, BT::Star, BT::Triangle, BT::Stripe1, BT::Stripe2,
                                           BT::Stripe3),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param) + 1); });

// 35 entries: the finish (1.4 + 0.03 n = 2.45 s) comes before the routine's own hand-over
// (0.06 n + 0.5 = 2.6 s). The finish must still get the converted blocks, and the burst keeps its time.
TEST_F(ComboTest, WithThirtyFiveEntriesTheFinishGetsTheConvertedBlocksAndTheBurstKeepsItsTime) {
    Full(9, 'R');
    // Brings the entries to exactly 35: of 45 red blocks the top two rows turn ten blue, one is
    // turned back, and the UFO replaces another. That leaves 34 red blocks and the red rocket at
    // {2, 6}.
    for (int x = 0; x < kColumnCount; ++x)
        for (int y : {7, 8})
            At(x, y)->hexaObjectAttribute.colorType = ColorType::Blue;
    At(0, 7)->hexaObjectAttribute.colorType = ColorType::Red;
    HexaObject* ufo = Special(2, 4, BT::Rainbow);
    Special(2, 6, BT::Stripe1, ColorType::Red);
    eng::Time::SetScale(1.3f);
    Swap({2, 4}, {2, 6});
    const double start = eng::Time::Now();
    combos->CheckSpecial();
    // Both times under test depend on this count, so the test stops here if it differs.
    ASSERT_EQ(combos->matchList->size(), 35u);
    // Addresses of the blocks before conversion, used only for comparison.
    std::vector<const HexaObject*> old;
    for (auto& b : *combos->matchList)
        old.push_back(b.Get());
    float finish = -1.0f, burst = -1.0f;
    bool convertedHandedOver = false;
    for (int f = 0; f < 60 * 3; ++f) {
        eng::World::Frame(1.0f / 60.0f);
        eng::World::EndFrame();
        const float now = static_cast<float>(eng::Time::Now() - start);
        // The UFO leaves the board at the finish, so its absence marks that moment. The list has
        // to be counted on this same frame, since later frames would not show what the finish was
        // given.
        if (finish < 0 && !OnBoard(ufo)) {
            finish = now;
            int converted = 0;
            // A block that was not in the list at the start is a converted one. The partner was
            // there from the start, so 34 and not 35 is the full count.
            for (auto& b : *combos->matchList)
                converted += b && std::find(old.begin(), old.end(), b.Get()) == old.end() ? 1 : 0;
            convertedHandedOver = converted == 34;
        }
        // The burst has no flag to read; it is noticed when its template is first seen spawned
        // from the effect pool.
        if (burst < 0 && OutOf(BoardPools::kGameEffect, GameUtils::TEMPLATE_WILD_BOOM)) burst = now;
    }
    const float frame = 1.3f / 60.0f;
    EXPECT_NEAR(finish, 2.45f, frame);
    EXPECT_TRUE(convertedHandedOver) << "the finish runs on the 34 new rockets and the partner";
    EXPECT_GE(burst, 2.6f - 1e-4f);
    // 2.6 s is exactly 120 frames of 1.3 / 60 s, so rounding can push the burst to the next frame;
    // hence two frames of slack.
    EXPECT_LE(burst, 2.6f + 2 * frame);
    // Long enough for the chain to launch all 34 rockets.
    Step(30.0f);
    int rocketsLeft = 0;
    for (auto [b, cell] : Snapshot())
        rocketsLeft += IsKind(b->hexaObjectAttribute.blockType, BT::Stripe1) ? 1 : 0;
    EXPECT_EQ(rocketsLeft, 0) << "every converted rocket was launched";
    eng::Time::SetScale(1.0f);
}

// This swap goes through CheckRainBowMatch, not CheckSpecial, and nothing is converted: the red
// blocks are simply taken.
TEST_F(ComboTest, AUfoWithAPlainBlockSweepsItsColourAndSpendsTheMoveBeforeThePass) {
    Full(5, 'B');
    for (auto [x, y] : {std::pair{0, 0}, {4, 4}, {1, 1}})
        At(x, y)->hexaObjectAttribute.colorType = ColorType::Red;
    // The plain block of the swap. Its colour is the one swept, and it is itself the fourth entry
    // in 1.2 + 0.03 * 4 = 1.32 s.
    At(2, 4)->hexaObjectAttribute.colorType = ColorType::Red;
    HexaObject* ufo = Special(2, 2, BT::Rainbow);
    Swap({2, 2}, {2, 4});
    combos->CheckRainBowMatch();
    EXPECT_FALSE(OnBoard(ufo)) << "removed at once";
    EXPECT_FLOAT_EQ(MatchManager::Instance()->rainBowDelay, 1.2f + 0.03f * 4);
    int movesAtFinish = -1;
    // The move count is copied inside the condition, on the very step that finds {0, 0} empty.
    // Read after the wait, it could not tell a move spent before the pass from one spent later in
    // that step's aftermath.
    float t = Until(
        [&] {
            if (At(0, 0)) return false;
            movesAtFinish = moves;
            return true;
        },
        3.0f, 0.01f);
    // The wait advances by 0.01 s, so the tolerance is one step and a little for rounding.
    EXPECT_NEAR(t, 1.32f, 0.011f);
    EXPECT_EQ(movesAtFinish, 1);
    for (auto [x, y] : {std::pair{4, 4}, {1, 1}, {2, 4}})
        EXPECT_EQ(At(x, y), nullptr);
    EXPECT_NE(At(3, 3), nullptr) << "other colours stay";
}

// Two UFOs: at 2.5 s one timer marks the taken blocks, a second, made after it, peels the paper of
// empty cells. Due together, they fire in the order they were made.
TEST_F(ComboTest, TwoTimersDueTogetherFireInTheOrderTheyWereMade) {
    Full(5, 'B');
    // Makes {4, 4} an empty cell: the block's object goes back to its pool and its board data is
    // deleted. Only the sand paper stays there for the second timer to peel.
    HexaObject* gone = At(4, 4);
    eng::Pools::Despawn(&gone->GetObject());
    CreateManagerLink::DeleteBlockData(*gone);
    TileObject* paper = TileAt(4, 4);
    paper->tileObjectAttribute.tileType = TileType::Sand_Tile_Lv1;
    paper->SetTile();
    Special(2, 2, BT::Rainbow);
    Special(2, 4, BT::Rainbow);
    HexaObject* probe = At(0, 0);
    bool markedBeforePeel = false;
    int peels = 0;
    // The hook runs during the peel, so it sees the probe as it is between the two timers. A check
    // after the frame would find both done, whichever came first.
    GoalManagerLink::checkSandTile = [&](TileObject&, int) {
        ++peels;
        markedBeforePeel = Raised(probe);
    };
    eng::Time::SetScale(1.3f);
    Swap({2, 2}, {2, 4});
    combos->CheckSpecial();
    EXPECT_EQ(peels, 0) << "the empty cell's paper waits for 2.5 s";
    EXPECT_FALSE(Raised(probe)) << "taken blocks are marked at 2.5 s, not at once";
    Until([&] { return peels > 0; }, 3.0f, 1.0f / 60.0f);
    EXPECT_EQ(peels, 1);
    EXPECT_TRUE(markedBeforePeel);
    // One peel takes first-level sand down to a normal tile.
    EXPECT_EQ(paper->tileObjectAttribute.tileType, TileType::Tile_Normal);
    eng::Time::SetScale(1.0f);
}

// The boomerang's picture comes back from its flight spinning under the flight's mover; the pool
// takes it back with its tweens ended and under its own group, so the next use starts clean.
TEST_F(ComboTest, TheBoomerangsPictureGoesBackToItsPoolCleanAndIsUsedAgain) {
    Full(9, 'B');
    Special(2, 4, BT::Fly);
    Special(2, 6, BT::Fly);
    Swap({2, 4}, {2, 6});
    combos->CheckSpecial();
    Step(0.5f);
    eng::Pool* pool = eng::Pools::Find(BoardPools::kGameEffect);
    ASSERT_NE(pool, nullptr);
    std::vector<eng::Ref<eng::Object>> dummies;
    // With the earlier half second this makes 1.5 s, past the pair's hit at 0.95 s, so the flights
    // are over.
    Step(1.0f);
    // Only children of the pool's group are searched, so a picture still hanging under a flight's
    // mover would be missing from the count.
    for (std::size_t i = 0; i < pool->Group()->ChildCount(); ++i) {
        eng::Object* o = pool->Group()->Child(i);
        if (o->Name() == GameUtils::TEMPLATE_DUMMY_BLOCK) dummies.emplace_back(*o);
    }
    ASSERT_EQ(dummies.size(), 3u) << "all three flights' pictures are back under the pool";
    for (auto& d : dummies) {
        EXPECT_FALSE(pool->IsSpawned(d.Get()));
        EXPECT_FALSE(eng::Tween::IsTweening(*d)) << "its spin was ended";
    }
    eng::Object* again = pool->Spawn(GameUtils::TEMPLATE_DUMMY_BLOCK);
    ASSERT_NE(again, nullptr);
    // The spawn must hand out one of the three used pictures; a fresh copy would prove nothing
    // about the cleaning.
    EXPECT_TRUE(std::any_of(dummies.begin(), dummies.end(), [&](auto& d) { return d.Get() == again; }));
    // Two checks, as a picture could stand still and yet keep the angle at which its spin was cut
    // off.
    const float before = again->LocalEuler().z;
    Step(0.5f);
    EXPECT_FLOAT_EQ(again->LocalEuler().z, before) << "no spin left over";
    EXPECT_EQ(again->LocalEuler().z, 0.0f) << "in its template's orientation";
}

TEST_F(ComboTest, LeavingTheLevelInTheMiddleOfACombinationIsClean) {
    // Loading this scene builds the board and its managers anew and points the fixture's members
    // at them, so that Full, Special and `combos` work on the new scene's objects.
    eng::World::RegisterScene("Puzzle", [this] {
        BoardPools::Ensure();
        tiles = eng::Object::Create("Tiles");
        blocks = eng::Object::Create("Blocks");
        CreateManagerLink::Blocks = blocks;
        GlobalDataManager::Instance()->ClearBoard();
        eng::Object* managers = eng::Object::Create("Managers");
        dm = PlaceDestroyManager(*managers);
        combos = PlaceComboManager(*managers);
    });
    eng::World::RegisterScene("Lobby", [] { eng::Object::Create("LobbyRoot"); });
    eng::World::LoadScene("Puzzle");
    Step(0.05f);
    Full(9, 'B');
    // Five red blocks and the red partner make six entries. The first beam lands at 0.35 s, so
    // leaving after 0.3 s catches all the conversions still waiting.
    for (int x = 0; x < kColumnCount; ++x)
        At(x, 0)->hexaObjectAttribute.colorType = ColorType::Red;
    Special(2, 4, BT::Rainbow);
    Special(2, 6, BT::Triangle, ColorType::Red);
    Swap({2, 4}, {2, 6});
    combos->CheckSpecial();
    Step(0.3f); // beams in flight, conversions pending
    eng::World::LoadScene("Lobby");
    // The finish would have come at 1.4 + 0.03 * 6 = 1.58 s, so a callback that outlived its scene
    // would run within these four seconds and could leave an error.
    Step(4.0f);
    EXPECT_FALSE(ComboManager::HasInstance());
    EXPECT_EQ(eng::Timers::PendingCount(), 0u);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
}

} // namespace
} // namespace game::test
