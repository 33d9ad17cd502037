#include "recipes.h"

#include <algorithm>
#include <array>

namespace synth {
namespace {

Track silence(double seconds)
{
    return Track(at(seconds), 0.0);
}

// --- Bells and glass: struck modes --------------------------------------------

struct Partial {
    double ratio, level, decay;
};

// Strikes a set of modes at the given times; each strike is an impulse plus a
// few milliseconds of noise for the hammer's knock.
void strike(Track& out, double pitch, const std::vector<Partial>& partials, const std::vector<std::pair<double, double>>& hits,
            double knock, std::uint64_t seed)
{
    std::vector<Mode> modes;
    for (const Partial& p : partials)
        modes.emplace_back(pitch * p.ratio, p.decay, p.level);
    Noise noise(seed);
    Biquad bright = Biquad::highPass(2500);
    std::vector<double> excite(out.size(), 0.0);
    for (const auto& [when, force] : hits) {
        const std::size_t n = at(when);
        if (n < excite.size())
            excite[n] += force;
    }
    double knockLeft = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (excite[i] != 0)
            knockLeft = excite[i];
        double in = excite[i];
        double y = 0;
        for (Mode& m : modes)
            y += m.step(in);
        // The knock: a short burst of bright noise, decaying in ~3 ms.
        const double n = bright.step(noise.next() * knockLeft);
        knockLeft *= 0.9925;
        out[i] += y + knock * n;
    }
}

// A mechanical alarm clock: a hammer rattling between two bells about
// eighteen times a second, then the bells ringing out.
Track alarmBell(double seconds)
{
    Track out = silence(seconds);
    const std::vector<Partial> bell = {
        {1.0, 1.0, 0.55}, {2.76, 0.55, 0.30}, {5.40, 0.32, 0.18}, {8.93, 0.18, 0.10}};
    Noise jitter(11);
    std::vector<std::pair<double, double>> left, right;
    const double ringUntil = 2.2;
    int k = 0;
    for (double t = 0.005; t < ringUntil; t += 1.0 / 18.0, ++k) {
        const double when = t + 0.0015 * jitter.next();
        const double force = 0.85 + 0.15 * jitter.next();
        (k % 2 ? right : left).emplace_back(std::max(0.0, when), force);
    }
    strike(out, 1650, bell, left, 0.6, 21);
    strike(out, 1890, bell, right, 0.6, 22);
    return out;
}

// Church-bell partials around the strike note: hum, prime, minor-third
// tierce, quint, nominal and a few above.
const std::vector<Partial> kChurchBell = {
    {0.5, 0.35, 2.4}, {1.0, 0.55, 1.7}, {1.19, 0.40, 1.2}, {1.5, 0.20, 0.9},
    {2.0, 0.70, 1.0}, {2.52, 0.22, 0.5}, {3.0, 0.15, 0.4}, {4.07, 0.10, 0.25}};

// The Westminster chime, its last two changes ("G# E F# B, B F# G# E"), and
// the hour bell striking.
Track bigBen(double seconds)
{
    Track out = silence(seconds);
    const double gs4 = 415.30, fs4 = 369.99, e4 = 329.63, b3 = 246.94;
    const std::array<double, 8> notes = {gs4, e4, fs4, b3, b3, fs4, gs4, e4};
    const std::array<double, 8> onsets = {0.0, 0.42, 0.84, 1.26, 2.10, 2.52, 2.94, 3.36};
    for (std::size_t i = 0; i < notes.size(); ++i)
        strike(out, notes[i], kChurchBell, {{onsets[i] + 0.01, 0.55}}, 0.25, 100 + i);
    // The great bell: a low E, heavier and longer.
    std::vector<Partial> great = kChurchBell;
    for (Partial& p : great)
        p.decay *= 1.5;
    strike(out, 164.81, great, {{4.35, 1.1}}, 0.5, 200);
    return out;
}

// A wine glass tapped with a spoon: a few high, widely spaced modes, the
// lowest beating slowly against its twin.
Track glass(double seconds)
{
    Track out = silence(seconds);
    const std::vector<Partial> modes = {
        {1.0, 0.80, 1.3}, {1.0011, 0.35, 1.3}, {2.83, 0.45, 0.6}, {5.42, 0.25, 0.3}, {8.76, 0.12, 0.15}};
    strike(out, 1320, modes, {{0.01, 1.0}}, 0.8, 31);
    return out;
}

// A two-note rising chime, soft and short.
Track confirmChime(double seconds)
{
    Track out = silence(seconds);
    const std::vector<Partial> tone = {{1.0, 1.0, 0.35}, {2.0, 0.25, 0.2}, {3.0, 0.12, 0.12}};
    strike(out, 1318.5, tone, {{0.01, 0.8}}, 0.1, 41);
    strike(out, 1975.5, tone, {{0.15, 0.8}}, 0.1, 42);
    return out;
}

// --- Voices: a buzzing source through moving formants -------------------------

struct Syllable {
    double start, length;
    std::vector<Point> pitch; // Hz over the syllable's own time
    std::array<double, 3> formantsFrom, formantsTo;
    double level;
};

// A rooster's crow: a harsh, harmonic-rich voice whose every other pulse is
// weaker (the rough, doubled buzz of a crow), with pitch jitter and a breathy
// edge, shaped by three moving formants.
Track crow(double seconds, const std::vector<Syllable>& syllables, double breath, double rasp, std::uint64_t seed)
{
    Track out = silence(seconds);
    Oscillator voice;
    Noise noise(seed);
    Biquad f1 = Biquad::bandPass(700, 5), f2 = Biquad::bandPass(1400, 6), f3 = Biquad::bandPass(2800, 6);
    Biquad air = Biquad::bandPass(3000, 1.2);
    double wander = 0, lastPhase = 0;
    bool oddCycle = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const Syllable* s = nullptr;
        for (const Syllable& c : syllables) {
            if (t >= c.start - 0.015 && t <= c.start + c.length + 0.025)
                s = &c;
        }
        if (!s) {
            // Let the filters ring down into the gap.
            out[i] = f1.step(0) + f2.step(0) + f3.step(0);
            continue;
        }
        const double local = std::clamp(t - s->start, 0.0, s->length);
        const double x = local / s->length;
        wander = 0.995 * wander + 0.005 * noise.next();
        const double hz = curve(s->pitch, local) * (1 + rasp * 4 * wander) * (1 + 0.012 * std::sin(kTwoPi * 5.5 * t));
        if (i % 64 == 0) {
            f1.retune(s->formantsFrom[0] + (s->formantsTo[0] - s->formantsFrom[0]) * x, 5);
            f2.retune(s->formantsFrom[1] + (s->formantsTo[1] - s->formantsFrom[1]) * x, 6);
            f3.retune(s->formantsFrom[2] + (s->formantsTo[2] - s->formantsFrom[2]) * x, 6);
        }
        const double env = s->level * gate(t, s->start, s->start + s->length, 0.015, 0.025);
        double pulse = voice.pulse(hz, 0.25);
        const double phase = voice.phase();
        if (phase < lastPhase)
            oddCycle = !oddCycle;
        lastPhase = phase;
        pulse *= oddCycle ? 1 - rasp : 1.0;
        const double buzz = pulse * env * (1 + 0.3 * rasp * noise.next());
        const double hiss = air.step(noise.next()) * env * breath;
        out[i] = 1.3 * f1.step(buzz) + 1.0 * f2.step(buzz) + 0.6 * f3.step(buzz) + 0.08 * buzz + hiss;
    }
    return out;
}

