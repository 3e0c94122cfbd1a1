// Small building blocks of the sound synthesiser: oscillators, filters, envelopes and effects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Deterministic noise so that a recipe always renders the same file.
class Rng {
public:
    explicit Rng(uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    uint64_t state_;
};

// Band-limiting correction for the jumps of saw and square waves, so high notes do not alias into grit.
double polyBlep(double phase, double step);

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class Svf {
public:
    enum class Mode { Low, High, Band };
    explicit Svf(Mode mode)
        : mode_(mode) {}
    void set(double cutoffHz, double q);
    double process(double x);
    void reset() { ic1_ = ic2_ = 0; }

private:
    Mode mode_;
    double g_ = 0, k_ = 1.414, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    // Level at time t of a note whose gate lasts `gate` seconds; reaches exactly zero at gate + release.
    double level(double t, double gate) const;
};

// Karplus-Strong string: a noise burst circulating through a damped delay line.
class Pluck {
public:
    Pluck(double freq, double brightness, double feedback, Rng& rng);
    double process();

private:
    std::vector<double> line_;
    double frac_;
    size_t pos_ = 0;
    double feedback_;
    double last_ = 0;
};

// Feedback delay with a darkening filter in the loop, for echoes.
class Echo {
public:
    Echo(double seconds, double feedback, double toneHz);
    double process(double x);

private:
    std::vector<double> line_;
    size_t pos_ = 0;
    double feedback_;
    Svf tone_{Svf::Mode::Low};
};

// A plain room: parallel damped combs feeding serial allpasses, with a per-channel spread.
class Reverb {
public:
    Reverb(double size, double damping, int spread);
    double process(double x);

private:
    struct Comb {
        std::vector<double> line;
        size_t pos = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<double> line;
        size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    double feedback_, damping_;
};

} // namespace soundgen
