// Every weapon prefab of the default content, as a player meets it: built from its prefab, held by
// the player of a default arena and fired at an enemy standing in front of him, it damages that
// enemy within a few seconds, and its own damage meter counts the damage. One row per prefab of the
// content's weapon class table; a kind that needs a case of its own adds a column to the row. A kind
// with a mark of its own (the lines, beams or pointers it draws, the projectiles it launches, what
// spins, the round a throw brings back) must show it while it fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/physics_query.h"
#include "src/arena/health_point_spawner.h"
#include "src/core/ids.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/recharging_weapon.h"
#include "src/weapon_kinds/beam_weapon.h"
#include "src/weapon_kinds/bonus_shot_weapon.h"
#include "src/weapon_kinds/carried_effect_projectile.h"
#include "src/weapon_kinds/charging_beam_weapon.h"
#include "src/weapon_kinds/crawler_projectile.h"
#include "src/weapon_kinds/expanding_orb_projectile.h"
#include "src/weapon_kinds/cycling_projectile_weapon.h"
#include "src/weapon_kinds/effect_shot_weapon.h"
#include "src/weapon_kinds/fan_variant_weapon.h"
#include "src/weapon_kinds/hit_stack_weapon.h"
#include "src/weapon_kinds/homing_projectile.h"
#include "src/weapon_kinds/impact_blast_projectile.h"
#include "src/weapon_kinds/impact_effect_projectile.h"
#include "src/weapon_kinds/joint_beam_weapon.h"
#include "src/weapon_kinds/laser_line_weapon.h"
#include "src/weapon_kinds/lobbed_bomb_projectile.h"
#include "src/weapon_kinds/multi_stream_weapon.h"
#include "src/weapon_kinds/pointer_beam_weapon.h"
#include "src/weapon_kinds/rehit_projectile.h"
#include "src/weapon_kinds/returning_throw_projectile.h"
#include "src/weapon_kinds/returning_throw_weapon.h"
#include "src/weapon_kinds/seeking_sound_projectile.h"
#include "src/weapon_kinds/segment_beam_weapon.h"
#include "src/weapon_kinds/shield_fed_weapon.h"
#include "src/weapon_kinds/single_shot_weapon.h"
#include "src/weapon_kinds/spin_up_weapon.h"
#include "src/weapon_kinds/spinning_visual_weapon.h"
#include "src/weapon_kinds/spiral_projectile.h"
#include "src/weapon_kinds/splash_shot.h"
#include "src/weapon_kinds/split_projectile.h"
#include "src/weapon_kinds/target_beam_weapon.h"
#include "src/weapon_kinds/tinted_shot_weapon.h"
#include "src/weapon_kinds/trigger_shot_weapon.h"
#include "src/weapon_kinds/variant_fire_weapon.h"
#include "src/weapon_kinds/visual_stop_projectile.h"
#include "src/weapon_kinds/weapon_puddle_projectile.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_projectile.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

struct PrefabRow {
  int weapon_id;
  // Where the enemy stands; 0: the weapon's own reach (see below).
  float enemy_distance = 0.0f;
  // A kind that deals no damage of its own has its own test of what it gives instead.
  bool deals_damage = true;
  // How long the weapon may take: a companion is thrown after three seconds and must land and run.
  int seconds = 5;
  // The enemy may lose more than the meter counts: the statuses its shots' variants give it hurt
  // it on their own.
  bool statuses_hurt = false;
  // The view turns to the enemy's feet, as one aims a lobbed bomb at the ground it lands on.
  bool aims_low = false;
};

// The kinds that need a case of their own: the orbiting blades strike at their ring, the sweep
// within half its reach, the companion needs its throw, landing and run, and the buff roll gives
// the player buffs.
constexpr int kBladeWeapon = 18;
constexpr int kSweepWeapon = 19;
constexpr int kBuffRollWeapon = 20;
constexpr int kCompanionWeapon = 21;
constexpr int kLandingStrikeWeapon = kWeaponLandingStrike;  // its landing units strike, not the weapon
constexpr int kCyclingWeapon = CyclingProjectileWeapon::kTypeId;
constexpr int kRevivingWeapon = kWeaponReactiveEffect;  // it fires nothing: it revives the player

