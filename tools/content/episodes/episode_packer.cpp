// Build-time episode packer: turns the episode sources under assets/episodes/ into content
// bundles, the manifest bundle, the packaged copies, the pictures and text sheets the content
// server hands out, and the packaged progress files of a first start. See README.md.
//
//   gablemoor_episodes --episodes DIR --work DIR --content DIR --tables DIR
//                      --art-tool P --rsvg P --palettes F
#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Builds the content tree from a directory of episode folders. Main takes the folders in sorted
// order, checks each episode record, has the art tool draw and pack its pictures, checks the
// record again against what was drawn, and builds a bundle in memory. The manifest can be made
// only once those bundles exist, since it holds their hashes; after that the bundles are written
// out, followed by the progress files. Errors travel as exceptions up to main, which prints them
// and returns 1, so a failed run can leave the tree partly written.
struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns a failed read into an exception that names the path, so callers can use the text without a
// check.
std::string Read(const fs::path& path) {
    auto text = eng::ReadFile(path);
    if (!text) throw Fail("cannot read " + path.string());
    return *text;
}

// Creates the missing parent folders first, so callers may name a path in a folder that does not
// exist yet.
void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    if (!eng::WriteFileAtomic(path, bytes)) throw Fail("cannot write " + path.string());
}

Json ReadJson(const fs::path& path) {
    // The false turns off the parser's own exceptions. Bad input then comes back as a discarded
    // value, and the error can name the file.
    Json j = Json::parse(Read(path), nullptr, false);
    if (j.is_discarded()) throw Fail(path.string() + ": not JSON");
    return j;
}

// Wraps an argument in single quotes for the shell. A quote inside closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command through the shell and waits for it to end, so its output files can be read on
// return. A non-zero status, whether from the tool or from a shell that could not start, stops the
// whole build.
void Run(const std::vector<std::string>& args) {
    std::string command;
    for (const auto& a : args)
        command += Quote(a) + " ";
    if (std::system(command.c_str()) != 0) throw Fail("failed: " + command);
}

// Finds the first entry with this oid. Its value is stored as a string, so it is parsed here, and
// text that is not a number makes stoi throw.
int IntOption(const Json& options, int oid) {
    for (const auto& o : options.at("optionList"))
        if (o.value("oid", 0) == oid) return std::stoi(o.at("option_value").get<std::string>());
    throw Fail("options.json lacks option " + std::to_string(oid));
}

// Splits the codes made by EpisodeCode: 10011, the code of episode 1-1, up to 19999 is career, and
// Main files the rest under special.
bool IsCareer(int code) { return code >= 10011 && code < 20000; }

// Episode 1-2 gives 2 + 10 + 10000 = 10012, and 2001-1 gives 1 + 20010 = 20011, without the
// offset. The sub number fills the last digit, so it has to stay below 10 for codes to remain
// distinct.
int EpisodeCode(int no, int sub) { return sub + 10 * no + (no <= 2000 ? 10000 : 0); }

// Pads small numbers to three digits, as in episodedata001-2, while 2001-1 becomes
// episodedata2001-1. Main's list of packaged bundles spells out names in this form, so the two
// must change together.
std::string BundleNameOf(int no, int sub) {
    char buf[64];
    if (no > 2000)
        std::snprintf(buf, sizeof buf, "episodedata%d-%d", no, sub);
    else
        std::snprintf(buf, sizeof buf, "episodedata%03d-%d", no, sub);
    return buf;
}

// One line of a sprites.txt: the fields the art tool takes.
std::vector<std::vector<std::string>> ManifestLines(const fs::path& manifest) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(Read(manifest));
    std::string line;
    while (std::getline(in, line)) {
        // A '#' starts a comment wherever it stands, even in the middle of a field.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;)
            f.push_back(w);
        // Lines that start with "table" are not render jobs and are left out here; the pack step
        // is still given the whole manifest.
        if (f.empty() || f[0] == "table") continue;
        lines.push_back(f);
    }
    return lines;
}

