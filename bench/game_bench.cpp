// The stacking game's per-frame cost. A 100-floor tower is built by real taps (each floor nudged to its
// perfect x so the tower stands); then the game layer's frame runs in state 26 (stepping and recording the
// unglued top) and state 27 (stepping and the fall check), beside a bare Box2D world holding copies of the
// same bodies, stepped alone and with its poses written to plain nodes, in the same run. The sides take
// turns (--turns=N, default 5); the last lines give the medians and the ratio of the main thread's CPU
// time, the median of each turn's (goal: the game frame within 1.5 × the bare step plus the write-back).
//
// Then the whole game played by the autoplay player, no GL: game seconds per wall second (goal: 200 or
// more).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "app/Autoplay.h"
#include "app/GameServices.h"
#include "app/MainScene.h"
#include "bridge/QuorBridge.h"
#include "data/Config.h"
#include "data/GameIds.h"
#include "data/MainRoutes.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/ClipWidget.h"
#include "game/GameLayer.h"
#include "game/LayerBox2d.h"
#include "tests/support/GameImages.h"
#include "ui/VisibleHelper.h"

namespace {

constexpr int kFloors = 100;
constexpr int kRecordFrames = 600;
std::string towerFolder;  // the tower's data folder, removed at the end  // records are dropped every 10 s of
                          // recording, as placements do

// What the main scene does for the game layer alone: every placement continues, the camera follows.
class BenchRoutes : public MainRoutes {
public:
    // Null until Tower's constructor has created the layer. The callbacks that forward to it do
    // not check, so none of those may come earlier.
    GameLayer* layer = nullptr;
    bool failed = false;
    void cb_gamePlay() override { layer->cb_gamePlay(); }
    // Ends the loop in Tower::build, which then records an error.
    void cb_gameFailed(float) override { failed = true; }
    void cb_gameGift(bool full) override { layer->cb_gameGift(full); }
    void cb_moving(float distance, float duration) override { layer->cb_moving(distance, duration); }
    bool cb_usingCoins(int, bool) override { return false; }
};

// Gives a benchmark a fresh director with an empty running scene. Frame and design sizes are
// equal, so one design point is one pixel. adaptScreen comes last, when the view and the scene are
// in place.
void setUpDirector() {
    vt::Director* director = vt::Director::getInstance();
    director->reset();
    director->getView()->setFrameSize(640, 1136);
    director->getView()->setDesignResolutionSize(640, 1136, vt::ResolutionPolicy::NO_BORDER);
    director->runWithScene(vt::Scene::create());
    VisibleHelper::adaptScreen();
}

// In memory where the system offers it: every coin award syncs the store to disk, and on a busy disk
// those waits, not the game, would set the autoplay figure.
std::string tempFolder() {
    for (const char* parent : {"/dev/shm", "/tmp"}) {
        // mkdtemp writes the final name over the X's, so it needs a buffer of its own that it may
        // change. If the first parent does not work, the loop tries the next.
        std::string pattern = std::string(parent) + "/vt-game-bench-XXXXXX";
        if (const char* dir = mkdtemp(pattern.data())) return dir;
    }
    return "/tmp";
}

struct Tower {
    BenchRoutes routes;
    GameLayer* layer = nullptr;
    std::string error;

    // Built at the first call and kept until the program ends. The benchmarks call this before
    // their timed loops, so the building is not measured.
    static Tower& get() {
        static Tower tower;
        return tower;
    }

    Tower() {
        towerFolder = tempFolder();
        GameServices::start(towerFolder);
        setUpDirector();
        vt::testing::loadGameImages();
        Config* config = Config::getInstance();
        config->loadDate();
        config->resetGameDate();
        MainRoutes::install(&routes);
        layer = GameLayer::create();
        vt::Director::getInstance()->getRunningScene()->addChild(layer);
        routes.layer = layer;
        layer->addTagFunc = [this](bool, vt::Vec2) { layer->cb_gameGift(false); };
        layer->cb_gameStart();
        build();
    }

