#include "game/board/effects/board_effects.h"

#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/tween.h"

#include <string>

namespace game {

namespace {

using eng::Object;
using eng::Sprite;

enum class Kind { Burst, Ring, Shards, Streak };

struct Row {
    std::string_view name;
    EffectPool pool;
    Kind kind;
    std::string_view particle; // sprite of the particles or of the ring
    unsigned rgb;              // tint
    float size;                // how far it reaches, world units
    float seconds;
    int count = 12;
    std::string_view parts = {};  // named children the caller fills, comma separated
    std::string_view remain = {}; // a picture shown for the effect's life
    std::string_view piece = {};  // a fixed picture of a flying or hopping piece
    float pieceRise = 0.0f;       // how far the piece moves up (down when negative)
};

constexpr unsigned kSlime = 0x8fd14f, kPaper = 0xfffaf0, kWood = 0xb67a42, kLeaf = 0x6cc24a, kRope = 0xd9b27a;
constexpr unsigned kColors[] = {0xe8413c, 0xf7862a, 0xfcd22e, 0x5cc23a, 0x2f9be8, 0x9b4fd6, 0xf76fb6};

std::vector<Row> Rows() {
    using enum Kind;
    constexpr auto C = EffectPool::Collect;
    constexpr auto G = EffectPool::Game;
    std::vector<Row> rows = {
        {"FX_Rope", C, Shards, "fx_shard_wood", kRope, 1.0f, 0.767f, 10, "Block,Rope"},
        {"FX_Slime01", C, Shards, "fx_shard_slime", kSlime, 1.2f, 0.833f, 14},
        {"FX_Slime02", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp1"},
        {"FX_Slime03", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp2"},
        {"FX_Slime04", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp3"},
        {"FX_Slime05", C, Shards, "fx_shard_slime", kSlime, 1.0f, 0.833f, 10, {}, "slime_hp4"},
        {"FX_Slimebear01", C, Burst, "fx_sparkle", 0xfff1c0, 1.2f, 0.75f, 14, {}, {}, "bear", 0.5f},
        {"FX_BubblePop", C, Ring, "fx_ring", 0xa8e4ff, 1.4f, 0.5f},
        {"FX_BlockCollect", C, Streak, "fx_sparkle", 0xd8f4ff, 0.8f, 1.0f, 12, "Block"},
        {"FX_BubbleFishBubble", C, Ring, "fx_ring", 0x8fdcff, 1.2f, 0.5f},
        {"FX_ColordPaperTileW", C, Shards, "fx_shard_paper", kPaper, 1.2f, 0.9f, 12},
        {"FX_ColordPaperTileWS", C, Shards, "fx_shard_paper", kPaper, 0.9f, 0.9f, 7},
        {"FX_WoodBlock01", C, Shards, "fx_shard_wood", kWood, 0.8f, 0.5f, 5},
        {"FX_WoodBlock02", C, Shards, "fx_shard_wood", kWood, 0.9f, 0.5f, 7},
        {"FX_WoodBlock03", C, Shards, "fx_shard_wood", kWood, 1.0f, 0.5f, 9},
        {"FX_WoodBlock04", C, Shards, "fx_shard_wood", kWood, 1.1f, 0.5f, 11},
        {"FX_WoodBlock05", C, Shards, "fx_shard_wood", kWood, 1.4f, 0.5f, 18},
        {"FX_JackInTheBoxA", C, Burst, "fx_sparkle", 0xffe27a, 1.3f, 0.617f, 16},
        {"FX_JackInTheBoxB", C, Streak, "fx_sparkle", 0xffe27a, 0.8f, 2.0f, 12, {}, {}, "jack_popped"},
        {"FX_PocketballB01", C, Burst, "fx_sparkle", 0xffffff, 1.0f, 0.333f, 10, "Pocketball"},
        {"FX_PocketballB02", C, Streak, "fx_sparkle", 0xffffff, 0.8f, 2.0f, 12, "Pocketball"},
        {"FX_TopB01", C, Burst, "fx_sparkle", 0xffd36b, 1.1f, 0.333f, 12},
        {"FX_TopB02", C, Streak, "fx_sparkle", 0xffd36b, 0.8f, 2.0f, 12, {}, {}, "top_spinning"},
        {"FX_Shield", C, Shards, "fx_shard_paper", 0xffd0e4, 1.2f, 0.75f, 12},
        {"FX_BHCollect_Lv1", G, Burst, "fx_sparkle", 0xfff6c8, 1.2f, 0.833f, 16, {}, {}, "bunny", 0.8f},
        {"FX_BHCrush_Lv5", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp4"},
        {"FX_BHCrush_Lv4", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp3"},
        {"FX_BHCrush_Lv3", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp2"},
        {"FX_BHCrush_Lv2", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8, {}, "grass_hp1"},
        {"FX_BHCrush_Lv2_1", G, Shards, "fx_shard_leaf", kLeaf, 1.0f, 1.0f, 8},
        {"FX_BHCrush_Lv1", G, Shards, "fx_shard_leaf", kLeaf, 1.3f, 1.0f, 14},
        {"FX_BHOut_Lv1", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 1.0f, 8, {}, "grass_hp1", "bunny", 0.9f},
        {"FX_BHIn_Lv1", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp1", "bunny", -0.6f},
        {"FX_BHIn_Lv2", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp2", "bunny", -0.6f},
        {"FX_BHIn_Lv3", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp3", "bunny", -0.6f},
        {"FX_BHIn_Lv4", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp4", "bunny", -0.6f},
        {"FX_BHIn_Lv5", G, Burst, "fx_shard_leaf", kLeaf, 0.9f, 2.0f, 8, {}, "grass_hp5", "bunny", -0.6f},
    };
    static constexpr std::string_view kLetters[] = {"R", "O", "Y", "G", "B", "V", "P"};
    static constexpr std::string_view kShards[] = {"fx_shard_red",   "fx_shard_orange", "fx_shard_yellow",
                                                   "fx_shard_green", "fx_shard_blue",   "fx_shard_purple",
                                                   "fx_shard_pink"};
    static std::vector<std::string> names; // the rows keep views of these
    if (names.empty())
        for (int k = 0; k < 7; ++k) {
            names.push_back("FX_ColordPaperTile" + std::string(kLetters[k]));
            names.push_back("FX_PocketballA" + std::string(kLetters[k]));
            names.push_back("FX_BlockCrush" + std::string(kLetters[k]));
        }
    for (int k = 0; k < 7; ++k) {
        rows.push_back({names[k * 3], C, Shards, "fx_shard_paper", kColors[k], 1.2f, 0.9f, 12});
        rows.push_back({names[k * 3 + 1], C, Ring, "fx_ring", kColors[k], 1.3f, 0.5f});
        rows.push_back({names[k * 3 + 2], G, Shards, kShards[k], 0xffffff, 1.2f, 1.0f, 12});
    }
    static std::vector<std::string> walls;
    if (walls.empty())
        for (int k = 1; k <= 6; ++k)
            walls.push_back("FX_Wall0" + std::to_string(k));
    for (const std::string& wall : walls)
        rows.push_back({wall, C, Shards, "fx_shard_wood", kWood, 0.8f, 0.9f, 7});
    return rows;
}

const std::vector<Row>& Table() {
    static const std::vector<Row> rows = Rows();
    return rows;
}

// Plays a scale and fade on its sprite, and an optional rise, each time it is shown.
class EffectMotion : public eng::Component {
public:
    float fromScale = 1.0f, toScale = 1.0f, fromAlpha = 1.0f, toAlpha = 1.0f, seconds = 0.5f;
    glm::vec2 rise{0.0f, 0.0f};

protected:
    void OnCreated() override { start_ = GetObject().LocalPosition(); }
    void OnEnable() override {
        Object& o = GetObject();
        eng::Tween::KillTarget(o);
        o.SetLocalPosition(start_);
        o.SetLocalScale(fromScale);
        eng::Tween::Scale(o, toScale, seconds).SetEase(eng::Ease::OutCubic);
        if (rise != glm::vec2(0.0f))
            eng::Tween::LocalMove(o, start_ + glm::vec3(rise, 0.0f), seconds).SetEase(eng::Ease::OutQuad);
        if (auto* s = o.Get<Sprite>()) {
            eng::Tween::KillTarget(*s);
            s->color.a = fromAlpha;
            eng::Tween::Fade(*s, toAlpha, seconds).SetEase(eng::Ease::InQuad);
        }
    }

private:
    glm::vec3 start_{0.0f};
};

eng::Color Tint(unsigned rgb, float a = 1.0f) { return eng::Color::Hex(rgb, a); }

Sprite* Picture(Object* parent, const std::string& name, std::string_view sprite, float z) {
    Object* o = Object::Create(name, parent);
    o->SetLocalPosition({0.0f, 0.0f, z});
    auto* s = o->Add<Sprite>();
    s->raycastTarget = false;
    if (!sprite.empty()) s->SetSprite(sprite);
    return s;
}

eng::ParticleEmitter* Emitter(Object* parent, const Row& row) {
    auto* e = Object::Create("Particles", parent)->Add<eng::ParticleEmitter>();
    e->GetObject().SetLocalPosition({0.0f, 0.0f, -0.2f});
    e->SetSprite(row.particle);
    e->loop = false;
    e->duration = row.seconds;
    e->burst = row.count;
    e->rate = 0.0f;
    e->startColor = Tint(row.rgb);
    e->endColor = Tint(row.rgb, 0.0f);
    return e;
}

void Build(Object& root, const Row& row) {
    if (!row.remain.empty()) Picture(&root, "Remain", row.remain, 0.3f);
    switch (row.kind) {
    case Kind::Burst: {
        Sprite* flash = Picture(&root, "Flash", "fx_glow", 0.1f);
        flash->color = Tint(row.rgb, 0.9f);
        auto* m = flash->GetObject().Add<EffectMotion>();
        m->fromScale = 0.4f;
        m->toScale = row.size;
        m->fromAlpha = 0.9f;
        m->toAlpha = 0.0f;
        m->seconds = std::min(row.seconds, 0.5f);
        auto* e = Emitter(&root, row);
        e->speed = row.size * 2.2f;
        e->lifetime = std::min(row.seconds, 0.6f);
        e->startSize = 0.22f;
        e->spin = 180.0f;
        break;
    }
    case Kind::Ring: {
        Sprite* ring = Picture(&root, "Ring", row.particle, 0.0f);
        ring->color = Tint(row.rgb);
        auto* m = ring->GetObject().Add<EffectMotion>();
        m->fromScale = 0.3f;
        m->toScale = row.size / 1.5f;
        m->fromAlpha = 1.0f;
        m->toAlpha = 0.0f;
        m->seconds = row.seconds;
        break;
    }
    case Kind::Shards: {
        auto* e = Emitter(&root, row);
        e->speed = row.size * 3.0f;
        e->speedSpread = row.size;
        e->angleSpread = 200.0f;
        e->gravity = {0.0f, -9.0f};
        e->lifetime = std::min(row.seconds, 0.8f);
        e->startSize = 0.26f;
        e->endSize = 0.12f;
        e->spin = 420.0f;
        e->endColor = Tint(row.rgb, 0.2f);
        break;
    }
    case Kind::Streak: {
        auto* e = Emitter(&root, row);
        e->loop = true;
        e->burst = 0;
        e->rate = 30.0f;
        e->speed = 0.3f;
        e->lifetime = 0.35f;
        e->startSize = 0.2f;
        e->GetObject().SetLocalPosition({0.0f, 0.0f, 0.2f}); // trails behind the piece
        break;
    }
    }
    std::string_view parts = row.parts;
    while (!parts.empty()) {
        auto comma = parts.find(',');
        Picture(&root, std::string(parts.substr(0, comma)), {}, -0.3f);
        parts = comma == std::string_view::npos ? std::string_view{} : parts.substr(comma + 1);
    }
    if (!row.piece.empty()) {
        Sprite* piece = Picture(&root, "Piece", row.piece, -0.3f);
        if (row.pieceRise != 0.0f) {
            auto* m = piece->GetObject().Add<EffectMotion>();
            m->rise = {0.0f, row.pieceRise};
            m->fromAlpha = 1.0f;
            m->toAlpha = row.pieceRise > 0.0f ? 0.0f : 1.0f;
            m->seconds = row.seconds * 0.8f;
        }
    }
}

} // namespace

const std::vector<EffectEntry>& BoardEffectList() {
    static const std::vector<EffectEntry> list = [] {
        std::vector<EffectEntry> out;
        for (const Row& row : Table())
            out.push_back({row.name, row.pool});
        return out;
    }();
    return list;
}

void RegisterBoardEffects() {
    for (const Row& row : Table())
        eng::World::RegisterTemplate(std::string(row.name), [&row](Object& root) { Build(root, row); });
}

} // namespace game
