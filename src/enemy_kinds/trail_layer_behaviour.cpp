/*
 * Lays a trail of burning segments behind a wandering enemy. Init resets the growth state and the
 * drop position. Tick grows the enemy, moves it and, once it has gone far enough, asks TakeSegment
 * for a segment, which it scales and fits to the ground. The segments are kept in a list on the
 * player, so its cap covers the trail layers together, not each one alone.
 */
#include "src/enemy_kinds/trail_layer_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/contact_damage.h"
#include "src/scene/player.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

const engine::FieldTable<TrailLayerBehaviour> TrailLayerBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"segmentPrefab", &TrailLayerBehaviour::segmentPrefab},
     {"dropPoint", &TrailLayerBehaviour::dropPoint},
     {"growInterval", &TrailLayerBehaviour::growInterval},
     {"speedStep", &TrailLayerBehaviour::speedStep},
     {"startSize", &TrailLayerBehaviour::startSize},
     {"sizeStep", &TrailLayerBehaviour::sizeStep}}};
ENGINE_COMPONENT(TrailLayerBehaviour);

void TrailLayerBehaviour::Init(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  if (Player* player = GameState::player.get(); player != nullptr && player->trail_segments.capacity() == 0) {
    player->trail_segments.reserve(Player::kTrailCapacity);
  }
  segmentSize = startSize;
  growTimer = 0;
  if (!initialised) {
    initialised = true;
    recentSpots.assign(5, Vector3{0, 0, 0});
  }
  const int layer = engine::LayerMask::NameToLayer(kTrailLayer);
  trailLayerBit = 1 << ((layer % 32 + 32) % 32);
  if (enemy) lastDropPosition = melee_kit::BodyOf(*enemy).position();
  melee_kit::PlayNamed(kSpawnSound);
}

Ref<engine::Transform> TrailLayerBehaviour::TakeSegment(Vector3 at) {
  Player* player = GameState::player.get();
  if (player == nullptr || !segmentPrefab) return {};
  auto& list = player->trail_segments;
  // The list is full: the oldest segment is laid again here rather than a new one made, so that
  // neither the list nor the number of segments in the scene grows past its capacity.
  if (list.size() >= Player::kTrailCapacity) {
    TrailSegment& oldest = list[player->trail_oldest];
    // The index walks the list as a ring: in a list of 5, 4 is followed by 0. The entry just
    // reused thus becomes the newest.
    player->trail_oldest = (player->trail_oldest + 1) % list.size();
    if (oldest.segment) {
      oldest.segment->set_position(at);
      oldest.segment->set_rotation(Quaternion::identity());
      oldest.value = 0;
      return oldest.segment;
    }
  }
  Ref<engine::GameObject> made = engine::Object::Instantiate(segmentPrefab, at, Quaternion::identity());
  if (!made) return {};
  // Its burn counts for the enemy that laid it.
  if (Ref<ContactDamage> burn = made->GetComponent<ContactDamage>()) burn->owner_behaviour = Ref<EnemyBehaviour>(this);
  if (list.size() < Player::kTrailCapacity) list.push_back({made->transform(), 0.0f});
  return made->transform();
}

void TrailLayerBehaviour::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  growTimer += engine::Time::delta_time();
  if (growTimer >= growInterval) {
    // The surplus is carried over, so the steps do not drift: at an interval of 10, a timer of
    // 10.02 goes on from 0.02.
    growTimer -= growInterval;
    e.move_speed += speedStep;
    // The cap is tested before the step, so the last step may pass it: 5.8 plus 0.4 gives 6.2. The
    // speed has no such cap.
    if (segmentSize < kMaxGrowSize) segmentSize += sizeStep;
  }
  FindFreeSpot(enemy, recentSpots, recentSpotCount, wanderGoal);
  const Vector3 here = melee_kit::BodyOf(e).position();
  // Squared distances are compared: the default of 2 means about 1.41 units of travel between
  // drops.
  if ((here - lastDropPosition).sqr_magnitude() <= minDropDistanceSq || !dropPoint) return;
  const Vector3 from = dropPoint->position();
  Ref<engine::Transform> segment = TakeSegment(from);
  // Moved on even when no segment came, so the next attempt waits for the same stretch of travel
  // again.
  lastDropPosition = here;
  if (!segment) return;
  segment->set_local_scale(Vector3{segmentSize, segmentSize, segmentSize});
  engine::RaycastHit hit;
  // The ray starts 2 units above the drop point and ends 4 below it. On a miss the segment stays
  // upright at the drop point.
  if (engine::Physics::Raycast(from + Vector3{0, 2, 0}, Vector3{0, -1, 0}, hit, 6.0f, EnemyManager::level_mask())) {
    segment->set_position(hit.point);
    segment->set_rotation(Quaternion::FromToRotation(Vector3{0, 1, 0}, hit.normal));
  }
  // The random turn is multiplied on the right, so it spins the segment about its own up axis and
  // keeps the tilt of the ground.
  segment->set_rotation(segment->rotation() * Quaternion::AngleAxis(engine::Random::Range(-180.0f, 180.0f), Vector3{0, 1, 0}));
  segment->set_local_position(segment->local_position() + segment->up() * 0.3f);
  if (Player* player = GameState::player.get()) player->trail_changed = true;
}

}  // namespace game
