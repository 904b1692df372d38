// Cost of stepping actions: 10,000 nodes each running a repeating sequence of moves and scales, against
// a baseline loop doing the same arithmetic on plain structs. Reports ns per node per frame; the ratio
// is printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 10000;
constexpr float kDt = 1.0f / 60;
double engineNs = 0, baselineNs = 0;

vt::ActionInterval* makeSequence(int i) {
    float d = 0.25f + (i % 7) * 0.05f;
    return vt::RepeatForever::create(
        vt::Sequence::create(vt::MoveBy::create(d, {10.0f + i % 13, 5}), vt::ScaleTo::create(d, 1.5f),
                             vt::MoveBy::create(d, {-10.0f - i % 13, -5}), vt::ScaleTo::create(d, 1.0f)));
}

void BM_EngineActions(benchmark::State& state) {
    vt::Director* director = vt::Director::getInstance();
    director->reset();
    vt::Scene* scene = vt::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        vt::Node* node = vt::Node::create();
        scene->addChild(node);
        node->runAction(makeSequence(i));
    }
    vt::ActionManager* actions = director->getActionManager();
    for (auto _ : state) actions->update(kDt);
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.counters["ns_per_node"] = benchmark::Counter(
        double(state.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
}

// The same four phases, on plain structs: additive moves and scale lerps from the phase's start.
struct Plain {
    float x = 0, y = 0, scale = 1;
    float startX = 0, startY = 0, startScale = 1, prevX = 0, prevY = 0;
    double elapsed = 0;
    float duration;
    float dx;
    int phase = 0;
};

void stepPlain(Plain& p, float dt) {
    p.elapsed += dt;
    float t = std::fmin(1.0f, float(p.elapsed / p.duration));
    switch (p.phase) {
        case 0:
        case 2: {
            float sign = p.phase == 0 ? 1.0f : -1.0f;
            p.startX += p.x - p.prevX;
            p.startY += p.y - p.prevY;
            p.x = p.startX + sign * p.dx * t;
            p.y = p.startY + sign * 5 * t;
            p.prevX = p.x, p.prevY = p.y;
            break;
        }
        default: {
            float target = p.phase == 1 ? 1.5f : 1.0f;
            p.scale = p.startScale + (target - p.startScale) * t;
        }
    }
    if (p.elapsed + 1e-6 >= p.duration) {
        p.elapsed = 0;
        p.phase = (p.phase + 1) % 4;
        p.startX = p.prevX = p.x, p.startY = p.prevY = p.y, p.startScale = p.scale;
    }
}

void BM_PlainStructs(benchmark::State& state) {
    std::vector<Plain> items(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        items[i].duration = 0.25f + (i % 7) * 0.05f;
        items[i].dx = 10.0f + i % 13;
    }
    for (auto _ : state) {
        for (Plain& p : items) stepPlain(p, kDt);
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.counters["ns_per_node"] = benchmark::Counter(
        double(state.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            double ns = run.GetAdjustedRealTime() * 1e3 / kNodes;  // reported in microseconds
            if (run.benchmark_name().find("Engine") != std::string::npos)
                engineNs = ns;
            else
                baselineNs = ns;
        }
    }
};

}  // namespace

BENCHMARK(BM_EngineActions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainStructs)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (engineNs > 0 && baselineNs > 0)
        std::printf("actions: %.1f ns per node per frame, plain structs: %.1f ns, ratio %.1f\n", engineNs,
                    baselineNs, engineNs / baselineNs);
    benchmark::Shutdown();
    return 0;
}
