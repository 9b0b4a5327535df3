/*
 * Drives the seal objective from two inputs: Schedule, which compares the loop clock with fixed
 * times, and the lit and unlit calls, which move the counts. Init has to come first, because it
 * hides the seals until their reveal and fills glow_materials. One index stands for the same seal
 * in seals, glow_renderers and glow_materials. Counts, texts and the progress bar leave through
 * HudNotices events.
 */
#include "src/arena/seal_objective.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/arena/charge_shrine.h"
#include "src/arena/objective_completion.h"
#include "src/arena/triggered_bounce_mover.h"
#include "src/arena/world_tally.h"
#include "src/core/ids.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_notices.h"

namespace game {

using engine::Ref;

const engine::FieldTable<SealObjective> SealObjective::fields{
    {"seals", &SealObjective::seals},
    {"final_object", &SealObjective::final_object},
    {"glow_renderers", &SealObjective::glow_renderers},
    {"mover", &SealObjective::mover}};
ENGINE_COMPONENT(SealObjective);

namespace {

// True in the one frame that reaches the mark: previous 299.99 and time 300.01 cross 300, and the
// next frame, with previous 300.01, does not. A long frame can cross several marks.
bool Crosses(float time, float previous, double mark) { return time >= mark && previous < mark; }

// A stat_key of 0 counts as no such modifier active.
bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

}  // namespace

void SealObjective::Init() {
  for (std::size_t i = 0; i < seals.size(); ++i) {
    if (!seals[i]) continue;
    seals[i]->game_object()->SetActive(false);
    seals[i]->shrine_id = static_cast<int>(i);
  }
  if (final_object) final_object->game_object()->SetActive(false);
  // Sized before the loop so that a missing renderer leaves an empty entry and later seals keep
  // their index.
  glow_materials.assign(glow_renderers.size(), Ref<engine::Material>{});
  for (std::size_t i = 0; i < glow_renderers.size(); ++i) {
    if (!glow_renderers[i]) continue;
    glow_materials[i] = glow_renderers[i]->material();  // the renderer's own copy from now on
    SetGlow(static_cast<int>(i), 0.0f);
  }
}

void SealObjective::Schedule(float time, float previous_time) {
  for (int i = 0; i < static_cast<int>(std::size(kRevealTimes)); ++i) {
    if (Crosses(time, previous_time, kRevealTimes[i])) RevealSeal(i);
  }
  // A looping run only reaches the final phase when it carries its modifiers on as well.
  if (Crosses(time, previous_time, kFinalPhaseTime) && (!Active(kModLoopingStages) || Active(kModKeepRunModifiers))) {
    StartFinalPhase();
  }
  if (!tracked_seal) {
    HudNotices::objective_progress_hidden.Invoke();
    return;
  }
  HudNotices::objective_progress.Invoke(tracked_seal->fill);
  // The zero has gone to the bar above, so it empties before the next call without a tracked seal
  // hides it.
  if (tracked_seal->fill <= 0.0f) tracked_seal = {};
}

void SealObjective::RevealSeal(int index) {
  ++revealed_count;
  HudNotices::objective_text.Invoke(true, kSealRevealedText);
  HudNotices::objective_count.Invoke(lit_count, revealed_count);
  // The index comes from kRevealTimes, and a level may have fewer seals than that.
  if (index >= 0 && index < static_cast<int>(seals.size()) && seals[static_cast<std::size_t>(index)]) {
    seals[static_cast<std::size_t>(index)]->game_object()->SetActive(true);
  }
}

void SealObjective::OnSealLit(int index) {
  ++lit_count;
  ++WorldTally::seals_lit;
  HudNotices::objective_count.Invoke(lit_count, revealed_count);
  SetGlow(index, 1.0f);
  // Every lighting from the third on repeats the reward: the seals are finished again and the
  // unlock granted again (it is granted once; the registry ignores repeats).
  if (lit_count < kSealsToLight) return;
  if (mover) mover->Trigger();
  for (const Ref<ChargeShrine>& seal : seals) {
    if (seal) seal->ResetBonus();
  }
  UnlockRegistry::Unlock(kUnlockThreeSealsLit, true);
}

// A seal lit again can bring the count back to kSealsToLight: 3, then 2, then 3 passes the test in
// OnSealLit once more. WorldTally::seals_lit is not lowered here.
void SealObjective::OnSealUnlit(int index) {
  --lit_count;
  HudNotices::objective_count.Invoke(lit_count, revealed_count);
  SetGlow(index, 0.0f);
}

void SealObjective::StartFinalPhase() {
  HudNotices::announcement.Invoke(kFinalPhaseAnnouncement, kAnnouncementSeconds);
  HudNotices::objective_text.Invoke(true, kFinalPhaseText);
  HudNotices::objective_count.Invoke(0, 1);
  for (const Ref<ChargeShrine>& seal : seals) {
    if (seal) seal->game_object()->SetActive(false);
  }
  if (final_object) final_object->game_object()->SetActive(true);
}

void SealObjective::Complete() {
  HudNotices::objective_count.Invoke(1, 1);
  ObjectiveCompletion::Complete(true);
}

void SealObjective::SetGlow(int index, float value) {
  if (index < 0 || index >= static_cast<int>(glow_materials.size())) return;
  if (const Ref<engine::Material>& material = glow_materials[static_cast<std::size_t>(index)]) {
    material->SetFloat(kGlowProperty, value);
  }
}

}  // namespace game
