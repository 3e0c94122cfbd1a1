#pragma once
// Effects are rows in one table over a few parameterised kinds. A row names the template, picks
// a kind, and gives its colour, size, and the seconds it fills: the time its caller keeps it out
// before giving it back, so nothing stands still or vanishes early. Every layer of every kind is
// timed against that life.
#include "engine/render/graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
}

namespace game {

enum class EffectKind {
    Burst,     // a warm flash with a star and sparks flying out
    Shards,    // a soft flash and chips of the broken piece falling away, with a puff of dust
    Beam,      // a ray along an axis, both ways, with bright heads running out
    Ring,      // a shock ring (two, the second in the row's colour), sparks and dust
    Streak,    // comet streaks flying out from the centre (one streak: a trail that stays)
    Sparkle,   // a soft glow with twinkles drifting up
    Glow,      // a soft pulsing halo
    Carrier,   // an empty holder that other effects ride on
    BlockCopy, // a plain picture of a block
};

// A child that shows a picture the caller sets (a block's image inside its creation effect).
struct SpriteSlot {
    const char* path;   // "BlockRocet/Rocet": made as nested children
    const char* sprite; // shown until the caller sets its own
    float scale = 1.0f; // an interface picture (1 pixel a unit) shown on the board: 1/128
    float dy = 0.0f;    // how far above the effect's centre it is held (negative: below)
};

struct EffectRow {
    const char* name;
    EffectKind kind;
    unsigned tint = 0xffd27a; // the row's colour
    float size = 1.0f;        // across at the peak, in the units of the space it plays in
    float life = 0.5f;        // seconds it fills
    float angle = 90.0f;      // degrees: the beam's axis, the first streak's direction
    int count = 0;            // sparks, chips or streaks; 0: the kind's own number
    const char* shard = "fx_shard_paper";
    bool loop = false; // plays until it is given back (halos, hints, trails)
    std::vector<SpriteSlot> slots = {};
    // The obstacles' lighter look of a kind: one "Particles" layer of `shard` pictures (with a
    // "Flash" for a burst; a ring is one "Ring" of `shard`), no halo, core or sparks.
    bool plain = false;
    const char* parts = nullptr;  // named empty pictures the caller fills, comma separated
    const char* remain = nullptr; // the layer that stays behind, shown for the whole life
    const char* piece = nullptr;  // a fixed picture of a flying or hopping piece
    float rise = 0.0f;            // how far the piece moves up (down when negative)
};

// The game's effect rows: the board's, the goods flights' and the lobby's.
const std::vector<EffectRow>& EffectRows();
const EffectRow* FindEffectRow(std::string_view name);
// Builds a row's layers and its clip "FX_" + name under `root` (played on every activation).
void BuildEffect(eng::Object& root, const EffectRow& row);
// Registers a template per row (the flights also get their BezierMoveTween, the lobby's interface
// effects their UIEffectPlayer). A module that needs its own component on an effect registers its
// own builder that calls BuildEffect first.
void RegisterEffectTemplates();
// Registers one row as a template of its own name; the row must outlive the templates.
void RegisterEffect(const EffectRow& row);
// The same, in the place of the shared table's template of that name.
void ReplaceEffect(const EffectRow& row);

// A record listing the effect templates the game ships, as the editor kept one; nothing in play
// reads it, since templates are found by name in the table.
struct EffectDB {
    std::vector<std::string> effects;
};
// Every row's template name, in table order.
EffectDB MakeEffectDB();

// The row colours of the seven block colours, in the board's order (red ... pink).
eng::Color EffectColor(unsigned rgb, float alpha = 1.0f);

} // namespace game
