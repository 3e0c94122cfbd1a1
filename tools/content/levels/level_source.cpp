// Reading the level text form. The pictures are read cell by cell into the game's own block
// and tile records; everything that reads wrong is reported with its line and the reading
// goes on, so that one build shows every mistake of a file.
#include "level_source.h"

#include "engine/io/files.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <sstream>

namespace levels {

using game::BlockDataObject;
using game::BlockType;
using game::ColorType;
using game::ObstacleLayerType;
using game::ObstacleType;
using game::TileDataObject;
using game::TileType;
using game::TopLayerType;

std::string Problem::Text() const { return fmt::format("{}:{}: {}", file, line, reason); }

// Indexes are column first, then row. A place off the board and a hole both come back as nullptr,
// so a caller can ask about any neighbour without checking the range first. The pointer goes into
// this board's own cells and lasts no longer than they do.
const Cell* Board::At(int x, int y) const {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return nullptr;
    const Cell& c = cells[x][y];
    return c.exists ? &c : nullptr;
}

namespace {

// Strips "\r" too, because std::getline leaves it at the end of each line of a file with Windows
// line ends. A text of blanks alone gives an empty string.
std::string Trim(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// Runs of blanks count as one gap, so no word in the result is ever empty. ReadTile and ReadBlock
// get their tokens from here and can look at the first character at once.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Unlike Words, this keeps empty pieces: "a,,b" gives three pieces and an empty text gives one
// empty piece. A stray comma therefore reaches the caller and is refused there instead of
// vanishing.
std::vector<std::string> SplitOn(std::string_view s, char c) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = s.find(c, start);
        out.push_back(Trim(s.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// The whole text has to be the number: "12a", " 5" and "+5" fail, "-5" passes, and a value too
// large for int fails as well. Any limits on the value are the caller's business.
std::optional<int> Number(std::string_view s) {
    int v = 0;
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// "x,y"
std::optional<std::pair<int, int>> CellRef(std::string_view s) {
    // SplitOn trims its pieces, so "2, 3" reads the same as "2,3" where the text arrives whole, as
    // in a queue key. Where Words has already cut the line at blanks, the cell must be written
    // without a space. The numbers are not compared with the board's size.
    auto parts = SplitOn(s, ',');
    if (parts.size() != 2) return std::nullopt;
    auto x = Number(parts[0]), y = Number(parts[1]);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

// The place of a letter plus one is its ColorType code, so 'r' gives 1 and 'g' gives 4.
// kColourNames must keep the same order, or letters in pictures and names in keys would mean
// different colours. Note that 'v' is purple and 'p' is pink.
constexpr std::string_view kColourLetters = "roygbvp";
constexpr std::string_view kColourNames[] = {"red", "orange", "yellow", "green", "blue", "purple", "pink"};

std::optional<ColorType> ColourLetter(char c) {
    auto i = kColourLetters.find(c);
    if (i == std::string_view::npos) return std::nullopt;
    return static_cast<ColorType>(static_cast<int>(i) + 1);
}

std::optional<ColorType> ColourName(std::string_view name) {
    // The bound 7 is the length of kColourNames and has to change together with it.
    for (int i = 0; i < 7; ++i)
        if (kColourNames[i] == name) return static_cast<ColorType>(i + 1);
    return std::nullopt;
}

// Only these two exact words count. The empty result lets the caller tell a wrong word from a
// plain "no".
std::optional<bool> YesNo(std::string_view s) {
    if (s == "yes") return true;
    if (s == "no") return false;
    return std::nullopt;
}

// --- tiles ------------------------------------------------------------------------------------

// A tile token: a base ("-", "w2", "cr", "S", "E", "p4", "p4w1", "p4cb") then any of "+"
// (generator), ">n" (warp entrance n) and "<n" (warp exit n).
std::string ReadTile(const std::string& tok, TileDataObject& t) {
    // The reading position, shared with the digits helper. Each step below moves it past what it
    // has used, so whatever is left over meets the next step. An empty return means success; on a
    // reason, t may be half filled and must be dropped, as TileCell does.
    std::size_t i = 0;
    // Takes the run of digits at i and leaves i behind it. With no digit there, i stays put and
    // the result is empty, so the caller can complain or use a default.
    auto digits = [&]() -> std::optional<int> {
        std::size_t start = i;
        while (i < tok.size() && std::isdigit(static_cast<unsigned char>(tok[i])))
            ++i;
        return Number(std::string_view(tok).substr(start, i - start));
    };
    t.tileType = TileType::Tile_Normal;
    t.topLayerType = TopLayerType::None;
    t.tileIndex = 0;
    t.isDropStartPoint = false;
    bool pogo = false;
    char c = tok[i];
    if (c == '-') {
        ++i;
    } else if (c == '+' || c == '>' || c == '<') {
        // plain floor with marks only
    } else if (c == 'S') {
        t.tileType = TileType::Pogo_Tile_Start;
        ++i;
    } else if (c == 'E') {
        t.tileType = TileType::Pogo_Tile_End;
        ++i;
    } else if (c == 'p') {
        ++i;
        auto n = digits();
        if (!n) return "a pogo tile needs its number (p1, p2, ...)";
        pogo = true;
        t.tileType = TileType::Pogo_Tile;
        // The pogo number stays in tileIndex even when paper is added below, since paper changes
        // only tileType.
        t.tileIndex = static_cast<std::int16_t>(*n);
    } else if (c != 'w' && c != 'c') {
        // 'w' and 'c' pass this test without being consumed: they mean paper on plain floor, and
        // the paper step below reads them just as it does after "p4".
        return fmt::format("\"{}\" is no tile", tok);
    }
    if (i < tok.size() && tok[i] == 'w') {
        ++i;
        auto n = digits();
        int most = pogo ? 2 : 4;
        if (!n || *n < 1 || *n > most) return fmt::format("white paper has 1 to {} layers here", most);
        // Layer codes are reckoned from the first one, so the enum values must be consecutive.
        // "w2" gives Sand_Tile_Lv1 + 1; "p4w1" gives Pogo_Tile_Sand_level1 itself, with tileIndex
        // 4.
        int base = pogo ? game::Code(TileType::Pogo_Tile_Sand_level1) : game::Code(TileType::Sand_Tile_Lv1);
        t.tileType = static_cast<TileType>(base + *n - 1);
    } else if (i < tok.size() && tok[i] == 'c') {
        ++i;
        auto colour = i < tok.size() ? ColourLetter(tok[i]) : std::nullopt;
        if (!colour) return "coloured paper needs a colour letter (cr, co, cy, cg, cb, cv, cp)";
        ++i;
        // Relies on the coloured tile types standing in the same order as the colour codes: "cg"
        // has colour code 4 and so lands three places after the red type.
        int base =
            pogo ? game::Code(TileType::Pogo_Tile_Sand_RED_Lv1) : game::Code(TileType::Sand_Tile_RED_Lv1);
        t.tileType = static_cast<TileType>(base + game::Code(*colour) - 1);
    }
    // Marks may come in any order. "w2+>0" ends as second-level paper that is a drop start and
    // warp entrance 0.
    while (i < tok.size()) {
        char s = tok[i++];
        if (s == '+') {
            t.isDropStartPoint = true;
        } else if (s == '>' || s == '<') {
            // A warp end keeps its pair number in tileIndex, the same field that holds the pogo
            // number. That is why one tile can carry neither two warp ends nor a pogo number
            // together with a warp end.
            if (t.topLayerType != TopLayerType::None) return "a tile holds one warp end";
            if (pogo) return "a pogo tile cannot be a warp end";
            auto n = digits();
            if (!n) return "a warp end needs its pair number (>0, <0, ...)";
            t.topLayerType = s == '>' ? TopLayerType::Warp_Start : TopLayerType::Warp_End;
            t.tileIndex = static_cast<std::int16_t>(*n);
        } else {
            return fmt::format("\"{}\": unknown mark '{}'", tok, s);
        }
    }
    return {};
}

// --- blocks -----------------------------------------------------------------------------------

BlockDataObject NoBlock() {
    // The starting point for every block token: each kind is set to none, and the branches of
    // ReadBlock then fill in only what they need.
    BlockDataObject b;
    b.blockType = BlockType::Blank;
    b.colorType = ColorType::None;
    b.obstacleType = ObstacleType::None;
    b.obstacleLayerType = ObstacleLayerType::None;
    return b;
}

// For pieces that move freely. A rope, slime or grass layer read later takes these three flags
// away again, so the layer step must come after this call.
void Plain(BlockDataObject& b, BlockType type, ColorType colour) {
    b.blockType = type;
    b.colorType = colour;
    b.isSwappable = b.isShufflable = b.isDroppable = true;
}

// Clears the colour and leaves isShufflable alone. A kind that has a colour or can be shuffled,
// such as the random box, must therefore set these after the call, not before it.
void Obstacle(BlockDataObject& b, ObstacleType kind, bool swaps, bool drops) {
    b.blockType = BlockType::Blank;
    b.colorType = ColorType::None;
    b.obstacleType = kind;
    b.isObstacle = true;
    b.isSwappable = swaps;
    b.isDroppable = drops;
}

// A block token: what stands there, then at most one layer (~1 ~2 rope, %1..%5 slime, @ bubble,
// #1..#5 grass). "_" is an empty cell. The full legend is in assets/levels/README.md.
std::string ReadBlock(const std::string& tok, std::optional<BlockDataObject>& out) {
    // Success with out left untouched: an empty optional and no reason together mean "no block
    // here". BlockCell accepts that, while a queue refuses it.
    if (tok == "_") return {};
    BlockDataObject b = NoBlock();
    std::size_t i = 0;
    auto digits = [&]() -> std::optional<int> {
        std::size_t start = i;
        while (i < tok.size() && std::isdigit(static_cast<unsigned char>(tok[i])))
            ++i;
        return Number(std::string_view(tok).substr(start, i - start));
    };
    // The colour letter is optional. Only a real colour letter is consumed: "Br" is red, while in
    // "B@" the '@' stays for the layer step and the colour is the fallback.
    auto colour = [&](ColorType fallback) {
        if (i < tok.size())
            if (auto c = ColourLetter(tok[i])) {
                ++i;
                return *c;
            }
        return fallback;
    };
    // Lower-case colour letters are tried before the named kinds, so a new kind must not use one
    // of the letters in kColourLetters.
    char c = tok[i++];
    if (c == '*') {
        Plain(b, BlockType::Normal, ColorType::Random);
    } else if (auto col = ColourLetter(c)) {
        Plain(b, BlockType::Normal, *col);
    } else if (c == 'B' || c == 'T' || c == 'X') {
        BlockType type = c == 'B' ? BlockType::Fly : c == 'T' ? BlockType::Star : BlockType::Triangle;
        Plain(b, type, colour(ColorType::Random));
    } else if (c == 'R') {
        char axis = i < tok.size() ? tok[i++] : ' ';
        // BLOCK_MAX serves here as "no axis matched"; a token that ends right after 'R' gets there
        // through the blank put in for the missing character.
        BlockType type = axis == '|'    ? BlockType::Stripe1
                         : axis == '/'  ? BlockType::Stripe2
                         : axis == '\\' ? BlockType::Stripe3
                                        : BlockType::BLOCK_MAX;
        if (type == BlockType::BLOCK_MAX) return "a rocket needs its axis: R| R/ or R\\";
        Plain(b, type, colour(ColorType::Random));
    } else if (c == 'U') {
        Plain(b, BlockType::Rainbow, ColorType::None);
    } else if (c == 'W') {
        auto hits = digits();
        if (!hits) return "a wooden block needs its number (W0 to W4)";
        Obstacle(b, ObstacleType::Lego, false, false);
        b.modeIndex = static_cast<std::int16_t>(*hits);
    } else if (c == 'K') {
        auto n = digits();
        if (!n) return "a pocket ball needs its number (K1, K2, ...)";
        Obstacle(b, ObstacleType::PocketBall, false, false);
        // modeIndex holds the number written after the kind. The colour comes after it in the
        // token, so "K2r" reads as number 2, then red.
        b.modeIndex = static_cast<std::int16_t>(*n);
        b.colorType = colour(ColorType::Random);
    } else if (c == 'J') {
        Obstacle(b, ObstacleType::Pierrot, false, false);
    } else if (c == 'S') {
        Obstacle(b, ObstacleType::TopSpin, true, true);
        // The number may be left out here: a bare "S" has modeIndex 0, whereas the fish below
        // starts from 1.
        b.modeIndex = static_cast<std::int16_t>(digits().value_or(0));
    } else if (c == 'P') {
        Obstacle(b, ObstacleType::PogoStick_Start, false, false);
    } else if (c == 'E') {
        Obstacle(b, ObstacleType::PogoStick_End, false, false);
    } else if (c == 'C') {
        Obstacle(b, ObstacleType::Cushion, true, true);
    } else if (c == '?') {
        Obstacle(b, ObstacleType::RandomBox, true, true);
        b.isShufflable = true;
        b.colorType = colour(ColorType::Random);
    } else if (c == 'F') {
        char dir = i < tok.size() ? tok[i++] : ' ';
        if (dir != '<' && dir != '>') return "a bubble fish needs the side it shoots to: F< or F>";
        Obstacle(b, dir == '<' ? ObstacleType::BubbleFish_L : ObstacleType::BubbleFish_R, false, false);
        b.modeIndex = static_cast<std::int16_t>(digits().value_or(1));
    } else if (c == 'M') {
        Obstacle(b, ObstacleType::Pack, false, false);
    } else if (c == 'N') {
        Obstacle(b, ObstacleType::Bunny, false, false);
    } else if (c == '#') {
        // Stepping back lets "#3" be read by the same code that reads the grass in "r#3", so the
        // two forms share one range check.
        --i; // grass on its own: the layer below makes the cell
        b.isObstacle = true;
    } else {
        return fmt::format("\"{}\" is no block", tok);
    }
    if (i < tok.size()) {
        char l = tok[i++];
        std::optional<int> n;
        // Digits are taken only for the layers that have a level. After '@' they stay in the
        // token, so "r@2" is refused by the leftover check below.
        if (l == '~' || l == '%' || l == '#') n = digits();
        if (l == '~' && n && (*n == 1 || *n == 2)) {
            b.obstacleLayerType = *n == 1 ? ObstacleLayerType::Tick_1 : ObstacleLayerType::Tick_2;
        } else if (l == '%' && n && *n >= 1 && *n <= 5) {
            // Counts up from the first slime code, so these enum values must be consecutive: "%3"
            // gives Pack_1 + 2. The grass codes below work the same way from Jandi_1.
            b.obstacleLayerType =
                static_cast<ObstacleLayerType>(game::Code(ObstacleLayerType::Pack_1) + *n - 1);
        } else if (l == '#' && n && *n >= 1 && *n <= 5) {
            b.obstacleLayerType =
                static_cast<ObstacleLayerType>(game::Code(ObstacleLayerType::Jandi_1) + *n - 1);
            // Grass pins whatever stands in the cell and also marks it as an obstacle, which rope
            // and slime do not do.
            b.isSwappable = b.isShufflable = b.isDroppable = false;
            b.isObstacle = true;
        } else if (l == '@') {
            b.obstacleLayerType = ObstacleLayerType::Bubble;
        } else {
            return fmt::format("\"{}\": layers are ~1 ~2 (rope), %1..%5 (slime), @ (bubble), #1..#5 (grass)",
                               tok);
        }
        // Rope and slime hold the block in place, whatever its kind allowed. A bubble keeps the
        // flags the kind has set.
        if (game::IsRopeLayer(b.obstacleLayerType) || game::IsSlimeLayer(b.obstacleLayerType))
            b.isSwappable = b.isShufflable = b.isDroppable = false;
    }
    // Anything still unread is a second layer or stray text, as in "r~1@".
    if (i < tok.size()) return fmt::format("\"{}\": a cell holds one layer", tok);
    if (c == '#' && !game::IsGrassLayer(b.obstacleLayerType)) return fmt::format("\"{}\" is no block", tok);
    // Assigned only once the whole token has proved right, so a failed read never hands the caller
    // a half-built block.
    out = b;
    return {};
}

// --- goals and drops ----------------------------------------------------------------------------

struct NamedKind {
    // The word written in the level file, matched exactly. The next three fields together describe
    // the kind, in the order in which goals and drops store it.
    std::string_view name;
    BlockType block;
    ColorType colour;
    ObstacleType obstacle;
    // Copied into Goal::code. Colour goals are not in the table, so Goals makes their code itself;
    // for extra drops the field is empty and not used.
    std::string_view code;
};
// Obstacle goals only of kinds whose goal counter counts down.
constexpr NamedKind kGoalKinds[] = {
    {"boomerang", BlockType::Fly, ColorType::Random, ObstacleType::None, "s0"},
    {"turtle", BlockType::Star, ColorType::Random, ObstacleType::None, "s1"},
    {"rocket|", BlockType::Stripe1, ColorType::Random, ObstacleType::None, "s2"},
    {"rocket/", BlockType::Stripe2, ColorType::Random, ObstacleType::None, "s3"},
    {"rocket\\", BlockType::Stripe3, ColorType::Random, ObstacleType::None, "s4"},
    {"tnt", BlockType::Triangle, ColorType::Random, ObstacleType::None, "s5"},
    {"ufo", BlockType::Rainbow, ColorType::Random, ObstacleType::None, "s6"},
    {"wood", BlockType::Blank, ColorType::None, ObstacleType::Lego, "ot"},
    {"ball", BlockType::Blank, ColorType::None, ObstacleType::PocketBall, "oba"},
    {"pierrot", BlockType::Blank, ColorType::None, ObstacleType::Pierrot, "oto"},
    {"top", BlockType::Blank, ColorType::None, ObstacleType::TopSpin, "osp"},
    {"rope", BlockType::Blank, ColorType::None, ObstacleType::Tick, "oro"},
    {"bear", BlockType::Blank, ColorType::None, ObstacleType::Pack, "opu"},
    {"cushion", BlockType::Blank, ColorType::None, ObstacleType::Cushion, "ocu"},
    {"bubble", BlockType::Blank, ColorType::None, ObstacleType::Bubble, "obu"},
    {"bunny", BlockType::Blank, ColorType::None, ObstacleType::Bunny, "obn"},
};

// Generators drop only kinds that fall.
constexpr NamedKind kExtraDrops[] = {
    {"bubble", BlockType::Blank, ColorType::Random, ObstacleType::Bubble, ""},
    {"top", BlockType::Blank, ColorType::None, ObstacleType::TopSpin_1, ""},
    {"cushion", BlockType::Blank, ColorType::None, ObstacleType::Cushion, ""},
    {"box", BlockType::Blank, ColorType::Random, ObstacleType::RandomBox, ""},
    {"rocket|", BlockType::Stripe1, ColorType::Random, ObstacleType::None, ""},
    {"rocket/", BlockType::Stripe2, ColorType::Random, ObstacleType::None, ""},
    {"rocket\\", BlockType::Stripe3, ColorType::Random, ObstacleType::None, ""},
};

// "name count, name count" into (name, count) pairs.
std::optional<std::vector<std::pair<std::string, int>>> NameCounts(std::string_view text) {
    std::vector<std::pair<std::string, int>> out;
    // An empty list and an empty result differ: "none" is a valid list of nothing, while no value
    // at all is malformed, since its single piece has no two words.
    if (Trim(text) == "none") return out;
    for (const std::string& piece : SplitOn(text, ',')) {
        auto w = Words(piece);
        // One bad piece rejects the whole list, so callers never work from part of a misread line.
        // "red 20, tnt 3" gives (red, 20) and (tnt, 3).
        if (w.size() != 2) return std::nullopt;
        auto n = Number(w[1]);
        if (!n) return std::nullopt;
        out.emplace_back(w[0], *n);
    }
    return out;
}

// --- the file -----------------------------------------------------------------------------------

class Reader {
public:
    // The list of problems is held by reference and must outlive the reader. Problems are only
    // ever added to it, so one list can serve many files.
    Reader(std::string file, std::vector<Problem>& problems)
        : problems_(problems) {
        source_.file = std::move(file);
    }

    // Records the problem and returns, without throwing. Being void, it can be used as "return
    // Fail(...)" in the void methods below, which drops the rest of one line or cell while the
    // reading goes on.
    void Fail(int line, std::string reason) { problems_.push_back({source_.file, line, std::move(reason)}); }

    LevelSource Read(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        // The opening board exists before any key is read, so board() always has something to
        // return and a level without sub-levels still has one board.
        source_.boards.emplace_back().line = 1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int line = static_cast<int>(i) + 1;
            std::string l = Trim(lines[i]);
            if (l.empty() || l.starts_with("//")) continue;
            if (l == "tiles:" || l == "blocks:") {
                // Picture returns the index of the blank line that ended it, or the number of
                // lines at the end of the text. The loop's own ++i then steps past it, so no
                // picture row is read again as a key.
                i = Picture(lines, i, l == "tiles:");
                continue;
            }
            // Only the first colon splits the line, so a value such as a tutorial text may hold
            // more of them.
            auto colon = l.find(':');
            if (colon == std::string::npos) {
                Fail(line, fmt::format("\"{}\" is neither \"key: value\" nor part of a picture", l));
                continue;
            }
            Key(Trim(l.substr(0, colon)), Trim(l.substr(colon + 1)), line);
        }
        // Moves the result out, so a Reader is good for a single Read.
        return std::move(source_);
    }

private:
    // Keys and pictures go to the board opened last, which makes their place in the file matter:
    // everything after "sub-level:" belongs to that sub-level.
    Board& board() { return source_.boards.back(); }
    bool OnOpeningBoard() const { return source_.boards.size() == 1; }

    std::size_t Picture(const std::vector<std::string>& lines, std::size_t at, bool tiles) {
        Board& b = board();
        // The stored line number doubles as the mark that this picture has been seen, with zero
        // for not yet. BlockCell tests tilesLine in the same way.
        int& pictureLine = tiles ? b.tilesLine : b.blocksLine;
        // The second picture is reported but still read through, so mistakes inside it show up in
        // the same run.
        if (pictureLine) Fail(static_cast<int>(at) + 1, "this board already has that picture");
        pictureLine = static_cast<int>(at) + 1;
        int y = 0;
        std::size_t i = at + 1;
        for (; i < lines.size(); ++i) {
            std::string l = Trim(lines[i]);
            // Only a blank line or the end of the text closes a picture. A key written straight
            // below the last row would be taken for another row. Comment lines are skipped and do
            // not count as rows.
            if (l.empty()) break;
            if (l.starts_with("//")) continue;
            int line = static_cast<int>(i) + 1;
            // Each surplus row is reported and y stays at kRows, so no cell is ever written past
            // the last row.
            if (y >= kRows) {
                Fail(line, fmt::format("a board has rows 0 to {}", kRows - 1));
                continue;
            }
            auto tokens = Words(l);
            // Odd rows are one cell shorter than even ones: in row 3 the x values run from 0 to
            // kColumns - 2.
            std::size_t width = (y & 1) ? kColumns - 1 : kColumns;
            // An odd row may be written at full width if its last token is a hole. Any other token
            // there keeps the count too high and is reported below.
            if (tokens.size() == kColumns && (y & 1) && tokens.back() == ".") tokens.pop_back();
            if (tokens.size() != width) {
                Fail(line, fmt::format("row {} has {} cells; {} rows hold {}{}", y, tokens.size(),
                                       (y & 1) ? "odd" : "even", width,
                                       (y & 1) && tokens.size() == kColumns
                                           ? " (cell (4, odd row) has no generator column)"
                                           : ""));
                // The row is dropped but still counted, so the rows under it keep their proper y
                // and do not all fail in turn.
                ++y;
                continue;
            }
            for (std::size_t x = 0; x < tokens.size(); ++x)
                tiles ? TileCell(static_cast<int>(x), y, tokens[x], line)
                      : BlockCell(static_cast<int>(x), y, tokens[x], line);
            ++y;
        }
        // The tiles picture sets the number of rows and the blocks picture must match it. With
        // rows at zero there is nothing to compare; a missing tiles picture is reported by
        // BlockCell instead.
        if (tiles)
            b.rows = y;
        else if (b.rows && y != b.rows)
            Fail(pictureLine, fmt::format("the blocks picture has {} rows, the tiles picture {}", y, b.rows));
        return i;
    }

    void TileCell(int x, int y, const std::string& tok, int line) {
        Cell& c = board().cells[x][y];
        c.tileLine = line;
        if (tok == ".") return;
        TileDataObject t;
        c.exists = true; // also when the token is wrong, so that the blocks picture still lines up
        if (auto why = ReadTile(tok, t); !why.empty())
            return Fail(line, fmt::format("cell ({}, {}): {}", x, y, why));
        // ReadTile sees only the token, so the position is added here. The tile is stored only
        // after a clean read; on a wrong token the cell exists but its tile is left as it was.
        t.positionX = static_cast<std::int16_t>(x);
        t.positionY = static_cast<std::int16_t>(y);
        c.tile = t;
    }

    void BlockCell(int x, int y, const std::string& tok, int line) {
        Board& b = board();
        if (!b.tilesLine) return Fail(line, "draw the tiles picture before the blocks picture");
        Cell& c = b.cells[x][y];
        c.blockLine = line;
        // Both sides must agree: "." needs a cell that does not exist, and any other token, "_"
        // included, needs one that does. "." on a floor cell gives true != false and is reported,
        // as is a block over a hole.
        if ((tok == ".") != !c.exists)
            return Fail(
                line, fmt::format("cell ({}, {}): the two pictures disagree on whether it is a hole", x, y));
        if (tok == ".") return;
        std::optional<BlockDataObject> block;
        if (auto why = ReadBlock(tok, block); !why.empty())
            return Fail(line, fmt::format("cell ({}, {}): {}", x, y, why));
        // For "_" the optional is still empty, and the cell is stored as floor without a block.
        if (block) {
            block->positionX = static_cast<std::int16_t>(x);
            block->positionY = static_cast<std::int16_t>(y);
        }
        c.block = block;
    }

    // Only reports. The caller carries on and reads the value, so a misplaced key with a bad value
    // yields both problems.
    void LevelOnly(const std::string& key, int line) {
        if (!OnOpeningBoard())
            Fail(line, fmt::format("\"{}\" belongs to the level, before any sub-level", key));
    }

    void Key(const std::string& key, const std::string& value, int line) {
        // The keys below note their line before they check the value, so the line is known even
        // when the value is refused.
        Board& b = board();
        if (key == "title") {
            LevelOnly(key, line);
            source_.title = value;
        } else if (key == "sub-level") {
            if (!value.empty()) Fail(line, "\"sub-level:\" takes no value");
            // b still refers to the former board and must not be used after this. The next line of
            // the file gets the new board through board().
            source_.boards.emplace_back().line = line;
        } else if (key == "mode") {
            b.modeLine = line;
            if (value == "collect")
                b.mode = 1;
            else if (value == "tile")
                b.mode = 2;
            else if (value == "pogo")
                b.mode = 3;
            else
                Fail(line, "mode is collect, tile or pogo");
        } else if (key == "moves") {
            LevelOnly(key, line);
            source_.movesLine = line;
            auto n = Number(value);
            if (!n) return Fail(line, "moves is a number");
            source_.moves = *n;
        } else if (key == "stars") {
            LevelOnly(key, line);
            source_.starsLine = line;
            auto w = Words(value);
            if (w.size() != 3) return Fail(line, "stars takes three scores");
            // Scores are stored as they are read, so a bad third score leaves the first two in
            // place along with the problem.
            for (int k = 0; k < 3; ++k) {
                auto n = Number(w[k]);
                if (!n) return Fail(line, "stars takes three scores");
                source_.stars[k] = *n;
            }
        } else if (key == "difficulty") {
            LevelOnly(key, line);
            source_.difficultyLine = line;
            auto n = Number(value);
            if (!n) return Fail(line, "difficulty is a number");
            source_.difficulty = *n;
        } else if (key == "hard" || key == "start drop") {
            // Two yes-or-no keys share this branch, but "hard" belongs to the level and "start
            // drop" to the current board, so only the first is tied to the opening board.
            if (key == "hard") LevelOnly(key, line);
            auto yes = YesNo(value);
            if (!yes) return Fail(line, fmt::format("{} is yes or no", key));
            (key == "hard" ? source_.hard : b.startDrop) = *yes;
        } else if (key == "goals") {
            Goals(value, line);
        } else if (key == "colours") {
            b.coloursLine = line;
            for (const std::string& w : Words(value)) {
                auto c = ColourName(w);
                if (!c) return Fail(line, fmt::format("\"{}\" is no colour", w));
                // Looks through everything gathered for this board, so a colour repeated on a
                // second "colours" line is caught too.
                if (std::find(b.colours.begin(), b.colours.end(), *c) != b.colours.end())
                    return Fail(line, fmt::format("{} is named twice", w));
                b.colours.push_back(*c);
            }
        } else if (key == "extra drops") {
            b.extrasLine = line;
            auto list = NameCounts(value);
            if (!list) return Fail(line, "extra drops: \"kind weight, kind weight\"");
            for (auto& [name, weight] : *list) {
                auto it = std::find_if(std::begin(kExtraDrops), std::end(kExtraDrops),
                                       [&](const NamedKind& k) { return k.name == name; });
                if (it == std::end(kExtraDrops))
                    return Fail(line, fmt::format("generators cannot drop \"{}\"", name));
                b.extras.push_back({{it->block, it->colour, it->obstacle}, weight});
            }
        } else if (key.starts_with("queue ")) {
            // 6 is the length of "queue ", which leaves the cell: "queue 2,3" gives "2,3".
            auto cell = CellRef(Trim(key.substr(6)));
            if (!cell) return Fail(line, "\"queue x,y: blocks...\"");
            // Makes the queue if the cell has none yet. A second line for the same cell adds to
            // the end of its queue, and queueLines then keeps the later line.
            auto& queue = b.queues[*cell];
            b.queueLines[*cell] = line;
            for (const std::string& tok : Words(value)) {
                std::optional<BlockDataObject> block;
                // ReadBlock gives no reason for "_" but leaves block empty, so both outcomes have
                // to be tested before the block is used.
                if (auto why = ReadBlock(tok, block); !why.empty() || !block)
                    return Fail(line, why.empty() ? "a queue holds blocks, not \"_\"" : why);
                // Queued blocks take the position of the cell their queue is written for.
                block->positionX = static_cast<std::int16_t>(cell->first);
                block->positionY = static_cast<std::int16_t>(cell->second);
                queue.push_back(*block);
            }
        } else if (key.starts_with("random ")) {
            LevelOnly(key, line);
            Random(key.substr(7), value, line);
        } else if (key == "fence") {
            LevelOnly(key, line);
            FenceLine(value, line);
        } else if (key == "tutorial") {
            LevelOnly(key, line);
            Tutorial(value, line);
        } else {
            Fail(line, fmt::format("unknown key \"{}\"", key));
        }
    }

    void Goals(const std::string& value, int line) {
        Board& b = board();
        b.goalsLine = line;
        auto list = NameCounts(value);
        if (!list) return Fail(line, "goals: \"kind count, kind count\" or \"none\"");
        for (auto& [name, count] : *list) {
            Goal g;
            // Clamped before narrowing to 16 bits: 40000 becomes 32767, where a bare cast would
            // wrap to -25536.
            g.goal.collectCount = static_cast<std::int16_t>(std::clamp(count, -32768, 32767));
            if (auto c = ColourName(name)) {
                g.goal.collectObjectType = {BlockType::Normal, *c, ObstacleType::None};
                // Colour goals are coded by colour number, so "red" gives "c1". Colours are looked
                // up before kGoalKinds, so a kind added there with a colour's name would never be
                // reached.
                g.code = fmt::format("c{}", game::Code(*c));
            } else {
                auto it = std::find_if(std::begin(kGoalKinds), std::end(kGoalKinds),
                                       [&](const NamedKind& k) { return k.name == name; });
                if (it == std::end(kGoalKinds)) return Fail(line, fmt::format("\"{}\" is no goal", name));
                g.goal.collectObjectType = {it->block, it->colour, it->obstacle};
                g.code = std::string(it->code);
            }
            b.goals.push_back(g);
        }
    }

    void Random(const std::string& group, const std::string& value, int line) {
        // Keeps the first of the random lines, since a level may have several groups.
        source_.randomLine = source_.randomLine ? source_.randomLine : line;
        auto list = NameCounts(value);
        if (!list) return Fail(line, "random ...: \"kind count, kind count\"");
        // From boomerang to ufo these are the numbers in the codes "s0" to "s6" of kGoalKinds.
        static const std::map<std::string, int> blocks = {{"normal", -1}, {"boomerang", 0}, {"turtle", 1},
                                                          {"rocket|", 2}, {"rocket/", 3},   {"rocket\\", 4},
                                                          {"tnt", 5},     {"ufo", 6}};
        // Each pair is a value and a mode: "wood3" is value 0 with mode 3. Only obstacles set the
        // mode; items of the other groups keep the default of RandomItem.
        static const std::map<std::string, std::pair<int, int>> obstacles = {
            {"wood0", {0, 0}}, {"wood1", {0, 1}}, {"wood2", {0, 2}}, {"wood3", {0, 3}},
            {"wood4", {0, 4}}, {"top0", {4, 0}},  {"top1", {4, 1}},  {"cushion", {9, 0}}};
        static const std::map<std::string, int> layers = {{"rope1", 1},  {"rope2", 7},  {"slime1", 2},
                                                          {"slime2", 3}, {"slime3", 4}, {"bubble", 8}};
        // The same number picks the table to search and the slot of source_.random to fill.
        int index = group == "blocks" ? 0 : group == "obstacles" ? 1 : group == "layers" ? 2 : -1;
        if (index < 0) return Fail(line, "random blocks, random obstacles or random layers");
        for (auto& [name, count] : *list) {
            RandomItem item;
            item.count = count;
            // Names count only within their own group, so "bubble" is accepted under layers and
            // refused under blocks.
            if (index == 0 && blocks.count(name))
                item.value = blocks.at(name);
            else if (index == 1 && obstacles.count(name))
                std::tie(item.value, item.mode) = obstacles.at(name);
            else if (index == 2 && layers.count(name))
                item.value = layers.at(name);
            else
                return Fail(line, fmt::format("a random box cannot hold \"{}\" here", name));
            source_.random[index].push_back(item);
        }
    }

    void FenceLine(const std::string& value, int line) {
        // The order is part of the data: a side is stored as its index here, clockwise from 0 for
        // top, so entries must not be rearranged.
        static constexpr std::string_view sides[] = {"top",  "right-top", "right-down",
                                                     "down", "left-down", "left-top"};
        auto w = Words(value);
        if (w.size() != 3) return Fail(line, "fence: \"x,y side breakable|fixed\"");
        auto cell = CellRef(w[0]);
        auto side = std::find(std::begin(sides), std::end(sides), w[1]);
        // Zero stands for an unknown word and is caught by the test below.
        int type = w[2] == "breakable" ? 1 : w[2] == "fixed" ? 2 : 0;
        if (!cell || side == std::end(sides) || !type)
            return Fail(line, "fence: \"x,y side breakable|fixed\", sides top, right-top, right-down, down, "
                              "left-down, left-top");
        // "2,3 down fixed" is stored as cell 2,3, side 3, type 2.
        source_.fences.push_back(
            {cell->first, cell->second, static_cast<int>(side - std::begin(sides)), type, line});
    }

    // next [light cells] [tiles] "text"  |  swap a b [light cells] [arrow n] [tiles] "text"
    void Tutorial(const std::string& value, int line) {
        TutorialStep step;
        step.line = line;
        auto quote = value.find('"');
        // The last test refuses a value whose only quote is its final character, which would
        // otherwise open and close the text at once.
        if (quote == std::string::npos || value.back() != '"' || quote == value.size() - 1)
            return Fail(line, "a tutorial step ends with its text in double quotes");
        // The text runs from the first quote to the last character, so quotes inside it are kept.
        // For next "Hi" the value has 9 characters and the quote is at 5, which gives 9 - 5 - 2 =
        // 2 characters from position 6.
        step.text = value.substr(quote + 1, value.size() - quote - 2);
        auto w = Words(value.substr(0, quote));
        if (w.empty() || (w[0] != "next" && w[0] != "swap"))
            return Fail(line, "a tutorial step is \"next ...\" or \"swap ...\"");
        step.action = w[0] == "swap";
        std::size_t i = 1;
        if (step.action) {
            // k counts the two cells while i walks the words, so i ends on the first word after
            // them, where the options start.
            for (int k = 0; k < 2; ++k, ++i) {
                auto cell = i < w.size() ? CellRef(w[i]) : std::nullopt;
                if (!cell) return Fail(line, "a swap step names its two cells: swap x,y x,y");
                step.swap.push_back(*cell);
            }
            // The arrow a swap step has unless "arrow n" replaces it below.
            step.arrow = 13;
        }
        while (i < w.size()) {
            if (w[i] == "light") {
                // Takes cells until a word is not one, and leaves i on that word so the outer loop
                // reads it as the next option.
                for (++i; i < w.size(); ++i) {
                    auto cell = CellRef(w[i]);
                    if (!cell) break;
                    step.light.push_back(*cell);
                }
            } else if (w[i] == "arrow" && i + 1 < w.size() && Number(w[i + 1])) {
                step.arrow = *Number(w[i + 1]);
                i += 2;
            } else if (w[i] == "tiles") {
                step.liftTiles = true;
                ++i;
            } else {
                return Fail(line, fmt::format("\"{}\" is not part of a tutorial step", w[i]));
            }
        }
        // Without cells to light, a swap step lights the two it swaps. A "next" step has none, so
        // its list stays empty.
        if (step.light.empty()) step.light = step.swap;
        // Reached only when the whole line was understood; a step with a mistake is left out
        // entirely.
        source_.tutorial.push_back(step);
    }

    LevelSource source_;
    std::vector<Problem>& problems_;
};

} // namespace

LevelSource ReadLevelSource(const std::filesystem::path& path, const std::string& shownName,
                            std::vector<Problem>& problems) {
    // Problems carry shownName, not the path that is opened.
    Reader reader(shownName, problems);
    auto text = eng::ReadFile(path);
    if (!text) {
        reader.Fail(0, "cannot read the file");
        // Holds only the name and lacks the opening board that Read adds, so the caller has to
        // look at the problems before using boards.
        LevelSource empty;
        empty.file = shownName;
        return empty;
    }
    // Mistakes do not stop the reading, so the source may come back with gaps. Whether it is fit
    // for use shows only in the problems added to the list.
    LevelSource source = reader.Read(*text);
    return source;
}

} // namespace levels
