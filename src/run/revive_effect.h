#pragma once
// The revive of the player-health-depleted event: how much it heals, how long it protects and its
// kind, which orders the revives the player holds (RunModifiers::HasGatedOwnerMatching). Firing it
// needs the player's heal operations and is not part of this class yet.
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

  static const engine::FieldTable<ReviveEffect> fields;
};

}  // namespace game
