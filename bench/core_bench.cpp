// Cost of stepping actions: 10,000 nodes each running a repeating sequence of moves and scales, against
// a baseline loop doing the same arithmetic on plain structs. The two take turns; the last line gives the
// median ns per node per frame of each and the median of each turn's ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Interleaved.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 10000;
// One frame at 60 frames per second, used by both sides.
constexpr float kDt = 1.0f / 60;
constexpr const char* kEngine = "actions_10000_nodes";
constexpr const char* kPlain = "plain_structs_10000";

// Builds a loop that ends where it began: a move out, a growth to 1.5, the move back and a shrink
// to 1, so values do not drift over a long run. The remainders spread the nodes over seven
// durations and thirteen distances, so phase changes do not all fall in one frame. Node 8 gets
// 0.25 + 1 × 0.05 = 0.30 s a phase and moves 10 + 8 = 18 points across.
vt::ActionInterval* makeSequence(int i) {
    float d = 0.25f + (i % 7) * 0.05f;
    return vt::RepeatForever::create(
        vt::Sequence::create(vt::MoveBy::create(d, {10.0f + i % 13, 5}), vt::ScaleTo::create(d, 1.5f),
                             vt::MoveBy::create(d, {-10.0f - i % 13, -5}), vt::ScaleTo::create(d, 1.0f)));
}

void BM_EngineActions(benchmark::State& state) {
    vt::Director* director = vt::Director::getInstance();
    // A reset here and another at the end keep one turn's nodes and actions from weighing on the
    // next.
    director->reset();
    vt::Scene* scene = vt::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        vt::Node* node = vt::Node::create();
        scene->addChild(node);
        node->runAction(makeSequence(i));
    }
    vt::ActionManager* actions = director->getActionManager();
    // Calls the action manager directly, so the rest of a director frame is not in the figure.
    for (auto _ : state) actions->update(kDt);
    state.SetItemsProcessed(state.iterations() * kNodes);
    // The rate flag divides the count by the measured time and the invert flag turns that into
    // time per node: 100 iterations over 10,000 nodes in 0.05 s make 20 million a second, or 50 ns
    // each.
    state.counters["ns_per_node"] = benchmark::Counter(
        double(state.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
}

// The same four phases, on plain structs: additive moves and scale lerps from the phase's start.
struct Plain {
    float x = 0, y = 0, scale = 1;
    // The start values belong to the current phase; the prev values are the position written by
    // the last move step.
    float startX = 0, startY = 0, startScale = 1, prevX = 0, prevY = 0;
    double elapsed = 0;
    // This and `dx` have no default, so they must be set before the first step, as BM_PlainStructs
    // does.
    float duration;
    float dx;
    int phase = 0;
};

void stepPlain(Plain& p, float dt) {
    p.elapsed += dt;
    // Capped at 1, so a frame that runs past the end of a phase lands on its target.
    float t = std::fmin(1.0f, float(p.elapsed / p.duration));
    switch (p.phase) {
        case 0:
        case 2: {
            float sign = p.phase == 0 ? 1.0f : -1.0f;
            // Takes in any movement made from outside since the last step. Nothing else moves
            // these structs, so it adds 0 here, but the arithmetic is part of the cost being
            // compared.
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
    // The tolerance ends a phase whose summed frame times fall a hair short of its duration. A
    // 0.25 s phase takes 15 frames.
    if (p.elapsed + 1e-6 >= p.duration) {
        p.elapsed = 0;
        p.phase = (p.phase + 1) % 4;
        // The next phase starts from the values reached here, so the position and scale go on
        // without a jump.
        p.startX = p.prevX = p.x, p.startY = p.prevY = p.y, p.startScale = p.scale;
    }
}

void BM_PlainStructs(benchmark::State& state) {
    std::vector<Plain> items(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        // Must stay equal to the durations and distances in makeSequence, or the two sides no
        // longer do the same work.
        items[i].duration = 0.25f + (i % 7) * 0.05f;
        items[i].dx = 10.0f + i % 13;
    }
    for (auto _ : state) {
        for (Plain& p : items) stepPlain(p, kDt);
        // Together with the clobber below, this makes the compiler treat the results as used, so
        // it cannot drop the stores.
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.counters["ns_per_node"] = benchmark::Counter(
        double(state.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
    // --turns=N: runs of each side, taken in turns.
    int turns = bench::takeTurns(argc, argv, 5);
    // Runs after takeTurns has removed --turns, which the library would not recognise.
    benchmark::Initialize(&argc, argv);
    bench::registerInTurns(turns, {{kEngine, BM_EngineActions}, {kPlain, BM_PlainStructs}},
                           [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); });
    bench::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const bench::Figures* engine = collector.find(kEngine);
    const bench::Figures* plain = collector.find(kPlain);
    // A side that was filtered out or failed gives null, and then no summary is printed.
    if (engine && plain) {
        // 1000 / 10,000 = 0.1, so a median of 500 microseconds a frame is 50 ns a node. This
        // relies on the microsecond unit set at registration.
        const double perNode = 1e3 / kNodes;  // microseconds per frame to nanoseconds per node
        double e = engine->medianWall() * perNode, p = plain->medianWall() * perNode;
        std::printf(
            "actions: %.1f ns per node per frame (runs %.1f-%.1f), plain structs: %.1f ns (runs %.1f-%.1f), "
            "ratio %.2f (goal 3 or less; median of the turns' ratios), medians of %zu and %zu runs\n",
            e, engine->minWall() * perNode, engine->maxWall() * perNode, p, plain->minWall() * perNode,
            plain->maxWall() * perNode, bench::pairedRatio(engine->wall, plain->wall), engine->wall.size(),
            plain->wall.size());
    }
    benchmark::Shutdown();
    return 0;
}
