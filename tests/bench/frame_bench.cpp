// One frame of logic with many objects, shown and hidden: hidden objects must cost nothing.
#include "engine/scene/world.h"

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

} // namespace

BENCHMARK(ActiveObjects)->Arg(1000)->Arg(10000);
BENCHMARK(HiddenObjects)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
