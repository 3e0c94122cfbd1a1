/*
 * Turns recipe text into the Recipe that render() plays, stopping at the first fault with a
 * RecipeError that carries the recipe name and line number. The parser goes through the text once,
 * strips each line of its comment, splits it into words and acts on the first word. Order matters:
 * a voice or pattern must be defined before the line that uses it, and hits and tracks keep their
 * own copy of the voice. Track lines are expanded at once into notes placed in beats. Checks that
 * need the whole recipe run after the last line.
 */
#include "recipe.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace soundgen {

namespace {

// Any run of whitespace separates words, so indentation and the carriage return of a CRLF file
// disappear here.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Keeps empty parts and returns at least one part, even for empty text. "0,,7" gives "0", "" and
// "7", and the empty one is then refused by Context::number instead of being skipped unnoticed.
std::vector<std::string> splitOn(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// Knows where in the recipe the parser stands, so that the value readers below can report a bad
// word with its position, as in "door.txt:12: not a number: 3x".
class Context {
public:
    Context(std::string name, int line)
        : name_(std::move(name))
        , line_(line) {}
    [[noreturn]] void fail(const std::string& what) const {
        throw RecipeError(name_ + ":" + std::to_string(line_) + ": " + what);
    }
    // stod stops at the first character it can't use, so the `used` test is what refuses "3x"; the
    // finite test refuses "inf" and "nan". The catch takes stod's own exceptions for unreadable or
    // out-of-range text. RecipeError derives from runtime_error, not logic_error, so the error
    // thrown by fail() inside the try passes through.
    double number(const std::string& text) const {
        try {
            size_t used = 0;
            double v = std::stod(text, &used);
            if (used != text.size() || !std::isfinite(v)) fail("not a number: " + text);
            return v;
        } catch (const std::logic_error&) {
            fail("not a number: " + text);
        }
    }
    // Reads through number(), so "4.0" and "4e0" count as whole and only a real fraction such as
    // "4.5" is refused.
    int integer(const std::string& text) const {
        double v = number(text);
        if (v != std::floor(v)) fail("not a whole number: " + text);
        return static_cast<int>(v);
    }
    bool flag(const std::string& text) const {
        if (text == "yes") return true;
        if (text == "no") return false;
        fail("expected yes or no: " + text);
    }
    // noteFrequency knows nothing of lines, so its error is caught and thrown again with the
    // recipe name and line in front.
    double freq(const std::string& text) const {
        try {
            return noteFrequency(text);
        } catch (const RecipeError& e) {
            fail(e.what());
        }
    }
    // Splits at the first '=' and needs text on both sides, so callers never see an empty key or
    // value. A later '=' stays in the value.
    std::pair<std::string, std::string> keyValue(const std::string& word) const {
        auto eq = word.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == word.size()) fail("expected key=value: " + word);
        return {word.substr(0, eq), word.substr(eq + 1)};
    }

private:
    std::string name_;
    int line_;
};

Wave waveNamed(const std::string& name, const Context& cx) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine},   {"tri", Wave::Triangle}, {"saw", Wave::Saw},    {"square", Wave::Square},
        {"noise", Wave::Noise}, {"fm", Wave::Fm},        {"pluck", Wave::Pluck}};
    auto it = waves.find(name);
    if (it == waves.end()) cx.fail("unknown wave: " + name);
    return it->second;
}