std::vector<PrefabRow> Rows() {
  std::vector<PrefabRow> rows;
  for (int id = 0; id < kWeaponCount; ++id) {
    PrefabRow row{id};
    if (id == kBladeWeapon) row.enemy_distance = 4.5f;  // on the blades' ring
    if (id == kSweepWeapon) row.enemy_distance = 3.0f;
    if (id == kBuffRollWeapon || id == kLandingStrikeWeapon || id == kRevivingWeapon) row.deals_damage = false;
    if (id == kCompanionWeapon) row.seconds = 8;
    if (id == kCyclingWeapon) row.statuses_hurt = true;
    if (id == kWeaponCritDamageBoost) row.aims_low = true, row.seconds = 8;  // a second's flight, then the arc
    rows.push_back(row);
  }
  return rows;
}

// A kind's own mark, asked once a frame while the weapon fires at the enemy: `seen` marks must
// show on some frame, `kept` ones on every frame. The check casts to the kind, so a prefab of
// another class fails it too.
struct Mark {
  enum When { kSeen, kKept };
  std::string what;
  When when = kSeen;
  std::function<bool(WeaponBase&, const Enemy&)> shows;
};

bool Active(const engine::Ref<engine::Transform>& t) { return t && t->game_object()->active_self(); }

// Whether the transform's forward axis points at the enemy.
bool PointsAt(const engine::Transform& t, const Enemy& enemy) {
  return Vector3::Dot(t.forward(), (WeaponBase::AimPointOf(enemy) - t.position()).normalized()) > 0.95f;
}

// One of the weapon's projectiles in flight.
template <class P = WeaponProjectile>
bool InFlight(const WeaponBase& weapon) {
  for (const Ref<P>& p : engine::Object::FindObjectsOfType<P>())
    if (p->owner.get() == &weapon && p->game_object()->active_in_hierarchy()) return true;
  return false;
}

template <class K>
bool TrailShots(WeaponBase& w) {
  return dynamic_cast<K*>(&w) != nullptr && !w.active_bullets.empty();
}

