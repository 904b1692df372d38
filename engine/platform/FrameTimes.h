// The frame loop's timing: each frame's interval (from the previous frame's start to its own) and busy time
// (its own work: input, game, drawing and the swap, without the wait for the next frame), summed up at the
// end as median, 95th and 99th percentile, and written a line a frame when a file is given; with them each
// frame's overdraw (screen area its quads cover over the screen's) when the renderer measures it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vt {

class FrameTimes {
public:
    struct Percentiles {
        double median = 0, p95 = 0, p99 = 0;
    };

    FrameTimes() = default;
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // A run's timing: the per-frame file ("frame_ms busy_ms overdraw" a line) when a path is given, the
    // summary when asked. False (reported) when the file cannot be written.
    bool start(const std::string& path, bool summary);
    void add(double frameSeconds, double busySeconds, double overdraw);
    // Closes the file and prints the summary on stdout when asked; false (reported) when a write failed.
    bool finish();

    // Nearest-rank percentiles (the value at or below which p % of the samples lie); zeros when empty.
    static Percentiles percentiles(std::vector<float> samples);
    // "frame ms: median …, 95th …, 99th …; busy ms: …; overdraw: …, highest …" over the frames kept.
    std::string summary() const;
    size_t count() const { return frames_.size(); }

private:
    bool close();

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false, keep_ = false;
    std::vector<float> frames_, busy_;  // milliseconds
    std::vector<float> overdraw_;
};

}  // namespace vt
