// One frame of logic with many objects, shown and hidden: hidden objects must cost nothing, in a
// frame that is drawn as well as in one that is not.
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

struct Ticker : eng::Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
    void OnFixedUpdate() override { ++ticks; }
};

void Frames(benchmark::State& state, bool active) {
    eng::World::ResetAll();
    eng::Object* root = eng::Object::Create("root");
    for (int i = 0; i < state.range(0); ++i)
        eng::Object::Create("o", root)->Add<Ticker>();
    root->SetActive(active);
    for (auto _ : state) {
        eng::World::Frame(1.0f / 60.0f);
        eng::World::EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    eng::World::ResetAll();
}

void ActiveObjects(benchmark::State& state) { Frames(state, true); }
void HiddenObjects(benchmark::State& state) { Frames(state, false); }

// A shown group of hidden sprites, as a pool keeps them: the frame and the draw collection skip them.
void DrawnHiddenObjects(benchmark::State& state) {
    eng::World::ResetAll();
    eng::Object* group = eng::Object::Create("group");
    for (int i = 0; i < state.range(0); ++i) {
        eng::Object* o = eng::Object::Create("o", group);
        o->Add<Ticker>();
        o->Add<eng::Sprite>();
        o->SetActive(false);
    }
    std::vector<eng::GraphicEntry> drawn;
    for (auto _ : state) {
        eng::World::Frame(1.0f / 60.0f);
        drawn.clear();
        eng::CollectGraphics(drawn);
        eng::World::EndFrame();
    }
    if (!drawn.empty()) state.SkipWithError("a hidden sprite was collected for drawing");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    eng::World::ResetAll();
}

} // namespace

BENCHMARK(ActiveObjects)->Arg(1000)->Arg(10000);
BENCHMARK(HiddenObjects)->Arg(1000)->Arg(10000);
BENCHMARK(DrawnHiddenObjects)->Arg(1000)->Arg(10000);

bool RunBenchChild(); // a benchmark's own process, when this program was started as one

int main(int argc, char** argv) {
    if (RunBenchChild()) return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