Mark MarkOf(int id) {
  switch (id) {
    case 3:
      return {"a TintedShotWeapon's trail shots", Mark::kSeen, [](WeaponBase& w, const Enemy&) { return TrailShots<TintedShotWeapon>(w); }};
    case 68: {
      // A frame with a shot takes a whole point of the shield the weapon gave.
      struct Watch {
        float shield = -1.0f;
        float shot_time = -1.0f;
      };
      auto last = std::make_shared<Watch>();
      return {"a point of the player's shield spent by a shot", Mark::kSeen, [last](WeaponBase& w, const Enemy&) {
                if (dynamic_cast<ShieldFedWeapon*>(&w) == nullptr) return false;
                const float shield = PlayerController::Current()->shield_current;
                const bool shot = last->shot_time >= 0 && w.last_shot_time != last->shot_time;
                const bool spent = shot && last->shield > 0 && last->shield - shield >= 0.99f;
                *last = {shield, w.last_shot_time};
                return spent;
              }};
    }
    case 69:
      return {"a SingleShotWeapon's trail shots", Mark::kSeen, [](WeaponBase& w, const Enemy&) { return TrailShots<SingleShotWeapon>(w); }};
    case 71:
      return {"a projectile carrying its effect", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                return dynamic_cast<TriggerShotWeapon*>(&w) != nullptr && InFlight<CarriedEffectProjectile>(w);
              }};
    case 72:
      return {"a projectile that blasts where it strikes", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                return dynamic_cast<BonusShotWeapon*>(&w) != nullptr && InFlight<ImpactBlastProjectile>(w);
              }};
    case 6:
      return {"a HitStackWeapon's trail shots", Mark::kSeen, [](WeaponBase& w, const Enemy&) { return TrailShots<HitStackWeapon>(w); }};
    case 4:
      return {"its first line stretched to the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<LaserLineWeapon*>(&w);
                return k != nullptr && !k->lines.empty() && Active(k->lines[0]) && PointsAt(*k->lines[0], e);
              }};
    case 17:
      return {"a LaserLineWeapon whose lines stay hidden", Mark::kKept, [](WeaponBase& w, const Enemy&) {
                auto* k = dynamic_cast<LaserLineWeapon*>(&w);
                return k != nullptr && !k->lines.empty() && std::none_of(k->lines.begin(), k->lines.end(), Active);
              }};
    case 24:
      return {"its first beam's end on the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<SegmentBeamWeapon*>(&w);
                if (k == nullptr || k->beams.empty() || !Active(k->beams[0])) return false;
                const Ref<engine::Transform> end = k->beams[0]->GetChild(0)->GetChild(3);
                return Vector3::Distance(end->position(), WeaponBase::AimPointOf(e)) < 1.5f;
              }};
    case 74:
      return {"its beams' ends on the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<ChargingBeamWeapon*>(&w);
                if (k == nullptr || k->beams.empty()) return false;
                return std::all_of(k->beams.begin(), k->beams.end(), [&](const Ref<engine::Transform>& b) {
                  return Active(b) && Vector3::Distance(b->GetChild(0)->GetChild(3)->position(), WeaponBase::AimPointOf(e)) < 1.5f;
                });
              }};
    case JointBeamWeapon::kTypeId:
      return {"its beam's end on the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<JointBeamWeapon*>(&w);
                return k != nullptr && Active(k->beam_end) &&
                       Vector3::Distance(k->beam_end->position(), WeaponBase::AimPointOf(e)) < 1.5f;
              }};
    case 36:
      return {"its first pointer turned to the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<PointerBeamWeapon*>(&w);
                return k != nullptr && !k->pointers.empty() && Active(k->pointers[0]) && PointsAt(*k->pointers[0], e);
              }};
    case MultiStreamWeapon::kTypeId:
      return {"its first stream playing, turned to the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<MultiStreamWeapon*>(&w);
                return k != nullptr && !k->streams.empty() && Active(k->streams[0]) && k->stream_particles[0]->is_playing() &&
                       PointsAt(*k->streams[0], e);
              }};
    case BeamWeapon::kTypeId:
      return {"its beam playing, turned to the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<BeamWeapon*>(&w);
                return k != nullptr && k->beam && k->beam->is_playing() && PointsAt(*k->beam->transform()->parent(), e);
              }};
    case EffectShotWeapon::kTypeId:
      return {"a projectile of its pool in flight", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                return dynamic_cast<EffectShotWeapon*>(&w) != nullptr && InFlight(w);
              }};
    case CyclingProjectileWeapon::kTypeId:
      return {"a trail shot of its second variant or later", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                auto* k = dynamic_cast<CyclingProjectileWeapon*>(&w);
                return k != nullptr && k->variant_counter >= 2 &&
                       std::any_of(w.active_bullets.begin(), w.active_bullets.end(),
                                   [&](const Trail_Bullet& b) { return b.damage_kind == k->variant_counter; });
              }};
    case TargetBeamWeapon::kTypeId:
      return {"its beam stretched from the muzzle to the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                auto* k = dynamic_cast<TargetBeamWeapon*>(&w);
                if (k == nullptr || !Active(k->beam) || !PointsAt(*k->beam, e)) return false;
                const float half = Vector3::Distance(w.GetMountPosition(), WeaponBase::AimPointOf(e)) * 0.5f;
                return std::abs(k->beam->local_scale().z - half) < 0.5f;
              }};
    case 67:
      return {"a projectile of its own kind in flight", Mark::kSeen,
              [](WeaponBase& w, const Enemy&) { return InFlight<VisualStopProjectile>(w); }};
    case 78:
      return {"a crawler on the floor", Mark::kSeen, [](WeaponBase& w, const Enemy&) { return InFlight<CrawlerProjectile>(w); }};
    case 77:
      return {"a splitting projectile in flight", Mark::kSeen,
              [](WeaponBase& w, const Enemy&) { return InFlight<SplitProjectile>(w); }};
    case 7:
      return {"its barrel spinning", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                auto* k = dynamic_cast<SpinUpWeapon*>(&w);
                return k != nullptr && k->spin > 0 && k->barrel &&
                       engine::Quaternion::Angle(k->barrel->local_rotation(), engine::Quaternion::identity()) > 1.0f;
              }};
    case 39:
      return {"its spinner turning", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                auto* k = dynamic_cast<SpinningVisualWeapon*>(&w);
                return k != nullptr && k->spinner && k->spin_angle > 1.0f;
              }};
    case 5:
      return {"a seeking projectile in flight", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                return dynamic_cast<FanVariantWeapon*>(&w) != nullptr && InFlight<SeekingSoundProjectile>(w);
              }};
    case 8:
      return {"a trail bolt in flight", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                return dynamic_cast<VariantFireWeapon*>(&w) != nullptr && InFlight<ImpactEffectProjectile>(w);
              }};
    case 50:
      return {"a ring of six spirals in flight", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                int spirals = 0;
                for (const Ref<SpiralProjectile>& p : engine::Object::FindObjectsOfType<SpiralProjectile>())
                  if (p->owner.get() == &w && p->game_object()->active_in_hierarchy()) ++spirals;
                return spirals >= 6;
              }};
    case 63:  // each trail shot that strikes drops one from above
      return {"a projectile of its pool in flight", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                return static_cast<bool>(w.pool_prefab) && InFlight(w);
              }};
    case kWeaponCritDamageBoost:
      return {"a bomb lobbed on its arc", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                for (const Ref<LobbedBombProjectile>& p : engine::Object::FindObjectsOfType<LobbedBombProjectile>())
                  if (p->owner.get() == &w && p->thrown) return true;
                return false;
              }};
    case kWeaponStream:
      return {"a puddle landed from its burst", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                for (const Ref<WeaponPuddleProjectile>& p : engine::Object::FindObjectsOfType<WeaponPuddleProjectile>())
                  if (p->owner.get() == &w && p->Landed()) return true;
                return false;
              }};
    case kWeaponRehitShot:
      return {"a re-hit shot in flight", Mark::kSeen, [](WeaponBase& w, const Enemy&) { return InFlight<RehitProjectile>(w); }};
    case kWeaponScaledBoost:
      return {"an orb grown past nothing", Mark::kSeen, [](WeaponBase& w, const Enemy&) {
                for (const Ref<ExpandingOrbProjectile>& p : engine::Object::FindObjectsOfType<ExpandingOrbProjectile>())
                  if (p->owner.get() == &w && p->radius > 0.0f) return true;
                return false;
              }};
    case kWeaponVariantShot:
      return {"a splash shot in flight", Mark::kSeen, [](WeaponBase& w, const Enemy&) { return InFlight<SplashShot>(w); }};
    case kWeaponVolley:
      return {"a homing bolt following the enemy", Mark::kSeen, [](WeaponBase& w, const Enemy& e) {
                for (const Ref<HomingProjectile>& p : engine::Object::FindObjectsOfType<HomingProjectile>())
                  if (p->owner.get() == &w && p->target && p->target->owner.get() == &e) return true;
                return false;
              }};
    case 29: {
      // Three throws a second empty a magazine of twelve in four: throwing for longer than that
      // with no reload, the rounds came back with the throws.
      struct Watch {
        int frames = 0;
        bool reloaded = false;
      };
      auto watch = std::make_shared<Watch>();
      return {"the returning throws bringing their rounds back", Mark::kSeen, [watch](WeaponBase& w, const Enemy&) {
                auto* k = dynamic_cast<ReturningThrowWeapon*>(&w);
                if (k == nullptr) return false;
                watch->reloaded = watch->reloaded || k->reload_timer > 0;
                if (InFlight<ReturningThrowProjectile>(w)) ++watch->frames;
                return !watch->reloaded && watch->frames > 60 * 9 / 2;
              }};
    }
    default:
      return {};
  }
}