// The name and png of every record of a render list.
std::vector<std::pair<std::string, fs::path>> ListRecords(const fs::path& list) {
    std::vector<std::pair<std::string, fs::path>> out;
    std::istringstream in(Read(list));
    std::string line;
    while (std::getline(in, line)) {
        auto tab1 = line.find('\t');
        if (tab1 == std::string::npos) continue;
        auto tab2 = line.find('\t', tab1 + 1);
        // With no second tab, tab2 is npos and the length becomes huge, which substr cuts to the
        // end of the line. A record of just a name and a path therefore works too.
        out.emplace_back(line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1));
    }
    return out;
}

// Taken from the command line and handed on to the art tool for each render.
struct Tools {
    std::string artTool, rsvg, palettes;
};

// What RenderArt leaves for Main: sprites is the set CheckEpisode tests names against, pictures
// become JPEGs outside the bundle, and atlasFiles are added to the bundle.
struct Packed {
    std::set<std::string> sprites;                            // packed into the atlas
    std::map<std::string, fs::path> pictures;                 // full pictures kept out of the atlas
    std::vector<std::pair<std::string, fs::path>> atlasFiles; // sprites.json and pages
};

// Decides by prefix alone; Main later checks that the rest of the name is the code of the folder's
// own episode.
bool IsPicture(const std::string& name) {
    return name.rfind("Img_episode_", 0) == 0 || name.rfind("RentalEp", 0) == 0;
}

// A picture of the finished room, composed from the drawn house and one design of every slot,
// so that no copy of the room is kept beside its parts. Manifest line:
//   <name> @room <W>x<H> ppu=1 view=x,y,w,h designs=N [soften]
// view is the part of the 1920 x 1440 house shown, designs the design number (1-3) put in every
// slot, soften blurs and lightens the room to sit behind a puzzle board.
struct RoomPicture {
    std::vector<std::string> renderFields; // name, source, size and ppu for the art tool
    std::string view = "0 0 1920 1440";
    // Counted from 1, as in the manifest; RoomSvg subtracts 1 to index itemList.
    int design = 1;
    bool soften = false;
};

RoomPicture ParseRoom(const std::vector<std::string>& fields, const fs::path& manifest) {
    // Returns the exception instead of throwing it, so the throw stands at the call and the
    // compiler sees that the path ends there.
    auto where = [&](const std::string& what) {
        return Fail(manifest.string() + ": " + fields[0] + ": " + what);
    };
    if (fields.size() < 4) throw where("a room picture needs a size and ppu");
    RoomPicture room;
    // The source field "@room" is replaced by the file RenderArt will write. The compose_ prefix
    // keeps that source apart from the filled <name>.svg that the art tool writes into the same
    // folder. View, designs and soften are used up here, because the art tool rejects fields it
    // does not know.
    room.renderFields = {fields[0], "compose_" + fields[0] + ".svg", fields[2], fields[3]};
    for (size_t i = 4; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        if (f == "soften") {
            room.soften = true;
        } else if (f.rfind("view=", 0) == 0) {
            room.view = f.substr(5);
            // An SVG viewBox is given with spaces here, so view=100,200,800,600 becomes "100 200
            // 800 600".
            std::replace(room.view.begin(), room.view.end(), ',', ' ');
        } else if (f.rfind("designs=", 0) == 0) {
            // The 8 skips "designs=". Text that is not a number gives 0, which the range check
            // below refuses.
            room.design = std::atoi(f.c_str() + 8);
            if (room.design < 1 || room.design > 3) throw where("designs must be 1, 2 or 3");
        } else {
            throw where("unknown field " + f);
        }
    }
    return room;
}

