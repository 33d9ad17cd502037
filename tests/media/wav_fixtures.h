#pragma once

// Sound files for the media tests, written with libsndfile in the test itself.

#include <QByteArray>
#include <QDir>
#include <QRandomGenerator>
#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tocsinet::test {

// Writes interleaved float samples as `format` (SF_FORMAT_WAV | subtype).
inline bool writeSound(const QString& path, int format, int rate, int channels, const std::vector<float>& samples)
{
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = sf_count_t(samples.size()) / channels;
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    return ok;
}

// `frames` frames of a sine of `hz` at `level` on channel c, with channel c
// at (c + 1) times the frequency so that channels can be told apart.
inline std::vector<float> sine(int rate, int channels, qint64 frames, double hz, double level)
{
    std::vector<float> out(size_t(frames * channels));
    for (qint64 f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[size_t(f * channels + c)] = float(level * std::sin(2 * std::numbers::pi * hz * (c + 1) * f / rate));
    return out;
}

inline bool writeSine(const QString& path, int format, int rate, int channels, double seconds, double hz = 440, double level = 0.5)
{
    return writeSound(path, format, rate, channels, sine(rate, channels, qint64(seconds * rate), hz, level));
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes the bad sound file of one kind at `path` from a good WAV's bytes and
// returns the name to hand over ("empty name": none; other kinds: `path`).
// Kinds: folder, empty file, truncated header, bad header, random bytes, no
// frames, empty name.
inline QString writeBadSound(const QString& kind, const QString& path, const QByteArray& goodWav)
{
    if (kind == QLatin1String("folder"))
        QDir().mkpath(path);
    else if (kind == QLatin1String("empty file"))
        writeBytes(path, {});
    else if (kind == QLatin1String("truncated header"))
        writeBytes(path, goodWav.left(30));
    else if (kind == QLatin1String("bad header"))
        writeBytes(path, QByteArray("JUNK") + goodWav.mid(4));
    else if (kind == QLatin1String("random bytes")) {
        QRandomGenerator random(1234);
        QByteArray noise(65536, 0);
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        writeBytes(path, noise);
    } else if (kind == QLatin1String("no frames"))
        writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, {});
    else if (kind == QLatin1String("empty name"))
        return {};
    return path;
}

inline double rms(const float* samples, qint64 count)
{
    double sum = 0;
    for (qint64 i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return count > 0 ? std::sqrt(sum / double(count)) : 0.0;
}

inline double rms(const std::vector<float>& samples)
{
    return rms(samples.data(), qint64(samples.size()));
}

} // namespace tocsinet::test