// Returns false when the key is not a voice key, so the caller can try its own keys.
bool applyVoiceKey(Voice& v, const std::string& key, const std::string& value, const Context& cx) {
    // Maps each key to a field of this very voice, so the table has to be built anew on each call;
    // a static one would keep pointing into the first voice it saw.
    std::map<std::string, double*> numbers = {{"gain", &v.gain},
                                              {"pan", &v.pan},
                                              {"a", &v.attack},
                                              {"d", &v.decay},
                                              {"s", &v.sustain},
                                              {"r", &v.release},
                                              {"detune", &v.detune},
                                              {"pw", &v.pulseWidth},
                                              {"ratio", &v.ratio},
                                              {"index", &v.index},
                                              {"idecay", &v.indexDecay},
                                              {"bright", &v.brightness},
                                              {"fb", &v.feedback},
                                              {"bend", &v.bend},
                                              {"bendt", &v.bendTime},
                                              {"vib", &v.vibrato},
                                              {"vibf", &v.vibratoRate},
                                              {"trem", &v.tremolo},
                                              {"tremf", &v.tremoloRate},
                                              {"lp", &v.lowpass},
                                              {"lpto", &v.lowpassTo},
                                              {"sweep", &v.sweepTime},
                                              {"q", &v.q},
                                              {"hp", &v.highpass},
                                              {"bp", &v.bandpass},
                                              {"bpto", &v.bandpassTo},
                                              {"bpq", &v.bandQ},
                                              {"rev", &v.reverbSend},
                                              {"dly", &v.echoSend},
                                              {"gate", &v.gate},
                                              {"freq", &v.freq}};
    if (key == "wave") {
        v.wave = waveNamed(value, cx);
    } else if (key == "note") {
        v.freq = cx.freq(value);
    } else if (key == "harm") {
        // A `harm` list replaces the partials inherited from a base voice; it doesn't add to them.
        v.harmonics.clear();
        for (const std::string& h : splitOn(value, ','))
            v.harmonics.push_back(cx.number(h));
    } else if (auto it = numbers.find(key); it != numbers.end()) {
        *it->second = cx.number(value);
    } else {
        return false;
    }
    // The checks run after every accepted key and look at the whole voice, whichever field
    // changed. A value that came in through a base voice has therefore passed them already.
    if (v.pan < -1 || v.pan > 1) cx.fail("pan must lie in -1..1");
    if (v.sustain < 0 || v.sustain > 1) cx.fail("sustain must lie in 0..1");
    if (v.feedback < 0 || v.feedback >= 1) cx.fail("pluck feedback must lie in 0..1");
    if (v.gate <= 0 || v.gate > 4) cx.fail("gate must lie in 0..4");
    if (v.attack < 0 || v.decay < 0 || v.release < 0) cx.fail("envelope times cannot be negative");
    return true;
}

// Carries a rest out of parseNoteToken: its length still has to move the beat on, but it must not
// become a note.
struct NoteToken {
    SeqNote note;
    bool rest = false;
};

NoteToken parseNoteToken(const std::string& word, const Voice& voice, double octave, const Context& cx) {
    auto slash = word.find('/');
    if (slash == std::string::npos) cx.fail("a note needs a length in beats: " + word);
    std::string pitches = word.substr(0, slash);
    std::string rest = word.substr(slash + 1);
    NoteToken t;
    auto at = rest.find('@');
    if (at != std::string::npos) {
        t.note.velocity = cx.number(rest.substr(at + 1));
        rest = rest.substr(0, at);
    }
    t.note.length = cx.number(rest);
    if (t.note.length <= 0) cx.fail("a note length must be positive: " + word);
    // A rest returns before the pitches are read, so `r` and `-` never reach the note parser. Its
    // length has been checked like any other.
    if (pitches == "r" || pitches == "-") {
        t.rest = true;
        return t;
    }
    // The octave shift multiplies frequencies: oct=-1 gives 0.5 and turns A4 from 440 Hz into 220
    // Hz. It applies to `x` as well as to named notes.
    double shift = std::pow(2.0, octave);
    for (const std::string& p : splitOn(pitches, '+')) {
        if (p == "x") {
            t.note.freqs.push_back(voice.freq * shift);
        } else {
            t.note.freqs.push_back(cx.freq(p) * shift);
        }
    }
    return t;
}

