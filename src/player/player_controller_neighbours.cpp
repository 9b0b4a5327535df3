// Least forms of player operations whose full bodies belong to other concerns (stat getters,
// weapons held, health and damage, frame and pause, the level-up queue, skills and camera effects).
// They do what the run's life cycle relies on and nothing more; the owning concerns replace them.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/level_up_screen.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_model_pool.h"

namespace game {

// --- Stat getters ---

float PlayerController::GetMaxHealth() const {
  // This value ignores bonuses, multipliers and run modifiers alike: with constellation 3 selected
  // the maximum stays at 1.
  if (GameState::selected_constellation == 3) return 1.0f;
  const float b = CharacterStats::GetMaxHealthBonus() + MetaUpgrades::GetUpgrade2Bonus();
  // The multiplier scales only the bonuses, not the base of 100: a bonus of 20 with a multiplier
  // of 0.5 gives 20 * 1.5 + 100 = 130. Run modifiers then work on that sum, and the floor of 1
  // keeps a heavy penalty from leaving a maximum of zero or less.
  const float h = b * (1.0f + CharacterStats::GetMaxHealthMultiplier()) + 100.0f;
  return std::max(1.0f, RunModifiers::GetModifiedStat(h, 2, true));
}

int PlayerController::GetCappedIntStat(bool allow_negative) {
  const int cap = GameState::IsVariantB() ? 100 : 500;
  // The sum starts from 1, and the modifier part loses its fraction before it is added, so 2.9
  // counts as 2.
  int d = MetaUpgrades::GetUpgrade15Level() + CharacterStats::GetLuckBonus() +
          static_cast<int>(RunModifiers::GetModifiedStat(0.0f, 39, true)) + 1;
  // The cap state is taken from the raw sum, before the clamps below. A sum of 520 against a cap
  // of 500 is marked as reached and returned as 500. Writing this state is why the getter cannot
  // be const.
  stat_cap_states[StatCapStates::kLuck] = d >= cap ? StatCapStates::kReached : 0;
  if (!allow_negative) d = std::max(d, 0);
  return std::min(d, cap);
}

float PlayerController::GetStatItem37() {
  // Modifier values for this stat are in percent and the other two terms are fractions, hence the
  // 0.01: a modifier of 25 adds 0.25. Only the upper end is clamped, so penalties can make the
  // result negative.
  const float v = std::min(MetaUpgrades::GetUpgrade21Bonus() + CharacterStats::GetMoveSpeedBonus() +
                               RunModifiers::GetModifiedStat(0.0f, 37, true) * 0.01f,
                           1.0f);
  stat_cap_states[StatCapStates::kMoveSpeed] = v >= 1.0f ? StatCapStates::kReached : 0;
  return v;
}

float PlayerController::GetStatItem38() {
  // Built like GetStatItem37, with a ceiling of 0.25. The comparison below works on the clamped
  // value, which equals the ceiling exactly whenever the sum reaches or passes it.
  const float v = std::min(MetaUpgrades::GetUpgrade18Bonus() + CharacterStats::GetLifeStealBonus() +
                               RunModifiers::GetModifiedStat(0.0f, 38, true) * 0.01f,
                           0.25f);
  stat_cap_states[StatCapStates::kLifeSteal] = v >= 0.25f ? StatCapStates::kReached : 0;
  return v;
}

float PlayerController::GetStatItem73(bool forced) const {
  // An active modifier 64 with a non-zero stat key turns this stat off, unless the caller forces
  // the reading. This exit comes before the two conditions are pushed.
  if (!forced && RunModifiers::FindActiveModifier(64).stat_key != 0) return 0.0f;
  RunModifiers::PushCondition(6, static_cast<float>(move_state), 0, 0.0f, 0);
  RunModifiers::PushCondition(0, 0.0f, 22, scale_value_22, 0);
  return std::max(0.0f, MetaUpgrades::GetUpgrade3Bonus() + CharacterStats::GetRegenerationBonus() +
                            RunModifiers::GetModifiedStat(0.0f, 73, true));
}

float PlayerController::GetArmor() {
  const float v = CharacterStats::GetArmorBonus() + RunModifiers::GetModifiedStat(0.0f, 43, true) * 0.01f;
  // Here 0.9 only sets the cap state. The returned value is not clamped, so callers can receive
  // more than 0.9.
  stat_cap_states[StatCapStates::kArmorDodge] = v >= 0.9f ? StatCapStates::kReached : 0;
  return v;
}

// --- Weapons held ---

engine::Ref<WeaponBase> PlayerController::SpawnWeapon(int weapon_id, int level, bool from_pool) {
  // The id later indexes weapon_copies, so one out of range must stop here. Callers have to expect
  // an empty reference, which also comes back when no group has a free slot.
  if (weapon_id < 0 || weapon_id >= kWeaponCount) return {};
  engine::Ref<WeaponBase> weapon = from_pool ? WeaponModelPool::GetInactive(weapon_pool, weapon_id) : engine::Ref<WeaponBase>{};
  if (!weapon) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("weapon_" + std::to_string(weapon_id));
    weapon = go->AddComponent<WeaponBase>();
    weapon->type_id = weapon_id;
  }
  // The first group with a free slot takes it.
  for (int g = 0; g < kGroupCount; ++g) {
    auto& row = weapons[static_cast<std::size_t>(g)];
    const int capacity = group_capacity[static_cast<std::size_t>(g)];
    // Rows only grow, and new places start empty. A row longer than its capacity keeps its tail,
    // but the loop below does not fill it.
    if (static_cast<int>(row.size()) < capacity) row.resize(static_cast<std::size_t>(capacity));
    for (int s = 0; s < capacity; ++s) {
      if (row[static_cast<std::size_t>(s)]) continue;
      weapon->game_object()->SetActive(true);
      weapon->group = g;
      weapon->slot = s;
      weapon->serial = ++weapon_serial;
      // A weapon from the pool may still carry counts from earlier use, so they are cleared on
      // each spawn.
      weapon->upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
      // The weapon is stored and counted before its level is set and the modifier owners are told,
      // so an owner that looks at the held weapons on the notice finds the new one among them.
      row[static_cast<std::size_t>(s)] = weapon;
      ++equipped_counts[static_cast<std::size_t>(g)];
      ++weapon_copies[static_cast<std::size_t>(weapon_id)];
      OwnedItem::SetLevel(*weapon, level, false);
      RunModifiers::NotifyModifierOwners(RunEvent::WeaponAdded);
      RunModifiers::NotifyModifierOwners(RunEvent::WeaponListChanged);
      return weapon;
    }
  }
  return {};
}

