#pragma once
// The popup library of a scene: a full-screen layer under `canvas` with the dim background first,
// so that popups made as its children draw over it.
namespace eng {
class Object;
}

namespace game {

eng::Object* BuildPopupLibrary(eng::Object* canvas);

} // namespace game
