// Renders one manifest line: every palette variant of one SVG source becomes a PNG.
//
// A source names colours and shapes as {{token}}; a palette row gives each token its value, so
// a colour run is one source and one palette table, never copies. {{>file}} pulls in a shared
// fragment (filters, gradients, an emblem), also from within a palette cell. An unknown token is
// an error, and so is a picture that rasterises to nothing: librsvg drops shapes it cannot draw
// without a word.
#include "art_common.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <sstream>

// Turns the fields of one manifest line into PNG files and a list of sprite records. RunRender
// parses the fields, looks up the palette tables the line varies over and walks through the
// combinations of their rows. For each combination it builds a token map, Expand writes those
// values into the source text, RunRsvg rasterises the filled SVG in a child process, and the PNG
// is loaded back to check its size and visible pixels. The list is written after the last variant
// has passed, so a run that fails writes none.
extern char** environ;

namespace art {
namespace {

// A row pairs the variant's name with a map from column name to cell, so rows keep the order of
// the file while cells are found by name.
struct Palette {
    std::vector<std::string> columns;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> rows;
};

// Palette file: "@name | col | col ..." opens a table; each following "row | value | value ..."
// line is one variant. Values may hold spaces (path data); '|' separates them.
std::map<std::string, Palette> ReadPalettes(const std::string& path) {
    std::map<std::string, Palette> out;
    Palette* cur = nullptr;
    std::istringstream in(ReadFile(path));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto cells = Split(t, '|');
        for (auto& c : cells)
            c = Trim(c);
        if (cells[0].size() > 1 && cells[0][0] == '@') {
            // The pointer stays valid while further tables are added, because a std::map does not
            // move its elements.
            cur = &out[cells[0].substr(1)];
            cur->columns.assign(cells.begin() + 1, cells.end());
            continue;
        }
        if (!cur) throw std::runtime_error(path + ":" + std::to_string(n) + ": row before any @table");
        // The row's name takes the first cell, so a table of 2 columns wants 3 cells, and column i
        // is read from cell i + 1.
        if (cells.size() != cur->columns.size() + 1)
            throw std::runtime_error(path + ":" + std::to_string(n) + ": expected " +
                                     std::to_string(cur->columns.size() + 1) + " cells");
        std::map<std::string, std::string> values;
        for (size_t i = 0; i < cur->columns.size(); ++i)
            values[cur->columns[i]] = cells[i + 1];
        cur->rows.emplace_back(cells[0], values);
    }
    return out;
}

// Copies the text piece by piece into out, replacing tokens on the way. Inserted text is expanded
// by its own recursive call and not scanned again here. The depth counts includes and nested
// palette values alike, so a token that leads back to itself ends in an error at depth 5 instead
// of recursing without end.
std::string Expand(std::string text, const std::map<std::string, std::string>& tokens,
                   const std::string& assets, const std::string& where, int depth = 0) {
    if (depth > 4) throw std::runtime_error(where + ": includes nest too deep");
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t b = text.find("{{", pos);
        if (b == std::string::npos) {
            out.append(text, pos, std::string::npos);
            break;
        }
        size_t e = text.find("}}", b);
        if (e == std::string::npos) throw std::runtime_error(where + ": unclosed {{");
        out.append(text, pos, b - pos);
        // For "a{{w}}b", b is 1 and e is 4, so the key is the single character at 3, and pos then
        // moves to 6, the final "b".
        std::string key = Trim(text.substr(b + 2, e - b - 2));
        if (!key.empty() && key[0] == '>') {
            const std::string file = assets + "/" + Trim(key.substr(1));
            // The fragment sees the same tokens, and its path becomes the new `where`, so an error
            // inside it names the fragment and not the file that includes it.
            out += Expand(ReadFile(file), tokens, assets, file, depth + 1);
        } else {
            auto it = tokens.find(key);
            if (it == tokens.end()) throw std::runtime_error(where + ": no value for token {{" + key + "}}");
            // A palette cell may itself name a fragment ({{>...}}) or other tokens.
            out += it->second.find("{{") == std::string::npos
                       ? it->second
                       : Expand(it->second, tokens, assets, where, depth + 1);
        }
        pos = e + 2;
    }
    return out;
}

// Starts the renderer directly, without a shell, so paths need no quoting. It waits for the child
// to end, because RunRender loads the PNG straight afterwards.
void RunRsvg(const std::string& rsvg, int w, int h, const std::string& svg, const std::string& png) {
    const std::string ws = std::to_string(w), hs = std::to_string(h);
    std::vector<std::string> argv_s = {rsvg, "-w", ws, "-h", hs, "-o", png, svg};
    std::vector<char*> argv;
    // These pointers lead into argv_s, which must stay alive and unchanged until the spawn; the
    // array must end in a null pointer.
    for (auto& s : argv_s)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + rsvg);
    int status = 0;
    // A child killed by a signal has no exit code, so WIFEXITED has to be tested before
    // WEXITSTATUS means anything.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(rsvg + " failed on " + svg);
}

// Counts pixels a viewer could see; a handful of faint ones is still "nothing".
int VisiblePixels(SDL_Surface* s) {
    // Expects four bytes per pixel with alpha in the last one. Rows are stepped by pitch, as they
    // may be padded beyond w * 4 bytes.
    int count = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] > 8) ++count;
    }
    return count;
}