class WeaponPrefabTest : public testing::ArenaTest, public ::testing::WithParamInterface<PrefabRow> {
 protected:
  static constexpr float kEnemyDistance = 8.0f;
  // A melee weapon (category 2) reaches 3 m: its enemy stands within that, where it strikes from.
  static constexpr float kMeleeDistance = 2.5f;
  static constexpr float kEnemyHealth = 5000.0f;  // more than any weapon deals in that time

  // The button of the weapon's group: the fire button for the two main groups, the group's own
  // button for the side groups. Held every frame; pressed again while the weapon is not firing.
  void PressFire(int group, bool press) {
    PlayerInputState& in = *player->input;
    switch (group) {
      case 2: in.group2_pressed = in.group2_pressed || press; break;
      case 3: in.group3_pressed = in.group3_pressed || press; break;
      default:
        in.fire_a_held = true;
        in.fire_a_pressed = in.fire_a_pressed || press;
        break;
    }
  }
  // The view turns to the enemy's aim point, as the scripted player's aim does.
  void AimAt(const Enemy& enemy) { AimAtPoint(WeaponBase::AimPointOf(enemy), player->camera_transform->position()); }
  // The view's direction is the one from `from` to the point.
  void AimAtPoint(Vector3 at, Vector3 from) {
    const Vector3 d = at - from;
    constexpr float kDegrees = 57.29578f;
    player->look_angles.y = std::atan2(d.x, d.z) * kDegrees;
    player->look_angles.x = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees;
  }
};

