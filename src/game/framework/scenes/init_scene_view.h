#pragma once
// The first scene: the kept start-up objects and the start-up script over the title picture.
namespace game {

void BuildInitScene();

} // namespace game
