/*
 * Renders one variant of a recipe to 16-bit audio and checks the result. collectEvents turns hits
 * or tracks into timed events; renderNote makes the samples of each, and Bus mixes them into dry
 * and effect-send buffers. Echo, reverb and an offset filter follow, then trimming and fades for
 * one-shot sounds, then gain and conversion. A loop has a fixed length, and whatever passes its
 * end is folded back to its start. Random numbers come from generators seeded by the recipe and
 * variant, so the same input gives the same sound. problems() has the last word before the audio
 * is returned.
 */
#include "render.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace soundgen {

namespace {

// The rate as a double, so that dividing by it never truncates.
constexpr double kSr = kSampleRate;

// Speed 2 turns an attack of 0.1 s into 0.05 s. Vibrato and tremolo rates are left alone, and a
// bend or sweep time of 0 stays 0 and keeps its meaning of the whole note.
void scaleTimes(Voice& v, double speed) {
    v.attack /= speed;
    v.decay /= speed;
    v.release /= speed;
    v.bendTime /= speed;
    v.sweepTime /= speed;
    v.indexDecay /= speed;
}

// Sweeps exponentially from `from` to `to` over `time` seconds, then holds.
double sweep(double from, double to, double t, double time) {
    // A target of 0 is the default and means no sweep. Callers pass a `from` above 0, which the
    // division needs. From 200 to 3200 Hz the halfway point is 800 Hz, an equal ratio on both
    // sides.
    if (to <= 0 || time <= 0) return from;
    double u = std::min(t / time, 1.0);
    return from * std::pow(to / from, u);
}

// Phase is counted in cycles from 0 to 1 and moves by freq / rate per sample, so the frequency may
// change at every call without a jump in the wave.
class Oscillator {
public:
    double next(const Voice& v, double freq) {
        double step = freq / kSr;
        double out = 0;
        switch (v.wave) {
        case Wave::Sine:
            if (v.harmonics.empty()) {
                out = std::sin(2 * kPi * phase_);
            } else {
                double norm = 1;
                out = std::sin(2 * kPi * phase_);
                for (size_t k = 0; k < v.harmonics.size(); ++k) {
                    // The first listed harmonic is the second partial, as the sine itself is the
                    // first. Partials from 0.45 of the sample rate upwards are left out, since
                    // they would come close to folding back as false tones.
                    double mult = static_cast<double>(k + 2);
                    if (freq * mult >= kSr * 0.45) break;
                    out += v.harmonics[k] * std::sin(2 * kPi * phase_ * mult);
                    // Summing the levels of the partials in use keeps the output within -1..1:
                    // harmonics 0.5 and 0.25 are divided by 1.75.
                    norm += std::abs(v.harmonics[k]);
                }
                out /= norm;
            }
            break;
        case Wave::Triangle:
            out = 2.0 * std::abs(2.0 * phase_ - 1.0) - 1.0;
            break;
        case Wave::Saw:
            // polyBlep rounds off the jump where the phase wraps, which would otherwise add harsh
            // aliased tones.
            out = 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
            break;
        case Wave::Square: {
            double pw = std::clamp(v.pulseWidth, 0.05, 0.95);
            out = phase_ < pw ? 1.0 : -1.0;
            out += polyBlep(phase_, step);
            // Both edges of the pulse need smoothing. The argument is the phase counted from the
            // falling edge: with a width of 0.25 it is 0 just when phase_ is 0.25.
            out -= polyBlep(std::fmod(phase_ + 1.0 - pw, 1.0), step);
            break;
        }
        case Wave::Fm:
            out = std::sin(2 * kPi * phase_ + index_ * std::sin(2 * kPi * modPhase_));
            // The modulator has its own phase, so a ratio that isn't whole doesn't jump when the
            // carrier wraps.
            modPhase_ = std::fmod(modPhase_ + step * v.ratio, 1.0);
            break;
        // renderNote makes these two itself; the oscillator has no wave for them.
        case Wave::Noise:
        case Wave::Pluck:
            break;
        }
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return out;
    }
    void setIndex(double index) { index_ = index; }
    void setPhase(double p) { phase_ = p; }

private:
    double phase_ = 0, modPhase_ = 0, index_ = 0;
};

// One note of a voice, from its onset to the end of its release.
std::vector<double> renderNote(const Voice& v, double freq, double gate, double velocity, Rng& rng) {
    Adsr env{v.attack, v.decay, v.sustain, v.release};
    // `gate` is how long the note is held, and the release comes on top. At least 2 ms are added
    // even if the release is 0.
    double total = gate + std::max(v.release, 0.002);
    size_t len = static_cast<size_t>(total * kSr) + 1;
    std::vector<double> out(len, 0.0);
    Oscillator osc[2];
    // Drawn for every note, with or without unison, so that turning detune on doesn't shift the
    // random numbers that later notes receive. The random phase keeps the two oscillators from
    // starting in step.
    osc[1].setPhase(rng.unit());
    bool unison = v.detune > 0 && v.wave != Wave::Noise && v.wave != Wave::Pluck;
    // Half the detune goes up and half down, hence 2400 instead of 1200. At 10 cents the
    // oscillators lie 5 above and 5 below the written pitch, which stays in the middle.
    double spread = std::pow(2.0, v.detune / 2400.0);
    std::unique_ptr<Pluck> pluck;
    // The string gets its pitch here once; the bend and vibrato worked out in the loop don't reach
    // it.
    if (v.wave == Wave::Pluck) pluck = std::make_unique<Pluck>(freq, v.brightness, v.feedback, rng);
    Svf lp(Svf::Mode::Low), hp(Svf::Mode::High), bp(Svf::Mode::Band);
    if (v.highpass > 0) hp.set(v.highpass, 0.707);
    double sweepTime = v.sweepTime > 0 ? v.sweepTime : gate;
    for (size_t i = 0; i < len; ++i) {
        double t = static_cast<double>(i) / kSr;
        double level = env.level(t, gate);
        // Filter settings are refreshed every 32 samples to save work. Sample 0 is one of them, so
        // the filters are set before they process anything.
        if ((i & 31) == 0) {
            if (v.lowpass > 0) lp.set(sweep(v.lowpass, v.lowpassTo, t, sweepTime), v.q);
            if (v.bandpass > 0) bp.set(sweep(v.bandpass, v.bandpassTo, t, sweepTime), v.bandQ);
        }
        double bendTime = v.bendTime > 0 ? v.bendTime : gate;
        // The bend runs evenly in semitones and then holds. With bend=12 over 0.5 s, the pitch is
        // 6 semitones up after 0.25 s.
        double semis = v.bend * std::min(t / bendTime, 1.0);
        double f = freq * std::pow(2.0, semis / 12.0);
        if (v.vibrato > 0) {
            // Vibrato fades in, as a singer's would.
            double depth = v.vibrato * std::min(t / 0.2, 1.0);
            f *= std::pow(2.0, depth * std::sin(2 * kPi * v.vibratoRate * t) / 1200.0);
        }
        double x = 0;
        if (v.wave == Wave::Noise) {
            x = rng.bipolar();
        } else if (pluck) {
            x = pluck->process();
        } else {
            double index = v.indexDecay > 0 ? v.index * std::exp(-t / v.indexDecay) : v.index;
            osc[0].setIndex(index);
            osc[1].setIndex(index);
            if (unison) {
                x = 0.5 * (osc[0].next(v, f * spread) + osc[1].next(v, f / spread));
            } else {
                x = osc[0].next(v, f);
            }
        }
        if (v.lowpass > 0) x = lp.process(x);
        if (v.highpass > 0) x = hp.process(x);
        if (v.bandpass > 0) x = bp.process(x);
        // Tremolo only ever lowers the level and starts from full: a depth of 0.4 swings between 1
        // and 0.6.
        double trem = 1.0 - v.tremolo * 0.5 * (1.0 - std::cos(2 * kPi * v.tremoloRate * t));
        out[i] = x * level * v.gain * velocity * trem;
    }
    return out;
}

// The voice pointer leads into the vector owned by render(), so events must not outlive it.
struct Event {
    const Voice* voice;
    double start, gate, freq, velocity;
};

struct Bus {
    size_t n;
    bool circular;
    std::vector<double> left, right, reverb, echo;
    explicit Bus(size_t frames, bool wrap)
        : n(frames)
        , circular(wrap)
        , left(frames)
        , right(frames)
        , reverb(frames)
        , echo(frames) {}
    void add(const Voice& v, long start, const std::vector<double>& note) {
        double angle = (v.pan + 1.0) * kPi / 4.0;
        // Equal-power panning scaled so that a centred voice keeps a gain of 1 on both sides; hard
        // left gives about 1.41 and 0.
        double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
        for (size_t i = 0; i < note.size(); ++i) {
            long idx = start + static_cast<long>(i);
            if (circular) {
                // A tail that runs past the loop's end sounds again at its start, exactly as a repeat would.
                idx %= static_cast<long>(n);
                // The remainder of a negative number is negative in C++. Random timing can put a
                // first note before 0, and in a loop of 1000 frames index -3 has to become 997.
                if (idx < 0) idx += static_cast<long>(n);
            } else if (idx < 0 || idx >= static_cast<long>(n)) {
                continue;
            }
            size_t k = static_cast<size_t>(idx);
            left[k] += note[i] * gl;
            right[k] += note[i] * gr;
            // The sends take the note before panning, so the effects hear it in the middle
            // wherever the voice sits.
            reverb[k] += note[i] * v.reverbSend;
            echo[k] += note[i] * v.echoSend;
        }
    }
};

// Runs a stateful effect over the buffer; a loop is fed round several times so that the state at its
// start is the state its own end leaves behind.
template <class Effect>
std::vector<double> runEffect(const std::vector<double>& in, int passes, Effect&& fx) {
    std::vector<double> out(in.size());
    for (int p = 0; p < passes; ++p) {
        for (size_t i = 0; i < in.size(); ++i) {
            double y = fx(in[i]);
            // Only the last pass is kept; the ones before it just build up the state that `fx`
            // holds between calls.
            if (p == passes - 1) out[i] = y;
        }
    }
    return out;
}

std::vector<Event> collectEvents(const Recipe& r, const Variant& var, std::vector<Voice>& voices) {
    double pitch = std::pow(2.0, var.pitch / 12.0);
    double speed = var.speed;
    std::vector<Event> events;
    // Timing has its own generator, apart from the one used for noise, so the draws made here
    // don't disturb the sound of the notes.
    Rng jitter(static_cast<uint64_t>(r.seed * 7919 + var.seed + 17));
    // Voices are copied with their times scaled; reserve so that the pointers stay put.
    voices.reserve(r.hits.size() + r.tracks.size());
    for (const Hit& h : r.hits) {
        voices.push_back(h.voice);
        scaleTimes(voices.back(), speed);
        double fade = 1;
        for (int k = 0; k < h.repeat; ++k) {
            double semis = h.arp.empty() ? h.step * k : h.arp[static_cast<size_t>(k)];
            // Repeats are spaced before the speed is applied: at=0.2 and every=0.1 at speed 2
            // start at 0.1, 0.15 and 0.2 s.
            events.push_back({&voices.back(), (h.at + h.every * k) / speed, h.dur / speed,
                              h.freq * pitch * std::pow(2.0, semis / 12.0), h.velocity * fade});
            fade *= h.fade;
        }
    }
    double beat = 60.0 / r.tempo / speed;
    for (const Track& t : r.tracks) {
        voices.push_back(t.voice);
        scaleTimes(voices.back(), speed);
        for (const SeqNote& n : t.notes) {
            double pos = n.beat;
            double eighths = pos * 2.0;
            // Finds notes halfway between beats: position 1.5 is eighth number 3, which is odd, so
            // swing delays it. Notes on the beat or on sixteenths stay put, and lengths don't
            // change.
            bool offEighth = std::abs(eighths - std::round(eighths)) < 1e-6 && std::llround(eighths) % 2 == 1;
            if (offEighth) pos += r.swing * 0.5;
            // Start and velocity are drawn once per note, so the tones of a chord stay together.
            // Both draws happen even at humanise 0, where they have no effect.
            double start = pos * beat + t.humanise * jitter.bipolar();
            double vel = n.velocity * (1.0 + 0.06 * jitter.bipolar() * (t.humanise > 0 ? 1.0 : 0.0));
            // Scales a chord by the root of its size to hold its power about level: each of four
            // tones gets half the velocity.
            double chord = 1.0 / std::sqrt(static_cast<double>(n.freqs.size()));
            for (double f : n.freqs) {
                events.push_back(
                    {&voices.back(), start, n.length * beat * t.voice.gate, f * pitch, vel * chord});
            }
        }
    }
    return events;
}

} // namespace

