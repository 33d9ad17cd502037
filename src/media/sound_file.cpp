#include "media/pcm_source.h"

#include <QFile>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tocsinet {
namespace {

// Rates a sound server can be asked to play; anything else is a damaged header.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
// Frames decoded at a time when a file's channels have to be mixed down.
constexpr qint64 kMixBlock = 1024;

class SndfileSource final : public PcmSource {
public:
    SndfileSource(int fd, SNDFILE* file, const SF_INFO& info) : m_fd(fd), m_file(file), m_info(info) {}
    ~SndfileSource() override
    {
        sf_close(m_file);
        ::close(m_fd);
    }

    int sampleRate() const override { return m_info.samplerate; }
    int channels() const override { return m_info.channels == 1 ? 1 : 2; }
    qint64 frames() const override { return m_info.frames; }

    qint64 read(float* out, qint64 frames) override
    {
        if (frames <= 0)
            return 0;
        if (m_info.channels <= 2) {
            const sf_count_t got = sf_readf_float(m_file, out, frames);
            return got > 0 ? got : 0;
        }
        // More than two channels: the first two are left and right, every
        // further one goes to both sides at half power; the sum is scaled so
        // that it cannot clip.
        const int in = m_info.channels;
        const float side = 0.70710678f;
        const float scale = 1.0f / (1.0f + side * float(in - 2));
        qint64 done = 0;
        while (done < frames) {
            const qint64 want = std::min(frames - done, kMixBlock);
            m_scratch.resize(size_t(want * in));
            const sf_count_t got = sf_readf_float(m_file, m_scratch.data(), want);
            if (got <= 0)
                break;
            for (sf_count_t f = 0; f < got; ++f) {
                const float* frame = &m_scratch[size_t(f * in)];
                float rest = 0;
                for (int c = 2; c < in; ++c)
                    rest += frame[c];
                out[(done + f) * 2] = (frame[0] + side * rest) * scale;
                out[(done + f) * 2 + 1] = (frame[1] + side * rest) * scale;
            }
            done += got;
            if (got < want)
                break;
        }
        return done;
    }

    bool rewind() override { return sf_seek(m_file, 0, SEEK_SET) == 0; }

private:
    int m_fd;
    SNDFILE* m_file;
    SF_INFO m_info;
    std::vector<float> m_scratch;
};

std::unique_ptr<PcmSource> fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return nullptr;
}

} // namespace

std::unique_ptr<PcmSource> openSoundFile(const QString& path, QString* why)
{
    if (path.isEmpty())
        return fail(why, QStringLiteral("no file name"));
    // Opened without blocking and checked to be a regular file first, so a
    // fifo or a device given as a sound cannot hang the player.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(why, QStringLiteral("cannot be opened"));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(why, QStringLiteral("not a regular file"));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    SF_INFO info {};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (!file) {
        const QString error = QString::fromUtf8(sf_strerror(nullptr));
        ::close(fd);
        return fail(why, QStringLiteral("cannot be decoded: ") + error);
    }
    QString problem;
    if (info.channels < 1)
        problem = QStringLiteral("has no channels");
    else if (info.samplerate < kMinRate || info.samplerate > kMaxRate)
        problem = QStringLiteral("has an unplayable sample rate");
    else if (info.frames < 1)
        problem = QStringLiteral("holds no sound");
    if (!problem.isEmpty()) {
        sf_close(file);
        ::close(fd);
        return fail(why, problem);
    }
    return std::make_unique<SndfileSource>(fd, file, info);
}

} // namespace tocsinet