// "Cock-a-doodle-doo": four short rising calls and a long held one that falls.
Track rooster(double seconds)
{
    const std::array<double, 3> open = {850, 1700, 2900}, round = {600, 1200, 2600}, mid = {750, 1500, 2800};
    return crow(seconds,
                {
                    {0.05, 0.12, {{0, 470}, {0.12, 560}}, mid, open, 0.7},
                    {0.25, 0.08, {{0, 560}, {0.08, 600}}, open, open, 0.55},
                    {0.41, 0.17, {{0, 610}, {0.17, 690}}, round, mid, 0.85},
                    {0.66, 0.11, {{0, 690}, {0.11, 650}}, mid, open, 0.7},
                    {0.85, 1.20, {{0, 650}, {0.3, 730}, {0.85, 745}, {1.20, 520}}, round, open, 0.95},
                },
                0.06, 0.25, 51);
}

// A second rooster: lower, hoarser and slower, three parts with a long
// sinking end.
Track rooster2(double seconds)
{
    const std::array<double, 3> open = {900, 2000, 3100}, round = {650, 1300, 2700};
    return crow(seconds,
                {
                    {0.05, 0.22, {{0, 360}, {0.22, 450}}, round, open, 0.75},
                    {0.38, 0.15, {{0, 450}, {0.15, 500}}, open, open, 0.6},
                    {0.64, 1.65, {{0, 480}, {0.4, 560}, {1.0, 545}, {1.65, 330}}, open, round, 0.95},
                },
                0.15, 0.45, 52);
}

