#pragma once

#include <memory>
#include <string>

namespace talvo {

class ContentStore;
class RecordRegistry;
class World;

/// What the benchmarks share: the demo pack and worlds playing it, stepped at the game's frame.
constexpr double kBenchFrame = 1.0 / 60;

/// The demo pack, or the one $TALVO_BENCH_PACK names (tools/bench_pack_growth.py --make-only
/// writes one ten times larger), read once for every benchmark.
ContentStore& BenchPack();
std::string BenchPackFolder();
/// The content record types, registered once, for stores of the bench pack made on the way.
RecordRegistry& BenchRecords();
/// A world seeded 7, with the game's types and the bench pack installed, no scene loaded yet.
std::unique_ptr<World> BenchWorld();
void StepFrames(World& world, int frames);
/// Hides the scene's welcome panel, so the activity under it takes the input.
void PutAwayWelcomePanel(World& world);
/// One frame as the game makes it: stepped, then its draw list built.
void StepAndBuildDrawList(World& world);

}  // namespace talvo
