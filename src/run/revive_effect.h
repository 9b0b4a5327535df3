#pragma once
// The revives of the player-health-depleted event, which fires before the player's death is
// decided: how much they heal, how long they protect and their kind, which orders the revives the
// player holds (a revive yields to a ready revive of a higher-priority kind).
#include <span>

#include "engine/core/field_table.h"
#include "src/core/run_effect.h"

namespace game {

// The revive's kind: 2 and 3 take their meaning from the content that authors them.
enum class ReviveKind : int {
  Standard = 0,    // never yields to another revive
  WeaponForm = 1,  // held by the weapon kind of type id 33, spends one of its forms
  Kind2 = 2,
  Kind3 = 3,
  KillTally = 4,  // earned by the kill tally; heals by the tally
};

class ReviveEffect : public RunEffect {
 public:
  float heal_percent = 0.0f;  // of the maximum health
  float heal_flat = 0.0f;
  float duration = 2.0f;  // seconds of protection after the revive
  ReviveKind kind = ReviveKind::Standard;

  void SetKind(ReviveKind new_kind) { kind = new_kind; }

  // The revives held are counted on HUD gauge 4.
  void OnRegistered() override;
  // At health 0 or below, unless a higher-priority revive is ready: heals with a protected state,
  // then removes itself.
  void Trigger() override;

  // The kinds a revive of this kind yields to.
  static std::span<const int> YieldsTo(ReviveKind kind);

  static const engine::FieldTable<ReviveEffect> fields;
};

// Revives with the ability charge as the heal, and leaves the charge empty for the rest of the run.
class ChargeReviveEffect : public RunEffect {
 public:
  // Every revive kind: the charge revive is the last resort.
  static constexpr int kYieldsTo[] = {0, 1, 2, 3, 4};

  void OnRegistered() override;
  void Trigger() override;

  static const engine::FieldTable<ChargeReviveEffect> fields;
};

}  // namespace game