// The composed SVG: the house (spriteMainBG), then each slot's design at its iconPos in ascending
// layerPriority. Pictures are linked by file name, so the SVG must sit beside the rendered PNGs.
std::string RoomSvg(const RoomPicture& room, const Json& episode, const fs::path& png, const fs::path& file) {
    // One picture with its top left corner and size in house pixels, ready to be written as an
    // image element.
    struct Placed {
        int layer;
        size_t order; // slot order breaks a tie of layers
        std::string picture;
        double x, y, w, h;
    };
    std::vector<Placed> placed;
    for (const Json& s : episode.at("listDecorationSlots")) {
        if (s.value("slotCategory", 0) == 1) continue; // a cleared junk heap leaves nothing to see
        const auto& items = s.at("itemList");
        // Falls back to the last design when a slot has fewer than the one asked for: design 3 of
        // a slot with 2 designs takes index 1.
        const size_t d = std::min<size_t>(static_cast<size_t>(room.design - 1), items.size() - 1);
        const std::string picture = items.at(d).at("spriteName").get<std::string>() + ".png";
        // Checked here because a broken link could simply leave a gap, and the house behind it
        // would still give the art tool plenty of visible pixels.
        if (!fs::exists(png / picture)) throw Fail(file.string() + ": no drawn " + picture + " for the room");
        if (!s.contains("size") || !s["size"].is_array() || s["size"].size() < 2)
            throw Fail(file.string() + ": slot " + std::to_string(s.value("slotID", 0)) +
                       " has no size to stand in the room picture");
        const double w = s.at("size")[0].get<double>(), h = s.at("size")[1].get<double>();
        const double x = s.at("iconPos")[0].get<double>(), y = s.at("iconPos")[1].get<double>();
        // iconPos is the picture's centre, measured from the middle of the house with y pointing
        // up, while SVG counts from the top left with y down. A 300 x 100 picture at (100, 200)
        // lands at x = 960 + 100 - 150 = 910 and y = 720 - 200 - 50 = 470.
        placed.push_back(
            {s.value("layerPriority", 0), placed.size(), picture, 960 + x - w / 2, 720 - y - h / 2, w, h});
    }
    // std::sort does not keep equal elements in order, so the tie has to be broken explicitly for
    // the picture to come out the same on each build.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    // The {{w}} and {{h}} are left in on purpose: the art tool fills them with the size from the
    // manifest line when it expands this file as a source.
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\""
        << room.view << "\" width=\"{{w}}\" height=\"{{h}}\">\n";
    // The filter region is exactly the room, and the duplicate edge mode repeats the border pixels
    // outwards, so the blur does not fade to transparent along the edges.
    if (room.soften)
        svg << "<defs><filter id=\"soft\" x=\"0\" y=\"0\" width=\"1\" height=\"1\">"
               "<feGaussianBlur stdDeviation=\"12\" edgeMode=\"duplicate\"/></filter></defs>\n<g "
               "filter=\"url(#soft)\">\n";
    const std::string house = episode.at("spriteMainBG").get<std::string>() + ".png";
    if (!fs::exists(png / house)) throw Fail(file.string() + ": no drawn " + house + " for the room");
    svg << "<image xlink:href=\"" << house << "\" x=\"0\" y=\"0\" width=\"1920\" height=\"1440\"/>\n";
    // SVG paints in document order, so the house written above lies behind and higher layers cover
    // lower ones.
    for (const Placed& p : placed)
        svg << "<image xlink:href=\"" << p.picture << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" width=\""
            << p.w << "\" height=\"" << p.h << "\"/>\n";
    // The pale sheet comes after the group is closed, so it lies over the blurred room and is not
    // blurred itself.
    if (room.soften)
        svg << "</g>\n<rect x=\"0\" y=\"0\" width=\"1920\" height=\"1440\" fill=\"#fff8ec\" "
               "opacity=\"0.38\"/>\n";
    svg << "</svg>\n";
    return svg.str();
}

