#pragma once
// The board's sprite tables by name ("NormalBlock", "packImage", ...), each a list of sprite
// names in index order, read from the art's tables.json. An unknown table or an index outside
// its table is reported and gives no picture, never a read past the end.
#include <string>
#include <string_view>

namespace eng {
class Sprite;
}

namespace game {

class ImageManager {
public:
    // Reads `<artFolder>/tables.json`; false (reported) when it cannot.
    static bool Load(const std::string& artFolder);
    // Parses the tables from text; false (reported) on bad text.
    static bool LoadText(std::string_view jsonText);
    static bool IsLoaded();

    static int Count(std::string_view table); // 0 for an unknown table
    // The sprite name at `index`, or empty (reported) when there is none.
    static std::string Name(std::string_view table, int index);
    // Puts that picture on the drawer; a bad index leaves the drawer as it was.
    static bool Set(eng::Sprite* drawer, std::string_view table, int index);
};

} // namespace game