Audio render(const Recipe& r, const Variant& var) {
    std::vector<Voice> voices;
    std::vector<Event> events = collectEvents(r, var, voices);
    double speed = var.speed;

    double echoTail = 0;
    if (r.echoMix > 0 && r.echoFeedback > 0) {
        // Time until the repeats have dropped by 60 dB, plus the first delay. With feedback 0.5
        // that takes about 10 repeats, so a time of 0.25 s gives roughly 2.7 s.
        echoTail = r.echoTime * (1.0 + std::log(0.001) / std::log(r.echoFeedback));
    } else if (r.echoMix > 0) {
        echoTail = r.echoTime;
    }
    double reverbTail = r.reverbMix > 0 ? 0.8 + 3.0 * r.reverbSize : 0;
    double effectTail = std::max(echoTail, reverbTail);

    size_t n = 0;
    if (r.loop) {
        // The loop's length comes from the recipe alone. Release and effect tails don't stretch
        // it, because that would break the rhythm at the join.
        n = static_cast<size_t>(std::llround(r.loopSeconds() / speed * kSr));
    } else {
        double end = 0;
        for (const Event& e : events)
            end = std::max(end, e.start + e.gate + e.voice->release);
        // A `tail` in the recipe, even 0, overrides the estimate, which is capped at 4 s.
        double tail = r.tail >= 0 ? r.tail : std::min(effectTail, 4.0);
        n = static_cast<size_t>((std::max(end + tail, r.length / speed) + 0.02) * kSr);
    }
    if (n < 64) throw RecipeError(r.name + ": " + var.id + " is too short");

    Bus bus(n, r.loop);
    // One generator serves all notes in event order, so adding a noise note also changes the
    // random numbers of those after it.
    Rng rng(static_cast<uint64_t>(r.seed * 104729 + var.seed));
    for (const Event& e : events) {
        std::vector<double> note = renderNote(*e.voice, e.freq, e.gate, e.velocity, rng);
        bus.add(*e.voice, std::lround(e.start * kSr), note);
    }

    auto passesFor = [&](double tail) {
        if (!r.loop) return 1;
        // Enough rounds to cover one and a half tails, plus the one that is kept. For a tail of
        // 4.3 s and a loop of 2 s, 6.45 / 2 rounds up to 4, so 5 passes run.
        return 1 + static_cast<int>(std::ceil(tail * 1.5 / (static_cast<double>(n) / kSr)));
    };
    std::vector<double> left = bus.left, right = bus.right;
    if (r.echoMix > 0) {
        Echo echo(r.echoTime / speed, r.echoFeedback, r.echoTone);
        std::vector<double> wet =
            runEffect(bus.echo, passesFor(echoTail), [&](double x) { return echo.process(x); });
        for (size_t i = 0; i < n; ++i) {
            left[i] += wet[i] * r.echoMix;
            right[i] += wet[i] * r.echoMix;
        }
    }
    if (r.reverbMix > 0) {
        Reverb roomL(r.reverbSize, r.reverbDamp, 0), roomR(r.reverbSize, r.reverbDamp, 23);
        int passes = passesFor(reverbTail + 2.0);
        std::vector<double> wetL = runEffect(bus.reverb, passes, [&](double x) { return roomL.process(x); });
        std::vector<double> wetR =
            r.stereo ? runEffect(bus.reverb, passes, [&](double x) { return roomR.process(x); }) : wetL;
        for (size_t i = 0; i < n; ++i) {
            left[i] += wetL[i] * r.reverbMix;
            right[i] += wetR[i] * r.reverbMix;
        }
    }
    // Below hearing there is only offset that wastes headroom.
    {
        Svf dcL(Svf::Mode::High), dcR(Svf::Mode::High);
        // Filtering comes after the effects, so their offset goes too, and before the peak is
        // measured, so the gain is worked out on the filtered sound.
        dcL.set(22.0, 0.6);
        dcR.set(22.0, 0.6);
        left = runEffect(left, passesFor(0.5), [&](double x) { return dcL.process(x); });
        right = runEffect(right, passesFor(0.5), [&](double x) { return dcR.process(x); });
    }
    if (!r.stereo) {
        for (size_t i = 0; i < n; ++i)
            left[i] = 0.5 * (left[i] + right[i]);
    }

    int channels = r.stereo ? 2 : 1;
    double peak = 0;
    for (size_t i = 0; i < n; ++i) {
        // std::max keeps its first argument when the second is NaN, so a broken sample would slip
        // past the peak search without this test.
        if (!std::isfinite(left[i]) || !std::isfinite(right[i])) {
            throw RecipeError(r.name + ": " + var.id + " renders to a non-finite sample");
        }
        peak = std::max(peak, std::abs(left[i]));
        if (channels == 2) peak = std::max(peak, std::abs(right[i]));
    }
    // The gain divides by this peak, so near-silence has to stop here.
    if (peak < 1e-6) throw RecipeError(r.name + ": " + var.id + " renders to silence");

    if (!r.loop) {
        // Cut the inaudible end of the tail, then fade both ends so neither clicks.
        double floor = peak * std::pow(10.0, -66.0 / 20.0);
        size_t last = 0;
        for (size_t i = 0; i < n; ++i) {
            if (std::abs(left[i]) > floor || (channels == 2 && std::abs(right[i]) > floor)) last = i;
        }
        size_t keep = std::min(n, last + static_cast<size_t>(0.015 * kSr));
        // The trim never goes below the recipe's `length`, which for a one-shot sound is a
        // minimum.
        keep = std::max(keep, static_cast<size_t>(r.length / speed * kSr));
        keep = std::min(keep, n);
        left.resize(keep);
        right.resize(keep);
        n = keep;
        // Each fade takes at most a quarter of the sound, so the two can't overlap. A loop gets no
        // fades, as they would leave a dip at every repeat.
        size_t fadeIn = std::min(n / 4, static_cast<size_t>(0.0015 * kSr));
        size_t fadeOut = std::min(n / 4, static_cast<size_t>(0.012 * kSr));
        for (size_t i = 0; i < fadeIn; ++i) {
            double g = static_cast<double>(i) / static_cast<double>(fadeIn);
            left[i] *= g;
            right[i] *= g;
        }
        for (size_t i = 0; i < fadeOut; ++i) {
            double u = static_cast<double>(i) / static_cast<double>(fadeOut);
            double g = u * u;
            left[n - 1 - i] *= g;
            right[n - 1 - i] *= g;
        }
    }

    double gain = std::pow(10.0, r.peakDb / 20.0) / peak;
    if (r.loudnessDb < 0) {
        // Effects are matched on their loudest 50 ms, so a sustained tone is not louder than a click.
        size_t window = static_cast<size_t>(0.05 * kSr);
        double sum = 0, loudest = 0;
        for (size_t i = 0; i < n; ++i) {
            sum += left[i] * left[i] + right[i] * right[i];
            if (i >= window)
                sum -= left[i - window] * left[i - window] + right[i - window] * right[i - window];
            loudest = std::max(loudest, sum);
        }
        double rms = std::sqrt(loudest / (2.0 * static_cast<double>(std::min(window, n))));
        // Loudness can only lower the gain set by the peak. A peak of 0.5 aimed at -3 dB gives
        // 1.42; if the loudest window has an RMS of 0.25 and the aim is -15 dB, 0.71 wins.
        if (rms > 0) gain = std::min(gain, std::pow(10.0, r.loudnessDb / 20.0) / rms);
    }
    Audio audio;
    audio.channels = channels;
    audio.loop = r.loop;
    audio.samples.resize(n * static_cast<size_t>(channels));
    for (size_t i = 0; i < n; ++i) {
        // Stereo samples are interleaved, left first.
        audio.samples[i * channels] =
            static_cast<int16_t>(std::lround(std::clamp(left[i] * gain, -1.0, 1.0) * 32767));
        if (channels == 2) {
            audio.samples[i * 2 + 1] =
                static_cast<int16_t>(std::lround(std::clamp(right[i] * gain, -1.0, 1.0) * 32767));
        }
    }
    // Checked on the final 16-bit samples, so gain and rounding are included. Only the first fault
    // is reported.
    std::vector<std::string> faults = problems(audio);
    if (!faults.empty()) throw RecipeError(r.name + ": " + var.id + ": " + faults.front());
    return audio;
}