// Which page each picture of an episode goes on. Pictures shown together share a page, and no
// other picture is on it, so the lobby decodes only what the room shows and drops a design's page
// once the design is replaced: the house, the in-game background and the blueprint each on their
// own; per slot its "before" picture, each design (with any frames of its animation), and the
// three icons the design window shows together. Anything else shares one page.
std::string PageGroup(const Json& episode, const std::string& sprite) {
    for (const char* key : {"spriteMainBG", "ingameBG", "blutprintImg"})
        if (episode.value(key, std::string()) == sprite) return key;
    // Reads slotID and itemID, which an episode file may omit, so CheckEpisode must have filled
    // them in first. For slot 1001101, 10011010_img is the "before" picture, 10011011_icon goes to
    // "icons 1001101" and 10011011_img to "design 10011011".
    for (const Json& s : episode.at("listDecorationSlots")) {
        const int slotID = s.at("slotID").get<int>();
        if (sprite == std::to_string(slotID * 10) + "_img") return "before " + std::to_string(slotID);
        for (const Json& item : s.at("itemList")) {
            const std::string id = std::to_string(item.at("itemID").get<int>());
            // Has to come before the prefix test below, which would also match the icon and put it
            // on the design's page.
            if (sprite == id + "_icon") return "icons " + std::to_string(slotID);
            if (sprite.rfind(id + "_", 0) == 0) return "design " + id;
        }
    }
    return "shared";
}

// `episode` is the checked record (derived names filled in) that room pictures are composed from.
Packed RenderArt(const fs::path& src, const fs::path& work, const Tools& tools, const Json* episode) {
    Packed packed;
    fs::path manifest = src / "sprites.txt";
    // Art is optional: without a manifest the empty result lets Main build a bundle that holds
    // only the episode record.
    if (!fs::exists(manifest)) return packed;
    // Starts from an empty folder, because the atlas directory is scanned at the end and pages of
    // an earlier run would be picked up with the new ones.
    fs::remove_all(work);
    fs::create_directories(work / "png");
    fs::create_directories(work / "lists");
    std::vector<std::string> atlasLists;
    std::vector<std::string> groupOrder; // an episode's page groups, in the manifest's order
    std::map<std::string, std::string> groupText;
    int n = 0;
    // Rooms are composed from the other pictures, so they are drawn after all of them.
    std::vector<std::vector<std::string>> lines;
    // Keyed by picture name, so the loop below can tell a composed line from an ordinary one and
    // find its settings.
    std::map<std::string, RoomPicture> rooms;
    for (auto& fields : ManifestLines(manifest)) {
        if (fields.size() > 1 && fields[1] == "@room")
            rooms.emplace(fields[0], ParseRoom(fields, manifest));
        else
            lines.push_back(fields);
    }
    // Checked before drawing starts, since RoomSvg dereferences the episode for its slots and
    // positions.
    if (!rooms.empty() && !episode) throw Fail(manifest.string() + ": a room picture needs episode.json");
    for (const auto& [name, room] : rooms)
        lines.push_back(room.renderFields);
    for (const auto& fields : lines) {
        // One list per manifest line, as each run of the art tool writes its list file from
        // scratch.
        fs::path list = work / "lists" / (std::to_string(n++) + ".list");
        auto room = rooms.find(fields[0]);
        const bool composed = room != rooms.end();
        // Written just before its own render, when the pictures it links are already in the png
        // folder. The assets option below points to that folder too, and the filled SVG also lands
        // there, so the bare file names resolve.
        if (composed)
            Write(work / "png" / fields[1], RoomSvg(room->second, *episode, work / "png", manifest));
        std::vector<std::string> args = {tools.artTool, "render",
                                         "--rsvg",      tools.rsvg,
                                         "--palettes",  tools.palettes,
                                         "--assets",    composed ? (work / "png").string() : src.string(),
                                         "--out-dir",   (work / "png").string(),
                                         "--list",      list.string(),
                                         "--"};
        args.insert(args.end(), fields.begin(), fields.end());
        Run(args);
        bool picture = false;
        std::string group;
        for (auto& [name, png] : ListRecords(list)) {
            if (IsPicture(name)) {
                packed.pictures[name] = png;
                picture = true;
            } else {
                packed.sprites.insert(name);
                // A manifest line goes to one page group as a whole, and its last record decides
                // which. Variants drawn from one line should therefore belong to the same group.
                if (episode) group = PageGroup(*episode, name);
            }
        }
        // Full pictures are left out of the lists given to the pack step and so do not reach the
        // atlas.
        if (picture) continue;
        // A folder without an episode has no slots to group by, so its lists go to the packer as
        // they are.
        if (!episode) {
            atlasLists.push_back(list.string());
            continue;
        }
        // Must come before groupText[group] is touched below, because that access creates the
        // entry and the group would then be missing from the order.
        if (!groupText.contains(group)) groupOrder.push_back(group);
        std::string records = Read(list);
        // Lists of several lines are joined, so a missing final newline would run two records
        // together.
        if (!records.empty() && records.back() != '\n') records += '\n';
        groupText[group] += records;
    }
    // An episode's groups, one list each, and a page (or more) of its own for every list.
    for (size_t g = 0; g < groupOrder.size(); ++g) {
        fs::path list = work / "lists" / ("page_" + std::to_string(g) + ".list");
        Write(list, groupText[groupOrder[g]]);
        atlasLists.push_back(list.string());
    }
    // With nothing but full pictures, or an empty manifest, there is nothing to pack and no atlas
    // folder to scan.
    if (atlasLists.empty()) return packed;
    std::vector<std::string> args = {tools.artTool, "pack",           "--out", (work / "atlas").string(),
                                     "--manifest",  manifest.string()};
    if (episode) args.insert(args.end(), {"--page-per-list", "1"});
    args.insert(args.end(), atlasLists.begin(), atlasLists.end());
    Run(args);
    for (const auto& entry : fs::directory_iterator(work / "atlas")) {
        std::string file = entry.path().filename().string();
        // Only the index and the page images go into the bundle; other files in the folder are
        // ignored.
        if (file == "sprites.json" || (file.rfind("atlas_", 0) == 0 && entry.path().extension() == ".png"))
            packed.atlasFiles.emplace_back(file, entry.path());
    }
    return packed;
}

