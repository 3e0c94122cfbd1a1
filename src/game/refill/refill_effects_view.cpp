// How the refill's effects look: the creation bursts of the seven special kinds, the random
// box's opening in each colour, the sinking copy at a warp entry and the boomerang's mover.
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/framework/fx/effect_table.h"
#include "game/refill/refill_scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

constexpr unsigned kColours[] = {0xe8413c, 0xf7862a, 0xfcd22e, 0x5cc23a, 0x2f9be8, 0x9b4fd6, 0xf76fb6};
constexpr const char* kTurtle[] = {"R", "O", "Y", "G", "B", "V", "P"};
constexpr const char* kBox[] = {"R", "O", "Y", "G", "B", "PP", "P"};

const std::vector<EffectRow>& Rows() {
    static const std::vector<EffectRow> rows = [] {
        static const std::vector<std::string> names = [] { // the rows point into these
            std::vector<std::string> out;
            for (int k = 0; k < 7; ++k) {
                out.push_back(std::string("FX_BlockTurtleCreation") + kTurtle[k]);
                out.push_back(std::string("FX_RandomBox_") + kBox[k]);
            }
            return out;
        }();
        std::vector<EffectRow> out;
        for (int k = 0; k < 7; ++k) {
            out.push_back({names[static_cast<std::size_t>(k * 2)].c_str(), EffectKind::Ring, kColours[k],
                           1.7f, 0.633f});
            out.push_back({names[static_cast<std::size_t>(k * 2 + 1)].c_str(), EffectKind::Burst, kColours[k],
                           1.6f, 0.75f, 90.0f, 14, "fx_shard_paper"});
        }
        out.push_back({"FX_BlockRocketCreation",
                       EffectKind::Beam,
                       0xffd27a,
                       1.6f,
                       0.5f,
                       90.0f,
                       0,
                       "fx_shard_paper",
                       false,
                       {{"BlockRocet/Rocet", ""}}});
        out.push_back({"FX_BlockRocketCreationR",
                       EffectKind::Beam,
                       0xffd27a,
                       1.6f,
                       0.5f,
                       30.0f,
                       0,
                       "fx_shard_paper",
                       false,
                       {{"BlockRocet/Rocet", ""}}});
        out.push_back({"FX_BlockRocketCreationL",
                       EffectKind::Beam,
                       0xffd27a,
                       1.6f,
                       0.5f,
                       150.0f,
                       0,
                       "fx_shard_paper",
                       false,
                       {{"BlockRocet/Rocet", ""}}});
        out.push_back({"FX_BlockTNTCreation",
                       EffectKind::Burst,
                       0xff8a3d,
                       1.8f,
                       0.5f,
                       90.0f,
                       0,
                       "fx_shard_paper",
                       false,
                       {{"BlockTNT/tnt_b", ""}}});
        out.push_back({"FX_Block2x2Creation",
                       EffectKind::Streak,
                       0x8fe0ff,
                       1.6f,
                       0.5f,
                       90.0f,
                       4,
                       "fx_shard_paper",
                       false,
                       {{"Boomerang", ""}}});
        out.push_back({"FX_BlockWildCreation", EffectKind::Sparkle, 0xd9a8ff, 1.8f, 0.4f});
        out.push_back({"EffectMover", EffectKind::Carrier, 0xffffff, 1.0f, 0.5f});
        return out;
    }();
    return rows;
}

} // namespace

void RegisterRefillEffects() {
    // The creation bursts and the mover take the place of the shared table's plain rows of their
    // names; the random box's openings are the refill's own.
    for (const EffectRow& row : Rows()) {
        if (std::string_view(row.name).starts_with("FX_RandomBox_"))
            RegisterEffect(row);
        else
            ReplaceEffect(row);
    }
    // A plain picture of a block, on its root so that callers set it directly, in the table's place.
    eng::World::ReplaceTemplate("DummyBlock", [](eng::Object& root) {
        auto* picture = root.Add<eng::Sprite>();
        picture->raycastTarget = false;
    });
}

} // namespace game
