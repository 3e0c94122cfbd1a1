#pragma once
// The named pools of the board and the one way board code spawns an effect: by template name,
// at a position, local scale 1, handed back to its pool by a one-shot timer if it is still out.
#include <glm/vec3.hpp>
#include <string_view>

namespace eng {
class Object;
class Pool;
} // namespace eng

namespace game {

struct BoardPools {
    static constexpr std::string_view kGameBlock = "PoolManager_GameBlock";
    static constexpr std::string_view kGameEffect = "PoolManager_GameEffect";
    static constexpr std::string_view kCollectEffect = "PoolManager_CollectEffect";
    static constexpr std::string_view kGameUI = "PoolManager_GameUI";

    // Makes the game's pools (each with its group object) when the scene lacks one of these four.
    static void Ensure();
    // The pool, or null with an error reported.
    static eng::Pool* Get(std::string_view poolName);

    // Spawns `templateName` at `position` (local to `parent`, or in the world), scale 1. With a
    // positive `returnAfter` a one-shot timer gives it back then, unless it went back already.
    static eng::Object* SpawnEffect(std::string_view poolName, std::string_view templateName,
                                    glm::vec3 position, float returnAfter, eng::Object* parent = nullptr);
    // Gives an effect back now if it is still out.
    static void ReturnEffect(eng::Object* effect);
};

} // namespace game