// Appends note tokens and '|' bar marks to `out`, checking that every bar is full.
void appendNotes(const std::vector<std::string>& words, size_t from, const Voice& voice, double octave,
                 int meter, double& beat, std::vector<SeqNote>& out, const Context& cx) {
    // Bars are counted from where this call starts, so each pattern has to be made of full bars by
    // itself and can't finish a bar left open by another.
    double barStart = beat;
    auto closeBar = [&] {
        double len = beat - barStart;
        // Lengths are summed as doubles, so the comparison needs a tolerance: ten notes of 0.1
        // don't add up to exactly 1.
        if (std::abs(len - meter) > 1e-6) {
            cx.fail("a bar holds " + std::to_string(len) + " beats, not " + std::to_string(meter));
        }
        barStart = beat;
    };
    for (size_t i = from; i < words.size(); ++i) {
        // A bar mark ends the bar before it. With meter 4, "C4/2 D4/2 | E4/4" passes, but a mark
        // in front of the first note would close a bar of 0 beats and fail.
        if (words[i] == "|") {
            closeBar();
            continue;
        }
        NoteToken t = parseNoteToken(words[i], voice, octave, cx);
        // A note starts at the running beat, which then moves on by its length. Rests move it too
        // but are not stored, so every stored note has at least one frequency; the chord scaling
        // in collectEvents divides by the root of that count.
        t.note.beat = beat;
        beat += t.note.length;
        if (!t.rest) out.push_back(t.note);
    }
    // Closes a last bar that has no mark after it. When the words end with a mark nothing is left
    // over, and closing again would report an empty bar.
    if (beat - barStart > 1e-6) closeBar();
}

} // namespace

// Music loops by its bar count, an effect by its `length`. 8 bars of 4 beats at tempo 120 last 8 *
// 4 * 60 / 120 = 16 seconds. The variant's speed is not included; render() divides by it.
double Recipe::loopSeconds() const {
    if (music) return bars * beats * 60.0 / tempo;
    return length;
}

