#pragma once
// The thirteen block templates of the game-block pool, and the curves their flights use.
namespace game {

// Registers "Normal_Block", "Special_Block", "JandiBlock", "Poketball_Block", "LegoBlcok",
// "TopSpinBlock", "JackBlock", "PogoStart", "PogoEnd", "PackBlock", "RandomBox_Block",
// "Cushion" and "BubbleFishBlock" with the world.
void RegisterBlockTemplates();

} // namespace game
