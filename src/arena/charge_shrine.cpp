/*
 * Moves a shrine between two values of shrine_state. In state 0 Update gathers charge while the
 * player is near, and past 30 seconds it enters state 1 and calls GrantReward, which starts a
 * modifier, a gauge and a countdown. In state 1 Update runs the countdown, then withdraws the
 * bonus and returns to state 0. An event reward starts no countdown and ResetBonus ends a running
 * one, so in both cases the shrine stays in state 1.
 */
#include "src/arena/charge_shrine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "src/arena/level_points.h"
#include "src/arena/seal_objective.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<ChargeShrine> ChargeShrine::fields{
    {"spinner", &ChargeShrine::spinner},
    {"orb", &ChargeShrine::orb},
    {"charge_audio", &ChargeShrine::charge_audio},
    {"fill_renderer", &ChargeShrine::fill_renderer},
    {"idle_look", &ChargeShrine::idle_look},
    {"active_look", &ChargeShrine::active_look},
    {"decay_rate", &ChargeShrine::decay_rate},
    {"fill_property", &ChargeShrine::fill_property},
    {"shrine_id", &ChargeShrine::shrine_id},
    {"reward_kind", &ChargeShrine::reward_kind}};
ENGINE_COMPONENT(ChargeShrine);

namespace {

constexpr float kSpinSpeed = 15.0f;
constexpr float kBobHeight = 0.5f;

SealObjective* Objective() {
  const LevelPoints* points = GameState::level_points.get();
  return points != nullptr ? points->mode_effect_object.get() : nullptr;
}

HudView* Hud() {
  const Player* p = GameState::player.get();
  return p != nullptr ? p->hud_view() : nullptr;
}

}  // namespace

void ChargeShrine::Start() {
  if (orb) orb_base = orb->position();
  shrine_transform = transform();
  if (fill_renderer) {
    fill_material = fill_renderer->material();
    if (fill_material) fill_material->SetFloat(fill_property, 0.0f);
  }
  SetLooks(false);
}

GaugeKey ChargeShrine::OwnGauge() { return GaugeKey(engine::Ref<engine::Object>(Ref<ChargeShrine>(this))); }

void ChargeShrine::SetLooks(bool active) {
  if (idle_look) idle_look->SetActive(!active);
  if (active_look) active_look->SetActive(active);
}

void ChargeShrine::Update() {
  const float dt = engine::Time::delta_time();
  if (spinner) spinner->Rotate(Vector3{0, kSpinSpeed * dt, 0});
  if (orb) {
    orb->Rotate(Vector3{0, -0.5f * kSpinSpeed * dt, 0});
    // The offset is added to the position saved in Start, so the orb swings half a unit either way
    // without wandering off.
    orb->set_position(orb_base + Vector3{0, kBobHeight * std::sin(engine::Time::time()), 0});
  }
  // This branch returns before the distance test, so a lit shrine gathers no charge. An event
  // shrine also rests here, because its bonus_time_left was never raised above 0.
  if (shrine_state == 1) {
    // A bonus held for the rest of the level (bonus_time_left -1) no longer counts down.
    if (bonus_time_left <= 0.0f) return;
    HudView* hud = Hud();
    if (hud != nullptr) hud->SetGaugeTimed(OwnGauge(), bonus_time_left, gauge_icon, kTimedGaugeMode);
    bonus_time_left -= dt;
    if (bonus_time_left > 0.0f) return;
    if (hud != nullptr) hud->HideGauge(OwnGauge());
    // The record must still be the one GrantReward passed to AddModifier, so bonus may not change
    // while the countdown runs.
    RunModifiers::RemoveModifier(bonus, false);
    shrine_state = 0;
    SetLooks(false);
    // Without this the charge would still be about 30 and the shrine could light again almost at
    // once.
    charge = 0.0f;
    if (SealObjective* objective = Objective()) objective->OnSealUnlit(shrine_id);
    return;
  }
  const Player* player = GameState::player.get();
  // The edge counts as near: at exactly 7 units the squared distance is 49.
  const bool near = player != nullptr && shrine_transform &&
                    (player->transform()->position() - shrine_transform->position()).sqr_magnitude() <= kReachSq;
  if (near) {
    charge += dt;
    if (charge_audio && !charge_audio->is_playing()) charge_audio->Play();
    // Written on each frame of charging, and not cleared here when the player walks away.
    if (SealObjective* objective = Objective()) objective->tracked_seal = Ref<ChargeShrine>(this);
  } else {
    // At the default decay_rate of 0.1, ten seconds away cost one second of charge.
    if (charge > 0.0f) charge = std::max(0.0f, charge - dt * decay_rate);
    if (charge_audio && charge_audio->is_playing()) charge_audio->Stop();
  }
  fill = charge / kChargeSeconds;
  // Halfway, at 15 seconds, fill is 0.5 and the material receives -0.25.
  if (fill_material) fill_material->SetFloat(fill_property, -0.5f * fill);
  if (charge <= kChargeSeconds) return;
  shrine_state = 1;
  SetLooks(true);
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kActivationSound, 0, 1.0f);
  if (charge_audio) charge_audio->Stop();
  GrantReward();
}

void ChargeShrine::GrantReward() {
  if (reward_kind == kEventKind) {
    if (SealObjective* objective = Objective()) objective->Complete();
    return;
  }
  // A kind outside the table grants nothing, yet the shrine stays lit, since the state has already
  // changed. Kind 1, for example, gives icon 29 and a flat 10 on stat key 37.
  if (reward_kind < 0 || reward_kind >= static_cast<int>(kRewards.size())) return;
  const Reward& reward = kRewards[static_cast<std::size_t>(reward_kind)];
  gauge_icon = reward.icon;
  // The gauge is the shrine's own: two shrines of one kind count down their bonuses apart.
  if (HudView* hud = Hud()) {
    hud->ShowIconGauge(OwnGauge(), gauge_icon);
    hud->SetGauge(OwnGauge(), gauge_icon, kTimedGaugeMode, kBonusSeconds, kBonusSeconds);
  }
  bonus = ModifierRecord(reward.stat_key, reward.flat, reward.percent);
  RunModifiers::AddModifier(bonus);
  bonus_time_left = kBonusSeconds;
  // Reported last, when state, icon, gauge and time are all set. If the objective answers by
  // calling ResetBonus, its -1 then stands instead of being overwritten by the 60 seconds.
  if (SealObjective* objective = Objective()) objective->OnSealLit(shrine_id);
}

void ChargeShrine::ResetBonus() {
  // Any value of 0 or less makes Update return before it reaches RemoveModifier, and that is what
  // keeps the modifier in force.
  bonus_time_left = -1.0f;
  // Only a running bonus has a gauge to show full; an idle shrine keeps no gauge.
  HudView* hud = Hud();
  if (hud != nullptr && shrine_state == 1 && gauge_icon >= 0) hud->SetGauge(OwnGauge(), gauge_icon, 0, 1.0f, 1.0f);
}

}  // namespace game
