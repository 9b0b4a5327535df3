// Saving and loading a full profile, against each other (goal: both well under a 16 ms frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/runtime.h"
#include "src/core/game_state.h"
#include "src/profile/save_files.h"

namespace {

// A runtime on a scratch data folder with a profile whose arrays are all filled.
struct ProfileRig {
  std::string dir;
  std::unique_ptr<engine::Runtime> runtime;
  ProfileRig() {
    // Both benchmarks use this same fixed path, so two rigs must not be alive at once. Clearing it
    // first drops files left by a run that ended before its destructor.
    dir = (std::filesystem::temp_directory_path() / "bench_saves").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::RuntimeOptions o;
    o.content_dir = PROJECT_CONTENT_DIR;
    o.data_folder = dir;
    runtime = std::make_unique<engine::Runtime>(o);
    game::GameState::ResetSettingsRecord();
    game::GameState::NewSaveData(1, 1);
    game::GameState::ResetVariantBOptions();
    auto& s = game::GameState::stats;
    // Gives the entries differing values: 0, 7, 14 and so on.
    for (size_t i = 0; i < s.kills_by_kind.size(); ++i) s.kills_by_kind[i] = static_cast<int>(i * 7);
    for (auto& row : s.arena.character_rows)
      for (auto& w : row.weapon_states) w = game::WeaponStateValue::Available;
    // Flipping inverts bits, so a row ends up full only if it was all clear before.
    for (auto& row : s.constellations_per_level) row.flip();
    game::GameState::collection_discovered.flip();
  }
  ~ProfileRig() {
    // Members are destroyed only after this body, so without the explicit reset the folder would
    // be deleted while the runtime still exists.
    runtime.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_SaveGame(benchmark::State& state) {
  ProfileRig rig;
  for (auto _ : state) benchmark::DoNotOptimize(game::GameState::SaveGame(1));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
  ProfileRig rig;
  // The rig starts from an emptied folder, so one untimed save comes before the timed loads.
  game::GameState::SaveGame(1);
  for (auto _ : state) {
    game::GameState::LoadGame(1, 1);
    benchmark::DoNotOptimize(game::GameState::balance);
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
