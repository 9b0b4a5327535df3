// The player's health model: damage and every reason it is ignored, dodged, blocked, reduced or
// absorbed; healing; the maximum; the timed shields; the invulnerable states.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/ui_tween_player.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/debug_switches.h"
#include "src/scene/pooled_spawner.h"
#include "src/scene/screen_splat_pool.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

// A stat_key of 0 is how the lookup reports that nothing was found.
bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }
// With a base of 0 the result is what the modifiers alone contribute.
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

void Play(std::string_view name) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(name), 0, 1.0f);
}

int OwnedItemCount(const PlayerController& p) { return p.item_pool ? static_cast<int>(p.item_pool->owned.size()) : 0; }

bool OwnsItem(const PlayerController& p, int item_id) {
  if (!p.item_pool) return false;
  for (const OwnedItemEntry& e : p.item_pool->owned) {
    if (e.item_id == item_id) return true;
  }
  return false;
}

// May be null, so callers test it before each use.
HudGaugeBar* Gauges(const PlayerController& p) { return p.hud ? p.hud->gaugeBar.get() : nullptr; }

constexpr int kKillQuestItem = 54;
constexpr int kKillQuestFailedItem = 55;

// A hit under the weapon-loss modifier: up to 100 draws of a group and a slot, the first that
// addresses a held weapon removes it (refunded, the last main-group weapon kept, shop refreshed).
void LoseRandomWeapon(PlayerController& p) {
  // The limit keeps a nearly empty loadout from looping for long. Draws of an empty slot use up an
  // attempt, so it can end with nothing removed.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int g = engine::Random::Range(0, PlayerController::kGroupCount);
    const int s = engine::Random::Range(0, PlayerController::kGroupCount);
    const auto& row = p.weapons[static_cast<std::size_t>(g)];
    if (s >= static_cast<int>(row.size()) || !row[static_cast<std::size_t>(s)]) continue;
    p.RemoveWeapon(g, s, false, false, true);
    return;
  }
}

}  // namespace

// The counter is stored encoded, so even zero has to go through EncodeCounter.
void PlayerController::ResetKillStreak() {
  no_hit_counter = EncodeCounter(0);
  no_hit_timer = 0;
}

// Covers the god states and the protected dash only. The hit, item and ability timers are tested
// separately in TakeDamage, so false here does not mean that damage will land.
bool PlayerController::IsInvulnerable() {
  return god_flag || god_timer > 0 || (dash_trail_timer > 0 && Active(kModDashInvulnerability));
}

