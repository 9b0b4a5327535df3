/*
 * Brings the player back when a trigger finds health at 0 or below. Both effects raise the revive
 * gauge on registration, give way to the owners named in their yield list, heal through the host,
 * then deactivate themselves and lower the gauge. Any early return leaves the revive unspent for a
 * later trigger.
 */
#include "src/run/revive_effect.h"

#include "engine/core/polymorphic.h"
#include "src/core/modifier_record.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

constexpr int kReviveGauge = 4;
constexpr int kNoChargeKey = 94;  // in force: the ability charge stays empty
constexpr int kKillTallyNeeded = 500;
constexpr int kKillTallyFull = 1000;

constexpr int kYieldsWeaponForm[] = {0};
constexpr int kYieldsKind2[] = {0, 1, 3, 4};
constexpr int kYieldsKind3[] = {1, 0};
constexpr int kYieldsKillTally[] = {3, 1, 0};

// Each registration must be matched by one decrement when the revive is spent, or the gauge shows
// a wrong number.
void CountRevive() {
  if (RunModifiers::host != nullptr) RunModifiers::host->IncrementGauge(kReviveGauge, kReviveGauge);
}

// The revive is spent: it leaves the registry at the end of this notification.
void SpendRevive(RunEffect* revive) {
  RunModifiers::SetOwnerActive(revive, false);
  if (RunModifiers::host != nullptr) RunModifiers::host->DecrementGauge(kReviveGauge);
}

}  // namespace

// Standard gets an empty list and so names no one to yield to; an unknown kind gets the same.
std::span<const int> ReviveEffect::YieldsTo(ReviveKind kind) {
  switch (kind) {
    case ReviveKind::WeaponForm: return kYieldsWeaponForm;
    case ReviveKind::Kind2: return kYieldsKind2;
    case ReviveKind::Kind3: return kYieldsKind3;
    case ReviveKind::KillTally: return kYieldsKillTally;
    case ReviveKind::Standard: break;
  }
  return {};
}

void ReviveEffect::OnRegistered() { CountRevive(); }

void ReviveEffect::Trigger() {
  RunModifierHost* host = RunModifiers::host;
  if (host == nullptr || host->GetHealth() > 0.0f) return;
  // Must come before the switch, since ConsumeWeaponForm could otherwise use up a form while
  // another revive takes precedence.
  if (RunModifiers::HasGatedOwnerMatching(YieldsTo(kind))) return;
  const float max_health = host->GetMaxHealth();
  switch (kind) {
    case ReviveKind::WeaponForm:
      if (!host->ConsumeWeaponForm()) return;
      // With 200 maximum health, heal_percent 50 and heal_flat 10, the heal is 110.
      host->TriggerInvulnerableHeal(max_health * heal_percent * 0.01f + heal_flat, duration, 0);
      break;
    case ReviveKind::KillTally: {
      const int n = host->GetKillTally();
      if (n < kKillTallyNeeded) return;
      // Ignores heal_percent and heal_flat. With 200 maximum health, a tally of 499 does nothing,
      // 500 to 999 heals 100, and 1000 or more heals 200.
      host->TriggerInvulnerableHeal(max_health * (n < kKillTallyFull ? 0.5f : 1.0f), duration, 4);
      break;
    }
    case ReviveKind::Standard:
    case ReviveKind::Kind2:
    case ReviveKind::Kind3:
      host->TriggerInvulnerableHeal(max_health * heal_percent * 0.01f + heal_flat, duration, static_cast<int>(kind));
      break;
    default:
      return;  // an unknown kind never revives
  }
  // Reached only after a heal was issued.
  SpendRevive(this);
}

void ChargeReviveEffect::OnRegistered() { CountRevive(); }

void ChargeReviveEffect::Trigger() {
  RunModifierHost* host = RunModifiers::host;
  if (host == nullptr || host->GetHealth() > 0.0f) return;
  if (RunModifiers::HasGatedOwnerMatching(kYieldsTo)) return;
  // The stored charge is the heal amount, so it has to be read before the next call empties it.
  host->TriggerInvulnerableHeal(host->GetAbilityCharge(), 2.0f, 0);
  host->EmptyAbilityCharge();
  RunModifiers::SetOwnerActive(this, false);
  // Added as a separate modifier, so it does not depend on this effect, which was just
  // deactivated.
  RunModifiers::AddModifier(ModifierRecord(kNoChargeKey, 0.0f, 0.0f));
  host->DecrementGauge(kReviveGauge);
}

ENGINE_POLYMORPHIC(RunEffect, ReviveEffect);
ENGINE_POLYMORPHIC(RunEffect, ChargeReviveEffect);

const engine::FieldTable<ReviveEffect> ReviveEffect::fields{RunEffect::fields,
                                                            {{"heal_percent", &ReviveEffect::heal_percent},
                                                             {"heal_flat", &ReviveEffect::heal_flat},
                                                             {"duration", &ReviveEffect::duration},
                                                             {"kind", &ReviveEffect::kind}}};
// Adds no fields of its own: the heal comes from the charge and the duration is fixed at 2.
const engine::FieldTable<ChargeReviveEffect> ChargeReviveEffect::fields{RunEffect::fields, {}};

}  // namespace game
