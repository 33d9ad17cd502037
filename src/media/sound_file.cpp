#include "media/pcm_source.h"

#include <QFile>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace tocsinet {
namespace {

// Rates a sound server can be asked to play; anything else is a damaged header.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
// Frames decoded at a time when a file's channels have to be mixed down.
constexpr qint64 kMixBlock = 1024;

// An open sound file: its descriptor, libsndfile's handle on it, and what
// was read from its header.
struct OpenFile {
    int fd = -1;
    SNDFILE* file = nullptr;
    SF_INFO info {};
    struct stat st {};

    OpenFile() = default;
    OpenFile(OpenFile&& other) noexcept { *this = std::move(other); }
    OpenFile& operator=(OpenFile&& other) noexcept
    {
        std::swap(fd, other.fd);
        std::swap(file, other.file);
        std::swap(info, other.info);
        std::swap(st, other.st);
        return *this;
    }
    ~OpenFile()
    {
        if (file)
            sf_close(file);
        if (fd >= 0)
            ::close(fd);
    }
    int channelsOut() const { return info.channels == 1 ? 1 : 2; }
};

class SndfileSource final : public PcmSource {
public:
    explicit SndfileSource(OpenFile open) : m_open(std::move(open)) {}

    int sampleRate() const override { return m_open.info.samplerate; }
    int channels() const override { return m_open.channelsOut(); }
    qint64 frames() const override { return m_open.info.frames; }

    qint64 read(float* out, qint64 frames) override
    {
        if (frames <= 0)
            return 0;
        SNDFILE* file = m_open.file;
        const int in = m_open.info.channels;
        if (in <= 2) {
            const sf_count_t got = sf_readf_float(file, out, frames);
            return got > 0 ? got : 0;
        }
        // More than two channels: the first two are left and right, every
        // further one goes to both sides at half power; the sum is scaled so
        // that it cannot clip.
        const float side = 0.70710678f;
        const float scale = 1.0f / (1.0f + side * float(in - 2));
        qint64 done = 0;
        while (done < frames) {
            const qint64 want = std::min(frames - done, kMixBlock);
            m_scratch.resize(size_t(want * in));
            const sf_count_t got = sf_readf_float(file, m_scratch.data(), want);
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

    bool rewind() override { return sf_seek(m_open.file, 0, SEEK_SET) == 0; }

private:
    OpenFile m_open;
    std::vector<float> m_scratch;
};

bool openFile(const QString& path, OpenFile& out, QString* why)
{
    const auto fail = [why](const char* text) {
        if (why)
            *why = QString::fromUtf8(text);
        return false;
    };
    if (path.isEmpty())
        return fail("no file name");
    // Opened without blocking and checked to be a regular file first, so a
    // fifo or a device given as a sound cannot hang the player.
    const QByteArray native = QFile::encodeName(path);
    out.fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (out.fd < 0)
        return fail("cannot be opened");
    if (::fstat(out.fd, &out.st) != 0 || !S_ISREG(out.st.st_mode))
        return fail("not a regular file");
    const int flags = ::fcntl(out.fd, F_GETFL);
    if (flags != -1)
        ::fcntl(out.fd, F_SETFL, flags & ~O_NONBLOCK);

    out.file = sf_open_fd(out.fd, SFM_READ, &out.info, SF_FALSE);
    if (!out.file) {
        if (why)
            *why = QStringLiteral("cannot be decoded: ") + QString::fromUtf8(sf_strerror(nullptr));
        return false;
    }
    if (out.info.channels < 1)
        return fail("has no channels");
    if (out.info.samplerate < kMinRate || out.info.samplerate > kMaxRate)
        return fail("has an unplayable sample rate");
    if (out.info.frames < 1)
        return fail("holds no sound");
    return true;
}

} // namespace

std::unique_ptr<PcmSource> openSoundFile(const QString& path, QString* why)
{
    OpenFile open;
    if (!openFile(path, open, why))
        return nullptr;
    return std::make_unique<SndfileSource>(std::move(open));
}

} // namespace tocsinet
