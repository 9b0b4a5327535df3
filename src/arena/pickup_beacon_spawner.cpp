/*
 * Turns the run clock into timed pickups and keeps a screen arrow for them until they are
 * collected or run out. Update walks the schedule and hands due keys to SpawnBeacon, which picks a
 * point, takes a pickup from the pool and ties it to a slot of `arrows`. The same Update then
 * steps the slots whose arrow is active: UpdateArrow ends, blinks or drains them and PlaceArrow
 * positions them. Start has to fill the slots first, since a slot without an arrow transform is
 * not stepped.
 */
#include "src/arena/pickup_beacon_spawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<POISpawn> POISpawn::fields{{"kind", &POISpawn::kind},
                                                    {"lifetime", &POISpawn::lifetime},
                                                    {"steady_time", &POISpawn::steady_time},
                                                    {"sprite", &POISpawn::sprite},
                                                    {"color", &POISpawn::color}};
const engine::FieldTable<BeaconEvent> BeaconEvent::fields{{"time", &BeaconEvent::time}, {"key", &BeaconEvent::key}};
const engine::FieldTable<BeaconSchedule> BeaconSchedule::fields{{"start_time", &BeaconSchedule::start_time},
                                                                {"key", &BeaconSchedule::key},
                                                                {"interval", &BeaconSchedule::interval},
                                                                {"events", &BeaconSchedule::events}};
const engine::FieldTable<PickupBeaconSpawner> PickupBeaconSpawner::fields{
    {"beacon_table", &PickupBeaconSpawner::beacon_table},
    {"schedule", &PickupBeaconSpawner::schedule},
    {"beacon_points", &PickupBeaconSpawner::beacon_points},
    {"canvas_holder", &PickupBeaconSpawner::canvas_holder},
    {"arrow_parent", &PickupBeaconSpawner::arrow_parent},
    {"arrow_prefab", &PickupBeaconSpawner::arrow_prefab}};
ENGINE_COMPONENT(PickupBeaconSpawner);

namespace {

constexpr const char* kBeaconSound = "BeaconSpawned";
constexpr float kArrowEdge = 0.1f;        // arrows on screen keep this share of each edge clear
constexpr float kBehindRadius = 1000.0f;  // an arrow for a target behind the camera sits on this circle
constexpr float kBehindClamp = 0.45f;

Ref<engine::GameObject> Visual(const Pickup& target) {
  const Ref<engine::Transform> t = target.transform();
  return t->child_count() > 0 ? t->GetChild(0)->game_object() : Ref<engine::GameObject>{};
}

Ref<engine::Image> ArrowImage(const POIArrow& slot) {
  return slot.arrow_transform ? slot.arrow_transform->GetComponent<engine::Image>() : Ref<engine::Image>{};
}

bool ArrowActive(const POIArrow& slot) {
  return slot.arrow_transform && slot.arrow_transform->game_object()->active_self();
}

void SetArrowActive(const POIArrow& slot, bool active) {
  if (slot.arrow_transform) slot.arrow_transform->game_object()->SetActive(active);
}

}  // namespace

void PickupBeaconSpawner::Awake() { GameState::pickup_beacons = Ref<PickupBeaconSpawner>(this); }

void PickupBeaconSpawner::Start() {
  point_order.resize(beacon_points.size());
  for (std::size_t i = 0; i < point_order.size(); ++i) point_order[i] = static_cast<int>(i);
  for (POIArrow& slot : arrows) {
    slot = POIArrow{};
    if (!arrow_prefab) continue;
    const Ref<engine::GameObject> arrow = engine::Object::Instantiate(arrow_prefab, arrow_parent);
    slot.arrow_transform = arrow->GetComponent<engine::RectTransform>();
    arrow->SetActive(false);
  }
  canvas = canvas_holder ? canvas_holder->GetComponent<engine::Canvas>() : Ref<engine::Canvas>{};
  // -1 matches no point index, so an empty history rejects nothing.
  recent_points.fill(-1);
  recent_pos = 0;
}

// The two stats add up to a share of x. A modified stat of 10 and a capped stat of 4 give 0.10 +
// 0.02 = 0.12, so a time of 60 comes 7.2 seconds early. Without a player the capped part is 0.
float PickupBeaconSpawner::GetEarlyOffset(float x) const {
  Player* player = GameState::player.get();
  const float capped = player != nullptr ? static_cast<float>(player->GetCappedIntStat(false)) : 0.0f;
  return (0.01f * RunModifiers::GetModifiedStat(0.0f, kModBeaconEarly, true) + 0.005f * capped) * x;
}

POISpawn PickupBeaconSpawner::FindEntry(int key) const {
  for (const POISpawn& entry : beacon_table) {
    if (entry.kind == key) return entry;
  }
  // The zero lifetime of this fallback ends its slot at the next UpdateArrow.
  return POISpawn{};
}