// The ranges are spelled out so that the result doesn't depend on the locale, as isalnum would.
// Dots and slashes are refused, so an id can't add a directory or a second extension to the output
// path.
bool validId(const std::string& id) {
    if (id.empty() || id.size() > 96) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Equal temperament around A4. For "Eb3", E is 4 steps above C, the flat makes it 3, and (3 + 1) *
// 12 + 3 gives MIDI note 51, about 155.6 Hz. Octaves change at C, so "Cb4" is the same pitch as
// "B3".
double noteFrequency(const std::string& note) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw RecipeError("not a note: " + note);
    int semitone = steps[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length is compared first, so for "A#", where no octave follows, the digit tests are not
    // reached. One octave digit from 0 to 8 must end the name.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') throw RecipeError("not a note: " + note);
    int octave = note[i] - '0';
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe parseRecipe(const std::string& text, const std::string& name) {
    // Filled line by line. Settings not named keep the defaults of the struct, and a repeated
    // setting overwrites the earlier one.
    Recipe r;
    r.name = name;
    // Patterns are kept as plain words and read only when a track uses them. One pattern can thus
    // sound in different octaves and voices, and a bad note in it is reported at the line of the
    // track, not of the pattern.
    std::map<std::string, std::vector<std::string>> patterns;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool kindSet = false;
    bool stereoSet = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        Context cx(name, lineNo);
        // A comment starts with '#' at the start of a line or after a space, so "F#4" stays a note.
        std::string line = raw;
        // Only the first '#' that follows whitespace cuts the line. "C5/1 # F#4" keeps "C5/1",
        // while "F#4/1" is kept whole.
        for (size_t c = 0; c < raw.size(); ++c) {
            if (raw[c] == '#' && (c == 0 || std::isspace(static_cast<unsigned char>(raw[c - 1])))) {
                line = raw.substr(0, c);
                break;
            }
        }
        // Keep ':' apart so "track lead: A B" and "track lead : A B" read the same.
        std::string spaced;
        for (char c : line) {
            if (c == ':') {
                spaced += " : ";
            } else {
                spaced += c;
            }
        }
        std::vector<std::string> w = splitWords(spaced);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        auto needArgs = [&](size_t n) {
            if (w.size() != n + 1) cx.fail(cmd + " takes " + std::to_string(n) + " value(s)");
        };
        if (cmd == "kind") {
            needArgs(1);
            if (w[1] != "sfx" && w[1] != "music") cx.fail("kind is sfx or music");
            r.music = w[1] == "music";
            kindSet = true;
            // Zero means that no `loudness` line has been read, as that command refuses 0 itself.
            // An effect then gets -15, and an earlier explicit value stays.
            if (!r.music && r.loudnessDb == 0) r.loudnessDb = -15;
            // Music defaults to stereo and an effect to mono. stereoSet lets an explicit `stereo`
            // line win whether it stands before or after `kind`.
            if (!stereoSet) r.stereo = r.music;
        } else if (cmd == "loop") {
            needArgs(1);
            r.loop = cx.flag(w[1]);
        } else if (cmd == "stereo") {
            needArgs(1);
            r.stereo = cx.flag(w[1]);
            stereoSet = true;
        } else if (cmd == "volume") {
            needArgs(1);
            r.volume = cx.number(w[1]);
            if (r.volume <= 0 || r.volume > 1) cx.fail("volume must lie in 0..1");
        } else if (cmd == "peak") {
            needArgs(1);
            r.peakDb = cx.number(w[1]);
            if (r.peakDb > -1) cx.fail("peak must stay at or below -1 dBFS");
        } else if (cmd == "loudness") {
            needArgs(1);
            r.loudnessDb = cx.number(w[1]);
            if (r.loudnessDb >= 0 || r.loudnessDb < -40) cx.fail("loudness must lie in -40..0 dBFS");
        } else if (cmd == "length") {
            needArgs(1);
            r.length = cx.number(w[1]);
        } else if (cmd == "tempo") {
            needArgs(1);
            r.tempo = cx.number(w[1]);
            if (r.tempo < 20 || r.tempo > 300) cx.fail("tempo must lie in 20..300");
        } else if (cmd == "meter") {
            needArgs(1);
            // The bar checks use the meter in force when a track line is read, so `meter` has to
            // stand above the tracks; until then a bar holds 4 beats.
            r.beats = cx.integer(w[1]);
            if (r.beats < 1 || r.beats > 16) cx.fail("meter must lie in 1..16");
        } else if (cmd == "bars") {
            needArgs(1);
            r.bars = cx.integer(w[1]);
        } else if (cmd == "swing") {
            needArgs(1);
            r.swing = cx.number(w[1]);
        } else if (cmd == "seed") {
            needArgs(1);
            r.seed = cx.integer(w[1]);
        } else if (cmd == "tail") {
            needArgs(1);
            r.tail = cx.number(w[1]);
        } else if (cmd == "echo") {
            if (w.size() != 4 && w.size() != 5)
                cx.fail("echo takes time, feedback, mix and an optional tone");
            r.echoTime = cx.number(w[1]);
            r.echoFeedback = cx.number(w[2]);
            r.echoMix = cx.number(w[3]);
            if (w.size() == 5) r.echoTone = cx.number(w[4]);
            // Feedback stops at 0.9, well short of 1, so the repeats die away and the logarithm
            // that render() divides by isn't zero.
            if (r.echoTime <= 0 || r.echoFeedback < 0 || r.echoFeedback > 0.9) cx.fail("echo out of range");
        } else if (cmd == "reverb") {
            if (w.size() != 3 && w.size() != 4) cx.fail("reverb takes mix, size and an optional damping");
            r.reverbMix = cx.number(w[1]);
            r.reverbSize = cx.number(w[2]);
            if (w.size() == 4) r.reverbDamp = cx.number(w[3]);
        } else if (cmd == "id") {
            if (w.size() < 2 || !validId(w[1])) cx.fail("id needs a name of letters, digits and underscores");
            // A variant starts out neutral: pitch 0, speed 1 and a volume of -1, meaning the
            // recipe's own. The volume key accepts only values above 0, so it can't be mistaken
            // for that default.
            Variant v;
            v.id = w[1];
            for (size_t i = 2; i < w.size(); ++i) {
                auto [k, val] = cx.keyValue(w[i]);
                if (k == "pitch") {
                    v.pitch = cx.number(val);
                } else if (k == "speed") {
                    v.speed = cx.number(val);
                    if (v.speed <= 0.1 || v.speed > 10) cx.fail("speed must lie in 0.1..10");
                } else if (k == "volume") {
                    v.volume = cx.number(val);
                    if (v.volume <= 0 || v.volume > 1) cx.fail("volume must lie in 0..1");
                } else if (k == "seed") {
                    v.seed = cx.integer(val);
                } else {
                    cx.fail("unknown id key: " + k);
                }
            }
            r.variants.push_back(v);
        } else if (cmd == "voice") {
            if (w.size() < 2) cx.fail("voice needs a name");
            Voice v;
            size_t i = 2;
            // `base=` is recognised only directly after the name. It copies the other voice, so
            // changing the base on a later line leaves this one alone.
            if (w.size() > 2 && w[2].rfind("base=", 0) == 0) {
                auto it = r.voices.find(w[2].substr(5));
                if (it == r.voices.end()) cx.fail("unknown base voice: " + w[2].substr(5));
                v = it->second;
                i = 3;
            }
            for (; i < w.size(); ++i) {
                auto [k, val] = cx.keyValue(w[i]);
                if (!applyVoiceKey(v, k, val, cx)) cx.fail("unknown voice key: " + k);
            }
            r.voices[w[1]] = v;
        } else if (cmd == "hit") {
            if (w.size() < 2) cx.fail("hit needs a voice");
            auto it = r.voices.find(w[1]);
            if (it == r.voices.end()) cx.fail("unknown voice: " + w[1]);
            Hit h;
            h.voice = it->second;
            // The pitch starts as the voice's own and is taken before the keys are read. On a hit,
            // `note` and `freq` are handled below and change only this pitch; they never reach the
            // voice's field.
            h.freq = h.voice.freq;
            for (size_t i = 2; i < w.size(); ++i) {
                auto [k, val] = cx.keyValue(w[i]);
                if (k == "at") {
                    h.at = cx.number(val);
                } else if (k == "dur") {
                    h.dur = cx.number(val);
                } else if (k == "note") {
                    h.freq = cx.freq(val);
                } else if (k == "freq") {
                    h.freq = cx.number(val);
                } else if (k == "vel") {
                    h.velocity = cx.number(val);
                } else if (k == "repeat") {
                    h.repeat = cx.integer(val);
                } else if (k == "every") {
                    h.every = cx.number(val);
                } else if (k == "step") {
                    h.step = cx.number(val);
                } else if (k == "fade") {
                    h.fade = cx.number(val);
                } else if (k == "arp") {
                    for (const std::string& s : splitOn(val, ','))
                        h.arp.push_back(cx.number(s));
                } else if (!applyVoiceKey(h.voice, k, val, cx)) {
                    cx.fail("unknown hit key: " + k);
                }
            }
            if (h.dur <= 0 || h.at < 0) cx.fail("a hit needs at >= 0 and dur > 0");
            if (h.repeat < 1 || h.repeat > 64) cx.fail("repeat must lie in 1..64");
            // An arpeggio sets the repeat count by its own length, whatever `repeat` said, since
            // collectEvents reads one offset per repeat. arp=0,4,7 plays three times; from 440 Hz
            // that gives about 440, 554 and 659 Hz.
            if (!h.arp.empty()) h.repeat = static_cast<int>(h.arp.size());
            r.hits.push_back(h);
        } else if (cmd == "pattern") {
            if (w.size() < 4 || w[2] != ":") cx.fail("pattern NAME : notes");
            patterns[w[1]] = std::vector<std::string>(w.begin() + 3, w.end());
        } else if (cmd == "track") {
            if (w.size() < 2) cx.fail("track needs a voice");
            auto it = r.voices.find(w[1]);
            if (it == r.voices.end()) cx.fail("unknown voice: " + w[1]);
            Track t;
            // Keys on the track line change this copy only. Unlike on a hit, `note` and `freq` do
            // reach the voice here and set the pitch that `x` plays.
            t.voice = it->second;
            double octave = 0, velocity = 1;
            size_t i = 2;
            for (; i < w.size() && w[i] != ":"; ++i) {
                auto [k, val] = cx.keyValue(w[i]);
                if (k == "oct") {
                    octave = cx.number(val);
                } else if (k == "vel") {
                    velocity = cx.number(val);
                } else if (k == "human") {
                    t.humanise = cx.number(val);
                } else if (!applyVoiceKey(t.voice, k, val, cx)) {
                    cx.fail("unknown track key: " + k);
                }
            }
            // No ':' word was found, so there is nothing to tell the keys from the notes.
            if (i == w.size()) cx.fail("track VOICE [keys] : patterns or notes");
            double beat = 0;
            for (++i; i < w.size(); ++i) {
                // "A*3" plays pattern A three times, one after the other. `beat` is passed by
                // reference and runs on through all items, so each starts where the one before
                // ended.
                std::string item = w[i];
                int times = 1;
                if (auto star = item.find('*'); star != std::string::npos) {
                    times = cx.integer(item.substr(star + 1));
                    item = item.substr(0, star);
                }
                if (auto p = patterns.find(item); p != patterns.end()) {
                    for (int n = 0; n < times; ++n) {
                        appendNotes(p->second, 0, t.voice, octave, r.beats, beat, t.notes, cx);
                    }
                } else if (item.find('/') != std::string::npos || item == "|") {
                    // Inline notes run to the end of the line.
                    appendNotes(w, i, t.voice, octave, r.beats, beat, t.notes, cx);
                    break;
                } else {
                    cx.fail("unknown pattern: " + item);
                }
            }
            // The track's `vel` scales the velocity of every note: @0.5 under vel=0.8 becomes 0.4.
            for (SeqNote& n : t.notes)
                n.velocity *= velocity;
            t.lengthBeats = beat;
            r.tracks.push_back(t);
        } else {
            cx.fail("unknown line: " + cmd);
        }
    }
    // These faults belong to no single line, so they are reported at the last line read.
    Context end(name, lineNo);
    if (!kindSet) end.fail("a recipe starts with `kind sfx` or `kind music`");
    if (r.variants.empty()) end.fail("a recipe names at least one id");
    if (r.hits.empty() && r.tracks.empty()) end.fail("a recipe plays at least one hit or track");
    if (r.music && !r.hits.empty()) end.fail("music is written in tracks, not hits");
    if (!r.music && !r.tracks.empty()) end.fail("an effect is written in hits, not tracks");
    if (r.loop && r.music) {
        if (r.bars < 1) end.fail("looping music needs `bars`");
        for (const Track& t : r.tracks) {
            // A shorter or longer track would slip against the others at each repeat. With 8 bars
            // of 4 beats every track must reach 32 beats, padded with rests if need be.
            if (std::abs(t.lengthBeats - r.bars * r.beats) > 1e-6) {
                end.fail("every track of a loop must last " + std::to_string(r.bars * r.beats) +
                         " beats, one has " + std::to_string(t.lengthBeats));
            }
        }
    }
    if (r.loop && !r.music && r.length <= 0.05) end.fail("a looping effect needs a `length`");
    return r;
}

Recipe loadRecipe(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw RecipeError("cannot read " + path);
    std::stringstream buf;
    buf << f.rdbuf();
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return parseRecipe(buf.str(), name);
}

} // namespace soundgen