bool PlayerController::RemoveWeapon(int group, int slot, bool no_refund, bool /*skip_checks*/, bool refresh_shop) {
  if (group < 0 || group >= kGroupCount) return false;
  auto& row = weapons[static_cast<std::size_t>(group)];
  if (slot < 0 || slot >= static_cast<int>(row.size()) || !row[static_cast<std::size_t>(slot)]) return false;
  // This reference is kept because the type, the level stats and the refund are still read after
  // the slot has been emptied.
  engine::Ref<WeaponBase> weapon = row[static_cast<std::size_t>(slot)];
  weapon->game_object()->SetActive(false);
  // The slot is emptied before the rotation so that the gap travels to the end of the row:
  // removing slot 1 from A, B, C leaves A, C, empty. The row keeps its length.
  row[static_cast<std::size_t>(slot)] = {};
  // Later slots move up, so slot 0 always holds the group's first weapon.
  std::rotate(row.begin() + slot, row.begin() + slot + 1, row.end());
  --equipped_counts[static_cast<std::size_t>(group)];
  if (weapon->type_id >= 0 && weapon->type_id < kWeaponCount) --weapon_copies[static_cast<std::size_t>(weapon->type_id)];
  // The refund is 30% of the weapon's extra value with the fraction dropped: 25 gives 7.5 and pays
  // 7.
  if (!no_refund) AddGold(static_cast<int>(weapon->level_stats.extra_value * 0.3f), 0.0f);
  if (refresh_shop && shop) shop->Refresh(true);
  return true;
}

int PlayerController::CountWeaponsHeld() const {
  // Rows contain empty slots, so their sizes would count too many; only filled references are
  // counted.
  int n = 0;
  for (const auto& row : weapons)
    for (const auto& w : row)
      if (w) ++n;
  return n;
}