// A klaxon: a motor-driven diaphragm horn rising "ah-oo" and dropping "gah".
Track aoogah(double seconds)
{
    Track out = silence(seconds);
    Oscillator horn;
    Biquad f1 = Biquad::bandPass(700, 3), f2 = Biquad::bandPass(1400, 4), f3 = Biquad::bandPass(2800, 5);
    for (double start : {0.05, 1.55}) {
        for (std::size_t i = at(start); i < at(start + 1.40) && i < out.size(); ++i) {
            const double t = double(i) / kRate - start;
            const double hz = curve({{0, 105}, {0.45, 330}, {1.02, 345}, {1.28, 205}}, t);
            const double vowel = curve({{0, 800}, {0.45, 420}, {1.02, 430}, {1.15, 850}}, t);
            if (i % 64 == 0)
                f1.retune(vowel, 3);
            const double env = gate(t, 0.03, 1.25, 0.03, 0.06);
            const double buzz = horn.pulse(hz, 0.18) * env;
            const double y = 1.4 * f1.step(buzz) + 0.9 * f2.step(buzz) + 0.5 * f3.step(buzz) + 0.15 * buzz;
            out[i] += std::tanh(2.2 * y);
        }
    }
    return out;
}

// --- Electronic alarms ------------------------------------------------------

// A digital alarm clock: groups of four thin, high beeps.
Track alarmBeep(double seconds)
{
    Track out = silence(seconds);
    Oscillator piezo;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        double env = 0;
        for (double group : {0.0, 1.0})
            for (int b = 0; b < 4; ++b) {
                const double on = group + 0.01 + b * 0.13;
                env += gate(t, on, on + 0.07, 0.002, 0.003);
            }
        const double p = piezo.advance(3200);
        const double w = kTwoPi * p;
        out[i] = env * (std::sin(w) + std::sin(3 * w) / 3 + std::sin(5 * w) / 5);
    }
    return out;
}

// A harsh buzzer: a clipped 120 Hz rasp in two long blasts.
Track buzzer(double seconds)
{
    Track out = silence(seconds);
    Oscillator low, high;
    Noise noise(61);
    Biquad body = Biquad::highPass(90);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = gate(t, 0.01, 1.0, 0.006, 0.012) + gate(t, 1.26, 2.25, 0.006, 0.012);
        if (env == 0) {
            out[i] = body.step(0);
            continue;
        }
        const double raw = 0.7 * low.saw(120) + 0.5 * high.pulse(240, 0.3) + 0.25 * noise.next();
        out[i] = env * body.step(std::tanh(4 * raw));
    }
    return out;
}

