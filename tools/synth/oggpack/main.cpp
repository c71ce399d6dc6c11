// turnery-oggpack: the browser build's sound clips. Reads every WAV named on the command line and
// writes it as Ogg Vorbis into the output folder (same name, .ogg), so the page downloads a tenth of
// the bytes. Usage: turnery-oggpack QUALITY OUT_DIR IN.wav...
// QUALITY is Vorbis's 0..1 scale (0.3 is about 100 kbit/s for stereo music).
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool Pack(const std::filesystem::path& in, const std::filesystem::path& out, double quality) {
    SF_INFO info{};
    SNDFILE* src = sf_open(in.c_str(), SFM_READ, &info);
    if (!src) {
        std::fprintf(stderr, "turnery-oggpack: cannot read %s: %s\n", in.c_str(), sf_strerror(nullptr));
        return false;
    }
    SF_INFO outInfo{};
    outInfo.samplerate = info.samplerate;
    outInfo.channels = info.channels;
    outInfo.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    const std::filesystem::path tmp = out.string() + ".part";
    SNDFILE* dst = sf_open(tmp.c_str(), SFM_WRITE, &outInfo);
    if (!dst) {
        std::fprintf(stderr, "turnery-oggpack: cannot write %s: %s\n", tmp.c_str(), sf_strerror(nullptr));
        sf_close(src);
        return false;
    }
    sf_command(dst, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    std::vector<float> block(static_cast<std::size_t>(4096) * static_cast<std::size_t>(info.channels));
    bool ok = true;
    for (;;) {
        const sf_count_t got = sf_readf_float(src, block.data(), 4096);
        if (got <= 0)
            break;
        if (sf_writef_float(dst, block.data(), got) != got) {
            std::fprintf(stderr, "turnery-oggpack: cannot write %s: %s\n", tmp.c_str(), sf_strerror(dst));
            ok = false;
            break;
        }
    }
    sf_close(src);
    if (sf_close(dst) != 0)
        ok = false;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(tmp, out, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: turnery-oggpack QUALITY OUT_DIR IN.wav...\n");
        return 2;
    }
    char* end = nullptr;
    const double quality = std::strtod(argv[1], &end);
    if (*end != '\0' || !(quality >= 0.0 && quality <= 1.0)) {
        std::fprintf(stderr, "turnery-oggpack: QUALITY must be a number from 0 to 1\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path in = argv[i];
        if (!Pack(in, outDir / in.filename().replace_extension(".ogg"), quality))
            status = 1;
    }
    return status;
}
