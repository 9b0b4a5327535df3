#pragma once
// The seal objective of a stage, told the arena spawner's loop clock every frame: seals (charge
// shrines) appear at 300, 600 and 900 s; lighting three starts the level's mover and grants an
// unlock; at 1800 s the seals give way to the final shrine, whose charge ends the stage. The seals
// do the charging and report back here.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

class ChargeShrine;
class TriggeredBounceMover;

class SealObjective : public engine::Behaviour {
 public:
  static constexpr double kRevealTimes[3] = {300, 600, 900};
  static constexpr double kFinalPhaseTime = 1800;
  static constexpr int kSealsToLight = 3;
  static constexpr float kAnnouncementSeconds = 30.0f;
  static constexpr std::string_view kGlowProperty = "_Glow";
  static constexpr std::string_view kSealRevealedText = "objective_seal_revealed";
  static constexpr std::string_view kFinalPhaseAnnouncement = "announce_seal_final";
  static constexpr std::string_view kFinalPhaseText = "objective_seal_final";

  std::vector<engine::Ref<ChargeShrine>> seals;
  engine::Ref<engine::Component> final_object;  // hidden until the final phase
  std::vector<engine::Ref<engine::Renderer>> glow_renderers;  // one per seal, by seal index
  std::vector<engine::Ref<engine::Material>> glow_materials;  // runtime copies
  engine::Ref<ChargeShrine> tracked_seal;  // the seal the player is charging; its charge fills the bar
  int lit_count = 0;
  int revealed_count = 0;
  // The level's mover, set off by the third lit seal.
  engine::Ref<TriggeredBounceMover> mover;

  // Hides the seals and the final object, numbers the seals and gives each glow renderer its own
  // unlit material. Called once by the arena spawner.
  void Init();
  // The loop time of this frame and of the previous: reveals the seals and starts the final phase as
  // their times are crossed, and feeds the progress bar.
  void Schedule(float time, float previous_time);
  void OnSealLit(int index);
  void OnSealUnlit(int index);
  // The final object's charge is done: the stage ends.
  void Complete();
  void RevealSeal(int index);
  void StartFinalPhase();

  static const engine::FieldTable<SealObjective> fields;

 private:
  void SetGlow(int index, float value);
};

}  // namespace game
