/*
 * Builds the board's effect rows once and serves them in two forms: a list of names with their
 * pools, and registrations in the shared effect table. Rows writes the fixed rows and adds those
 * whose names are generated per colour or wall number; Table keeps the result for the life of the
 * program. BoardEffectList and RegisterBoardEffects both read Table, so a row added in Rows
 * reaches both. The glow for the pogo path is registered directly and has no pool entry.
 */
#include "game/board/effects/board_effects.h"

#include "game/framework/fx/effect_table.h"

#include <string>

namespace game {

namespace {

// The pool sits beside the effect row because the two have different readers: RegisterEffect gets
// fx alone, while BoardEffectList pairs the name with the pool.
struct Row {
    EffectPool pool;
    EffectRow fx;
};

// A row of the plain look of a kind: its particles' (or ring's) sprite, tint, reach in world
// units, seconds, and the parts it carries.
Row Plain(const char* name, EffectPool pool, EffectKind kind, const char* particle, unsigned rgb, float size,
          float seconds, int count = 12, const char* parts = nullptr, const char* remain = nullptr,
          const char* piece = nullptr, float rise = 0.0f) {
    // Designated initializers must follow the order in which EffectRow declares its members.
    // Members not named here, such as loop, keep EffectRow's defaults.
    return {pool,
            {.name = name,
             .kind = kind,
             .tint = rgb,
             .size = size,
             .life = seconds,
             .count = count,
             .shard = particle,
             .plain = true,
             .parts = parts,
             .remain = remain,
             .piece = piece,
             .rise = rise}};
}

constexpr unsigned kSlime = 0x8fd14f, kPaper = 0xfffaf0, kWood = 0xb67a42, kLeaf = 0x6cc24a, kRope = 0xd9b27a;
// Index k means the same colour here, in kLetters and in kShards, so a change of order or length
// has to be made in all three and in the loops that count to 7.
constexpr unsigned kColors[] = {0xe8413c, 0xf7862a, 0xfcd22e, 0x5cc23a, 0x2f9be8, 0x9b4fd6, 0xf76fb6};

// An empty {} argument is a null pointer, passed to skip a name and reach a later parameter. A
// crush row's remain is one level down: FX_BHCrush_Lv5 leaves "grass_hp4" and Lv2 leaves
// "grass_hp1", while Lv2_1 and Lv1 leave nothing. The FX_BHIn rows keep their own level, Lv3 with
// "grass_hp3".
std::vector<Row> Rows() {
    using enum EffectKind;
    constexpr auto C = EffectPool::Collect;
    constexpr auto G = EffectPool::Game;
    std::vector<Row> rows = {
        Plain("FX_Rope", C, Shards, "fx_shard_wood", kRope, 1.0f, 0.767f, 10, "Block,Rope"),
        Plain("FX_Slime01", C, Shards, "fx_shard_slime", kSlime, 1.2f, 0.833f, 14),
        Plain("FX_Slime02", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp1"),
        Plain("FX_Slime03", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp2"),
        Plain("FX_Slime04", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp3"),
        Plain("FX_Slime05", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp4"),
        Plain("FX_Slimebear01", C, Burst, "fx_sparkle", 0xfff1c0, 1.2f, 0.75f, 14, {}, {}, "bear", 0.5f),
        Plain("FX_BubblePop", C, Ring, "fx_ring", 0xa8e4ff, 1.4f, 0.5f),
        Plain("FX_BlockCollect", C, Streak, "fx_sparkle", 0xd8f4ff, 0.8f, 1.0f, 12, "Block"),
        Plain("FX_BubbleFishBubble", C, Ring, "fx_ring", 0x8fdcff, 1.2f, 0.5f),
        Plain("FX_ColordPaperTileW", C, Shards, "fx_shard_paper", kPaper, 1.2f, 0.9f, 12),
        Plain("FX_ColordPaperTileWS", C, Shards, "fx_shard_paper", kPaper, 0.9f, 0.9f, 7),
        Plain("FX_WoodBlock01", C, Shards, "fx_shard_wood", kWood, 0.8f, 0.5f, 5),
        Plain("FX_WoodBlock02", C, Shards, "fx_shard_wood", kWood, 0.9f, 0.5f, 7),
        Plain("FX_WoodBlock03", C, Shards, "fx_shard_wood", kWood, 1.0f, 0.5f, 9),
        Plain("FX_WoodBlock04", C, Shards, "fx_shard_wood", kWood, 1.1f, 0.5f, 11),
        Plain("FX_WoodBlock05", C, Shards, "fx_shard_wood", kWood, 1.4f, 0.5f, 18),
        Plain("FX_JackInTheBoxA", C, Burst, "fx_sparkle", 0xffe27a, 1.3f, 0.617f, 16),
        Plain("FX_JackInTheBoxB", C, Streak, "fx_sparkle", 0xffe27a, 0.8f, 2.0f, 12, {}, {}, "jack_popped"),
        Plain("FX_PocketballB01", C, Burst, "fx_sparkle", 0xffffff, 1.0f, 0.333f, 10, "Pocketball"),
        Plain("FX_PocketballB02", C, Streak, "fx_sparkle", 0xffffff, 0.8f, 2.0f, 12, "Pocketball"),
        Plain("FX_TopB01", C, Burst, "fx_sparkle", 0xffd36b, 1.1f, 0.333f, 12),
        Plain("FX_TopB02", C, Streak, "fx_sparkle", 0xffd36b, 0.8f, 2.0f, 12, {}, {}, "top_spinning"),
        Plain("FX_Shield", C, Shards, "fx_shard_paper", 0xffd0e4, 1.2f, 0.75f, 12),
        Plain("FX_BHCollect_Lv1", G, Burst, "fx_sparkle", 0xfff6c8, 1.2f, 0.833f, 16, {}, {}, "bunny", 0.8f),
        Plain("FX_BHCrush_Lv5", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp4"),
        Plain("FX_BHCrush_Lv4", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp3"),
        Plain("FX_BHCrush_Lv3", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp2"),
        Plain("FX_BHCrush_Lv2", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp1"),
        Plain("FX_BHCrush_Lv2_1", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8),
        Plain("FX_BHCrush_Lv1", G, Shards, "fx_shard_leaf", kLeaf, 1.3f, 1.0f, 14),
        Plain("FX_BHOut_Lv1", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 1.0f, 8, {}, "grass_hp1", "bunny",
              0.9f),
        Plain("FX_BHIn_Lv1", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp1", "bunny",
              -0.6f),
        Plain("FX_BHIn_Lv2", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp2", "bunny",
              -0.6f),
        Plain("FX_BHIn_Lv3", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp3", "bunny",
              -0.6f),
        Plain("FX_BHIn_Lv4", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp4", "bunny",
              -0.6f),
        Plain("FX_BHIn_Lv5", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp5", "bunny",
              -0.6f),
    };
    static constexpr std::string_view kLetters[] = {"R", "O", "Y", "G", "B", "V", "P"};
    static constexpr const char* kShards[] = {"fx_shard_red",   "fx_shard_orange", "fx_shard_yellow",
                                              "fx_shard_green", "fx_shard_blue",   "fx_shard_purple",
                                              "fx_shard_pink"};
    // Static because the rows keep raw c_str() pointers, which would dangle once Rows returned if
    // the strings were local. The list is complete before the first pointer is taken, so no later
    // growth can move the strings.
    static const std::vector<std::string> names = [] { // the rows point into these
        std::vector<std::string> out;
        for (int k = 0; k < 7; ++k) {
            out.push_back("FX_ColordPaperTile" + std::string(kLetters[k]));
            out.push_back("FX_PocketballA" + std::string(kLetters[k]));
            out.push_back("FX_BlockCrush" + std::string(kLetters[k]));
        }
        return out;
    }();
    for (int k = 0; k < 7; ++k) {
        // Three names were pushed per colour, so colour k starts at k * 3. For k = 3 this is
        // names[9], "FX_ColordPaperTileG", with tint 0x5cc23a.
        rows.push_back(Plain(names[k * 3].c_str(), C, Shards, "fx_shard_paper", kColors[k], 1.2f, 0.9f, 12));
        rows.push_back(Plain(names[k * 3 + 1].c_str(), C, Ring, "fx_ring", kColors[k], 1.3f, 0.5f));
        // The colour comes from the sprite here, so the tint is white; k = 3 gives
        // "FX_BlockCrushG" with "fx_shard_green".
        rows.push_back(Plain(names[k * 3 + 2].c_str(), G, Shards, kShards[k], 0xffffff, 1.2f, 1.0f, 12));
    }
    static const std::vector<std::string> walls = [] {
        std::vector<std::string> out;
        // Gives "FX_Wall01" to "FX_Wall06"; the zero is fixed text, so the pattern suits single
        // digits.
        for (int k = 1; k <= 6; ++k)
            out.push_back("FX_Wall0" + std::to_string(k));
        return out;
    }();
    for (const std::string& wall : walls)
        rows.push_back(Plain(wall.c_str(), C, Shards, "fx_shard_wood", kWood, 0.8f, 0.9f, 7));
    return rows;
}

const std::vector<Row>& Table() {
    // Built on the first call and const from then on, so references and pointers into the rows
    // stay valid.
    static const std::vector<Row> rows = Rows();
    return rows;
}

} // namespace

const std::vector<EffectEntry>& BoardEffectList() {
    // Keeps Table's order. The name views need no copies, since the text behind them lives as long
    // as the program.
    static const std::vector<EffectEntry> list = [] {
        std::vector<EffectEntry> out;
        for (const Row& row : Table())
            out.push_back({row.fx.name, row.pool});
        return out;
    }();
    return list;
}

void RegisterBoardEffects() {
    for (const Row& row : Table())
        RegisterEffect(row.fx);
    // The pogo path lights up tile by tile before the first move; the pieces stay until the
    // intro gives them back.
    static const EffectRow road{.name = "FX_BallPoolRoad",
                                .kind = EffectKind::Glow,
                                .tint = 0xfff2a8,
                                .size = 0.9f,
                                .life = 1.0f,
                                .loop = true};
    RegisterEffect(road);
}

} // namespace game