// Damage passes the protection tests, then one of two branches by size, and meets again at the
// shield, the health loss and the death check. An early return means that health is untouched.
void PlayerController::TakeDamage(const PlayerHit& hit) {
  float amount = hit.amount;
  if (!hit.unconditional) {
    if (amount == 0) return;
    // The developer panel's protection switches (a developer build's test scenes only).
    if (const DebugSwitches* debug = GameState::debug_switches; debug != nullptr && (debug->godMode || debug->playerInvulnerable))
      return;
    // Hits that ignore timers also pass the god states and the protected dash, but are still
    // stopped by the ability test below.
    if (!hit.ignore_timers) {
      if (hit_invuln_timer > 0 || item_invuln_timer > 0 || cycle_effect_timer > 0 || attachment_timer > 0) return;
      if (god_flag || god_timer > 0) return;
      if (dash_trail_timer > 0 && Active(kModDashInvulnerability)) return;
    }
    if (ability_active || ability_invuln_timer > 0) return;
  }
  // Switches off dodge, armour and the shield layers together. The hit shield further down does
  // not look at it.
  const bool no_defence = hit.true_damage || Active(kModNoDefence);
  HudGaugeBar* gauges = Gauges(*this);
  // Above 1 is a real hit, with dodge, block, armour and a spell of invulnerability after it. An
  // amount of 1 or less is treated as a slice of a continuous drain and gets none of these.
  if (amount > 1) {
    if (Active(kModLoseWeaponOnHit) && CountWeaponsHeld() > 1) LoseRandomWeapon(*this);
    // The roll stops short of 1, so a chance of 1 always dodges; with a chance of 0 even a roll of
    // 0 fails.
    if (!no_defence && engine::Random::Range(0.0f, 0.9999f) < GetDodgeChance()) {
      Play(kDodgeSound);
      RunModifiers::NotifyModifierOwners(21);
      return;
    }
    // Ready once its timer has run out. It swallows the whole hit, whatever the size, and returns
    // before the kill streak, gold or quest item is touched.
    if (Active(kModHitShield) && shield_timer <= 0) {
      if (shield_material) shield_material->SetFloat(kShieldProperty, 0);
      if (gauges != nullptr) gauges->HideGauge(7);
      Play(kBlockSound);
      shield_timer = 40.0f;
      return;
    }
    // The streak is pushed before the stat is read and before the reset below, so modifiers that
    // depend on it see the value from before this hit.
    RunModifiers::PushCondition(0, 0, 5, static_cast<float>(GetKillStreak()), 0);
    const float flat = Stat(kModExtraDamageTaken);
    // Taken straight from health, past armour and shield, and not added to the damage totals. The
    // death check at the end still sees it.
    if (flat > 0) health -= flat;
    // A running kill quest fails on the first hit taken: its item gives way to the failed one.
    if (hit_swap_marker != -1) {
      if (RunShop* run_shop = shop.get()) {
        run_shop->RemoveItem(kKillQuestItem);
        run_shop->GrantItem(kKillQuestFailedItem, -1, true, false);
        run_shop->RefreshRunItemIcons();
      }
      // Cleared even without a shop, so the swap is tried once and not on every later hit.
      hit_swap_marker = -1;
    }
    AddGold(-static_cast<int>(Stat(kModGoldLostOnHit)), 0);
    if (hit.reset_streak) ResetKillStreak();
    if (gauges != nullptr) gauges->HideGauge(24);
    damage_timer_a = 1.0f;
    // An armour of 0.25 turns 40 into 30.
    if (!no_defence) amount *= 1.0f - GetArmor(false);
    if (hit.attacker && Active(kModRetaliation)) {
      const Vector3 at = transform()->position();
      PooledSpawner::SpawnAt(std::string(kRetaliationEffect), at - Vector3{0, 2, 0});
      Play(kRetaliationSound);
      const float armour = GetArmor(false);
      // Armour strengthens the blast: without any it deals 35, with 0.5 it deals (5 + 1) * 35 =
      // 210.
      AreaDamage::DamageInSphere(at, 10.0f, {}, (10.0f * armour + 1.0f) * 35.0f, false, false, false, nullptr, 0, false,
                                 false, 0, Vector3{0, 0, 0}, AreaDamageCone{}, false);
    }
    if (GameState::IsVariantB()) AddAbilityCharge(RunModifiers::GetModifiedStat(10.0f, kModHitAbilityCharge, true));
    // Hits that ignore timers can arrive while protection is still running, so the longer time
    // wins: 1.5 seconds left are not cut to a base of 0.25.
    hit_invuln_timer = std::max(hit_invuln_timer, 0.25f + MetaUpgrades::GetUpgrade25Bonus() + Stat(kModHitInvulnerability));
    if (gauges != nullptr) gauges->SetGaugeTimed(5, hit_invuln_timer, 5, 5);
    Play(GameState::IsVariantB() && GameState::selected_character == kCharacterArmoured ? kHurtSoundB1 : kHurtSound);
    if (!hit.no_hit_effect) {
      const Ref<engine::Transform> t = transform();
      PooledSpawner::SpawnAt(std::string(kHitEffect), t->position() + t->forward() * 2.0f + t->up());
    }
    RunModifiers::NotifyModifierOwners(0);
    if (death_countdown_armed > 0) death_countdown += hit_time_change;
    const float signal = CharacterStats::GetGroup4SignalOnHurt();
    for (const Ref<WeaponBase>& w : weapons[4]) {
      if (w) w->OnPlayerHurt(signal);
    }
  } else {
    const float dt = engine::Time::delta_time();
    // The amount is turned into a rate: 0.01 in a frame of 0.02 seconds is 0.5 per second, below
    // the 0.9 limit. The dt test guards the division.
    const bool tiny = amount < 0.1f && dt > 0 && amount / dt < 0.9f && OwnsItem(*this, 83);
    // A drain can call this every frame, so the effect is renewed only after timer b has run out.
    // The screen splat has its own, longer timer.
    if (damage_timer_b <= 0 && !tiny) {
      damage_timer_a = 0.8f;
      damage_timer_b = 0.3f;
    }
    if (damage_timer_c <= 0) {
      if (ScreenSplatPool* splats = GameState::image_pool.get()) splats->Spawn(1, true);
      damage_timer_c = 0.9f;
    }
  }

  // Both branches meet here: a hit arrives reduced by armour, a drain as it was given.
  float h = RunModifiers::GetModifiedStat(amount, kModDamageTaken, true);
  // The shield returns what it could not take, and only that remainder counts as damage from here
  // on.
  if (!no_defence && (shield_layer_count > 0 || shield_pool > 0)) h = std::max(0.0f, AbsorbWithShield(h));
  if (health > 0) damage_taken += h;
  damage_taken_total += static_cast<double>(h);
  // A hazard, beam or zone names no attacker but is counted for the enemy, or the kind, that made it.
  const Enemy* source = hit.attacker ? hit.attacker.get() : hit.credited.get();
  // The attacker comes first, then the credited enemy, then the bare kind; a negative kind is
  // charged to nobody. The table grows on demand: kind 7 in a table of 5 makes it 8 long.
  if (const int kind = source != nullptr ? source->kind_id : hit.credited_kind; kind >= 0) {
    if (damage_taken_by_kind.size() <= static_cast<size_t>(kind)) damage_taken_by_kind.resize(static_cast<size_t>(kind) + 1, 0.0);
    damage_taken_by_kind[static_cast<size_t>(kind)] += static_cast<double>(h);
  }
  if (hit.hazard != nullptr) AddHazardDamage(hit.hazard, static_cast<double>(h));
  // Two figures are needed: after keeps the overkill, lost stops at the health there was. With 30
  // health and 50 damage, after is -20 and lost is 30, so health ends at 0 and the score falls by
  // 1500.
  const float after = health - h;
  const float lost = std::min(h, health);
  health -= lost;
  AddRunScore(-50.0f * lost);
  if (hud) hud->PlayHurtAnimation();
  if (hud && hud->crosshairAnimator) hud->crosshairAnimator->StartLayerD();
  if (health < 20) {
    RunModifiers::NotifyModifierOwners(11);
    if (OwnsItem(*this, 100) && gauges != nullptr) gauges->ShowIconGauge(23, 23);
  }
  if (hit.unconditional) health = 0;
  if (hud) hud->SetHealth(health);
  if (after <= 0 && Active(kModLastStand)) {
    // The last stand pays the overkill from the ability charge.
    health = 0.3f;
    // The value is zero or negative here, so it lowers the charge: an after of -20 asks for 20.
    // The player stays up at 0.3 health only if some charge is left.
    AddAbilityCharge(after);
    if (ability_charge <= 0) health = 0;
  }
  // True only if the player really died, so the sound is not played when an owner of event 4 saved
  // him.
  if (health <= 0 && DieAtNoHealth(hit.death_animation)) {
    if (hit.attacker && hit.attacker->kind_id == kEnemyFinale) Play(kKind50KillSound);
  }
}