// Checks an episode against the rules the lobby relies on, and fills the derived fields. Without
// `art` (before drawing) the sprites are not checked; run again with it once they are drawn.
void CheckEpisode(Json& e, const std::string& bundleName, const std::string& atlas, const Packed* art,
                  const fs::path& file) {
    auto where = [&](const std::string& what) { return Fail(file.string() + ": " + what); };
    int no = e.at("episodeNo").get<int>(), sub = e.at("episodeSubNo").get<int>();
    int code = EpisodeCode(no, sub);
    // Does nothing while art is null, which lets the same walk serve as the check before drawing
    // and the one after it.
    auto need = [&](const std::string& sprite) {
        if (art && !art->sprites.contains(sprite))
            throw where("sprite " + sprite + " is not drawn in sprites.txt");
    };
    e["name"] = bundleName;
    // A background that is absent or empty is accepted; one that is named must have been drawn.
    for (const char* key : {"spriteMainBG", "ingameBG", "blutprintImg"})
        if (e.contains(key) && e[key].is_string() && !e[key].get<std::string>().empty()) need(e[key]);
    auto& slots = e.at("listDecorationSlots");
    if (slots.empty()) throw where("no slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        Json& s = slots[i];
        // Ids follow from position: the first slot of episode 10011 is 1001101 and its designs are
        // 10011011 to 10011013. Moving a slot in the file therefore changes its id and the sprite
        // names that go with it.
        int slotID = code * 100 + static_cast<int>(i) + 1;
        // A missing id passes, as the expected one is the default, while a written one must match.
        // The second run meets the values filled in by the first and accepts them.
        if (s.value("slotID", slotID) != slotID)
            throw where("slot " + std::to_string(i + 1) + " must have slotID " + std::to_string(slotID));
        s["slotID"] = slotID;
        // Must be the folder name under which Main adds the atlas files to the bundle, as both are
        // built from the bundle name plus "_atlas".
        s["episodeAtlas"] = atlas;
        s["slotAtlas"] = "episodeslotatlas";
        bool demolition = s.value("slotCategory", 0) == 1;
        if (demolition && !s.value("hasDefaultImage", false))
            throw where("demolition slot " + std::to_string(slotID) + " needs a default picture");
        if (IsCareer(code) && s.value("priority_1", 0) < 0)
            throw where("slot " + std::to_string(slotID) + " has a negative priority_1: never offered");
        if (s.value("hasDefaultImage", false)) need(std::to_string(slotID * 10) + "_img");
        auto& items = s.at("itemList");
        if (!demolition && items.size() != 3)
            throw where("slot " + std::to_string(slotID) + " needs 3 designs");
        // The first design decides for the whole slot: if it names a prefItem, the others must
        // name one as well.
        bool animated = !items.empty() && !items[0].value("prefItem", std::string()).empty();
        for (size_t d = 0; d < items.size(); ++d) {
            int itemID = slotID * 10 + static_cast<int>(d) + 1;
            if (items[d].value("itemID", itemID) != itemID)
                throw where("design " + std::to_string(d) + " of slot " + std::to_string(slotID) +
                            " must be " + std::to_string(itemID));
            items[d]["itemID"] = itemID;
            items[d]["spriteName"] = std::to_string(itemID) + "_img";
            need(std::to_string(itemID) + "_img");
            need(std::to_string(itemID) + "_icon");
            if (animated && items[d].value("prefItem", std::string()).empty())
                throw where("animated slot " + std::to_string(slotID) + " needs a template on every design");
        }
    }
}

