#pragma once
// The tile template "BackgroundTile" and the warp hole templates "WarpHole_1" and "WarpHole_2".
namespace game {

void RegisterTileTemplates();

} // namespace game
