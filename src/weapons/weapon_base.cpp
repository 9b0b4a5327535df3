/*
 * Implements the part of the weapon base that needs no firing or targeting: the object pool, the
 * upgrade counters, held time, the factory table of weapon kinds and static lookups by type id.
 * Start fills the pool, SpawnFromPool takes from its front and ReturnToPool appends to its back,
 * so instances circulate in turn. ApplyUpgrade is the writer of upgrade_counts here, and the stage
 * check and the count queries read them. Kinds must be registered before GetComponentTypeForWeapon
 * is asked for them, since an unregistered id yields the base class. The catalogue queries read
 * the current game manager's table and give empty or zero results without it.
 */
#include "src/weapons/weapon_base.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player.h"
#include "src/weapons/hit_once_tracker.h"
#include "src/weapons/weapon_kind_map.h"

namespace game {

namespace {

// Matches the add pointer of WeaponComponentType, so the fallback kind is built through the same
// call as a registered one.
WeaponBase* AddBase(engine::GameObject& go) { return go.AddComponent<WeaponBase>().get(); }

// Kinds registered so far, by type id.
std::array<WeaponComponentType, kWeaponCount>& RegisteredKinds() {
  // A function-local static is constructed on first use, so the table is ready even if a static
  // initialiser in another source file registers a kind. Value initialisation leaves every add
  // pointer null, which is the mark of an unregistered id.
  static std::array<WeaponComponentType, kWeaponCount> kinds{};
  return kinds;
}

// Scans the rows in order and returns the value of the first one that lists the id. For example,
// type id 12 in GetTypeCoefficient passes {0} and {1, 27}, is found in {2, 4, 5, 12} and gives
// 0.7. An id should stand in one row only, because a later mention would never be reached.
float Coefficient(int type_id, std::initializer_list<std::pair<std::initializer_list<int>, float>> rows) {
  for (const auto& [ids, value] : rows) {
    for (int id : ids) {
      if (id == type_id) return value;
    }
  }
  return 0.04f;
}

// The returned pointer is borrowed from the manager and is null when there is no manager or it has
// no table, so each caller checks it before a lookup.
const WeaponaryTable* Catalogue() {
  GameManagerView* manager = GameManagerView::Current();
  return manager != nullptr ? manager->weaponary_table.get() : nullptr;
}

}  // namespace

// Without a prefab the pool stays empty, and the other two pool methods do nothing either.
void WeaponBase::Start() {
  if (!pool_prefab) return;
  // One list allocation for the whole pre-warm, not one per doubling.
  if (pool_prewarm_count > 0) pool.reserve(pool.size() + static_cast<size_t>(pool_prewarm_count));
  // A count of zero or less skips this loop. The check before the reserve matters for a negative
  // count, which would turn into a huge size when cast to size_t.
  for (int i = 0; i < pool_prewarm_count; ++i) {
    engine::Ref<engine::GameObject> instance = engine::Object::Instantiate(pool_prefab);
    // A failed instantiation is skipped, so the pool can end up with fewer entries than
    // pool_prewarm_count.
    if (!instance) continue;
    pool.push_back(instance);
    instance->SetActive(false);
  }
}

engine::Ref<engine::GameObject> WeaponBase::SpawnFromPool(engine::Vector3 position, engine::Quaternion rotation) {
  // The check looks at the front entry only: a destroyed instance further back stays in the list
  // until it reaches the front, so pool.size() may count dead entries.
  if (!pool_prefab) return {};
  // Instances destroyed by someone else are dropped rather than handed out.
  while (!pool.empty() && !pool.front()) pool.erase(pool.begin());
  // The new instance joins the pool only if it is later passed to ReturnToPool, which is how the
  // pool grows past its pre-warmed size.
  if (pool.empty()) return engine::Object::Instantiate(pool_prefab, position, rotation);
  engine::Ref<engine::GameObject> instance = pool.front();
  // The pose is set while the instance is still inactive, so it never becomes active at the place
  // where it was last used.
  instance->transform()->set_position(position);
  instance->transform()->set_rotation(rotation);
  instance->SetActive(true);
  pool.erase(pool.begin());
  return instance;
}

// The object is appended without a check for its origin or for an entry it already has. Callers
// return each taken instance once; a second return would list it twice and let two users receive
// the same object.
void WeaponBase::ReturnToPool(engine::Ref<engine::GameObject> object) {
  if (!pool_prefab || !object) return;
  object->SetActive(false);
  pool.push_back(object);
}

void WeaponBase::EnsureUpgradeCounts() {
  // Only ever grows the list: existing counts are kept and the added ones start at 0. ApplyUpgrade
  // needs this before it indexes the list.
  if (upgrade_counts.size() < static_cast<size_t>(kUpgradeCount)) upgrade_counts.resize(kUpgradeCount, 0);
}

// The count is raised first, so whatever the branches below call already sees the new upgrade.
// Indices without a branch are only counted here, and take effect where their count is read.
void WeaponBase::ApplyUpgrade(int index) {
  if (index < 0 || index >= kUpgradeCount) return;
  EnsureUpgradeCounts();
  ++upgrade_counts[static_cast<size_t>(index)];
  if (index == kSpecialFireUpgrade) {
    if (counter) counter->SetVisualState(1);
    special_timer = special_charge_time;  // the special is ready at once
  } else if (index == kMagazineUpgrade) {
    // Redraws the rounds now loaded, with the fraction dropped; ammo itself is not changed by the
    // upgrade. Passing false makes the drums jump to the value instead of easing.
    if (counter) counter->SetCounterValue(static_cast<int>(ammo), false);
    if (type_id == kWeaponSeeker) OnAmountUpgraded();
  } else if (index == kUpgradeLingeringDamage && upgrade_counts[static_cast<size_t>(index)] == 1) {
    // Only the first copy on this weapon gets here, since further copies do not change how many
    // weapons have the upgrade.
    Player* player = GameState::player.get();
    if (player == nullptr) return;
    const int held = player->CountWeaponsWithTrait(kUpgradeLingeringDamage);
    // The profile's record of weapons held at once with this upgrade; a new record may earn its unlock.
    int& record = GameState::stats.stat_58;
    // An equal count is no new record, so the unlock check below runs only when the record rises.
    // With a record of 2, holding 2 returns here, while holding 3 stores 3 and compares it with
    // the threshold.
    if (held <= record) return;
    record = held;
    const UnlockId unlock = kUnlockLingeringWeaponsHeld;
    if (record >= UnlockRegistry::GetThreshold(unlock) && !UnlockRegistry::IsUnlocked(unlock))
      UnlockRegistry::Unlock(unlock, true);
  }
}

void WeaponBase::PlayMuzzleParticles() {
  if (muzzle_particles) muzzle_particles->Play();
}

// The listed kinds are judged by level, from level 3, 2 or 4 on. Every other kind reaches the
// stage with its first special-fire upgrade.
bool WeaponBase::IsAtEvolutionStage() const {
  switch (type_id) {
    case kWeaponLoopedLaserLine:
    case kWeaponFanVariant:
    case kWeaponSpinUp:
    case kWeaponLowHealthGuard:
    case kWeaponReturningThrow:
      return level > 2;
    case kWeaponCritDamageBoost:
      return level > 1;
    case kWeaponStream:
      return level > 3;
    default:
      return UpgradeCount(kSpecialFireUpgrade) > 0;
  }
}

// Without a player the fields keep their last values, and the text is built from those.
std::string WeaponBase::UpdateElapsed() {
  if (Player* player = GameState::player.get()) {
    held_minutes = player->clock_minutes - acquired_minutes;
    // The seconds difference may be negative, and adding the whole minutes corrects it. Acquired
    // at 2:50 and read at 4:10, the weapon has 2 minutes and -40 seconds, a total of 80, which is
    // then split into 1 and 20 and shown as "1:20".
    const float total =
        static_cast<float>(player->clock_seconds - static_cast<double>(acquired_seconds)) + held_minutes * 60.0f;
    held_time_total = total;
    const int t = static_cast<int>(total);
    // Replaces the plain minute difference stored above, which can be one too high when the
    // seconds difference is negative.
    held_minutes = t / 60;
    held_seconds = static_cast<float>(t % 60);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", held_minutes, static_cast<int>(held_seconds));
  return text;
}

int WeaponBase::SumUpgradeCounts() const {
  int sum = 0;
  for (int c : upgrade_counts) {
    if (c > 0) sum += c;
  }
  return sum;
}

engine::Vector3 WeaponBase::GetMountPosition() const {
  return muzzle ? muzzle->position() : transform()->position();
}

int WeaponBase::UpgradeCount(int index) const {
  // The list may still be empty or short before the first upgrade, so the bound is its real size
  // and not kUpgradeCount. This lets const queries read it without growing it.
  if (index < 0 || static_cast<size_t>(index) >= upgrade_counts.size()) return 0;
  return upgrade_counts[static_cast<size_t>(index)];
}

bool WeaponBase::HasTag(int tag_id) const { return std::find(tag_ids.begin(), tag_ids.end(), tag_id) != tag_ids.end(); }

std::string_view WeaponBase::KindClassNameForType(int type_id) {
  for (const WeaponKindRow& row : kWeaponKindMap) {
    if (row.type_id == type_id) return row.class_name;
  }
  return "WeaponBase";
}

// Falls back to the base class both for an id outside the table and for one whose slot was never
// filled or was cleared by UnregisterWeaponKinds.
WeaponComponentType WeaponBase::GetComponentTypeForWeapon(int type_id) {
  if (type_id >= 0 && type_id < kWeaponCount) {
    const WeaponComponentType& kind = RegisteredKinds()[static_cast<size_t>(type_id)];
    if (kind.add != nullptr) return kind;
  }
  return {"WeaponBase", &AddBase};
}

// Each id is judged by itself: a refused one is logged and skipped while the rest are still
// registered, so a false result can go with a partly successful call. Registering an id again
// replaces its entry. The stored name is a string_view, so its text must outlive the table; a
// string literal does.
bool WeaponBase::RegisterWeaponKindType(WeaponComponentType type, std::initializer_list<int> type_ids) {
  bool ok = true;
  for (int id : type_ids) {
    if (id < 0 || id >= kWeaponCount || KindClassNameForType(id) != type.name) {
      engine::Debug::LogError("weapon factory: " + std::string(type.name) + " is not the class of type id " +
                              std::to_string(id));
      ok = false;
      continue;
    }
    RegisteredKinds()[static_cast<size_t>(id)] = type;
  }
  return ok;
}

void WeaponBase::UnregisterWeaponKinds(std::initializer_list<int> type_ids) {
  for (int id : type_ids)
    if (id >= 0 && id < kWeaponCount) RegisteredKinds()[static_cast<size_t>(id)] = {};
}

int WeaponBase::GetTypeOrder(int type_id) {
  // Pairs of type id and position. The positions run from 0 to 18, so the fallback of 27 sorts
  // unlisted ids after all of these. The four coefficient tables below cover the same 19 ids, and
  // a type added here needs a row in each of them or its bars show 0.04.
  static constexpr std::pair<int, int> kOrder[] = {{0, 0},   {11, 1},  {1, 2},   {12, 3},  {15, 4},  {2, 5},  {14, 6},
                                                   {8, 7},   {13, 8},  {5, 9},   {3, 10},  {4, 11},  {6, 12}, {7, 13},
                                                   {10, 14}, {28, 15}, {24, 16}, {27, 17}, {29, 18}};
  for (const auto& [id, order] : kOrder) {
    if (id == type_id) return order;
  }
  return 27;
}

float WeaponBase::GetTypeCoefficient(int type_id) {
  return Coefficient(type_id, {{{0}, 0.2f},
                               {{1, 27}, 0.5f},
                               {{2, 4, 5, 12}, 0.7f},
                               {{3, 8, 13, 29}, 0.8f},
                               {{6, 7}, 0.6f},
                               {{10, 15, 28}, 0.9f},
                               {{11}, 1.0f},
                               {{14}, 0.4f},
                               {{24}, 0.3f}});
}

float WeaponBase::GetTypeCoefficientB(int type_id) {
  return Coefficient(type_id, {{{0, 5, 8, 10, 12, 13, 28}, 0.4f},
                               {{1, 3}, 0.7f},
                               {{2, 6}, 0.5f},
                               {{4, 15, 24, 27}, 1.0f},
                               {{7}, 0.9f},
                               {{11}, 0.2f},
                               {{14}, 0.8f},
                               {{29}, 0.3f}});
}

float WeaponBase::GetTypeCoefficientC(int type_id) {
  return Coefficient(type_id, {{{0, 1, 3, 12, 24}, 0.6f},
                               {{2, 10, 13, 29}, 0.1f},
                               {{4, 14, 15}, 0.8f},
                               {{5, 11}, 0.2f},
                               {{6}, 0.7f},
                               {{7}, 1.0f},
                               {{8, 27}, 0.4f},
                               {{28}, 0.3f}});
}

float WeaponBase::GetTypeCoefficientD(int type_id) {
  return Coefficient(type_id, {{{0, 4}, 0.9f},
                               {{1, 10, 11, 12, 14, 24, 27}, 0.7f},
                               {{2, 15, 28, 29}, 0.6f},
                               {{3, 5, 13}, 0.8f},
                               {{6, 8}, 0.4f},
                               {{7}, 0.1f}});
}

std::string WeaponBase::GetWeaponName(int type_id) {
  const WeaponaryTable* table = Catalogue();
  const Weaponary* row = table != nullptr ? table->FindByWeaponId(type_id) : nullptr;  // in place: a copied row allocates
  return row != nullptr ? row->name : std::string();
}

std::string WeaponBase::GetWeaponNameById(int type_id) { return GetWeaponName(type_id); }

int WeaponBase::CountOwnedWeapons() {
  const WeaponaryTable* table = Catalogue();
  if (table == nullptr) return 0;
  // This list may be shorter than kWeaponCount, so the loop checks the size before indexing, and a
  // weapon without a counter is not counted.
  const std::vector<int>& counters = GameState::stats.weapon_counts;  // the profile's per-weapon counters
  int n = 0;
  for (int id = 0; id < kWeaponCount; ++id) {
    const Weaponary* row = table->FindByWeaponId(id);  // in place: a copied row allocates
    if (row != nullptr && row->category == 1 && static_cast<size_t>(id) < counters.size() &&
        counters[static_cast<size_t>(id)] > 0) {
      ++n;
    }
  }
  return n;
}

// Applies the same catalogue filter as CountOwnedWeapons but ignores the profile counters, so for
// the same table that count cannot exceed this one.
int WeaponBase::CountCategoryOneWeapons() {
  const WeaponaryTable* table = Catalogue();
  if (table == nullptr) return 0;
  int n = 0;
  for (int id = 0; id < kWeaponCount; ++id) {
    if (const Weaponary* row = table->FindByWeaponId(id); row != nullptr && row->category == 1) ++n;
  }
  return n;
}

// One character that is not owned is enough. If two characters start with the weapon and only one
// has state 2, the result is true; if no character starts with it, the result is false.
bool WeaponBase::IsStartWeaponOfLockedCharacter(int type_id) {
  constexpr int kOwned = 2;
  const std::vector<int>& states = GameState::character_states;
  for (int character = 0; character < kCharacterIdCount; ++character) {
    if (static_cast<int>(CharacterStats::GetStartingWeaponId(character)) != type_id) continue;
    if (static_cast<std::size_t>(character) >= states.size() || states[static_cast<std::size_t>(character)] != kOwned) {
      return true;
    }
  }
  return false;
}

int WeaponBase::GetTypeExtraCount(int type_id) { return type_id == kWeaponSeeker ? 2 : 0; }

ENGINE_COMPONENT(WeaponBase);

// Pairs field names with the members they set. Run state such as ammo, level, upgrade_counts and
// the pool is not listed.
const engine::FieldTable<WeaponBase> WeaponBase::fields{{"aux_object", &WeaponBase::aux_object},
                                                        {"special_charge_time", &WeaponBase::special_charge_time},
                                                        {"special_duration", &WeaponBase::special_duration},
                                                        {"recoil_limit", &WeaponBase::recoil_limit},
                                                        {"type_id", &WeaponBase::type_id},
                                                        {"tracer_color", &WeaponBase::tracer_color},
                                                        {"tracer_intensity", &WeaponBase::tracer_intensity},
                                                        {"aux_object_b", &WeaponBase::aux_object_b},
                                                        {"counter", &WeaponBase::counter},
                                                        {"muzzle", &WeaponBase::muzzle},
                                                        {"muzzle_particles", &WeaponBase::muzzle_particles},
                                                        {"firing_particles", &WeaponBase::firing_particles},
                                                        {"pool_prewarm_count", &WeaponBase::pool_prewarm_count},
                                                        {"aux_object_c", &WeaponBase::aux_object_c},
                                                        {"aux_object_d", &WeaponBase::aux_object_d},
                                                        {"pool_prefab", &WeaponBase::pool_prefab},
                                                        {"aux_object_e", &WeaponBase::aux_object_e},
                                                        {"aux_object_f", &WeaponBase::aux_object_f},
                                                        {"hit_effect_name", &WeaponBase::hit_effect_name},
                                                        {"tag_ids", &WeaponBase::tag_ids},
                                                        {"show_reload_hint", &WeaponBase::show_reload_hint},
                                                        {"aux_int_a", &WeaponBase::aux_int_a},
                                                        {"aux_int_b", &WeaponBase::aux_int_b},
                                                        {"aux_int_c", &WeaponBase::aux_int_c},
                                                        {"aux_int_d", &WeaponBase::aux_int_d},
                                                        {"needs_line_of_sight", &WeaponBase::needs_line_of_sight},
                                                        {"projectile_prefabs", &WeaponBase::projectile_prefabs},
                                                        {"aim_offset", &WeaponBase::aim_offset},
                                                        {"lights", &WeaponBase::lights},
                                                        {"display_objects", &WeaponBase::display_objects},
                                                        {"model_renderer", &WeaponBase::model_renderer},
                                                        {"hit_zone", &WeaponBase::hit_zone}};

}  // namespace game
