/*
 * Counts frame time towards a period, mirrors it on a HUD gauge and acts when the period is
 * reached. Trigger drives the count and passes most actions to the host, while the forced hit and
 * the experience heal are handled here. The experience heal is split: Trigger holds the gauge
 * full, and TriggerWithEvent spends it on a pickup.
 */
#include "src/run/periodic_effect.h"

#include <algorithm>

#include "engine/core/polymorphic.h"
#include "engine/core/time.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

constexpr int kGaugeMode = 3;
constexpr int kImmobiliseTrait = 12;
constexpr int kExperienceCollected = static_cast<int>(RunEvent::ExperienceCollected);

}  // namespace

// A new type needs its own case here, or it shares gauge key 0.
int PeriodicEffect::GaugeKeyOf(PeriodicEffectType type) {
  switch (type) {
    case PeriodicEffectType::Immobilise: return 13;
    case PeriodicEffectType::MarkAndStrike: return 14;
    case PeriodicEffectType::EnemyTimedState: return 18;
    case PeriodicEffectType::ForcedHit: return 15;
    case PeriodicEffectType::ExperienceHeal: return 25;
    case PeriodicEffectType::Blast: return 26;
    case PeriodicEffectType::ScaledBlast: return 40;
    case PeriodicEffectType::Scatter: return 34;
    case PeriodicEffectType::Place: return 41;
    case PeriodicEffectType::SelectAbility: return 27;
  }
  return 0;
}

// Evaluated anew on each call, so weapon changes take effect at once. Period 8 with three matching
// weapons gives 5; period 3 with five gives 1, not -2.
float PeriodicEffect::GetPeriod() const {
  if (type != PeriodicEffectType::Immobilise) return period;
  const int traits = RunModifiers::host != nullptr ? RunModifiers::host->CountWeaponsWithTrait(kImmobiliseTrait) : 0;
  return std::max(1.0f, period - static_cast<float>(traits));
}

void PeriodicEffect::Trigger() {
  RunModifierHost* host = RunModifiers::host;
  if (!started) {
    // Replaces anything events added before the first trigger. With period 10 and initial_elapsed
    // 7, the first action comes after 3 seconds and later ones after 10.
    elapsed = initial_elapsed;
    started = true;
    icon = GaugeKeyOf(type);
    if (host != nullptr) host->SetGauge(icon, icon, kGaugeMode, elapsed, GetPeriod());
  }
  elapsed += engine::Time::delta_time();
  if (GetPeriod() > elapsed) {
    if (host != nullptr) host->SetGaugeTimed(icon, elapsed, icon, kGaugeMode);
    return;
  }
  // Reset before the action, so the host sees a count of 0; time beyond the period is dropped.
  elapsed = 0.0f;
  switch (type) {
    case PeriodicEffectType::ForcedHit:
      if (host != nullptr) host->TakeForcedHit();
      // Done even without a host, so the effect ends either way.
      RunModifiers::SetOwnerActive(this, false);  // a one-shot after one period
      break;
    case PeriodicEffectType::ExperienceHeal:
      elapsed = GetPeriod();  // the gauge stays full until the next experience pickup heals
      break;
    case PeriodicEffectType::Immobilise:
    case PeriodicEffectType::MarkAndStrike:
    case PeriodicEffectType::EnemyTimedState:
    case PeriodicEffectType::Blast:
    case PeriodicEffectType::ScaledBlast:
    case PeriodicEffectType::Scatter:
    case PeriodicEffectType::Place:
    case PeriodicEffectType::SelectAbility:
      if (host != nullptr) host->PerformPeriodicAction(*this);
      break;
  }
}

void PeriodicEffect::TriggerWithEvent(int event) {
  if (type != PeriodicEffectType::ExperienceHeal || event != kExperienceCollected) return;
  // Trigger parks the count exactly at the period, so the comparison must include equality. With
  // period 5, a pickup at 4.95 only lifts the count to 5.05, and the next one heals.
  if (elapsed >= GetPeriod()) {
    elapsed = 0.0f;
    if (RunModifiers::host != nullptr) RunModifiers::host->Heal(3.0f, false);
  } else {
    elapsed += 0.1f;
  }
}

// Only configured values are copied; started stays false, so the copy's first trigger sets up its
// own gauge.
RunEffect* PeriodicEffect::CreateCopy() {
  auto* copy = new PeriodicEffect();
  copy->type = type;
  copy->period = period;
  copy->initial_elapsed = initial_elapsed;
  // The run's copy marks enemies mid-run: its list has room for a whole mark when it is made.
  if (type == PeriodicEffectType::MarkAndStrike) copy->marked.reserve(kMarkCapacity);
  return copy;
}

ENGINE_POLYMORPHIC(RunEffect, PeriodicEffect);

const engine::FieldTable<PeriodicEffect> PeriodicEffect::fields{RunEffect::fields,
                                                                {{"type", &PeriodicEffect::type},
                                                                 {"period", &PeriodicEffect::period},
                                                                 {"initial_elapsed", &PeriodicEffect::initial_elapsed}}};

}  // namespace game
