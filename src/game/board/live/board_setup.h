#pragma once
// What a board scene sets up once: the board's templates (blocks, tiles, warp holes, effects)
// and its named pools, with the sprite tables read from the content's art folder.
#include <string>

namespace game {

void RegisterBoardTemplates();
// Templates, pools and sprite tables; false when the tables cannot be read.
bool SetUpBoard(const std::string& artFolder);

} // namespace game
