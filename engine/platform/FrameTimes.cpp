/*
 * Collects one timing sample a frame, streams it to a text file and keeps it in memory for
 * percentiles, either one being optional. start() drops the last run's samples, add() runs once a
 * frame, and finish() prints the summary, then closes the file. A failed write sets failed_, which
 * stops further writing and is reported once, when the file closes.
 */
#include "engine/platform/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Report.h"

namespace vt {

FrameTimes::~FrameTimes() {
    close();
}

bool FrameTimes::start(const std::string& path, bool summary) {
    close();
    keep_ = summary;
    frames_.clear(), busy_.clear(), overdraw_.clear();
    if (path.empty()) return true;
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        report("cannot write frame times to %s", path.c_str());
        return false;
    }
    failed_ = std::fputs("frame_ms busy_ms overdraw\n", file_) < 0;
    return true;
}

void FrameTimes::add(double frameSeconds, double busySeconds, double overdraw) {
    auto frameMs = static_cast<float>(frameSeconds * 1000), busyMs = static_cast<float>(busySeconds * 1000);
    if (keep_) frames_.push_back(frameMs), busy_.push_back(busyMs), overdraw_.push_back(float(overdraw));
    if (file_ && !failed_) failed_ = std::fprintf(file_, "%.3f %.3f %.3f\n", frameMs, busyMs, overdraw) < 0;
}

bool FrameTimes::finish() {
    if (keep_) std::printf("%s\n", summary().c_str());
    // Cleared so that a second finish() prints nothing; the samples stay readable through
    // summary() until the next start().
    keep_ = false;
    return close();
}

bool FrameTimes::close() {
    if (!file_) return true;
    // Output is buffered, so a full disk may show up only at the flush or the close, after each
    // fprintf has succeeded.
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    // fclose stands before ok so that the file is closed even after an earlier failure.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) report("cannot write frame times to %s", path_.c_str());
    return ok;
}

FrameTimes::Percentiles FrameTimes::percentiles(std::vector<float> samples) {
    Percentiles p;
    if (samples.empty()) return p;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double percent) {
        // With 10 samples, 95 % gives ceil(9.5) = 10, so samples[9]; the clamp keeps the rank
        // within 1 to the sample count.
        auto n = static_cast<size_t>(std::ceil(percent / 100 * static_cast<double>(samples.size())));
        return static_cast<double>(samples[std::clamp<size_t>(n, 1, samples.size()) - 1]);
    };
    p.median = rank(50), p.p95 = rank(95), p.p99 = rank(99);
    return p;
}

std::string FrameTimes::summary() const {
    Percentiles f = percentiles(frames_), b = percentiles(busy_), o = percentiles(overdraw_);
    float highest = overdraw_.empty() ? 0 : *std::max_element(overdraw_.begin(), overdraw_.end());
    char text[300];
    std::snprintf(text, sizeof text,
                  "frame ms: median %.2f, 95th %.2f, 99th %.2f; busy ms: median %.2f, 95th %.2f, 99th %.2f; "
                  "overdraw: median %.2f, 99th %.2f, highest %.2f (%zu frames)",
                  f.median, f.p95, f.p99, b.median, b.p95, b.p99, o.median, o.p99, double(highest),
                  frames_.size());
    return text;
}

}  // namespace vt
