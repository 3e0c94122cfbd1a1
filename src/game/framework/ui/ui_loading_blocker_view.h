#pragma once
// The loading blocker: its own canvas above every scene's, kept across scene loads.
namespace eng {
class Object;
}

namespace game {

eng::Object* BuildLoadingBlocker();

} // namespace game
