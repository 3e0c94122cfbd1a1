// The sound table the game loads: every id, its file, category, looping and volume.
#pragma once

#include "recipe.h"

#include <set>
#include <string>
#include <vector>

namespace soundgen {

// Reads a list of ids, one a line; '#' starts a comment.
std::set<std::string> loadIdList(const std::string& path);

// The JSON table of the ids. Throws RecipeError when an id of `wanted` has no recipe, when two recipes
// make the same id, or when a recipe makes an id that is not wanted.
std::string soundTable(const std::set<std::string>& wanted, const std::vector<Recipe>& recipes);

} // namespace soundgen