// Makes a file name from a sprite name: "room/red 1" becomes "room_red_1". The cast is needed
// because isalnum is undefined for negative char values. The sprite record keeps the unchanged
// name.
std::string Sanitise(const std::string& name) {
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return out;
}

} // namespace

// Manifest fields: <name> <source> <W>x<H> ppu=N [border=l,b,r,t] [pivot=x,y] [vary=a,b] [set=k:v]...
int RunRender(const Args& args) {
    const auto& f = args.rest;
    if (f.size() < 4) throw std::runtime_error("render needs: name source WxH ppu=N ...");
    const std::string rsvg = args.Need("rsvg");
    const std::string assets = args.Need("assets");
    const std::string outDir = args.Need("out-dir");
    const std::string listPath = args.Need("list");
    const std::string nameTemplate = f[0];
    const std::string src = assets + "/" + f[1];
    int w = 0, h = 0;
    if (std::sscanf(f[2].c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
        throw std::runtime_error(src + ": bad size " + f[2]);

    SpriteRecord base;
    std::vector<std::string> vary;
    std::map<std::string, std::string> fixed;
    bool havePpu = false;
    for (size_t i = 3; i < f.size(); ++i) {
        // Only the first '=' splits the field, so a value may hold further ones; the ':' of a set
        // field works the same way.
        const auto eq = f[i].find('=');
        if (eq == std::string::npos) throw std::runtime_error(src + ": bad field " + f[i]);
        const std::string k = f[i].substr(0, eq), v = f[i].substr(eq + 1);
        if (k == "ppu") {
            base.ppu = std::stoi(v);
            havePpu = true;
        } else if (k == "border") {
            auto b = Split(v, ',');
            if (b.size() != 4) throw std::runtime_error(src + ": border needs four numbers");
            for (int j = 0; j < 4; ++j)
                base.border[j] = std::stoi(b[j]);
        } else if (k == "pivot") {
            auto p = Split(v, ',');
            if (p.size() != 2) throw std::runtime_error(src + ": pivot needs two numbers");
            base.pivotX = std::stof(p[0]);
            base.pivotY = std::stof(p[1]);
        } else if (k == "vary") {
            vary = Split(v, ',');
        } else if (k == "set") {
            const auto c = v.find(':');
            if (c == std::string::npos) throw std::runtime_error(src + ": set needs key:value");
            fixed[v.substr(0, c)] = v.substr(c + 1);
        } else {
            throw std::runtime_error(src + ": unknown field " + k);
        }
    }
    if (!havePpu) throw std::runtime_error(src + ": ppu missing");

    std::map<std::string, Palette> palettes;
    if (!vary.empty()) palettes = ReadPalettes(args.Need("palettes"));
    // Points into palettes, which must therefore not change while the variants are drawn. The
    // order follows vary, so used[i] belongs to vary[i].
    std::vector<const Palette*> used;
    for (const auto& p : vary) {
        auto it = palettes.find(p);
        if (it == palettes.end()) throw std::runtime_error(src + ": no palette @" + p);
        used.push_back(&it->second);
    }

    const std::string source = ReadFile(src);
    std::string listText;
    std::vector<size_t> idx(used.size(), 0);
    while (true) {
        // Later writes win: the size replaces a set value called w or h, palette cells replace
        // both, and a later table in vary replaces cells of an earlier one. The row's name is also
        // a token, under its table's name.
        std::map<std::string, std::string> tokens = fixed;
        tokens["w"] = std::to_string(w);
        tokens["h"] = std::to_string(h);
        std::string name = nameTemplate;
        for (size_t i = 0; i < used.size(); ++i) {
            const auto& row = used[i]->rows.at(idx[i]);
            for (const auto& [k, v] : row.second)
                tokens[k] = v;
            tokens[vary[i]] = row.first;
            const std::string slot = "{" + vary[i] + "}";
            for (size_t at; (at = name.find(slot)) != std::string::npos;)
                name.replace(at, slot.size(), row.first);
        }
        // A brace left over means the name asks for a table that vary does not list.
        if (name.find('{') != std::string::npos) throw std::runtime_error(src + ": unfilled name " + name);

        const std::string stem = outDir + "/" + Sanitise(name);
        WriteFile(stem + ".svg", Expand(source, tokens, assets, src));
        RunRsvg(rsvg, w, h, stem + ".svg", stem + ".png");
        Surface png = LoadRgba(stem + ".png");
        if (png->w != w || png->h != h)
            throw std::runtime_error(src + ": " + name + " came out at the wrong size");
        if (VisiblePixels(png.get()) < 16) {
            std::fprintf(stderr, "error: %s (%s) rasterises to nothing\n", src.c_str(), name.c_str());
            return 1;
        }
        SpriteRecord r = base;
        r.name = name;
        r.png = stem + ".png";
        listText += FormatRecord(r);

        // Counts through the rows like an odometer whose first wheel turns fastest. With tables of
        // 2 and 3 rows, idx runs (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); then both wheels wrap,
        // d reaches 2 and the loop ends. Without vary, d equals used.size() at once, so the source
        // is drawn a single time.
        size_t d = 0;
        for (; d < used.size(); ++d) {
            if (++idx[d] < used[d]->rows.size()) break;
            idx[d] = 0;
        }
        if (d == used.size()) break;
    }
    WriteFile(listPath, listText);
    return 0;
}

} // namespace art