    // Plays the game frame by frame until the wanted floors stand. A frame in which the crane
    // holds a block in the accepted range and the state allows it gets a tap; the others just
    // step.
    void build() {
        vt::HeadlessRunner runner;
        vt::EventDispatcher* dispatcher = vt::Director::getInstance()->getEventDispatcher();
        float x = layer->getContentSize().width / 2 + 9;
        const vt::Vec2 finger = VisibleHelper::getInstance()->center();
        // The limit of 400 frames a floor, 40,000 in all, ends the loop if the tower stops
        // growing.
        for (int frame = 0; frame < 400 * kFloors && !routes.failed; ++frame) {
            int state = Config::getInstance()->gameState;
            // Waits for the swinging state too, so the loop does not stop in the middle of the
            // last placement.
            if (layer->getTowerCount() == kFloors && state == kStateSwinging) break;
            ClipWidget* crane = layer->getCrane();
            float cx = crane->getPositionX(), W = crane->getContentSize().width;
            bool over = cx >= W / 2 && cx <= layer->getContentSize().width + W / 2;
            if (layer->getTowerCount() < kFloors && crane->hangingBlock && over &&
                (state == kStateStarting || state == kStateSwinging)) {
                // Compared after the step to see whether the tap became a floor at once. If it did
                // not, there is no new floor to move.
                int before = layer->getTowerCount();
                dispatcher->queueTouch(vt::EventDispatcher::TouchPhase::BEGAN, 0, finger);
                dispatcher->queueTouch(vt::EventDispatcher::TouchPhase::ENDED, 0, finger);
                runner.step();
                if (layer->getTowerCount() == before + 1) {
                    BoxSprite* floor = layer->getTopFloor();
                    // Body positions are in units of 32 points. For a layer 640 points wide, x is
                    // 320 + 9 = 329 and the body goes to 329 / 32 = 10.28. Height is kept and the
                    // angle set to 0, so an imprecise drop does not add up over the floors.
                    floor->body->SetTransform({x / 32, floor->getPositionY() / 32}, 0);
                }
                // The step for this frame has already run above.
                continue;
            }
            runner.step();
        }
        // The failure is kept as text instead of ending the program; the benchmarks that use the
        // tower check it and skip themselves with this message.
        if (routes.failed || layer->getTowerCount() != kFloors)
            error = "the tower did not stand: " + std::to_string(layer->getTowerCount()) + " floors";
        runner.advance(3);  // let the top settle and sleep as it would between taps
    }

    // Empties what the floors and the crane have recorded, so the records do not keep growing over
    // a long benchmark.
    void clearRecords() {
        for (int i = 0; i < layer->getTowerCount(); ++i) layer->getFloor(i)->clearTransfom();
        layer->getCrane()->clearRecords();
    }
};

// A copy of the game world's bodies, with a plain node for each body that carries one.
struct BareWorld {
    // Owns the bodies that `nodes` points to. Members are destroyed in reverse order, so the pairs
    // go before the world does.
    std::unique_ptr<b2World> world;
    std::vector<std::pair<b2Body*, vt::RefPtr<vt::Node>>> nodes;

    explicit BareWorld(b2World* source) : world(std::make_unique<b2World>(source->GetGravity())) {
        world->SetAllowSleeping(true);
        for (b2Body* body = source->GetBodyList(); body; body = body->GetNext()) {
            b2BodyDef def;
            def.type = body->GetType();
            def.position = body->GetPosition();
            def.angle = body->GetAngle();
            // Copied because Box2D spends little on sleeping bodies: waking them all would make
            // the bare step dearer than the one it is compared with.
            def.awake = body->IsAwake();
            b2Body* copy = world->CreateBody(&def);
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fixture;
                fixture.shape = f->GetShape();
                fixture.friction = f->GetFriction();
                fixture.restitution = f->GetRestitution();
                fixture.density = f->GetDensity();
                // Box2D clones the shape here, so the copy does not depend on the source's
                // fixtures afterwards.
                copy->CreateFixture(&fixture);
            }
            // The pointer is tested for null and not followed; it marks the bodies whose pose has
            // to be written to a node.
            if (body->GetUserData().pointer) {
                vt::Node* node = vt::Node::create();
                // The node has no parent to keep it alive, so the RefPtr in the pair does.
                nodes.emplace_back(copy, node);
            }
        }
    }
    void step() {
        // Uses the step length and iteration counts from the game's Physics, so that both sides
        // ask the solver for the same work.
        world->Step(Physics::kStep, Physics::kVelocityIterations, Physics::kPositionIterations);
        world->ClearForces();
    }
    void writeBack() {
        for (auto& [body, node] : nodes) {
            node->setPosition(Physics::toPoints(body->GetPosition()));
            node->setRotation(Physics::toRotation(body->GetAngle()));
        }
    }
};

