// The level's generator settings, parsed from its drop_rate, random_data and fence_data texts.
#include "engine/io/text_format.h"
#include "engine/time/random.h"
#include "game/board/block/hexa_object.h"
#include "game/board/level/data_parsing_manager.h"
#include "game/board/live/global_data_manager.h"
#include "game/board/tile/tile_object.h"
#include "game/framework/game_state.h"
#include "game/refill/create_manager.h"
#include "game/refill/drop_manager.h"
#include "game/turn/turn_services.h"

#include <algorithm>

namespace game {

namespace {

// Splits on any of `separators`, dropping empty pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    // Because empty pieces vanish, later fields move up: "3::2" split on ":" gives two pieces, not
    // three, and an empty text gives none. Callers check the size before they index.
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (separators.find(c) != std::string_view::npos) {
            if (!piece.empty()) pieces.push_back(std::move(piece));
            // A moved-from string has unspecified contents, so it is emptied before the next piece
            // is collected.
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

bool Has(const std::vector<ColorType>& list, ColorType c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

} // namespace

// Builds one bag per drop point, at the same index as in dropPointList. The level's colour list is
// only added to here, not cleared, and SettingDoNotMatch draws from it, so this has to run first.
void DropManager::SettingDropRate(const std::string& dropRateData) {
    dropPointList.clear();
    GetRandomBlockList.clear();
    auto parsed = DataParsingManager::ParseDropBlockString(dropRateData);
    if (!parsed) {
        log_.LogError("drop_rate: " + parsed.error);
        // A text that fails to parse still yields kDropColumnCount points, each without rates, so
        // the bags exist but are empty.
        parsed.value.emplace(kDropColumnCount);
    }
    dropPointList = std::move(*parsed);
    auto& colours = GameGlobalData::randomColorList;
    for (const auto& point : dropPointList) {
        Bag& bag = GetRandomBlockList.emplace_back();
        for (const DropRateObject& rate : point) {
            // The entry is a copy, so the replacements below change the bag and leave
            // dropPointList as it was parsed.
            auto entry = std::make_shared<DropObjectType>(rate.dropObjectType);
            // The server may name kinds this build cannot make: a plain block of the level's
            // colours falls in their place, so the column still fills.
            if (std::string why = DataParsingManager::CheckDrop(*entry); !why.empty()) {
                log_.LogWarning("drop_rate: a plain block in place of " + why);
                *entry = DropObjectType{BlockType::Normal, ColorType::Random, ObstacleType::None, 0};
            }
            // Both kinds of top become one obstacle type, told apart by modeIndex.
            if (entry->obstacleType == ObstacleType::TopSpin_1) {
                entry->obstacleType = ObstacleType::TopSpin;
                entry->modeIndex = 1;
            }
            // The rate becomes a weight by repetition: rates 3 and 1 give a bag of four pointers
            // to two objects. A rate of 0 adds nothing, and since the colour is noted inside the
            // loop, it does not bring its colour into the level either.
            for (int k = 0; k < rate.dropRate; ++k) {
                bag.push_back(entry);
                ColorType c = entry->colorType;
                if (c != ColorType::None && c != ColorType::Random && !Has(colours, c)) colours.push_back(c);
            }
        }
    }
}

// The text has up to three groups parted by "_": block types, obstacles with a mode, and layers.
// For example "1:2^3:1_5-0:2_4:3" puts two blocks of type 1, one of type 3 and two of obstacle 5
// in mode 0 into randomBlockList, and three of layer 4 into randomLayerList. A bad item is logged
// and skipped, and the rest still count.
void DropManager::SettingRandomRate(const std::optional<std::string>& rateString) {
    std::string text = rateString.value_or(std::string());
    if (text.empty()) text = GameGlobalData::randombox_default_string;
    // With neither a level text nor a default, the lists keep what they held, as they are cleared
    // only below.
    if (text.empty()) return;
    randomBlockList.clear();
    randomLayerList.clear();
    std::vector<std::string> groups = Split(text, "_");
    for (std::size_t g = 0; g < groups.size() && g < 3; ++g)
        for (const std::string& item : Split(groups[g], "^")) {
            std::vector<std::string> parts = Split(item, ":");
            if (parts.size() < 2) continue;
            auto count = eng::ParseInt(parts[1]);
            if (!count) {
                log_.LogError("random_data: bad count in \"" + item + "\"");
                continue;
            }
            if (*count <= 0) continue;
            if (g == 0) {
                auto type = eng::ParseInt(parts[0]);
                if (!type) {
                    log_.LogError("random_data: bad block type in \"" + item + "\"");
                    continue;
                }
                // Unlike the drop bags, each unit gets an object of its own.
                for (int k = 0; k < *count; ++k)
                    randomBlockList.push_back(std::make_shared<RandomObject>(RandomObject{
                        static_cast<BlockType>(*type), ObstacleType::None, ObstacleLayerType::None, 0}));
            } else if (g == 1) {
                std::vector<std::string> kind = Split(parts[0], "-");
                auto obstacle = kind.empty() ? std::nullopt : eng::ParseInt(kind[0]);
                auto mode = kind.size() < 2 ? std::nullopt : eng::ParseInt(kind[1]);
                // An obstacle needs both numbers, as in "5-0"; one without a mode is refused.
                if (!obstacle || !mode) {
                    log_.LogError("random_data: bad obstacle in \"" + item + "\"");
                    continue;
                }
                for (int k = 0; k < *count; ++k)
                    randomBlockList.push_back(std::make_shared<RandomObject>(
                        RandomObject{BlockType::Blank, static_cast<ObstacleType>(*obstacle),
                                     ObstacleLayerType::None, *mode}));
            } else {
                auto layer = eng::ParseInt(parts[0]);
                if (!layer) {
                    log_.LogError("random_data: bad layer in \"" + item + "\"");
                    continue;
                }
                for (int k = 0; k < *count; ++k)
                    randomLayerList.push_back(static_cast<ObstacleLayerType>(*layer));
            }
        }
    // Filling up to 100 lets layer counts act as percentages: 7 layer entries are joined by 93 of
    // None. A list that already has 100 or more gets no None added. The block list is not filled
    // up.
    while (randomLayerList.size() < 100)
        randomLayerList.push_back(ObstacleLayerType::None);
}

// Gives each block still marked Random a real colour, if possible one that forms no match where it
// stands. Blocks with a colour of their own are left alone.
void DropManager::SettingDoNotMatch() {
    CreateManager* create = InScene<CreateManager>();
    GlobalDataManager* live = GlobalDataManager::Instance();
    const auto& colours = GameGlobalData::randomColorList;
    // Without colours the draw below would have an empty range to pick from.
    if (!create || !live || colours.empty()) return;
    ObjectUtils utils = live->Utils();
    for (int x = 0; x < kColumnCount; ++x)
        for (int y = 0; y <= create->maxPositionY; ++y) {
            HexaObject* b = live->SelectBlock(x, y);
            if (!b || b->hexaObjectAttribute.colorType != ColorType::Random) continue;
            // Bounded: a board where every colour matches somewhere keeps the last draw.
            for (int tries = 0; tries < kRecolourLimit; ++tries) {
                int pick = eng::Random::Range(0, static_cast<int>(colours.size()));
                b->ChangeColor(colours[static_cast<std::size_t>(pick)]);
                // The test is given only the cell and reads the block's colour from the board, so
                // the colour has to be set before it can be judged.
                if (!utils.isStreak_1(x, y)) break;
            }
        }
}

// A missing or empty text leaves the earlier list in place.
void DropManager::SettingFenceData(const std::optional<std::string>& fenceData) {
    if (!fenceData || fenceData->empty()) return;
    fenceDataList.clear();
    for (std::string& entry : Split(*fenceData, ":&"))
        fenceDataList.push_back(std::move(entry));
}

// Puts the stored entries on the tiles, so the tiles must exist by now. An entry reads
// x_y_side_type: "3_4_4_1" is a type 1 fence on side 4 of cell (3, 4), which becomes edge 3, the
// lower one.
void DropManager::SettingFendeDataDetail() {
    GlobalDataManager* live = GlobalDataManager::Instance();
    if (!live) return;
    ObjectUtils utils = live->Utils();
    // The position in this table is also the index into isFence, so its order must stay that of
    // the fence sides.
    static constexpr PositionType kNeighbour[] = {PositionType::Top,       PositionType::RightTop,
                                                  PositionType::RightDown, PositionType::Down,
                                                  PositionType::LeftDown,  PositionType::LeftTop};
    for (const std::string& entry : fenceDataList) {
        std::vector<std::string> parts = Split(entry, "_");
        if (parts.size() < 4) continue;
        auto x = eng::ParseInt(parts[0]), y = eng::ParseInt(parts[1]), type = eng::ParseInt(parts[3]);
        const std::string& side = parts[2];
        if (!x || !y || !type) {
            log_.LogError("fence_data: bad entry \"" + entry + "\"");
            continue;
        }
        if (side.size() != 1 || side[0] < '1' || side[0] > '6') continue;
        const int edge = side[0] - '1';
        // One fence per edge: if the neighbour already has one on the facing side, this entry is
        // dropped, because either flag alone shuts the edge.
        if (auto n = utils.GetPositionType(*x, *y, kNeighbour[edge]))
            if (TileObject* other = live->SelectTile(n->x, n->y);
                other && other->isFence[static_cast<std::size_t>(FacingSide(edge))])
                continue;
        TileObject* tile = live->SelectTile(*x, *y);
        if (!tile || (*type != 1 && *type != 2)) continue;
        tile->SetFence(edge, static_cast<FenceKind>(*type));
    }
}

// Keeps each obstacle entry once and drops the plain blocks. The comparison is by pointer, so
// repeats that came from one rate collapse, while two separate entries of the same kind both stay.
DropManager::Bag DropManager::CheckObastacleDrop(const Bag& bag) {
    Bag kept;
    for (const DropEntry& e : bag)
        if (e->obstacleType != ObstacleType::None && std::find(kept.begin(), kept.end(), e) == kept.end())
            kept.push_back(e);
    return kept;
}

// Levels the odds for the finale. A bag with five red blocks and three units of one obstacle
// becomes that obstacle once plus one plain block of each colour from Red to Pink. A second call
// gives the same mix, since the plain blocks are filtered out before they are added again.
void DropManager::SettingFinaleDropMode() {
    for (Bag& bag : GetRandomBlockList) {
        bag = CheckObastacleDrop(bag);
        for (int c = Code(ColorType::Red); c <= Code(ColorType::Pink); ++c)
            bag.push_back(std::make_shared<DropObjectType>(
                DropObjectType{BlockType::Normal, static_cast<ColorType>(c), ObstacleType::None, 0}));
    }
}

} // namespace game