// Run event 4 comes first, so an owner may still save the player.
bool PlayerController::DieAtNoHealth(int death_animation) {
  RunModifiers::NotifyModifierOwners(4);
  // Health is read again because the event may have raised it. False tells the caller that the run
  // goes on.
  if (health > 0) return false;
  health = 0;
  Die(death_animation);
  return true;
}

// The force flag overrides only the no-healing modifier; a dead player is never healed.
void PlayerController::Heal(float amount, bool force) {
  if (!alive) return;
  RunModifiers::PushCondition(6, static_cast<float>(move_state), 0, 0, 0);
  if (!force && Active(kModNoHealing)) return;
  const float max_health = GetMaxHealth();
  // The 0.9 limit keeps small regeneration steps from flashing on every call.
  if (health < max_health && amount > 0.9f && hud) hud->PlayHealFlash();
  // The owned item count must be pushed before the bonus is read, or the bonus would be worked out
  // from an older count.
  RunModifiers::PushCondition(0, 0, 10, static_cast<float>(OwnedItemCount(*this)), 0);
  // The bonus is in percent: 25 turns a heal of 8 into 10.
  const float healed = amount * (1.0f + Stat(kModHealingBonus) / 100.0f);
  health += healed;
  const bool variant_b = GameState::IsVariantB();
  if (!variant_b) GameState::stats.total_healed += amount;
  // The lifetime total belongs to variant A: a variant-B heal above the maximum leaves it alone.
  if (health > max_health) health = max_health;
  // A negative rate (an item's regeneration below zero) lowers health like a drain, and kills at 0.
  if (healed < 0 && health <= 0) {
    if (hud) hud->SetHealth(0);
    DieAtNoHealth(-1);
    return;
  }
  if (variant_b) {
    health_healed += healed;
    // The unlock group is checked only when the run total passes the stored best, not on every
    // heal.
    if (health_healed > GameState::stats.stat_66) {  // the best healing of a run
      GameState::stats.stat_66 = health_healed;
      UnlockRegistry::CheckGroup(kUnlockGroupRunHealing);
    }
  }
  if (hud) hud->SetHealth(health);
  if (!variant_b && GameState::stats.total_healed >= 10000.0f) AchievementRegistry::Unlock(kAchievementHealed10000);
}

