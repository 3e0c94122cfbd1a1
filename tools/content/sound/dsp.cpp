/*
 * Computes sound one sample at a time at kSampleRate: a saw/square edge correction, a filter, an
 * envelope, a plucked string, an echo and a reverb. The filter, string and delay effects keep
 * their state between calls, so process must run once per sample, in order, on one instance per
 * voice or channel. The string shapes its starting noise with the filter, and the echo runs its
 * repeats through one.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Phase runs from 0 to 1 and step is its advance per sample. The correction rises to 1 just before
// the wrap, restarts at -1 and is back at 0 one step later; a zero step returns 0 without
// dividing.
double polyBlep(double phase, double step) {
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Changes coefficients only and keeps the filter's memory, so it can be called mid-note. The upper
// clamp keeps tan away from its pole at half the sample rate.
void Svf::set(double cutoffHz, double q) {
    double fc = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    g_ = std::tan(kPi * fc / kSampleRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

double Svf::process(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
    case Mode::Low:
        return v2;
    case Mode::High:
        return x - k_ * v1 - v2;
    case Mode::Band:
        return v1;
    }
    return v2;
}

double Adsr::level(double t, double gate) const {
    auto held = [this](double u) {
        double a = std::max(attack, 0.001);
        if (u < a) {
            double x = u / a;
            return x * x * (3.0 - 2.0 * x); // smooth start, no corner at the onset
        }
        if (decay <= 0) return sustain;
        return sustain + (1.0 - sustain) * std::exp(-(u - a) / decay);
    };
    if (t < 0) return 0.0;
    if (t < gate) return held(t);
    // Release falls from the level reached at the gate, even mid-attack: with attack 0.1 and gate
    // 0.05 it starts at 0.5, and halfway through it is at 0.125.
    double r = std::max(release, 0.002);
    double u = (t - gate) / r;
    if (u >= 1.0) return 0.0;
    double from = held(gate);
    return from * (1.0 - u) * (1.0 - u);
}

Pluck::Pluck(double freq, double brightness, double feedback, Rng& rng)
    : feedback_(feedback) {
    double period = kSampleRate / std::max(freq, 20.0);
    size_t n = static_cast<size_t>(period);
    frac_ = period - static_cast<double>(n);
    // At least two samples, so process reads two different slots.
    line_.resize(std::max<size_t>(n, 2));
    // A softened burst gives a rounder string than raw white noise.
    Svf soften(Svf::Mode::Low);
    soften.set(400.0 + brightness * 12000.0, 0.7);
    for (double& s : line_)
        s = soften.process(rng.bipolar());
}

double Pluck::process() {
    size_t n = line_.size();
    double a = line_[pos_];
    double b = line_[(pos_ + 1) % n];
    // Averaging two taps damps highs; the fraction tunes the loop between whole samples.
    double out = a + (b - a) * frac_;
    double next = feedback_ * 0.5 * (out + last_);
    last_ = out;
    line_[pos_] = next;
    pos_ = (pos_ + 1) % n;
    return out;
}

Echo::Echo(double seconds, double feedback, double toneHz)
    : line_(std::max<size_t>(1, static_cast<size_t>(seconds * kSampleRate)))
    , feedback_(feedback) {
    tone_.set(toneHz, 0.6);
}

// Returns only the delayed signal. The first repeat is unfiltered; each later one has passed the
// tone filter once more.
double Echo::process(double x) {
    double delayed = line_[pos_];
    line_[pos_] = x + tone_.process(delayed) * feedback_;
    pos_ = (pos_ + 1) % line_.size();
    return delayed;
}

Reverb::Reverb(double size, double damping, int spread)
    : feedback_(0.70 + 0.27 * std::clamp(size, 0.0, 1.0))
    , damping_(std::clamp(damping, 0.0, 0.95)) {
    static constexpr int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int allpassLengths[] = {556, 441, 341, 225};
    for (int len : combLengths)
        combs_.push_back({std::vector<double>(static_cast<size_t>(len + spread), 0.0)});
    for (int len : allpassLengths)
        allpasses_.push_back({std::vector<double>(static_cast<size_t>(len + spread), 0.0)});
}

double Reverb::process(double x) {
    double in = x * 0.03;
    double out = 0;
    for (Comb& c : combs_) {
        double y = c.line[c.pos];
        c.store = y * (1.0 - damping_) + c.store * damping_;
        c.line[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.line.size();
        out += y;
    }
    for (Allpass& a : allpasses_) {
        double b = a.line[a.pos];
        a.line[a.pos] = out + b * 0.5;
        a.pos = (a.pos + 1) % a.line.size();
        out = b - out;
    }
    return out;
}

} // namespace soundgen