int PickupBeaconSpawner::FindFreeSlot() const {
  for (int i = 0; i < kArrowCount; ++i) {
    const POIArrow& slot = arrows[static_cast<std::size_t>(i)];
    // The pickup decides, not the arrow: a slot whose pickup was just collected is free even while
    // its arrow still shows.
    if (!slot.target || !slot.target->game_object()->active_self()) return i;
  }
  return kNoSlot;
}

void PickupBeaconSpawner::SpawnBeacon(int key, bool at_position, Vector3 position) {
  const POISpawn entry = FindEntry(key);
  const int point_count = static_cast<int>(beacon_points.size());
  // max keeps the range valid with no points; the index then fails the bounds test below. The draw
  // also happens for a given position, so a kRecentPointKey request there still enters the
  // history.
  chosen_point = engine::Random::Range(0, std::max(point_count, 1));
  if (key == kRecentPointKey) {
    // With four points or fewer the search cannot succeed; the step limit ends it on a recent point.
    int steps = 0;
    // A match redraws and sets i to -1, so the new point is checked against the whole history
    // again. `steps` counts comparisons across redraws and is not reset.
    for (int i = 0; i < kRecentCount && steps < kRecentSearchLimit; ++i, ++steps) {
      if (chosen_point == recent_points[static_cast<std::size_t>(i)]) {
        chosen_point = engine::Random::Range(0, std::max(point_count, 1));
        i = -1;
      }
    }
    recent_points[static_cast<std::size_t>(recent_pos)] = chosen_point;
    recent_pos = (recent_pos + 1) % kRecentCount;
  }
  if (!at_position) {
    const Ref<engine::GameObject> point =
        chosen_point < point_count ? beacon_points[static_cast<std::size_t>(chosen_point)] : Ref<engine::GameObject>{};
    // Leaves before a slot is touched, so no running beacon is evicted for a missing point.
    if (!point) return;
    position = point->transform()->position();
  }
  int slot_index = FindFreeSlot();
  if (slot_index == kNoSlot) {
    // Every arrow is busy: the first slot is taken over, and its beacon leaves with its arrow so
    // that no pickup stays in the world for ever without one.
    slot_index = 0;
    if (arrows[0].target && arrows[0].target->game_object()->active_self()) arrows[0].target->Expire();
    ++evicted_count;
  }
  POIArrow& slot = arrows[static_cast<std::size_t>(slot_index)];
  SetArrowActive(slot, true);
  PoolManager* pools = GameState::pool_manager.get();
  slot.target = pools != nullptr ? pools->GetPooled(entry.kind, position, engine::Quaternion::identity()) : Ref<Pickup>{};
  slot.remaining = entry.lifetime;
  slot.duration = entry.lifetime;
  slot.steady_time = entry.steady_time;
  slot.blink_timer = 0;
  // With nothing from the pool the slot has no target and so stays free; the arrow switched on
  // above goes off again.
  if (!slot.target) {
    SetArrowActive(slot, false);
    return;
  }
  ++spawned_count;
  // A pickup can leave the world in the dark half of a blink, so its model is shown again here;
  // the arrow image below needs the same.
  if (const Ref<engine::GameObject> visual = Visual(*slot.target)) visual->SetActive(true);
  if (const Ref<engine::Image> image = ArrowImage(slot)) {
    image->set_enabled(true);
    image->set_sprite(entry.sprite);
    image->set_color(entry.color);
  }
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kBeaconSound, 0, 1.0f);
}

void PickupBeaconSpawner::Update() {
  if (engine::Time::time_scale() == 0.0f) return;
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  const float dt = engine::Time::delta_time();
  const float t = static_cast<float>(player->run_time);
  // The series run on this scaled clock, while the arrows below get the plain dt.
  const float step = player->GetDebugTimeFactor() * RunModifiers::GetModifiedStat(dt, kModRunClockRate, true);
  for (BeaconSchedule& record : schedule) {
    if (t > record.start_time && record.interval > 0.0f) {
      record.accumulator += step;
      // With an interval of 60 and an offset of 7.2 the series fires once the accumulator passes
      // 52.8. Resetting to 0 drops the surplus, so a series spawns at most one beacon a frame.
      if (record.accumulator > record.interval - GetEarlyOffset(record.interval)) {
        record.accumulator = 0.0f;
        SpawnBeacon(record.key, false);
      }
    }
    // One-shot events are not held back by the series' start time.
    for (BeaconEvent& event : record.events) {
      // Compared with the run time, not the accumulator; `fired` keeps the event from repeating on
      // later frames.
      if (!event.fired && t > event.time - GetEarlyOffset(event.time)) {
        event.fired = true;
        SpawnBeacon(event.key, false);
      }
    }
  }
  // During the exit sequence the schedule above still runs, but arrows and beacon lives stand
  // still.
  if (player->exit_sequence) return;
  for (POIArrow& slot : arrows) {
    if (ArrowActive(slot)) UpdateArrow(slot, dt);
  }
}