// More than a plain read: each call pushes conditions into RunModifiers and works the value out
// afresh. A lowered maximum does not cut current health here; Heal does that.
float PlayerController::GetMaxHealth() {
  const float slot4 = upgrade_levels ? upgrade_levels->GetSlot4Amount(UpgradeLevels::kCurrentLevel, UpgradeLevels::kAnyTag) : 0;
  const float base = slot4 + CharacterStats::GetMaxHealthBonus() + MetaUpgrades::GetUpgrade2Bonus();
  // The multiplier acts on the bonuses, not on the fixed 100: bonuses of 50 with a multiplier of
  // 0.2 give 60 + 100 = 160.
  float m = base * (1.0f + CharacterStats::GetMaxHealthMultiplier()) + 100.0f;
  const float g = CharacterStats::GetMaxHealthPerTaggedWeapon();
  // The weapons are counted only if the bonus differs from zero by more than rounding noise.
  if (std::fabs(g) > 0.00001f) m += g * static_cast<float>(CountDistinctWeaponsWithTag(7));
  // Integer division counts full tens only: 39 kills give 3 steps.
  m += static_cast<float>(run_kills / 10) * CharacterStats::GetMaxHealthPerTenKills();
  if (GameState::selected_constellation == kConstellationOneHitPoint) return 1.0f;  // run mode 3: one hit point
  // These conditions feed the modified stat at the end, so all of them must be pushed before it is
  // read.
  RunModifiers::PushCondition(0, 0, 1, static_cast<float>(weapon_copies[7]), 0);
  RunModifiers::PushCondition(0, 0, 20, static_cast<float>(GameState::CountActiveConstellations()), 0);
  RunModifiers::PushCondition(0, 0, 21, enemy_event_count, 250);
  // Scales 24 to 28: the owned run items of rarities 0 to 4.
  for (int r = 0; r < 5; ++r) {
    const int owned = item_pool ? item_pool->owned_per_rarity[static_cast<std::size_t>(r)] : 0;
    RunModifiers::PushCondition(0, 0, 24 + r, static_cast<float>(owned), 0);
  }
  // The floor of 1 holds however far negative modifiers pull the maximum down.
  return std::max(1.0f, RunModifiers::GetModifiedStat(m, kModMaxHealth, true));
}

// Returns the damage the shield could not take. A call with 0 damages nothing and serves to
// refresh the totals and the HUD after a change.
float PlayerController::AbsorbWithShield(float d) {
  float total = 0;
  for (int i = 0; i < shield_layer_count;) {
    ShieldLayer& entry = shield_layers[static_cast<std::size_t>(i)];
    // The old amount is kept because d shrinks by what the layer had. Layers of 10 and 30 against
    // 25: the first is used up and leaves 15, the second keeps 15, and 0 is returned.
    const float had = entry.amount;
    entry.amount -= d;
    d = std::max(0.0f, d - had);
    if (entry.amount <= 0) {
      // Removal moves the last layer into slot i, so the index must not advance or that layer
      // would be skipped. It also changes what entry refers to, so d has to be settled before this
      // call.
      RemoveShieldEntry(i);
      continue;
    }
    total += entry.amount;
    ++i;
  }
  // The pool takes what the timed entries left over; the total counts both.
  if (d > 0) {
    if (d <= shield_pool) {
      shield_pool -= d;
      d = 0;
    } else {
      d -= shield_pool;
      shield_pool = 0;
    }
  }
  total += shield_pool;
  if (total == 0) {
    if (hud && hud->shieldPanel) hud->shieldPanel->SetActive(false);
    shield_total = 0;
  }
  shield_current = total;
  if (hud) {
    // The bar shows the share of the initial total; the test avoids dividing by zero once the
    // shield is gone.
    if (shield_total > 0 && hud->shieldBar) hud->shieldBar->SetFill(total / shield_total);
    hud->SetShieldText(total, shield_total);
  }
  return d;
}

