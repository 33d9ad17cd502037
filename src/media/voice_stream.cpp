#include "media/voice_stream.h"

#include <cmath>
#include <cstring>

namespace tocsinet {

VoiceStream::VoiceStream(QObject* parent) : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

double VoiceStream::gainFor(int hundredthsDb)
{
    return std::pow(10.0, hundredthsDb / 2000.0);
}

void VoiceStream::start(std::shared_ptr<PcmSource> source, bool loop)
{
    m_source = std::move(source);
    m_loop = loop;
    m_ended = m_source == nullptr;
    m_tone = false;
    m_position = 0;
    // A new sound starts at its own beginning: no glide into it.
    retarget();
    m_gain = m_target;
    m_glideLeft = 0;
}

void VoiceStream::startTone(bool loop)
{
    start(alarmTone(), loop);
    m_tone = true;
}

void VoiceStream::clear()
{
    m_source.reset();
    m_ended = true;
    m_position = 0;
}

void VoiceStream::setVolume(int hundredthsDb)
{
    m_volume = hundredthsDb;
    retarget();
}

void VoiceStream::setMuted(bool muted)
{
    m_muted = muted;
    retarget();
}

void VoiceStream::retarget()
{
    // Louder than full scale is not offered: 0 dB is the top.
    m_target = m_muted ? 0.0f : float(gainFor(std::min(m_volume, 0)));
    m_glideLeft = kGlideFrames;
    m_step = (m_target - m_gain) / kGlideFrames;
}

int VoiceStream::sampleRate() const
{
    return m_source ? m_source->sampleRate() : 0;
}

int VoiceStream::channels() const
{
    return m_source ? m_source->channels() : 0;
}

bool VoiceStream::atEnd() const
{
    return m_ended;
}

qint64 VoiceStream::bytesAvailable() const
{
    // What can be read at once: a few milliseconds, decoded on demand. The
    // sink starts playing as soon as it holds that much, which keeps the
    // first sound of a file close to the moment it was asked for.
    if (m_ended || !m_source)
        return 0;
    qint64 frames = m_source->sampleRate() / 100;
    if (!m_loop)
        frames = std::min(frames, std::max<qint64>(0, m_source->frames() - m_position));
    return frames * bytesPerFrame();
}

qint64 VoiceStream::decode(float* out, qint64 frames)
{
    qint64 done = 0;
    bool fromStart = false;
    while (done < frames) {
        const qint64 got = m_source->read(out + done * channels(), frames - done);
        if (got > 0) {
            done += got;
            fromStart = false;
            continue;
        }
        // The end: a loop goes on with the first frame, in this same block.
        // A sound that yields nothing right after a rewind cannot loop.
        if (m_loop && !fromStart && m_source->rewind()) {
            fromStart = true;
            continue;
        }
        if (m_loop && m_toneWhenSilent && !m_tone) {
            m_source = alarmTone(m_source->sampleRate(), m_source->channels());
            m_tone = true;
            fromStart = true;
            continue;
        }
        m_ended = true;
        break;
    }
    return done;
}

qint64 VoiceStream::readData(char* data, qint64 maxSize)
{
    if (!m_source || m_ended)
        return 0;
    const int ch = channels();
    // A sink asks for a few milliseconds at a time; larger requests get at
    // most a second, so that memory stays small whatever is asked.
    const qint64 frames = std::min<qint64>(maxSize / bytesPerFrame(), m_source->sampleRate());
    if (frames <= 0)
        return 0;
    m_block.resize(size_t(frames * ch));
    float* block = m_block.data();
    const qint64 got = decode(block, frames);
    m_position += got;

    for (qint64 f = 0; f < got; ++f) {
        if (m_glideLeft > 0) {
            m_gain += m_step;
            if (--m_glideLeft == 0)
                m_gain = m_target;
        }
        float* frame = block + f * ch;
        for (int c = 0; c < ch; ++c) {
            float x = frame[c] * m_gain;
            // Damaged float files may hold values past full scale, or NaN.
            if (!(std::fabs(x) <= 1.0f))
                x = x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
            frame[c] = x;
        }
    }
    std::memcpy(data, block, size_t(got * ch) * sizeof(float));
    return got * ch * qint64(sizeof(float));
}

qint64 VoiceStream::writeData(const char*, qint64)
{
    return -1;
}

} // namespace tocsinet