void PickupBeaconSpawner::UpdateArrow(POIArrow& slot, float dt) {
  if (slot.target && !slot.target->game_object()->active_self()) {
    // Collected. The slot lets go of the pickup: its pool may hand it out again as another drop.
    SetArrowActive(slot, false);
    slot.target = {};
    return;
  }
  // Tested before the drain below, so a beacon that reaches zero is withdrawn on the next step.
  // Clearing the target frees the slot.
  if (slot.remaining <= 0.0f) {
    SetArrowActive(slot, false);
    if (slot.target && slot.target->game_object()->active_self()) {
      slot.target->Expire();
      ++expired_count;
    }
    slot.target = {};
    return;
  }
  // A life of 60 with 40 steady blinks below 20 seconds left. With a steady time as long as the
  // life the span is 0 and the test fails, as `remaining` is above 0 here, so the division is
  // never by zero.
  const float blink_span = slot.duration - slot.steady_time;
  if (slot.remaining < blink_span && slot.target) {
    slot.blink_timer += dt;
    // Shrinks from 0.25 towards 0.05 seconds: with 10 of 20 seconds left it is 0.25 - 0.5 * 0.2 =
    // 0.15.
    const float period = 0.25f - (1.0f - slot.remaining / blink_span) * 0.2f;
    if (slot.blink_timer > period) {
      slot.blink_timer = 0.0f;
      if (const Ref<engine::GameObject> visual = Visual(*slot.target)) {
        visual->SetActive(!visual->active_self());
        // The image copies the model's state to blink in step with it. Only the image is switched:
        // an inactive arrow object would stop Update from stepping this slot.
        if (const Ref<engine::Image> image = ArrowImage(slot)) image->set_enabled(visual->active_self());
      }
    }
  }
  slot.remaining -= RunModifiers::GetModifiedStat(dt, kModBeaconLifeDrain, true);
  if (ArrowActive(slot) && slot.target) PlaceArrow(slot);
}

void PickupBeaconSpawner::PlaceArrow(POIArrow& slot) {
  const Ref<engine::Camera> camera = engine::Camera::main();
  Player* player = GameState::player.get();
  if (!camera || !canvas || player == nullptr) return;
  engine::RectTransform& arrow = *slot.arrow_transform;
  const Vector3 target = slot.target->transform()->position();
  const Vector3 screen = camera->WorldToScreenPoint(target + Vector3{0, 1, 0});
  // Pixels to canvas units: 1920 pixels at a scale of 2 give u = 960, and x is held between 96 and
  // 864.
  const float s = canvas->scale_factor();
  const float u = static_cast<float>(engine::Screen::width()) / s;
  const float v = static_cast<float>(engine::Screen::height()) / s;
  const float x = engine::Mathf::Clamp(screen.x / s, kArrowEdge * u, (1.0f - kArrowEdge) * u);
  const float y = engine::Mathf::Clamp(screen.y / s, kArrowEdge * v, (1.0f - kArrowEdge) * v);
  if (screen.z >= 0.0f) {
    arrow.set_anchor_min({0, 0});
    arrow.set_anchor_max({0, 0});
    arrow.set_anchored_position({x, y});
    return;
  }
  // Behind the camera the projection is mirrored; the arrow goes to the screen edge on the side of
  // the target's horizontal direction instead.
  arrow.set_anchor_min({0.5f, 0.5f});
  arrow.set_anchor_max({0.5f, 0.5f});
  Vector3 to_target = target - player->transform()->position();
  to_target.y = 0;
  const engine::Transform* eye = player->camera_transform ? player->camera_transform.get() : camera->transform().get();
  Vector3 right = eye->right();
  right.y = 0;
  const Vector3 d = to_target.normalized();
  const Vector3 r = right.normalized();
  // For a target due right theta is 0; with u = 960, ax is 1000 clamped to 0.45 * 960 = 432 and ay
  // is 0, which is halfway up the right side.
  const float theta = Vector3::SignedAngle(d, r, Vector3{0, 1, 0}) * engine::Mathf::Deg2Rad;
  const float ax = engine::Mathf::Clamp(kBehindRadius * std::cos(theta), -kBehindClamp * u, kBehindClamp * u);
  const float ay = engine::Mathf::Clamp(0.9f * kBehindRadius * std::sin(theta), -kBehindClamp * v, kBehindClamp * v);
  arrow.set_anchored_position({ax, ay});
}

}  // namespace game