TEST_P(WeaponPrefabTest, HeldAndFiredAtAnEnemyInFrontItDealsItsOwnDamage) {
  const int id = GetParam().weapon_id;
  GameState::NewSaveData(0, 0);  // a new profile's options place the weapon models
  ASSERT_TRUE(LoadArena("stage_01", 5));
  // The intro's end shows the view, and with it the view models that the side hands raise.
  if (player->camera) player->camera->game_object()->SetActive(true);
  spawner->set_enabled(false);  // the one enemy below is the only target
  SetSceneEnemiesAside();
  // Stage 1's health point, a standing target of no kind in the enemy list, leaves the arena too.
  for (const Ref<HealthPointSpawner>& points : engine::Object::FindObjectsOfType<HealthPointSpawner>())
    points->game_object()->SetActive(false);
  std::erase_if(enemies->live_enemies, [](const Ref<Enemy>& e) {
    if (!e || e->kind_id != 0) return false;
    e->game_object()->SetActive(false);
    return true;
  });
  const Ref<engine::GameObject> prefab = GameState::weapon_class_table->GetPrefab(WeaponId{id});
  char path[64];
  std::snprintf(path, sizeof path, "prefabs/weapons/weapon_%02d", id);
  ASSERT_TRUE(prefab == engine::Resources::Load<engine::GameObject>(path))
      << "the content's prefab of weapon " << id;
  bool holdable = false;
  for (WeaponClass c : GameState::weapon_class_table->GetClassIds(WeaponId{id}))
    holdable = holdable || static_cast<int>(c) < PlayerController::kGroupCount;
  if (!holdable) GTEST_SKIP() << "weapon " << id << ": none of its classes is a group the player holds";
  if (!GetParam().deals_damage) GTEST_SKIP() << "weapon " << id << " deals no damage of its own";
  // The shield pulse guards the player and deals no damage of its own.
  if (id == 37) GTEST_SKIP() << "weapon 37: its shield is played by RechargingScenarioTest";
  // The thrown zone opens 3 s after its body lands, where an enemy that walks in no longer stands.
  if (id == kWeaponThrownZone) GTEST_SKIP() << "weapon 55: its zone is played by RechargingKindsTest";
  // The decoy hops about for its 8 s fuse before its blast.
  if (id == kWeaponDecoySummon) GTEST_SKIP() << "weapon 56: its blast is played by RechargingKindsTest";

  // He holds this weapon alone.
  for (int g = 0; g < PlayerController::kGroupCount; ++g)
    while (player->group_count[static_cast<std::size_t>(g)] > 0 && player->RemoveWeapon(g, 0, true, true, false)) {
    }
  const Ref<WeaponBase> weapon = player->SpawnWeapon(id, 0, false);
  ASSERT_TRUE(weapon) << "weapon " << id;
  ASSERT_EQ(weapon->type_id, id);

  const Vector3 eye = player->transform()->position();
  const Vector3 ahead = player->transform()->forward();
  // A strike through a hit zone reaches as far as the melee weapons.
  const RechargingWeapon* recharging = dynamic_cast<const RechargingWeapon*>(weapon.get());
  const bool strikes = recharging != nullptr && recharging->HitReach() > 0.0f;
  const float distance = GetParam().enemy_distance > 0.0f          ? GetParam().enemy_distance
                         : weapon->Category() == 2 || strikes ? kMeleeDistance
                                                                : kEnemyDistance;
  const Vector3 spot = eye + Vector3{ahead.x, 0, ahead.z}.normalized() * distance;
  const Ref<Enemy> enemy = enemies->SpawnEnemy(enemies->enemy_pools.front().kind, spot, true, false, kEnemyHealth, true);
  ASSERT_TRUE(enemy);
  const float health = enemy->health;
  Step(2);  // the enemy joins the crowd; the weapon is ready

  const int seconds = GetParam().seconds;
  const Mark mark = MarkOf(id);
  bool mark_seen = false;
  bool mark_kept = true;
  StepUntil(60 * seconds, [&] {
    if (player->paused) player->Resume();
    if (GetParam().aims_low) {
      engine::RaycastHit ground;
      const Vector3 feet = enemy->transform()->position();
      engine::Physics::Raycast(feet, Vector3::down(), ground, 10.0f, EnemyManager::ground_mask());
      AimAtPoint(ground.collider ? ground.point : feet, weapon->GetMountPosition());
    } else {
      AimAt(*enemy);
    }
    PressFire(weapon->group, !weapon->is_firing);
    if (mark.shows) {
      const bool shows = mark.shows(*weapon, *enemy);
      mark_seen = mark_seen || shows;
      mark_kept = mark_kept && shows;
    }
    return weapon->damage_total > 0.0f && (!mark.shows || mark.when == Mark::kKept || mark_seen);
  });
  EXPECT_GT(weapon->damage_total, 0.0f) << "weapon " << id << " dealt no damage in " << seconds << " s";
  if (mark.shows) {
    EXPECT_TRUE(mark.when == Mark::kSeen ? mark_seen : mark_kept) << "weapon " << id << ": " << mark.what;
  }
  if (GetParam().statuses_hurt) {
    EXPECT_GE(health - enemy->health, 0.99f * weapon->damage_total) << "the enemy lost at least what the meter counts";
  } else {
    EXPECT_NEAR(health - enemy->health, weapon->damage_total, 0.01f * weapon->damage_total)
        << "what the enemy in front lost is what the weapon's meter counts";
  }
}