// Kept in memory until all bundles are built, because the manifest needs the hash of the final
// bytes.
struct BuiltBundle {
    std::string name;
    std::string bytes;
};

struct EpisodeInfo {
    int code = 0;
    int slots = 0;
    // Empty when the episode file does not say; Main then opens only the first episode of its
    // kind.
    std::optional<bool> isOpened;
};

// Writes a JPEG of a rendered picture.
void WriteJpeg(const fs::path& png, const fs::path& out) {
    eng::Image image = eng::LoadImage(png.string());
    if (image.Empty()) throw Fail("cannot read " + png.string());
    fs::create_directories(out.parent_path());
    if (!eng::SaveJpeg(image, out.string(), 88)) throw Fail("cannot write " + out.string());
}

// A progress entry as it stands before any play: nothing watched, no design chosen. The slot count
// fixes the length of selectedSlotItems, so it has to match the episode's slots.
Json ProgressRecord(int code, int slots, bool opened) {
    Json r = Json::object();
    r["episodeCode"] = code;
    r["episodeClearReward"] = 150;
    r["isProloguePlayed"] = false;
    r["isEpiloguePlayed"] = false;
    r["isOpened"] = opened;
    // One -1 per slot; a record past the last episode gets one, as an empty list counts as clear.
    r["selectedSlotItems"] = Json(std::vector<int>(static_cast<size_t>(std::max(slots, 1)), -1));
    return r;
}