// A car horn: two horns a third apart, a short honk and a long one.
Track carHorn(double seconds)
{
    Track out = silence(seconds);
    Oscillator lowHorn, highHorn;
    Biquad body1 = Biquad::bandPass(1000, 1.5), body2 = Biquad::bandPass(2500, 3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        double env = 0, since = 10;
        for (auto [on, off] : {std::pair{0.03, 0.36}, std::pair{0.55, 1.55}}) {
            const double e = gate(t, on, off, 0.015, 0.03);
            if (e > 0) {
                env = e;
                since = t - on;
            }
        }
        // Each honk starts a little flat while the diaphragms come up to speed.
        const double settle = 1 - 0.03 * std::exp(-std::max(0.0, since) / 0.02);
        const double buzz = env * (lowHorn.pulse(405 * settle, 0.35) + 0.9 * highHorn.pulse(510 * settle, 0.35));
        const double y = 1.2 * body1.step(buzz) + 0.6 * body2.step(buzz) + 0.25 * buzz;
        out[i] = std::tanh(1.8 * y);
    }
    return out;
}

// --- Pipes and chords -------------------------------------------------------

// A cuckoo clock: the little door clacks, then three calls on two wooden
// pipes a minor third apart.
Track cuckoo(double seconds)
{
    Track out = silence(seconds);
    Oscillator pipe;
    Noise noise(71);
    Biquad breath = Biquad::bandPass(784, 8);
    Biquad wood = Biquad::bandPass(1200, 4);
    const double high = 784, low = 659.25;
    std::vector<std::pair<double, double>> notes; // onset, pitch
    for (double call : {0.18, 1.18, 2.18}) {
        notes.emplace_back(call, high);
        notes.emplace_back(call + 0.30, low);
    }
    double clack = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        if (i == at(0.02) || i == at(0.06))
            clack = 1.0;
        double hz = high, env = 0, chiff = 0;
        for (const auto& [on, pitch] : notes) {
            const double len = pitch == high ? 0.20 : 0.36;
            const double e = gate(t, on, on + len, 0.025, 0.05);
            if (e > 0) {
                env = e;
                hz = pitch;
                chiff = std::exp(-std::max(0.0, t - on + 0.025) / 0.015);
            }
        }
        if (i % 64 == 0)
            breath.retune(hz, 8);
        const double w = kTwoPi * pipe.advance(hz);
        const double tone = std::sin(w) + 0.22 * std::sin(2 * w) + 0.10 * std::sin(3 * w);
        const double air = breath.step(noise.next()) * (0.5 + 3 * chiff);
        out[i] = env * (0.8 * tone + 0.25 * air) + 0.6 * wood.step(noise.next() * clack);
        clack *= 0.996;
    }
    return out;
}

// A short major chord (C E G C), gently strummed, on a bell-like electric piano.
Track chord(double seconds)
{
    Track out = silence(seconds);
    const std::array<double, 4> notes = {523.25, 659.26, 783.99, 1046.50};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double on = 0.01 + 0.018 * n;
        Oscillator carrier, modulator;
        for (std::size_t i = at(on); i < out.size(); ++i) {
            const double t = double(i) / kRate - on;
            const double index = 0.2 + 1.4 * std::exp(-t / 0.15);
            const double m = std::sin(kTwoPi * modulator.advance(notes[n]));
            const double c = carrier.advance(notes[n]);
            const double env = rise(t, 0.004) * std::exp(-t / 0.7);
            out[i] += 0.25 * env * std::sin(kTwoPi * c + index * m);
        }
    }
    return out;
}

} // namespace

const std::vector<Recipe>& recipes()
{
    static const std::vector<Recipe> list = {
        {"Alarm.wav", 3.2, true, alarmBell},
        {"BigBen.wav", 6.0, true, bigBen},
        {"Rooster.wav", 2.6, true, rooster},
        {"Cuckoo.wav", 3.2, true, cuckoo},
        {"Glass.wav", 3.0, true, glass},
        {"AlarmBeep.wav", 2.0, true, alarmBeep},
        {"Aoogah.wav", 3.0, true, aoogah},
        {"BuzzerX.wav", 2.5, true, buzzer},
        {"CarHornX.wav", 2.2, true, carHorn},
        {"Rooster2.wav", 2.9, true, rooster2},
        {"wavfileset2.wav", 1.2, false, confirmChime},
        {"wavchord.wav", 1.6, false, chord},
    };
    return list;
}

} // namespace synth