// The weapon-id map is the one place that says which class plays an id: every prefab whose id has
// a built kind carries that kind, and no prefab carries a kind the map gives to another id.
class WeaponKindMapTest : public testing::ArenaTest {};

TEST_F(WeaponKindMapTest, EveryPrefabPlaysTheKindTheWeaponIdMapGivesItsId) {
  ASSERT_TRUE(LoadArena("stage_01", 5));
  for (int id = 0; id < kWeaponCount; ++id) {
    const Ref<engine::GameObject> prefab = GameState::weapon_class_table->GetPrefab(WeaponId{id});
    ASSERT_TRUE(prefab) << "weapon " << id;
    const Ref<WeaponBase> weapon = prefab->GetComponent<WeaponBase>();
    ASSERT_TRUE(weapon) << "weapon " << id;
    EXPECT_EQ(weapon->type_id, id);
    const WeaponComponentType kind = WeaponBase::GetComponentTypeForWeapon(id);
    if (kind.name == "WeaponBase") continue;  // not built yet: a stand-in shot plays it
    WeaponBase* built = kind.add(*MakeObject("kind"));
    EXPECT_TRUE(typeid(*built) == typeid(*weapon)) << "weapon " << id << " should play " << kind.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Content, WeaponPrefabTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return "weapon_" + std::to_string(info.param.weapon_id); });

}  // namespace
}  // namespace game