int Main(const std::map<std::string, std::string>& opt) {
    auto need = [&](const char* key) -> const std::string& {
        auto it = opt.find(key);
        if (it == opt.end()) throw Fail(std::string("missing option --") + key);
        return it->second;
    };
    fs::path episodes = need("episodes"), work = need("work"), content = need("content"),
             tables = need("tables");
    Tools tools{need("art-tool"), need("rsvg"), need("palettes")};
    Json options = ReadJson(tables / "options.json");
    Json version = ReadJson(tables / "version.json");
    int bundleVersion = version.at("bundle_ver").get<int>();
    int languageVersion = IntOption(options, 11);
    int thumbVersion = IntOption(options, 12);

    fs::path site = content / "Gablemoor" / "episode_data";
    fs::path serverBundles = site / "AssetBundleFiles" / "Real" / "android" / std::to_string(bundleVersion);
    fs::path packaged = content / "AssetBundleFiles";
    fs::path selectImages = site / "EpisodeSelectImages" / "Real" / std::to_string(thumbVersion);
    fs::path rentalImages = site / "EpisodeRentalImages" / "Real" / std::to_string(thumbVersion);
    fs::path texts = site / "Language" / "Real" / std::to_string(languageVersion);
    // These four folders are emptied, so bundles and pictures of removed episodes do not linger.
    // Nothing made by hand may be kept in them.
    for (const fs::path& p : {serverBundles, packaged, selectImages, rentalImages}) {
        fs::remove_all(p);
        fs::create_directories(p);
    }
    // Created but not emptied, unlike the folders above; sheets are overwritten by name.
    fs::create_directories(texts);

    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(episodes))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the order of the bundles the same from
    // build to build.
    std::sort(folders.begin(), folders.end());

    std::vector<BuiltBundle> bundles;
    std::map<int, EpisodeInfo> career, special;
    for (const fs::path& folder : folders) {
        std::string folderName = folder.filename().string();
        if (fs::exists(folder / "text.csv")) {
            // Only a folder named in digits hands out its sheet, because the folder name becomes
            // the file name. The sheet is copied even when the folder holds no episode and no art.
            bool numeric =
                !folderName.empty() && std::all_of(folderName.begin(), folderName.end(), ::isdigit);
            if (numeric) Write(texts / (folderName + ".csv"), Read(folder / "text.csv"));
        }
        bool isEpisode = fs::exists(folder / "episode.json");
        // A folder with text alone is finished here and gets no bundle.
        if (!isEpisode && !fs::exists(folder / "sprites.txt")) continue;
        std::string name = folderName;
        std::optional<Json> episode;
        if (isEpisode) {
            episode = ReadJson(folder / "episode.json");
            int no = episode->at("episodeNo").get<int>(), sub = episode->at("episodeSubNo").get<int>();
            // The bundle is named after the numbers in the record, not the folder; a folder with
            // art only uses its own name.
            name = BundleNameOf(no, sub);
            // The record's own rules first, so a broken one is named before any art is drawn.
            CheckEpisode(*episode, name, name + "_atlas", nullptr, folder / "episode.json");
        }
        Packed art = RenderArt(folder, work / folderName, tools, episode ? &*episode : nullptr);
        if (isEpisode) {
            int code =
                EpisodeCode(episode->at("episodeNo").get<int>(), episode->at("episodeSubNo").get<int>());
            // Now that the pictures exist, the same rules run again and the sprite names are
            // compared with what was drawn.
            CheckEpisode(*episode, name, name + "_atlas", &art, folder / "episode.json");
            EpisodeInfo info{code, static_cast<int>(episode->at("listDecorationSlots").size()), std::nullopt};
            if (episode->contains("isOpened")) info.isOpened = (*episode)["isOpened"].get<bool>();
            (IsCareer(code) ? career : special)[code] = info;
            for (auto& [picture, png] : art.pictures) {
                if (picture == "Img_episode_" + std::to_string(code))
                    WriteJpeg(png, selectImages / (picture + ".jpg"));
                else if (picture == "RentalEp" + std::to_string(code))
                    WriteJpeg(png, rentalImages / (picture + ".jpg"));
                else
                    throw Fail(folder.string() + ": picture " + picture + " belongs to another episode");
            }
        }
        // The name becomes a file name in the output folders, so it is tested before a bundle is
        // built under it.
        if (!eng::IsSafeBundleName(name)) throw Fail(folder.string() + ": unsafe bundle name " + name);
        eng::BundleBuilder builder(name);
        if (episode) builder.Add(name, episode->dump(1));
        // An art-only bundle puts its atlas under its own name; an episode adds "_atlas", matching
        // the episodeAtlas value in its slots.
        std::string atlas = episode ? name + "_atlas" : name;
        for (auto& [file, path] : art.atlasFiles)
            builder.Add(atlas + "/" + file, Read(path));
        std::string error;
        auto bytes = builder.Build(&error);
        if (!bytes) throw Fail(folder.string() + ": " + error);
        bundles.push_back({name, std::move(*bytes)});
    }

    // The manifest lists every bundle, the server-only ones too.
    eng::BundleManifest manifest;
    // Hashes the very bytes that are written below, so a bundle must not change after this point.
    // The manifest's own bundle joins the list only afterwards and is not listed in itself.
    for (const auto& b : bundles)
        manifest.Add(b.name, eng::BundleHash::Of(b.bytes));
    eng::BundleBuilder manifestBuilder("Android");
    manifestBuilder.Add("assetbundlemanifest", manifest.ToText());
    std::string error;
    auto manifestBytes = manifestBuilder.Build(&error);
    if (!manifestBytes) throw Fail(error);
    bundles.push_back({"Android", std::move(*manifestBytes)});

    // The bundles that are also copied into the packaged folder. A name here that was not built is
    // passed over silently.
    const std::set<std::string> packagedNames = {"Android", "episodedata001-1", "episodedata001-2",
                                                 "episodeslotatlas", "cutscenecharacteratlas"};
    for (const auto& b : bundles) {
        Write(serverBundles / b.name, b.bytes);
        if (packagedNames.contains(b.name)) Write(packaged / b.name, b.bytes);
    }

    // Records past the last authored episode: shown as coming soon, with no bundle or text.
    if (fs::exists(episodes / "upcoming.json")) {
        Json upcoming = ReadJson(episodes / "upcoming.json");
        // emplace leaves an existing entry alone, so a code listed here that already has an
        // authored episode keeps its real slot count and open state.
        for (int code : upcoming.value("career", std::vector<int>{}))
            career.emplace(code, EpisodeInfo{code, 1, false});
        for (int code : upcoming.value("special", std::vector<int>{}))
            special.emplace(code, EpisodeInfo{code, 1, false});
    }
    fs::path packagedData = content / "KestranyLife";
    if (!career.empty()) {
        Json c = Json::object();
        c["episodeType"] = 0;
        // The map is ordered by code, so begin() is the lowest one, and play starts there.
        c["currentEpisodeCode"] = career.begin()->first;
        c["lastEpisodeCode"] = career.begin()->first;
        c["finalEpisodeCode"] = IntOption(options, 4);
        c["episodeProgressInfo"] = Json::array();
        // An explicit isOpened wins, and without one only the first code is open. With 10011 and
        // 10012 both silent, the records say true and false.
        for (auto& [code, info] : career)
            c["episodeProgressInfo"].push_back(
                ProgressRecord(code, info.slots, info.isOpened.value_or(code == career.begin()->first)));
        Write(packagedData / "cacheEpisodeProgress.dat", c.dump());
    }
    // Unlike the career file, this one is written even with no special episodes. It then names
    // 20011, the code of episode 2001-1, with a final code of 0 and an empty list.
    Json s = Json::object();
    s["currentEpisodeCode"] = special.empty() ? 20011 : special.begin()->first;
    s["lastEpisodeCode"] = s["currentEpisodeCode"];
    s["finalEpisodeCode"] = special.empty() ? 0 : special.rbegin()->first;
    s["episodeProgressInfo"] = Json::array();
    for (auto& [code, info] : special)
        s["episodeProgressInfo"].push_back(
            ProgressRecord(code, info.slots, info.isOpened.value_or(code == special.begin()->first)));
    Write(packagedData / "cacheSpecialEpisodeProgress.dat", s.dump());
    Write(packagedData / "cacheAlteredDecorationSlotInfo.dat", R"({"listAlteredSlots":[]})");

    std::printf("%zu bundles (%zu career and %zu special episodes) for content version %d\n", bundles.size(),
                career.size(), special.size(), bundleVersion);
    return 0;
}

} // namespace

// Collects the options into a map and leaves the missing ones for Main to report. A repeated
// option keeps its last value. Returns 2 for a malformed command line and 1 for a failed build.
int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0) {
            std::fprintf(stderr, "unexpected argument %s\n", argv[i]);
            return 2;
        }
        opt[key.substr(2)] = argv[i + 1];
    }
    // Catches more than Fail: absent JSON fields, file system errors and numbers that do not parse
    // also derive from std::exception and end here.
    try {
        return Main(opt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
