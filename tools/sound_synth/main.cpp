// Writes the program's sound files: tocsinet_sound_synth OUTPUT_FOLDER.
// Every sound is made from its recipe, so the same bytes come out each time.

#include "recipes.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace synth;

// Peaks land at -1.5 dBFS, a little below the -1 dBFS ceiling.
constexpr double kPeak = 0.8414;

// Removes any offset, eases both ends to zero and sets the peak level.
std::vector<short> finish(Track track)
{
    double x1 = 0, y1 = 0;
    for (double& x : track) {
        const double y = x - x1 + 0.9995 * y1;
        x1 = x;
        y1 = x = y;
    }
    const std::size_t n = track.size();
    const std::size_t in = at(0.003);
    const std::size_t out = std::min(at(0.6), n / 10);
    for (std::size_t i = 0; i < in; ++i)
        track[i] *= rise(double(i), double(in));
    for (std::size_t i = 0; i < out; ++i)
        track[n - 1 - i] *= rise(double(i), double(out));
    double peak = 0;
    for (double x : track)
        peak = std::max(peak, std::abs(x));
    const double gain = peak > 0 ? kPeak / peak : 0;
    std::vector<short> pcm(n);
    for (std::size_t i = 0; i < n; ++i)
        pcm[i] = short(std::clamp(std::lround(track[i] * gain * 32767), -32767L, 32767L));
    return pcm;
}

bool write(const std::string& path, const std::vector<short>& pcm)
{
    SF_INFO info {};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const sf_count_t written = sf_write_short(file, pcm.data(), sf_count_t(pcm.size()));
    sf_close(file);
    return written == sf_count_t(pcm.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Recipe& recipe : recipes()) {
        if (!write(folder + "/" + recipe.file, finish(recipe.make(recipe.seconds))))
            return 1;
    }
    return 0;
}
