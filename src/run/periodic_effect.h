#pragma once
// A per-frame effect (built for event 12) that performs one of ten actions every few seconds and
// shows its progress on a HUD gauge.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/object_memory.h"
#include "engine/core/ref.h"
#include "src/core/run_effect.h"

namespace game {

enum class PeriodicEffectType : int {
  Immobilise = 0,
  MarkAndStrike = 1,
  EnemyTimedState = 2,
  ForcedHit = 3,
  ExperienceHeal = 4,
  Blast = 5,
  ScaledBlast = 6,
  Scatter = 7,
  Place = 8,
  SelectAbility = 9,
};
ENGINE_ENUM(PeriodicEffectType, Immobilise, MarkAndStrike, EnemyTimedState, ForcedHit, ExperienceHeal, Blast,
            ScaledBlast, Scatter, Place, SelectAbility);

class PeriodicEffect : public RunEffect {
 public:
  static constexpr int kMarkCapacity = 15;
  static constexpr float kStrikeDelay = 0.65f;  // seconds between marking and striking

  PeriodicEffectType type = PeriodicEffectType::Immobilise;
  float period = 0.0f;           // seconds
  float initial_elapsed = 0.0f;  // seconds already counted at the first trigger
  float elapsed = 0.0f;          // run state
  // Run state: enemies marked for the strike, on object memory (a run's copy is made mid-run).
  engine::detail::ObjectVector<engine::Ref<engine::Behaviour>> marked;
  bool started = false;                                // run state
  int icon = 0;                                        // run state: gauge key

  // The period; type 0 is shorter by one second per held weapon with trait 12, at least 1.
  float GetPeriod() const;
  // Counts the frame time and performs the action once the period is reached.
  void Trigger() override;
  // Type 4 on event 22: heals 3 once the gauge is full, else counts 0.1 s more.
  void TriggerWithEvent(int event) override;
  RunEffect* CreateCopy() override;

  // The HUD gauge key of a type (0 for an unknown one).
  static int GaugeKeyOf(PeriodicEffectType type);

  static const engine::FieldTable<PeriodicEffect> fields;
};

}  // namespace game