void PlayerController::SaveWeaponSet(std::vector<std::vector<int>>& ids, std::vector<std::vector<int>>& levels,
                                     std::vector<std::vector<int>>& refreshes, std::vector<std::vector<int>>& forms) {
  for (auto* set : {&ids, &levels, &refreshes, &forms}) set->assign(kGroupCount, {});
  for (int g = 0; g < kGroupCount; ++g) {
    const auto capacity = static_cast<std::size_t>(group_capacity[static_cast<std::size_t>(g)]);
    // kWeaponCount marks an empty slot, since valid ids end one below it; RestoreWeaponSet skips
    // that value. Levels, refreshes and forms use -1 for "nothing here", and forms keep it for
    // filled slots too.
    ids[g].assign(capacity, kWeaponCount);
    levels[g].assign(capacity, -1);
    refreshes[g].assign(capacity, -1);
    forms[g].assign(capacity, -1);
    const auto& row = weapons[static_cast<std::size_t>(g)];
    for (std::size_t s = 0; s < row.size() && s < capacity; ++s) {
      if (!row[s]) continue;
      ids[g][s] = row[s]->type_id;
      levels[g][s] = row[s]->level;
      refreshes[g][s] = row[s]->upgrade_applications;
    }
  }
}

void PlayerController::RestoreWeaponSet(const std::vector<std::vector<int>>& ids, const std::vector<std::vector<int>>& levels,
                                        const std::vector<std::vector<int>>& /*refreshes*/,
                                        const std::vector<std::vector<int>>& /*forms*/) {
  // Weapons are added to those already held, and SpawnWeapon picks the first free slot instead of
  // the saved position. A level missing from a shorter levels table counts as 0.
  for (std::size_t g = 0; g < ids.size(); ++g)
    for (std::size_t s = 0; s < ids[g].size(); ++s)
      if (ids[g][s] != kWeaponCount) SpawnWeapon(ids[g][s], g < levels.size() && s < levels[g].size() ? levels[g][s] : 0, true);
}

void PlayerController::HandleGroupFireInput(float /*dt*/) {}

void PlayerController::RestoreWeaponEntry(int weapon_id, int level, int refreshes, int /*form*/) {
  // A saved level of -1 becomes 0. The spawn can fail, so the loop tests the weapon as well; a
  // refresh count of -1 or 0 runs no refresh.
  engine::Ref<WeaponBase> weapon = SpawnWeapon(weapon_id, std::max(level, 0), true);
  for (int i = 0; weapon && i < refreshes; ++i) OwnedItem::RefreshFromData(*weapon);
}

void PlayerController::CollectExperiencePickup(engine::Ref<Pickup> pickup) {
  if (!pickup) return;
  int amount = static_cast<int>(pickup->amount);
  const EnemyManager* em = GameState::enemy_manager.get();
  // Once the enemy manager has looped, these four kinds pay a fixed amount in place of the one
  // stored in the pickup: kind 3 then gives 20 whatever it carried. Other kinds keep their own
  // amount.
  if (em != nullptr && em->loop_count > 0) {
    switch (pickup->kind) {
      case 0: amount = 10; break;
      case 7: amount = 15; break;
      case 3: amount = 20; break;
      case 6: amount = 30; break;
      default: break;
    }
  }
  // The experience is credited before the pickup is released, because its position is still needed
  // here.
  CollectExperience(GameState::player, amount, pickup->transform()->position(), 0.0f);
  RunModifiers::NotifyModifierOwners(RunEvent::ExperienceCollected);
  if (PoolManager* pool = GameState::pool_manager.get()) {
    pool->ReleasePickup(pickup);
  } else {
    pickup->game_object()->SetActive(false);
  }
}

// --- Health and damage ---

void PlayerController::TakeDamage(float amount, bool /*no_hit_effect*/, int death_animation, bool ignore_invulnerability,
                                  bool true_damage, engine::Ref<Enemy> /*source*/, bool forced, bool /*reset_no_hit*/) {
  // A forced hit passes every check, even with an amount of zero. ignore_invulnerability lifts
  // only the hit and god protection; an active ability or its timer still blocks the damage.
  if (!forced) {
    if (amount == 0.0f) return;
    if (!ignore_invulnerability && (hit_invuln_timer > 0.0f || god_flag || god_timer > 0.0f)) return;
    if (ability_active || ability_invuln_timer > 0.0f) return;
  }
  // The test uses the incoming amount, so a hit above 1 is announced even if the shield then takes
  // all of it. The notice goes out before health changes.
  if (amount > 1.0f || forced) RunModifiers::NotifyModifierOwners(RunEvent::PlayerDamaged);
  // True damage goes past the shield. Otherwise 30 damage against a shield of 20 leaves 10, and
  // only those 10 count as damage taken.
  float rest = true_damage ? amount : AbsorbWithShield(amount);
  health -= rest;
  damage_taken += rest;
  if (hud) hud->SetHealth(health);
  if (health < 20.0f) RunModifiers::NotifyModifierOwners(RunEvent::PlayerHealthLow);
  if (health <= 0.0f) {
    RunModifiers::NotifyModifierOwners(RunEvent::PlayerHealthDepleted);
    // Health is read again because a modifier owner may have raised it during the notice above;
    // the player dies only if it is still zero or less.
    if (health <= 0.0f) Die(death_animation);
  }
}

