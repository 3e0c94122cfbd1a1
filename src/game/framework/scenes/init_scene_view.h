#pragma once
// The first scene: the kept start-up objects and the start-up script over the title picture.
namespace game {

void BuildInitScene();
// The start-up objects kept for the whole process (the scene controller, the crash recorder, the
// texts, the network client, the cross-promotion), each made unless it is there already.
void BuildStartUpObjects();

} // namespace game
