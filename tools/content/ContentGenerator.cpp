// Builds the whole content tree, or lays the images out on one contact sheet.
#include "ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "BitmapFontWriter.h"
#include "ContactSheet.h"
#include "DialogPainter.h"
#include "HousePainter.h"
#include "HudPainter.h"
#include "ImageSizes.h"
#include "LogoWriter.h"
#include "ParticleWriter.h"
#include "ScenePreview.h"
#include "SkyPainter.h"
#include "SoundLibrary.h"
#include "SpritePainter.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Runs count jobs on up to threads workers; returns false if any job failed.
template <class Job>
bool runParallel(size_t count, unsigned threads, Job job) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // The atomic increment gives each index to exactly one worker. A worker stops at its first
        // index past the end, so next finishes above count.
        for (size_t i = next++; i < count; i = next++) {
            // A failed job does not stop the others. Workers only ever store false, so the order
            // of the stores does not matter.
            if (!job(i)) ok = false;
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 4 threads means 3 in the pool,
    // and 0 or 1 runs everything on the caller.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to next, ok and job, so they must all end before ok is read and
    // these locals go away.
    for (auto& th : pool) th.join();
    return ok;
}

bool ensureParent(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "content: cannot create %s: %s\n", file.parent_path().c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

// The registry keeps duplicates and find() returns the first match, so if two painters register
// one path, the earlier call here wins.
ContentGenerator::ContentGenerator() {
    HousePainter::registerAll(registry_);
    SkyPainter::registerAll(registry_);
    HudPainter::registerAll(registry_);
    DialogPainter::registerAll(registry_);
    SpritePainter::registerAll(registry_);
    ParticleWriter::registerTextures(registry_);
    LogoWriter::registerImages(registry_);
}

// Checks both directions, table to painter and painter to table, and reports every mismatch before
// returning, so one run shows them all.
bool ContentGenerator::checkCatalogue() const {
    bool ok = true;
    for (const ImageSize& s : kImageSizes) {
        if (!registry_.find(std::string(s.path))) {
            // The path is a string view with no promised terminator, so its length is passed along
            // with it.
            std::fprintf(stderr, "content: no painter for %.*s\n", static_cast<int>(s.path.size()),
                         s.path.data());
            ok = false;
        }
    }
    for (const auto& e : registry_.entries()) {
        if (!findImageSize(e.path)) {
            std::fprintf(stderr, "content: %s is painted but has no size in the table\n", e.path.c_str());
            ok = false;
        }
    }
    return ok;
}

// Paint functions of different images run at the same time, each on its own canvas, so any state
// that painters share must tolerate concurrent use.
bool ContentGenerator::writeImages(const std::string& outDir, unsigned threads) const {
    return runParallel(kImageSizes.size(), threads, [&](size_t i) {
        const ImageSize& s = kImageSizes[i];
        const ImageRegistry::Entry* e = registry_.find(std::string(s.path));
        if (!e) return false;
        Canvas canvas(s.width, s.height);
        e->paint(canvas);
        fs::path file = fs::path(outDir) / s.path;
        return ensureParent(file) && canvas.writePng(file.string());
    });
}

bool ContentGenerator::generate(const std::string& outDir, unsigned threads) {
    if (!checkCatalogue()) return false;
    bool ok = writeImages(outDir, threads);
    // The call stands before "&& ok" so that this writer still runs after an earlier failure; the
    // other order would skip it.
    ok = BitmapFontWriter::writeAll(outDir) && ok;
    ok = ParticleWriter::writeAll(outDir) && ok;
    ok = LogoWriter::writeAll(outDir) && ok;
    ok = SoundLibrary::writeAll(outDir, threads) && ok;
    return ok;
}

bool ContentGenerator::contactSheet(const std::string& file, const std::string& filter, double scale) {
    if (!checkCatalogue()) return false;
    ContactSheet sheet(scale);
    // The filter is a comma-separated list of path parts; a part starting with '!' excludes.
    std::vector<std::string> include, exclude;
    // With "house,!sky" the first pass includes "house" and moves start to 6, the second excludes
    // "sky" and moves it to 11, past the size of 10. An empty filter gives one empty part, which
    // is dropped.
    for (size_t start = 0; start <= filter.size();) {
        size_t end = filter.find(',', start);
        if (end == std::string::npos) end = filter.size();
        std::string part = filter.substr(start, end - start);
        if (!part.empty())
            (part[0] == '!' ? exclude : include).push_back(part[0] == '!' ? part.substr(1) : part);
        start = end + 1;
    }
    for (const ImageSize& s : kImageSizes) {
        auto has = [&](const std::string& part) { return s.path.find(part) != std::string_view::npos; };
        // With no include parts every image qualifies. Excludes are tested afterwards and win over
        // includes; a lone "!" excludes everything, since every path contains the empty string.
        if (!include.empty() && std::none_of(include.begin(), include.end(), has)) continue;
        if (std::any_of(exclude.begin(), exclude.end(), has)) continue;
        Canvas canvas(s.width, s.height);
        // The result of find() is used without a null test because checkCatalogue() has already
        // matched every table path to a painter.
        registry_.find(std::string(s.path))->paint(canvas);
        sheet.add(std::string(s.path), canvas);
    }
    return sheet.write(file);
}

bool ContentGenerator::scenePreview(const std::string& file) const {
    return checkCatalogue() && ScenePreview(registry_).write(file);
}

bool ContentGenerator::writeScaled(const std::string& path, int width, int height,
                                   const std::string& file) const {
    const ImageSize* s = findImageSize(path);
    const ImageRegistry::Entry* e = registry_.find(path);
    // Only the requested image is checked here, so a mismatch elsewhere in the catalogue does not
    // block it.
    if (!s || !e || width <= 0 || height <= 0) {
        std::fprintf(stderr, "content: no image %s to draw at %d x %d\n", path.c_str(), width, height);
        return false;
    }
    // Painters draw in their own size's coordinates, so the picture is drawn whole and then resampled.
    Canvas full(s->width, s->height);
    e->paint(full);
    full.flush();
    Canvas scaled(width, height);
    cairo_t* cr = scaled.cr();
    // Each axis has its own factor, so the shape may change: 200x100 drawn at 50x50 uses 0.25 and
    // 0.5. The scale must be set before the source, because cairo fixes a source's placement when
    // it is set.
    cairo_scale(cr, width / double(s->width), height / double(s->height));
    cairo_set_source_surface(cr, full.surface(), 0, 0);
    // The filter belongs to the current source pattern, so it can only be chosen once the surface
    // has been set.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    return ensureParent(fs::path(file)) && scaled.writePng(file);
}

}  // namespace content
