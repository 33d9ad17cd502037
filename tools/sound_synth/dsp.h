#pragma once

// Small, deterministic building blocks for the sound recipes: the same
// numbers on every build, so the sound files come out byte for byte the same.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Track = std::vector<double>;

inline std::size_t at(double seconds)
{
    return std::size_t(std::lround(seconds * kRate));
}

// xorshift64*: noise with a fixed seed, uniform in [-1, 1).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed ? seed : 1) {}
    double next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        const std::uint64_t x = m_state * 2685821657736338717ULL;
        return double(x >> 11) / double(1ULL << 52) - 1.0;
    }

private:
    std::uint64_t m_state;
};

// A ringing mode (one partial of a bell or glass): a two-pole resonator that
// answers an impulse of 1 with a sine of amplitude `level` decaying by 1/e
// every `decay` seconds.
class Mode {
public:
    Mode(double hz, double decay, double level)
    {
        const double w = kTwoPi * hz / kRate;
        const double r = std::exp(-1.0 / (decay * kRate));
        m_a1 = 2 * r * std::cos(w);
        m_a2 = -r * r;
        m_gain = level * std::sin(w);
    }
    double step(double in)
    {
        const double y = m_gain * in + m_a1 * m_y1 + m_a2 * m_y2;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_a1, m_a2, m_gain;
    double m_y1 = 0, m_y2 = 0;
};

// A biquad filter (the usual cookbook forms).
class Biquad {
public:
    static Biquad bandPass(double hz, double q)
    {
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q);
        return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
    }
    static Biquad highPass(double hz, double q = 0.7071)
    {
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    static Biquad lowPass(double hz, double q = 0.7071)
    {
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    // Moves a band pass to a new centre, keeping its state (for gliding formants).
    void retune(double hz, double q) { *this = withState(bandPass(hz, q)); }

    double step(double x)
    {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : m_b0(b0 / a0), m_b1(b1 / a0), m_b2(b2 / a0), m_a1(a1 / a0), m_a2(a2 / a0)
    {
    }
    Biquad withState(Biquad other) const
    {
        other.m_x1 = m_x1;
        other.m_x2 = m_x2;
        other.m_y1 = m_y1;
        other.m_y2 = m_y2;
        return other;
    }
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Softens the corners of a naive sawtooth or pulse (polyBLEP), so that
// buzzing waves do not alias.
inline double blep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// An oscillator whose frequency may change every sample.
class Oscillator {
public:
    // Advances by one sample at `hz`; returns the phase before, in [0, 1).
    double advance(double hz)
    {
        m_dt = hz / kRate;
        const double p = m_phase;
        m_phase += m_dt;
        m_phase -= std::floor(m_phase);
        return p;
    }
    double phase() const { return m_phase; }
    double sine(double hz) { return std::sin(kTwoPi * advance(hz)); }
    double saw(double hz)
    {
        const double p = advance(hz);
        return 2 * p - 1 - blep(p, m_dt);
    }
    // A pulse that is high for `duty` of each period.
    double pulse(double hz, double duty)
    {
        const double p = advance(hz);
        double v = p < duty ? 1.0 : -1.0;
        v += blep(p, m_dt);
        double q = p + 1 - duty;
        q -= std::floor(q);
        v -= blep(q, m_dt);
        return v;
    }

private:
    double m_phase = 0;
    double m_dt = 0;
};

// A raised-cosine step from 0 to 1 as `t` goes from 0 to `length`.
inline double rise(double t, double length)
{
    if (t <= 0)
        return 0;
    if (t >= length)
        return 1;
    return 0.5 - 0.5 * std::cos(kPi * t / length);
}

// An envelope that is 1 inside [start, end], with smooth ramps of `attack`
// before and `release` after.
inline double gate(double t, double start, double end, double attack, double release)
{
    if (t < start - attack || t > end + release)
        return 0;
    return rise(t - (start - attack), attack) * (1 - rise(t - end, release));
}

// Linear interpolation along a list of (time, value) points.
struct Point {
    double t, v;
};
inline double curve(const std::vector<Point>& points, double t)
{
    if (t <= points.front().t)
        return points.front().v;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].t) {
            const Point& a = points[i - 1];
            const Point& b = points[i];
            return a.v + (b.v - a.v) * (t - a.t) / (b.t - a.t);
        }
    }
    return points.back().v;
}

} // namespace synth