void PlayerController::Heal(float amount, bool /*forced*/) {
  // The NaN test is needed on its own: comparing NaN with zero is false, so it would pass the
  // check before it and could spoil the health value.
  if (!alive || amount <= 0.0f || std::isnan(amount)) return;
  health = std::min(health + amount, GetMaxHealth());
  health_healed += amount;
  if (hud) hud->SetHealth(health);
}

void PlayerController::TriggerInvulnerableHeal(float heal, float duration, int kind) {
  // Health below zero is lifted to zero first so the heal counts in full: from -15, a heal of 50
  // ends at 50 and not 35, if the maximum allows it.
  health = std::max(health, 0.0f);
  Heal(heal, true);
  // The duration replaces the time left on the timer that TakeDamage checks; it is not added to
  // it.
  hit_invuln_timer = duration;
  invuln_kind = kind;
  ++invulnerable_heals;
  RunModifiers::NotifyModifierOwners(RunEvent::ProtectedHeal);
}

void PlayerController::EndInvulnerableState(bool /*on*/, int /*kind*/) {}

// Drains the layers in index order, then the pool, and returns what neither could take. With
// layers of 10 and 20 and a pool of 5, 33 damage empties both layers, leaves 2 in the pool and
// returns 0.
float PlayerController::AbsorbWithShield(float amount) {
  float rest = amount;
  for (int i = 0; i < shield_layer_count && rest > 0.0f; ++i) {
    ShieldLayer& layer = shield_layers[static_cast<std::size_t>(i)];
    const float taken = std::min(layer.amount, rest);
    layer.amount -= taken;
    rest -= taken;
  }
  const float from_pool = std::min(shield_pool, rest);
  shield_pool -= from_pool;
  rest -= from_pool;
  // The walk goes from the last layer down because ExpireShieldLayer moves the last layer into the
  // freed place. Going down, that layer has already been checked; going up, it would be skipped.
  for (int i = shield_layer_count - 1; i >= 0; --i)
    if (shield_layers[static_cast<std::size_t>(i)].amount <= 0.0f) ExpireShieldLayer(i);
  // The current shield is summed afresh from the pool and the remaining layers, after the empty
  // ones are gone.
  shield_current = shield_pool;
  for (int i = 0; i < shield_layer_count; ++i) shield_current += shield_layers[static_cast<std::size_t>(i)].amount;
  if (shield_current <= 0.0f) {
    shield_total = 0.0f;
    if (hud && hud->shield_widget) hud->shield_widget->SetActive(false);
  }
  return rest;
}

void PlayerController::ExpireShieldLayer(int index) {
  if (index < 0 || index >= shield_layer_count) return;
  // Read before the swap, since the index then refers to a different layer. Removal does not keep
  // the order of the layers.
  const float initial = shield_layers[static_cast<std::size_t>(index)].initial_amount;
  std::swap(shield_layers[static_cast<std::size_t>(index)], shield_layers[static_cast<std::size_t>(shield_layer_count - 1)]);
  --shield_layer_count;
  shield_total -= initial;
}

void PlayerController::Die(int /*death_animation*/) {
  // Further lethal hits while the run is ending must not restart the end delay.
  if (run_ending) return;
  run_ending = true;
  end_reason = 0;
  end_delay = end_screen_delay;
  engine::Time::set_time_scale(0.0f);
}

void PlayerController::CompleteStage() { run_completed = true; }

// --- Frame, pause and camera ---

void PlayerController::Resume() {
  paused = false;
  pause_pending = false;
  // The scale becomes 1 whatever it was before the pause; an earlier slower or faster scale is not
  // brought back.
  engine::Time::set_time_scale(1.0f);
}

void PlayerController::OpenShop(int /*offer_kind*/, bool /*from_queue*/, int /*a*/, int /*b*/, int /*c*/, bool /*d*/) {
  // Without a shop the method leaves before the pause flags are set, so the game does not stop
  // with no panel to show.
  if (!shop) return;
  if (shop->shopPanel) shop->shopPanel->SetActive(true);
  if (item_pool) item_pool->ResetEntryStates();
  SetPausedFlags();
}

