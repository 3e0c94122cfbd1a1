#pragma once
// Effect pieces as destruction takes them: spawned by template name from a pool, given back only
// while the pool still counts them out, tweens ended and put back under the pool's group.
#include "engine/render/sprite.h"
#include "engine/scene/object.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace game::pieces {

eng::Object* Take(std::string_view poolName, std::string_view templateName, glm::vec3 localPosition,
                  eng::Object* parent = nullptr);
void Give(const eng::Ref<eng::Object>& piece);
void ShowSprite(eng::Object* holder, const std::string& spriteName);
// The named child's sprite from an image table; a missing child is reported.
void SetTable(eng::Object* piece, std::string_view child, std::string_view table, int index);
std::string SpriteOf(const eng::Ref<eng::Sprite>& s);

} // namespace game::pieces