Seam loopSeam(const Audio& a, int channel) {
    size_t n = a.frames();
    Seam s;
    if (n < 4) return s;
    // The join should be no bigger a step than those just before and after it.
    size_t window = std::min<size_t>(1024, n / 2 - 1);
    for (size_t i = 0; i < window; ++i) {
        s.typicalStep = std::max(s.typicalStep, std::abs(a.at(i + 1, channel) - a.at(i, channel)));
        s.typicalStep =
            std::max(s.typicalStep, std::abs(a.at(n - 1 - i, channel) - a.at(n - 2 - i, channel)));
    }
    // When the loop repeats, the first sample follows the last, so this is the step heard at the
    // join.
    s.jump = std::abs(a.at(0, channel) - a.at(n - 1, channel));
    return s;
}

std::vector<std::string> problems(const Audio& a) {
    std::vector<std::string> out;
    size_t n = a.frames();
    if (n == 0) return {"no samples"};
    int peak = 0;
    for (int16_t s : a.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (peak > kPeakLimit) out.push_back("clips: peak " + std::to_string(peak) + " above -1 dBFS");
    // 328 of 32768 is about one hundredth, or -40 dB.
    if (peak < 328) out.push_back("nearly silent: peak " + std::to_string(peak));
    for (int c = 0; c < a.channels; ++c) {
        if (a.loop) {
            Seam s = loopSeam(a, c);
            // The floor of 48 lets a loop that is almost still at its ends pass with a tiny step.
            if (s.jump > std::max(s.typicalStep, 48)) {
                out.push_back("loop seam jumps by " + std::to_string(s.jump) + " where steps are up to " +
                              std::to_string(s.typicalStep));
            }
        } else {
            if (std::abs(a.at(0, c)) > 64) out.push_back("starts with a click");
            if (std::abs(a.at(n - 1, c)) > 64) out.push_back("ends with a click");
        }
    }
    return out;
}

Level measure(const Audio& a) {
    Level l;
    double sum = 0;
    int peak = 0;
    for (int16_t s : a.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    if (a.samples.empty()) return l;
    // Taking at least 1 avoids the logarithm of 0: digital silence reads about -90.3 dB, for the
    // peak and the RMS alike. The RMS covers the whole sound, so a short effect with a long tail
    // reads lower than the 50 ms window used in render().
    l.peakDb = 20.0 * std::log10(std::max(peak, 1) / 32768.0);
    l.rmsDb =
        10.0 * std::log10(std::max(sum / static_cast<double>(a.samples.size()), 1.0) / (32768.0 * 32768.0));
    return l;
}

} // namespace soundgen
