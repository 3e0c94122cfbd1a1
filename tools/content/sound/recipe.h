// A recipe is a short text that describes one sound, or one family of sounds sharing a timbre.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise, Fm, Pluck };

// How one voice sounds; every field can be set on a `voice` line and overridden on a `hit` or `track`.
struct Voice {
    Wave wave = Wave::Sine;
    double gain = 1, pan = 0;
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    double detune = 0;                           // cents between two unison oscillators
    std::vector<double> harmonics;               // added partials of a sine voice
    double pulseWidth = 0.5;                     // square
    double ratio = 2, index = 0, indexDecay = 0; // fm
    double brightness = 0.5, feedback = 0.996;   // pluck
    double bend = 0, bendTime = 0;               // semitones reached after bendTime (0: over the whole note)
    double vibrato = 0, vibratoRate = 5;
    double tremolo = 0, tremoloRate = 6;
    double lowpass = 0, lowpassTo = 0, sweepTime = 0, q = 0.707;
    double highpass = 0;
    double bandpass = 0, bandpassTo = 0, bandQ = 1;
    double reverbSend = 1, echoSend = 1;
    double gate = 0.9; // share of a sequenced note that is held
    double freq = 440; // used by hits without a note and by `x` in a track
};

// One sound event in seconds.
struct Hit {
    Voice voice;
    double at = 0, dur = 0.1, freq = 440, velocity = 1;
    int repeat = 1;
    double every = 0.1, step = 0, fade = 1; // per repeat: delay, semitone step, gain factor
    std::vector<double> arp;                // per repeat semitone offsets, instead of `step`
};

// One note of a track, placed in beats.
struct SeqNote {
    double beat = 0, length = 1, velocity = 1;
    std::vector<double> freqs; // a chord when there are several
};

struct Track {
    Voice voice;
    std::vector<SeqNote> notes;
    double lengthBeats = 0;
    double humanise = 0; // seconds of random timing spread
};

// One output id of a recipe, with what it changes in the family's sound.
struct Variant {
    std::string id;
    double pitch = 0;   // semitones
    double speed = 1;   // time scale; above 1 is faster
    double volume = -1; // below zero: the recipe's volume
    int seed = 0;
};

struct Recipe {
    std::string name;
    bool music = false;
    bool loop = false;
    bool stereo = false;
    double volume = 0.7;
    double peakDb = -3;
    double loudnessDb = 0; // RMS of the loudest 50 ms; at zero only the peak is matched
    double length = 0;     // seconds: the loop length of a looping effect, or a minimum length
    double tempo = 100;
    int beats = 4, bars = 0;
    double swing = 0;
    int seed = 1;
    double echoTime = 0, echoFeedback = 0, echoMix = 0, echoTone = 5000;
    double reverbMix = 0, reverbSize = 0.5, reverbDamp = 0.4;
    double tail = -1; // seconds of silence allowed for effect tails; below zero: worked out
    std::vector<Variant> variants;
    std::map<std::string, Voice> voices;
    std::vector<Hit> hits;
    std::vector<Track> tracks;
    // Loop length in seconds of a looping recipe.
    double loopSeconds() const;
};

// Parses the text of a recipe; `name` is only used in error messages.
Recipe parseRecipe(const std::string& text, const std::string& name);
Recipe loadRecipe(const std::string& path);

// Frequency of a note name such as "A4", "C#5" or "Eb3".
double noteFrequency(const std::string& note);

// Ids become file names, so only letters, digits and underscores are accepted.
bool validId(const std::string& id);

} // namespace soundgen
