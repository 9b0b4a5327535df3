/*
 * Passes configured values to the run's host, which carries out the player states; without a host
 * those calls are skipped. The effects differ in how they end: the attachment charge switches
 * itself off, the hit swap is cleared by Undo, and the other two do neither here.
 */
#include "src/run/player_effects.h"

#include "engine/core/polymorphic.h"
#include "src/run/run_modifiers.h"

namespace game {

// Leaves the effect active, so every further trigger sends the same two values again.
void PlayerCycleEffect::Trigger() {
  if (RunModifiers::host != nullptr) RunModifiers::host->SetPlayerCycle(cycle_duration, cycle_period);
}

void AttachmentChargeEffect::Trigger() {
  if (RunModifiers::host != nullptr) RunModifiers::host->AddAttachmentCharge(charge);
  // Makes the charge a one-time gift; without this each later trigger would add it again. It runs
  // even when there is no host.
  RunModifiers::SetOwnerActive(this, false);
}

void HitSwapEffect::Trigger() {
  if (RunModifiers::host != nullptr) RunModifiers::host->SetHitSwapMarker(marker);
}

// Sends -1 whatever marker was set.
void HitSwapEffect::Undo() {
  if (RunModifiers::host != nullptr) RunModifiers::host->SetHitSwapMarker(-1);
}

void DeathCountdownEffect::Trigger() {
  if (RunModifiers::host != nullptr) RunModifiers::host->ArmDeathCountdown(countdown, kill_bonus, hit_change);
}

ENGINE_POLYMORPHIC(RunEffect, PlayerCycleEffect);
ENGINE_POLYMORPHIC(RunEffect, AttachmentChargeEffect);
ENGINE_POLYMORPHIC(RunEffect, HitSwapEffect);
ENGINE_POLYMORPHIC(RunEffect, DeathCountdownEffect);

const engine::FieldTable<PlayerCycleEffect> PlayerCycleEffect::fields{
    RunEffect::fields,
    {{"cycle_duration", &PlayerCycleEffect::cycle_duration}, {"cycle_period", &PlayerCycleEffect::cycle_period}}};
const engine::FieldTable<AttachmentChargeEffect> AttachmentChargeEffect::fields{
    RunEffect::fields, {{"charge", &AttachmentChargeEffect::charge}}};
const engine::FieldTable<HitSwapEffect> HitSwapEffect::fields{RunEffect::fields, {{"marker", &HitSwapEffect::marker}}};
// reserved_value is listed as a field but is not passed on by Trigger.
const engine::FieldTable<DeathCountdownEffect> DeathCountdownEffect::fields{
    RunEffect::fields,
    {{"reserved_value", &DeathCountdownEffect::reserved_value},
     {"countdown", &DeathCountdownEffect::countdown},
     {"kill_bonus", &DeathCountdownEffect::kill_bonus},
     {"hit_change", &DeathCountdownEffect::hit_change}}};

}  // namespace game