// Times the game layer's own update with the state held at the given value. The tower is shared,
// so the records and the state are put back at the end.
void gameFrame(benchmark::State& state, int gameState) {
    Tower& tower = Tower::get();
    if (!tower.error.empty()) {
        state.SkipWithError(tower.error.c_str());
        return;
    }
    Config::getInstance()->gameState = gameState;
    int frames = 0;
    for (auto _ : state) {
        tower.layer->update(1.0f / 60);
        // 600 frames at 60 a second make the 10 s between clean-ups. Pausing the timer has a cost
        // of its own, which is another reason not to do it in each frame.
        if (++frames % kRecordFrames == 0) {
            state.PauseTiming();
            tower.clearRecords();
            state.ResumeTiming();
        }
    }
    tower.clearRecords();
    // The state in which build leaves the tower, restored for the next benchmark.
    Config::getInstance()->gameState = kStateSwinging;
    // Reported here and in `bare`, so a reader can see that both stepped the same number of
    // bodies.
    state.counters["bodies"] = tower.layer->getWorld()->GetBodyCount();
}

void bare(benchmark::State& state, bool writeBack) {
    Tower& tower = Tower::get();
    if (!tower.error.empty()) {
        state.SkipWithError(tower.error.c_str());
        return;
    }
    // Copied outside the timed loop from the tower as it stands now. Stepping the copy leaves the
    // tower itself untouched.
    BareWorld copy(tower.layer->getWorld());
    for (auto _ : state) {
        copy.step();
        if (writeBack) copy.writeBack();
    }
    state.counters["bodies"] = copy.world->GetBodyCount();
}

void autoplay(benchmark::State& state) {
    constexpr int kFrames = 60 * 60 * 5;  // five minutes of play a run
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = tempFolder();
        GameServices::start(folder);
        setUpDirector();
        Config::getInstance()->loadDate();
        Config::getInstance()->setCoinCount(5000);
        vt::Director::getInstance()->getRunningScene()->addChild(MainScene::getInstance());
        srand48(1);
        Autoplay player(1);
        player.onLog = [](const std::string&) {};
        vt::HeadlessRunner runner;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            player.tick();
            runner.step();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += kFrames / 60.0;
        state.PauseTiming();
        state.counters["rounds"] = player.getFigures().rounds;
        state.counters["drops"] = player.getFigures().drops;
        vt::Director::getInstance()->reset();
        GameServices::end();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

constexpr const char* kState26 = "game_frame_100_floors_state_26";
constexpr const char* kState27 = "game_frame_100_floors_state_27";
constexpr const char* kBare = "bare_box2d_step";
constexpr const char* kBareWriteBack = "bare_box2d_step_and_write_back";

// The game frame against the bare step and write-back, by the main thread's CPU time (what the machine's
// other work does not add to) and by wall time; medians of the runs, the ratio the median of each turn's.
void printRatio(const bench::Collector& collector, const char* name) {
    const bench::Figures* game = collector.find(name);
    const bench::Figures* bare = collector.find(kBareWriteBack);
    if (!game || !bare || bare->medianCpu() <= 0) return;
    std::printf(
        "%s: CPU %.2f us (runs %.2f-%.2f) vs bare step and write-back %.2f us (runs %.2f-%.2f), ratio %.2f "
        "(goal 1.5 or less); wall ratio %.2f; medians of %zu and %zu runs\n",
        name, game->medianCpu(), game->minCpu(), game->maxCpu(), bare->medianCpu(), bare->minCpu(),
        bare->maxCpu(), bench::pairedRatio(game->cpu, bare->cpu), bench::pairedRatio(game->wall, bare->wall),
        game->cpu.size(), bare->cpu.size());
}

// The Collector, and the autoplay's game speed from its counter.
class AutoplayCollector : public bench::Collector {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto speed = run.counters.find("game_s_per_wall_s");
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && speed != run.counters.end())
                gameSpeed = speed->second;
        }
        bench::Collector::ReportRuns(runs);
    }
    double gameSpeed = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QuorBridge::getInstance();  // the silent default host
    // --turns=N: runs of each frame side, taken in turns; autoplay runs once after them.
    int turns = bench::takeTurns(argc, argv, 5);
    benchmark::Initialize(&argc, argv);
    auto micro = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); };
    bench::registerInTurns(turns,
                           {{kState26, [](benchmark::State& s) { gameFrame(s, kStateFalling); }},
                            {kState27, [](benchmark::State& s) { gameFrame(s, kStateSwinging); }},
                            {kBare, [](benchmark::State& s) { bare(s, false); }},
                            {kBareWriteBack, [](benchmark::State& s) { bare(s, true); }}},
                           micro);
    benchmark::RegisterBenchmark("autoplay_no_gl_5_minutes", autoplay)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    AutoplayCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printRatio(collector, kState26);
    printRatio(collector, kState27);
    if (collector.gameSpeed > 0)
        std::printf("autoplay without GL: %.0f game seconds per wall second (goal: 200 or more)\n",
                    collector.gameSpeed);
    benchmark::Shutdown();
    GameServices::end();
    if (!towerFolder.empty()) std::filesystem::remove_all(towerFolder);
    return 0;
}
