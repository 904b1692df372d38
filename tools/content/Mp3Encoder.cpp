// Encodes mono float samples into a constant-bit-rate MP3 file with LAME.
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <cstdio>

namespace content {

// Feeds all samples to LAME in one call, flushes the encoder and writes the collected bytes to
// disk. The file is opened only after encoding succeeds, so refused settings or a failed encode
// leave an existing file untouched. Failures after the encoder is created are also reported on
// stderr.
bool Mp3Encoder::write(const std::string& path, const std::vector<float>& samples, int sampleRate, int kbps) {
    lame_t lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        std::fprintf(stderr, "content: LAME refused the settings for %s\n", path.c_str());
        return false;
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200; the extra 16384 leaves room for the
    // flush.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 16384);
    int n =
        lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                      mp3.data(), static_cast<int>(mp3.size()));
    // Frames still held in the encoder are appended after the first n bytes.
    int tail = n >= 0 ? lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n) : -1;
    lame_close(lame);
    if (n < 0 || tail < 0) {
        std::fprintf(stderr, "content: LAME failed on %s\n", path.c_str());
        return false;
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    size_t total = static_cast<size_t>(n + tail);
    bool ok = out && std::fwrite(mp3.data(), 1, total, out) == total;
    if (out) ok = std::fclose(out) == 0 && ok;
    if (!ok) std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace content