void PlayerController::PushCameraEffect(float fov_delta, engine::Vector3 offset, float speed, bool flag) {
  // Field of view and offset are added to shared targets, so effects stack: pushes of 10 and 5
  // give +15, and popping the 10 leaves +5. Each push needs a pop with the same values, or the
  // targets stay shifted. Speed is not stacked; the latest call sets it.
  target_fov += fov_delta;
  cam_offset_target = cam_offset_target + offset;
  ++cam_fx_count;
  cam_offset_speed = speed;
  cam_fx_flag = flag;
}

void PlayerController::PopCameraEffect(float fov_delta, engine::Vector3 offset, float speed) {
  target_fov -= fov_delta;
  cam_offset_target = cam_offset_target - offset;
  --cam_fx_count;
  cam_offset_speed = speed;
}

void PlayerController::HideFadeOverlay() {
  if (fade_image) {
    engine::Color c = fade_image->color();
    c.a = 0.0f;
    fade_image->set_color(c);
    fade_image->set_enabled(false);
  }
  if (fade_object) fade_object->SetActive(false);
}

// --- Level-up queue ---

void PlayerController::OpenLevelUp(bool /*fresh_choices*/) {
  // When level-ups are switched off or have no screen, the shop opens in their place.
  if (!level_up_enabled || !level_up_screen) {
    OpenShop(0, false, 0, 0, 0, false);
    return;
  }
  SetPausedFlags();
  const engine::Ref<engine::Transform> root = level_up_screen->transform();
  if (root->child_count() > 0) root->GetChild(0)->game_object()->SetActive(true);
  if (hud && !level_up_screen->choice_buttons.empty() && level_up_screen->choice_buttons[0])
    hud->SelectUIObject(level_up_screen->choice_buttons[0]->game_object());
  level_up_screen->GenerateChoices(true, false);
}

void PlayerController::GainLevel() { ++level; }

void PlayerController::TakeQueuedLevelUp() {
  if (queued_level_ups <= 0) return;
  // The pause is lifted first and OpenLevelUp sets it again for the next screen, so each queued
  // entry starts from the running state.
  Resume();
  // Bonus levels are used up before real ones. With three entries queued and one bonus, the first
  // call leaves the player's level alone and the next two raise it.
  if (weapon_bonus_levels > 0) {
    --weapon_bonus_levels;
  } else {
    GainLevel();
  }
  --queued_level_ups;
  OpenLevelUp(true);
}

// --- Skills ---

void PlayerController::SelectAbilityByItem() {}

void PlayerController::SetupSkillEntries() {
  // This only hides the panel, when there is no modifier list; it does not show it again.
  if (hud && hud->ability_panel && !GameState::run_modifier_list) hud->ability_panel->SetActive(false);
}

void PlayerController::SelectNextSkill() {
  const auto& list = GameState::run_modifier_list;
  if (!list || list->entries.empty()) return;
  // A slot count of zero or less means no limit, so all entries take part. With 2 slots and 5
  // entries the selection runs 0, 1, 0.
  const int count = skill_slot_count > 0 ? std::min<int>(skill_slot_count, static_cast<int>(list->entries.size()))
                                         : static_cast<int>(list->entries.size());
  GameState::current_skill_entry = (GameState::current_skill_entry + 1) % std::max(1, count);
  // An entry without charges can still be selected, but it cannot stay armed.
  if (list->entries[static_cast<std::size_t>(GameState::current_skill_entry)].charges < 1) skill_armed = false;
}

void PlayerController::ConsumeSkillCharge(bool /*flag*/) {
  const auto& list = GameState::run_modifier_list;
  // The skill is disarmed before the checks, so this happens even when there is no valid entry to
  // spend from.
  skill_armed = false;
  if (!list || GameState::current_skill_entry < 0 ||
      GameState::current_skill_entry >= static_cast<int>(list->entries.size()))
    return;
  SpecialAbilityData& entry = list->entries[static_cast<std::size_t>(GameState::current_skill_entry)];
  if (entry.charges > 0) --entry.charges;
  // The recharge timer restarts on each use, also while charges remain.
  entry.recharge_timer = GetSkillCooldown(GameState::current_skill_entry);
  RunModifiers::NotifyModifierOwners(RunEvent::GroundSlam);
}

void PlayerController::StartGodTimer(float seconds) {
  // While this timer runs, TakeDamage drops hits that are neither forced nor told to ignore
  // invulnerability. A new call replaces the time left, so it can also shorten it.
  god_timer = seconds;
  flash_active = true;
}

void PlayerController::PlaySkillEffect() {}

}  // namespace game
