/*
 * Runs the summoning circle as a countdown in two stages: SetTarget starts appearTimer, and when
 * Tick has run that out it sets activeTime, during which three independent timers release units.
 * Init must come first, since it makes the circle object and its effect. Units go out through the
 * spawn_unit hook, while the HUD gauges and the effect are optional and tested before each use.
 * EndCircle closes the active stage, either from Tick or when called directly. Flying summons
 * share the hook but not the circle's timers.
 */
#include "src/player/summon_driver.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/player/summon_fx.h"
#include "src/run/run_modifiers.h"
#include "src/run/special_ability_data.h"
#include "src/scene/pooled_spawner.h"

namespace game {

namespace {

HudGaugeBar* Gauges() {
  const PlayerController* player = PlayerController::Current();
  return player != nullptr && player->hud ? player->hud->gaugeBar.get() : nullptr;
}

// An unset hook drops the spawn quietly, so the timers and gauges can run without the allied
// units.
void Spawn(int kind, engine::Vector3 at, float lifetime, float damage, const InvocationSettings& s) {
  if (SummonDriver::spawn_unit != nullptr) SummonDriver::spawn_unit(kind, at, lifetime, damage, s, 0);
}

InvocationSettings Settings(int source, bool drive, bool flies, bool scatter, float stop, float attack, float retarget,
                            float resume) {
  return {source, drive, flies, scatter, true, stop, attack, retarget, resume};
}

}  // namespace

void SummonDriver::Init() {
  level = static_cast<int>(RunModifiers::GetModifiedStat(0.0f, kModSummonSkill, true));
  PooledSpawner* spawner = PooledSpawner::instance.get();
  FVisualEffectSettings settings;
  // A scene without the circle's prefab still runs the circle's timers and summons, unseen.
  if (spawner == nullptr || !spawner->settings.TryGetValue(std::string(kCirclePrefab), settings) || !settings.prefab) return;
  engine::Ref<engine::GameObject> made =
      engine::Object::Instantiate(settings.prefab, engine::Vector3::zero(), engine::Quaternion::identity());
  circle = made->transform();
  fx = made->GetComponent<SummonFx>();
  if (fx) fx->Reset();
  // The circle stays hidden until SetTarget places it.
  made->SetActive(false);
}

void SummonDriver::SetTarget(engine::Vector3 position) {
  appearTimer = appearDelay;
  if (circle) {
    circle->set_position(position);
    circle->game_object()->SetActive(true);
  }
  timerC = timerA = timerB = 0.0f;
}

void SummonDriver::Tick() {
  if (engine::Time::time_scale() == 0.0f) return;
  const float dt = engine::Time::delta_time();
  // The fade runs ahead of the early return below, so that it can finish after activeTime has
  // reached zero.
  if (fx) {
    if (fx->showing) fx->FadeIn(dt);
    else fx->FadeOut(dt);
  }
  HudGaugeBar* gauges = Gauges();
  if (appearTimer > 0.0f) {
    if (fx) fx->showing = true;
    appearTimer -= dt;
    if (appearTimer <= 0.0f) {
      // Level 1 gives 31 s and level 3 gives 61 s. The code below runs in this same tick, so the
      // first units come out on the frame the circle becomes active.
      activeTime = static_cast<float>(15 * level + 16);
      if (gauges != nullptr) gauges->SetGauge(kTimeGauge, kTimeGauge, 5, activeTime, activeTime);
    }
  }
  if (activeTime <= 0.0f) return;
  activeTime -= dt;
  timerA -= dt;
  if (gauges != nullptr) gauges->SetGaugeTimed(kTimeGauge, activeTime, kTimeGauge, 5);
  const engine::Vector3 at = circle ? circle->position() : engine::Vector3::zero();
  // The modifier is read on every active frame. timerB counts only while it is above zero, so an
  // item gained after the circle was placed brings its first unit at once.
  const float b = RunModifiers::GetModifiedStat(0.0f, kModSummonKind2, true);
  if (b > 0.0f) {
    timerB -= dt;
    if (timerB <= 0.0f) {
      timerB = intervalB;
      // A modifier value of 1 gives a lifetime of 20 and damage of 30; a value of 3 gives 24 and
      // 40.
      Spawn(2, at, (b - 1.0f) * 2.0f + 20.0f, (b - 1.0f) * 5.0f + 30.0f, Settings(0, true, false, true, 225, 400, 144, 400));
      if (gauges != nullptr) gauges->IncrementGauge(kCountGauge, kCountGauge);
    }
  }
  const float c = RunModifiers::GetModifiedStat(0.0f, kModSummonKind3, true);
  if (c > 0.0f) {
    timerC -= dt;
    if (timerC <= 0.0f) {
      timerC = intervalC;
      // A modifier value of 2 gives a lifetime of 20 and damage of 65.
      Spawn(3, at, (c - 1.0f) * 5.0f + 15.0f, (c - 1.0f) * 5.0f + 60.0f, Settings(0, false, true, true, 225, 400, 144, 400));
      if (gauges != nullptr) gauges->IncrementGauge(kCountGauge, kCountGauge);
    }
  }
  // This kind depends on no extra modifier. Its damage follows the level: 15 at level 1, 20 at
  // level 2.
  if (timerA <= 0.0f) {
    timerA = intervalA;
    Spawn(0, at, 40.0f, static_cast<float>(level) * 5.0f + 10.0f, Settings(0, true, false, false, 2.25f, 36, 81, 9));
    if (gauges != nullptr) gauges->IncrementGauge(kCountGauge, kCountGauge);
  }
  // Clearing the flag early leaves the last second of frames for FadeOut.
  if (activeTime <= 1.0f && fx) fx->showing = false;
  if (activeTime <= 0.0f) EndCircle();
}

void SummonDriver::EndCircle() {
  // The skill's entry starts its recharge from the full cooldown.
  const auto& list = GameState::run_modifier_list;
  // The entry at the front of the list is taken to be the skill's, so this relies on the list's
  // order.
  if (list && !list->entries.empty()) {
    const PlayerController* player = PlayerController::Current();
    list->entries.front().recharge_timer = player != nullptr ? player->GetSkillCooldown(0) : 0.0f;
  }
  activeTime = 0.0f;
  if (fx) fx->showing = false;
  if (HudGaugeBar* gauges = Gauges()) gauges->HideGauge(kTimeGauge);
}

void SummonDriver::SpawnSummon(engine::Vector3 position) {
  // Without the allied units nothing is summoned, so nothing is counted.
  if (spawn_unit != nullptr) summon_count += 1;
  // Source 1 keeps flying summons apart from the circle's units, which carry source 0 and are the
  // ones dismiss_circle_units removes.
  Spawn(1, position + engine::Vector3::up() * 4.0f, 1000.0f, 15.0f, Settings(1, false, true, false, 2.25f, 36, 81, 9));
  if (HudGaugeBar* gauges = Gauges()) gauges->IncrementGauge(kFlyingGauge, kFlyingGauge);
}

void SummonDriver::OnSummonEnded() {
  // The test keeps the count from going below zero when an end is reported for a summon that was
  // not counted.
  if (summon_count > 0) summon_count -= 1;
}

}  // namespace game