void PlayerController::RemoveShieldEntry(int index) {
  if (shield_layer_count <= 0 || index < 0 || index >= shield_layer_count) return;
  const int last = shield_layer_count - 1;
  // The swap closes the gap without shifting the rest, so the order of layers is not kept. The
  // removed layer now sits just past the new end, where its initial amount is still read for the
  // total.
  std::swap(shield_layers[static_cast<std::size_t>(index)], shield_layers[static_cast<std::size_t>(last)]);
  shield_layer_count -= 1;
  shield_total -= shield_layers[static_cast<std::size_t>(last)].initial_amount;
  // Recounts what is left. This calls back into the function that may have asked for the removal,
  // but the count has already dropped, so the recursion ends.
  AbsorbWithShield(0);
}

void PlayerController::TriggerInvulnerableHeal(float heal, float duration, int kind) {
  // Zero means the default of 2 seconds, not an effect without protection.
  if (duration == 0) duration = 2.0f;
  PlayStateEffect(true, kind);
  invuln_kind = kind;
  if (kind == 3) StartGodTimer(5.0f);
  // Sets the time outright, so unlike a hit in TakeDamage it can also shorten a longer protection.
  hit_invuln_timer = duration;
  // Not forced: under the no-healing modifier the health stays as it was, but the protection still
  // holds.
  Heal(heal, false);
  RunModifiers::NotifyModifierOwners(17);
  invulnerable_heals += 1;
}

// With show false, kind 2 switches its glow off again and kind 1 still plays its sound. Kinds
// outside 0 to 2 do nothing here.
void PlayerController::PlayStateEffect(bool show, int kind) {
  const Vector3 at = transform()->position();
  switch (kind) {
    case 0:
      if (show) PooledSpawner::SpawnAt(std::string(kStateEffect0), at);
      break;
    case 1:
      if (show) PooledSpawner::SpawnAt(std::string(kStateEffect1), at);
      Play(kStateSound1);
      break;
    case 2:
      if (visual_material) visual_material->SetFloat(kGlowProperty, show ? 1.0f : 0.0f);
      if (show) Play(kStateSound2);
      break;
    default:
      break;
  }
}

// Replaces the time left instead of adding to it, and gives the weapon power-up the same length.
void PlayerController::StartGodTimer(float seconds) {
  god_timer = seconds;
  StartWeaponPowerup(seconds);
  PooledSpawner::SpawnAt(std::string(kGodEffect), transform()->position(), transform());
  flash_active = true;
  if (HudGaugeBar* gauges = Gauges(*this)) gauges->SetGaugeTimed(10, god_timer, 10, 5);
}

void PlayerController::StartWeaponPowerup(float seconds) {
  overheat_timer = seconds;
  overheat_active = true;
  overheat_timed = true;
  // Only the first two weapon groups are told to stop firing; empty slots are skipped.
  for (int g = 0; g < 2; ++g) {
    for (const Ref<WeaponBase>& w : weapons[static_cast<std::size_t>(g)]) {
      if (w) w->SetFiring(false, false);
    }
  }
}

// The same factor that Heal applies itself, so multiplying an amount by it before calling Heal
// would count the bonus twice. A bonus of 25 gives 1.25.
float PlayerController::GetHealMultiplier() {
  const PlayerController* player = PlayerController::Current();
  RunModifiers::PushCondition(0, 0, 10, player != nullptr ? static_cast<float>(OwnedItemCount(*player)) : 0.0f, 0);
  return 1.0f + Stat(kModHealingBonus) / 100.0f;
}

void PlayerController::SelectShowcasePoint() {
  // Two fixed points per arena layout; the showcase mode alternates between them.
  const GameManager* gm = GameState::game_manager.get();
  // Modes not named below, and a missing manager, keep the default pair at z = -20 and z = 20.
  const int mode = gm != nullptr ? static_cast<int>(gm->mode) : 0;
  Vector3 a{0, 1, -20};
  Vector3 b{0, 1, 20};
  if (mode == 11) a = {119, 2, 40}, b = {119, 2, 62};
  if (mode == 9) a = {-30, 2, 0}, b = {30, 2, 0};
  if (mode == 12) a = {0, 7.5f, -15}, b = {0, 7.5f, 15};
  // The toggle is only read here; whoever alternates the points must flip it before the call.
  showcase_point = showcase_toggle ? b : a;
}

}  // namespace game
