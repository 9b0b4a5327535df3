/*
 * Activate arms the objective once, and Update then does the work each frame: it lowers the gate,
 * spawns enemies on a timer, looks for deliveries and checks for the end. A beacon's charge is
 * only read here, while its step from charged to delivered is made in Deliver. Deliver also sets
 * the target slot's filled flag, and together the two changes keep a beacon or a target from being
 * used twice.
 */
#include "src/arena/beacon_delivery_objective.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/charge_beacon.h"
#include "src/arena/level_points.h"
#include "src/arena/objective_completion.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_movement.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<BeaconSlot> BeaconSlot::fields{{"beacon", &BeaconSlot::beacon},
                                                        {"target", &BeaconSlot::target},
                                                        {"target_marker", &BeaconSlot::target_marker}};
const engine::FieldTable<BeaconDeliveryObjective> BeaconDeliveryObjective::fields{
    {"spawn_interval", &BeaconDeliveryObjective::spawn_interval},
    {"spawn_point", &BeaconDeliveryObjective::spawn_point},
    {"gate", &BeaconDeliveryObjective::gate},
    {"reveal_object", &BeaconDeliveryObjective::reveal_object},
    {"slots", &BeaconDeliveryObjective::slots}};
ENGINE_COMPONENT(BeaconDeliveryObjective);

void BeaconDeliveryObjective::Activate() {
  if (active) return;
  active = true;
  // Update places the gate as an offset from this start on each frame, so the position must be
  // taken before the first move.
  if (gate) gate_start = gate->position();
  if (reveal_object) reveal_object->SetActive(true);
  for (BeaconSlot& slot : slots) {
    if (slot.beacon) slot.beacon->game_object()->SetActive(true);
    slot.filled = false;
  }
  const int n = static_cast<int>(slots.size());
  HudNotices::announcement.Invoke(kAnnouncement, kAnnouncementSeconds);
  HudNotices::objective_text.Invoke(true, kObjectiveText);
  HudNotices::objective_count.Invoke(charged_count, n);
  HudNotices::secondary_objective_count.Invoke(delivered_count, n);
}

void BeaconDeliveryObjective::Update() {
  if (!active) return;
  const float dt = engine::Time::delta_time();
  if (gate_progress < 1.0f) {
    gate_progress = std::min(1.0f, gate_progress + dt * kGateRate);
    if (gate) gate->set_position(gate_start + Vector3{0, -kGateDepth * GameUtils::EaseInOutBack(gate_progress), 0});
  }
  // The timer runs while the gate is in its first half, so the first enemy comes out at half-way.
  spawn_timer -= dt;
  if (spawn_timer <= 0.0f && gate_progress > 0.5f) {
    // The timer is set, not added to, so the time it fell below zero while the gate was sinking
    // does not cause a burst of enemies.
    spawn_timer = spawn_interval;
    EnemyManager* em = GameState::enemy_manager.get();
    if (em != nullptr && spawn_point) {
      WorldTally::CountSpawn(WorldTally::kDelivery,
                             em->SpawnEnemy(kEnemyKind, spawn_point->position(), false, true, -1.0f, false));
    }
  }
  const PlayerMovement* player = CurrentPlayerMovement();
  const ChargeBeacon* shown = nullptr;
  bool all = true;
  for (BeaconSlot& slot : slots) {
    ChargeBeacon* beacon = slot.beacon.get();
    // A slot without a beacon does not hold up the end; if no slot has one, the stage completes on
    // the first active Update.
    if (beacon == nullptr) continue;
    if (beacon->state == ChargeBeacon::kWaiting && beacon->in_range) shown = beacon;
    if (beacon->state == ChargeBeacon::kCharged && player != nullptr) {
      const Vector3 at = CurrentPlayerTransform()->position();
      // Delivered to the first free target in range, and to that one only.
      for (BeaconSlot& to : slots) {
        // Deliver sets filled within this loop, so a second charged beacon handled in the same
        // frame must find another target.
        if (to.filled || !to.target) continue;
        if ((at - to.target->position()).magnitude() < beacon->delivery_radius) {
          Deliver(*beacon, to);
          break;
        }
      }
    }
    // The state is read again after a possible delivery, so the last one ends the stage in the
    // same frame.
    if (beacon->state != ChargeBeacon::kDelivered) all = false;
  }
  if (shown != nullptr) {
    HudNotices::objective_progress.Invoke(shown->charge_fraction);
  } else {
    HudNotices::objective_progress_hidden.Invoke();
  }
  // active stays set after the end, so done is what keeps Complete from being called on each later
  // frame.
  if (!all || done) return;
  const LevelPoints* points = GameState::level_points.get();
  const ArenaEnemySpawner* spawner = points != nullptr ? points->arena_spawner.get() : nullptr;
  if (spawner != nullptr && spawner->loop_time >= kLateWindowStart && spawner->loop_time < kLateWindowEnd) {
    UnlockRegistry::Unlock(kUnlockLateDelivery, true);
  }
  ObjectiveCompletion::Complete(true);
  done = true;
}

// The slot is the one whose target was reached, which may not be the beacon's own. Its target must
// be set, as the caller has checked.
void BeaconDeliveryObjective::Deliver(ChargeBeacon& beacon, BeaconSlot& slot) {
  beacon.state = ChargeBeacon::kDelivered;
  ++delivered_count;
  ++WorldTally::beacon_deliveries;
  if (beacon.body) beacon.body->set_position(slot.target->position());
  beacon.game_object()->SetActive(true);
  HudNotices::secondary_objective_count.Invoke(delivered_count, static_cast<int>(slots.size()));
  if (slot.target_marker) slot.target_marker->SetActive(false);
  slot.filled = true;
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kDeliverySound, 0, 1.0f);
}

}  // namespace game
