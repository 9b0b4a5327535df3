// An enemy's death: what a kill grants and costs, its effects and sounds, and the statistics.
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/core/sound_player.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/boss_visual_hooks.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/run/revive_effect.h"
#include "src/run/run_modifiers.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"
#include "src/scene/pool_manager_view.h"
#include "src/scene/pooled_spawner.h"
#include "src/scene/weapon_view.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

// The death explosion: a blast that damages the enemies around with the killing hit's damage.
constexpr std::string_view kExplosionEffect = "DeathExplosion";
// These names are handed to the sound player and the effect pool as strings, so each must match
// the name registered there.
constexpr std::string_view kExplosionSound = "Explosion";
constexpr std::string_view kSpreadEffect = "StatusSpread";
constexpr std::string_view kWeapon18KillSound = "Weapon18Kill";
// The test in Die includes the limit: a boss killed exactly 10 seconds after it spawned still
// counts as quick.
constexpr float kQuickBossSeconds = 10.0f;

// The revive the kill tally earns. Unlike the authored revives it has no table record that
// outlives it, so the registry keeps a copy of its own.
class KillTallyRevive : public ReviveEffect {
 public:
  // The copy is allocated with new and belongs to the caller. It lets Die register a local revive
  // and drop it at the end of its block.
  RunEffect* CreateCopy() override { return new KillTallyRevive(*this); }
};

// The named death sounds, numbered as the kinds share them.
std::string DeathSound(int n) { return "EnemyDeath" + std::to_string(n); }

// Plays a numbered death sound at full volume, with clip choosing the variant. Without a sound
// player nothing happens, so callers need no check of their own.
void Play(int n, int clip = 0) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(DeathSound(n), clip, 1.0f);
}

// For effects that need nothing more once spawned; the spawned object is dropped. Die calls
// PooledSpawner directly for its blast because it must still arm that object.
void Spawn(std::string_view name, Vector3 at, float scale) { PooledSpawner::SpawnAt(std::string(name), at, {}, scale); }

// One more kill of the kind in a profile counter; kinds outside it are not counted.
void CountKill(std::vector<int>& counts, int kind) {
  if (kind >= 0 && kind < static_cast<int>(counts.size())) ++counts[static_cast<std::size_t>(kind)];
}

// Reads with the same bounds as CountKill, so a kind that cannot be counted reads as zero instead
// of indexing past the vector.
int Count(const std::vector<int>& counts, int kind) {
  return kind >= 0 && kind < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(kind)] : 0;
}

}  // namespace

// Counts the kinds with at least one lifetime kill, leaving out index 49 and whatever
// enemy_kind_list holds. With kills {3, 0, 1} and kind 0 in that list, only index 2 remains and
// the result is 1. Variant A gets 0.
int Enemy::CountDiscoveredKinds() {
  if (!GameState::IsVariantB()) return 0;
  const std::vector<int>& lifetime = GameState::stats.kinds_killed;
  int n = 0;
  for (int i = 0; i < static_cast<int>(lifetime.size()); ++i) {
    if (i == 49 || lifetime[static_cast<std::size_t>(i)] <= 0) continue;
    bool excluded = false;
    // The list is searched linearly for each killed kind. That is affordable because Die asks for
    // the count only until the unlock it feeds has been granted.
    for (EnemyKind k : GameState::enemy_kind_list) excluded = excluded || static_cast<int>(k) == i;
    if (!excluded) ++n;
  }
  return n;
}

// Runs a death in a fixed order: state flags, behaviour callback, rewards, effects and sounds,
// statistics, then unlocks that read those statistics. The damage argument is the killing hit's
// amount before multipliers, as TakeHit passes it. The manager's alive_count is not touched here;
// ProcessDyingEnemy lowers it later.
void Enemy::Die(Ref<EnemyHitbox> hitbox, float damage, Ref<WeaponBase> weapon, bool silent, bool skip_loot) {
  if (!is_alive) return;
  if (engine::Material* m = TintMaterial()) m->SetFloat(kTintAmount, 0);
  // Overkill leaves health negative and an execution can leave it positive. Zeroing it here gives
  // TakeHit a fraction of exactly 0 for the boss bar once Die returns.
  health = 0;
  // An enemy without a kind leaves before any callback, reward, sound or statistic. At most its
  // objects are hidden, and the parent of the effect anchor goes with them.
  if (kind_id == kEnemyNoKind) {
    if (hide_on_death) {
      if (effect_anchor && effect_anchor->parent()) effect_anchor->parent()->game_object()->SetActive(false);
      game_object()->SetActive(false);
      if (health_gauge) health_gauge->game_object()->SetActive(false);
    }
    return;
  }
  // Cleared before the callback and the rewards, since these can lead to further damage. A nested
  // Die on this enemy then returns at its first line, and nothing is granted twice.
  is_alive = false;
  is_inactive = true;
  const Ref<Enemy> self(this);
  if (behaviour) behaviour->OnDeath(self);
  Player* player = GameState::player.get();
  // Done ahead of the silent exit so that a dismissed boss loses its minimap target too. The gate
  // is the one boss kind left out, and the tracked non-boss kind is the one addition.
  if ((IsBoss() && kind_id != kEnemyGate) || kind_id == kEnemyTrackedNonBoss) {
    HudView* hud = player != nullptr ? player->hud_view() : nullptr;
    if (hud != nullptr && hud->HasMinimap() && minimap_target) hud->RemoveMinimapTarget(minimap_target);
  }
  // A silent death is seen and heard but grants nothing: no score, loot, healing, kill statistics
  // or unlocks.
  if (silent) {
    PlayDeathSounds();
    PlayDeathEffects();
    return;
  }

  const Vector3 anchor = effect_anchor ? effect_anchor->position() : transform()->position();
  // The stat is a percentage: 5 gives a chance of 0.05 per kill. Without a modifier it stays at
  // the base of 0 and no random number is drawn.
  const float extra_drop = RunModifiers::GetModifiedStat(0.0f, kModExtraDropChance, true);
  if (extra_drop > 0 && engine::Random::value() < extra_drop * 0.01f) {
    if (PoolManagerView* pools = PoolManagerView::Current()) pools->SpawnSeeker(anchor + Vector3{0, 2.5f, 0});
  }

  EnemyManager* em = GameState::enemy_manager.get();
  if (tag_remaining > 0 && em != nullptr) {
    // Tagged kills are counted with or without the modifier, so a modifier gained after the 500th
    // tagged kill pays out on the next one. A stat_key of 0 in the record means that none is
    // active.
    ++em->marked_kills;
    const ModifierRecord tally = RunModifiers::FindActiveModifier(kModKillTallyRevive);
    if (tally.stat_key != 0 && em->marked_kills >= 500) {
      KillTallyRevive revive;
      revive.event_id = static_cast<int>(RunEvent::PlayerHealthDepleted);
      revive.duration = 2.0f;
      revive.kind = ReviveKind::KillTally;
      RunModifiers::RegisterOwner(&revive);
      // The record found is removed itself: a zeroed key-189 record would not match one that
      // carries a sub-key or a condition, and every later tagged kill would register another revive.
      RunModifiers::RemoveModifier(tally, true);
    }
  }

  FindZone();
  const bool weak_spot = hitbox && hitbox->IsWeakSpot();
  if (!no_score && player != nullptr) {
    // The cap limits the streak's share of the score to 10000 / 20 = 500. A weak-spot kill at a
    // streak of 40 gives 2 + 100 + 10 = 112.
    const int streak = std::min(player->GetKillStreak(), 10000);
    player->AddRunScore(static_cast<float>(streak) / 20.0f + 100.0f + (weak_spot ? 10.0f : 0.0f));
    if (IsBoss()) {
      // The speed bonus falls in a straight line over 30 seconds. A boss killed after 12 seconds
      // gives 18 / 30 * 20000 = 12000, and from 30 seconds on the lower bound keeps it at 0
      // instead of turning into a penalty.
      player->AddRunScore(std::max(0.0f, (30.0f - time_since_spawn) / 30.0f * 20000.0f));
      // Variant B counts the run's boss kills with the kill reaction; counting here too would give
      // every boss twice.
      if (!GameState::IsVariantB()) ++player->boss_kills;
      ++GameState::stats.stat_36;  // the profile's boss kills: a character point of variant A
      // A selected character outside the profile's rows earns no currency, while the boss kill
      // itself is still counted.
      const int row = GameState::selected_character;
      if (row >= 0 && row < static_cast<int>(GameState::stats.arena.character_rows.size())) {
        GameState::AddCharacterCurrency(row, 1);
      }
    }
  }
  if (player != nullptr) {
    player->OnEnemyKilled(last_attacker, self, damage);
    // The skip_loot flag is passed on rather than tested here, so the loot call is made for either
    // value.
    player->DropEnemyLoot(transform()->position(), self, weapon, skip_loot);
  }

  WeaponView* const killer = WeaponView::Of(weapon);
  if (player != nullptr && killer != nullptr && killer->GetHitMask(kUpgradeLifeStealOnKill)) {
    // The two variants limit the same upgrade differently. Variant A heals 2 % of the player's
    // maximum health on about one kill in ten; variant B heals 0.2 % but at most once per second
    // of run time, with the time of the last heal kept on the weapon.
    if (!GameState::IsVariantB()) {
      if (engine::Random::value() < 0.1f) player->Heal(0.02f * player->GetMaxHealth(), false);
    } else if (player->run_time > static_cast<double>(killer->LastLifeStealTime()) + 1.0) {
      killer->SetLastLifeStealTime(static_cast<float>(player->run_time));
      player->Heal(0.002f * player->GetMaxHealth(), false);
    }
  }
  if (player != nullptr && em != nullptr && em->pulse_remaining > 0) player->Heal(1.0f, false);
  if (player != nullptr && player->kill_heal_percent > 0) {
    // The percentage applies to the dead enemy's maximum health, not the player's: 2 % of an enemy
    // with 500 health heals 10.
    player->Heal(static_cast<float>(player->kill_heal_percent) * 0.01f * max_health, false);
  }
  if (player != nullptr && player->death_countdown_armed > 0) {
    // Each kill buys time on an armed countdown, but never beyond its maximum.
    player->death_countdown = std::min(player->death_countdown + player->kill_time_bonus, player->death_countdown_max);
  }
  if (!GameState::IsVariantB() && explodes_on_death) {
    const Ref<engine::GameObject> blast =
        PooledSpawner::SpawnAt(std::string(kExplosionEffect), transform()->position(), {}, 1.0f);
    // The blast carries the killing hit's unmultiplied damage. The pool may return nothing, in
    // which case the sound still plays.
    if (blast) WeaponlessDamage::ArmBlast(*blast, damage);
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kExplosionSound, 0, 1.0f);
  }
  // Passes on the effects still active on the dying enemy. The neighbours receive the full stored
  // durations, not the time that was left.
  if (spreads_on_death) {
    const Vector3 here = transform()->position();
    for (const Ref<engine::Collider>& collider :
         engine::Physics::OverlapSphere(here, spread_radius, EnemyManager::enemy_hit_mask())) {
      if (!collider) continue;
      const Ref<EnemyHitbox> other_box = collider->GetComponent<EnemyHitbox>();
      // One enemy can own several hitboxes, so the dying enemy is recognised by comparing owners
      // rather than colliders.
      if (!other_box || !other_box->owner || other_box->owner == self) continue;
      Enemy& other = *other_box->owner;
      if (mark_value > 0) other.ApplyMark(mark_value);
      if (dot_remaining > 0) other.ApplyDamageOverTime(dot_per_tick, dot_duration, dot_stacks);
      if (vulnerable_remaining > 0) {
        other.vulnerable_remaining = vulnerable_duration;
        other.vulnerable_duration = vulnerable_duration;
      }
      if (immobilize_remaining > 0) other.ApplyImmobilize(immobilize_strength, immobilize_immunity);
      if (slow_remaining > 0) {
        other.slow_remaining = slow_duration;
        other.slow_duration = slow_duration;
        other.slow_fraction = slow_fraction;
      }
      // The test for zero charges protects a neighbour's running burst from a restart, and gives
      // an enemy found through two colliders its charges only once.
      if (burst_charges > 0 && other.burst_charges == 0) {
        other.burst_timer = 5.0f;
        other.burst_charges = 2;
      }
    }
    Spawn(kSpreadEffect, root ? root->position() : here, 1.0f);
  }
  PlayDeathEffects();
  if (const WeaponView* w = WeaponView::Of(weapon); w != nullptr && w->TypeId() == kWeaponOrbitBlade) {
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kWeapon18KillSound, 0, 1.0f);
  }
  PlayDeathSounds();

  // Both counters must rise before the checks below, which compare the stored totals. Counted
  // afterwards, an unlock would come one kill late.
  CountKill(GameState::stats.kills_by_kind, kind_id);
  CountKill(GameState::stats.kinds_killed, kind_id);
  if (IsBoss() && time_since_spawn <= kQuickBossSeconds) {
    ++GameState::stats.stat_68;  // quick boss kills
    UnlockRegistry::CheckGroup(kUnlockGroupQuickBossKills);
  }
  if (kind_id == kEnemyHeraldBeamBrute && GameState::IsConstellationActive(kConstellationHazardStrikes)) UnlockRegistry::UnlockGroup(kUnlockGroupKind31HazardKill);
  if (!GameState::IsVariantB()) {
    AchievementRegistry::CheckStatAchievements();
  } else {
    UnlockRegistry::CheckUnlocksForEvent(static_cast<EnemyKind>(kind_id));
    if (IsElite()) {
      ++GameState::stats.stat_65;  // elite kills
      UnlockRegistry::CheckGroup(kUnlockGroupEliteKills);
    }
    // The unlock test comes before the count, so the scan over all kinds stops running once the
    // unlock is held.
    if (!IsBoss() && !UnlockRegistry::IsUnlocked(kUnlockDiscoveredKinds) &&
        CountDiscoveredKinds() >= UnlockRegistry::GetThreshold(kUnlockDiscoveredKinds)) {
      UnlockRegistry::Unlock(kUnlockDiscoveredKinds);
    }
    // Only a kill of one of the pair can complete it. If a charger was killed long ago, the first
    // exploder killed finds both counts above zero and unlocks.
    if ((kind_id == kEnemyCharger || kind_id == kEnemyExploder) && Count(GameState::stats.kinds_killed, kEnemyCharger) > 0 &&
        Count(GameState::stats.kinds_killed, kEnemyExploder) > 0) {
      UnlockRegistry::Unlock(kUnlockPairedKindsKilled);
    }
  }
  if (kind_id == kEnemyChaseBoss) {
    // The level's enemies go out of action with the chase boss: those the level names; a level that
    // names none (the chase's corridor, whose enemies are spawned as it runs) holds its enemies in
    // its manager, the corridor's spawns left behind along the floor and the flyers among them, so
    // that the boss's death alone clears the field and completes the stage.
    GameManagerView* gm = GameManagerView::Current();
    EnemyManager* em = GameState::enemy_manager.get();
    const std::vector<Ref<Enemy>>* level = nullptr;
    if (gm != nullptr && !gm->level_object_enemies.empty()) level = &gm->level_object_enemies;
    else if (em != nullptr) level = &em->live_enemies;
    if (level != nullptr)
      for (const Ref<Enemy>& other : *level)
        if (other) other->is_inactive = true;
    // The chase ends only if this enemy is the body the boss controller holds; another enemy of
    // the same kind leaves the chase running.
    if (BossController* boss = GameState::boss.get(); boss != nullptr && boss->body.get() == this) boss->EndChase();
  }
  if (kind_id == kEnemyFinale) {
    if (GameManagerView* gm = GameManagerView::Current()) gm->victory_countdown = 3.0f;
    // Granted whatever no_score says, unlike the ordinary kill score above.
    if (player != nullptr) player->AddRunScore(30000000.0f);
  }
  // A part of the multi-part boss reports its end to its group.
  if (kind_id == kEnemyPartBoss) {
    if (Ref<BossVisualHooks> hooks = GetComponent<BossVisualHooks>()) hooks->HideParts();
  }
  // Comes last because the effects and statuses above still read this enemy's state and anchors.
  ReturnPooledEffects();
}

// Picks the numbered sounds by kind. For several kinds the player's active ability adds a sound or
// swaps one for another. Die calls this for silent deaths too.
void Enemy::PlayDeathSounds() {
  const Player* player = GameState::player.get();
  const bool ability = player != nullptr && player->ability_active;
  switch (kind_id) {
    case kEnemyBasicChaser: case kEnemyBasicChargeSlam: case kEnemyBasicGunner: case kEnemyBasicStrikeMelee:
      Play(1), Play(2);
      break;
    case kEnemyProjectileDropper: case kEnemyHoveringShooter: case kEnemyRoamingDropper:
      Play(3), Play(ability ? 4 : 5);
      break;
    case kEnemyShellSprinter: case kEnemyShellCrawler: case kEnemyShellRunner: case kEnemyShellWalker:
      Play(6);
      if (ability) Play(7);
      break;
    case kEnemyChaseBoss:
      Play(8), Play(ability ? 4 : 5);
      break;
    case kEnemyPartBoss:
      Play(9);
      if (ability) Play(7);
      break;
    case kEnemyGroupOfFive: case kEnemyGroupOfTen: case kEnemyGroupOfTwenty: case kEnemyPlainSprinter:
    case kEnemyLesserSprayer:
      Play(1), Play(10);
      if (ability) Play(11);
      break;
    case kEnemyHeraldBeamBrute:
      if (ability) Play(1);
      Play(12, 1);
      break;
    case kEnemyMinionSpawner: case kEnemyHeraldGunner: case kEnemyWindUpMelee: case kEnemyStrikeMelee:
    case kEnemyHeavyWalker:
      Play(4), Play(13);
      break;
    case kEnemyBurstingExploder:
      Play(13);
      if (ability) Play(7);
      break;
    case kEnemyNest:
      Play(4), Play(14, 1);
      break;
    case kEnemyDormantChaser:
      Play(15);
      break;
    case kEnemyOrbitBeam:
      Play(16);
      break;
    case kEnemySweepingBeam:
      if (ability) Play(1);
      // Sound 17 is stopped here, not played. Unless the ability is active, this kind's death
      // starts no sound of its own.
      if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->StopSound(DeathSound(17));
      break;
    case kEnemyGate: case kEnemyGateMinion:
      if (ability) Play(1);
      Play(18);
      break;
    case kEnemyTeleportSummoner: case kEnemyGuardianPoint: case kEnemySummonedStriker:
      if (ability) Play(1);
      Play(19);
      break;
    case kEnemyHazardCaster: case kEnemySummonedBrawler:
      Play(1), Play(10), Play(11);
      break;
    case kEnemyHeraldLeaper:
      if (ability) Play(1);
      Play(20);
      break;
    case kEnemyWebDormantChaser:
      if (ability) Play(1);
      Play(21);
      break;
    case kEnemyPointSpawned:
      Play(22);
      break;
    default:
      // A kind without its own case gets sound 1 and then sound 10, or 23 if it dies while
      // resized.
      Play(1), Play(resize_remaining > 0 ? 23 : 10);
      break;
  }
}

// Kinds with their own case return from the switch and skip the general effect. Of those, only the
// orbit beam also queues debris; bosses and the remaining kinds queue it further down.
void Enemy::PlayDeathEffects() {
  const Vector3 here = transform()->position();
  const Vector3 anchor = effect_anchor ? effect_anchor->position() : here;
  // Debris is not spawned here. QueueBodyParts stores up to three points, and the manager turns
  // one into a fragment per UpdateParts call. The scale is one shared value, so a later death also
  // changes the size of fragments still waiting.
  EnemyManager* em = GameState::enemy_manager.get();
  // Offsets are drawn as integers and converted, so scattered effects land on whole-unit steps
  // from the anchor.
  auto random_int = [](int lo, int hi) { return static_cast<float>(engine::Random::Range(lo, hi)); };
  switch (kind_id) {
    case kEnemyProjectileDropper:
      Spawn("EnemyDeathA", here, 1.0f);
      return;
    case kEnemyShellSprinter: case kEnemyShellCrawler:
      Spawn("EnemyDeathB", here, 1.0f);
      return;
    case kEnemyLesserBeamBrute:
      Spawn("EnemyDeathC", here, 1.0f);
      return;
    case kEnemyBurstingExploder:
      // Shares the explosion's effect name, but this call does not arm it with damage as the
      // explodes_on_death branch of Die does.
      Spawn(kExplosionEffect, here, 1.0f);
      return;
    case kEnemyOrbitBeam:
      for (int i = 0; i < 8; ++i) {
        Spawn("EnemyDeathD", anchor + Vector3{random_int(-16, 16), random_int(2, 8), random_int(-16, 16)}, 6.0f);
      }
      if (em != nullptr) em->QueueBodyParts(anchor + Vector3{random_int(-2, 2), random_int(2, 4), random_int(-4, 4)}, 4.0f);
      return;
    default:
      break;
  }
  if (IsBoss()) {
    for (int i = 0; i < 3; ++i) {
      Spawn("EnemyDeathE", anchor + Vector3{random_int(-2, 2), random_int(-2, 2), random_int(-2, 2)}, 4.0f);
    }
    if (em != nullptr) em->QueueBodyParts(here, 2.0f);
    return;
  }
  Spawn("EnemyDeathF", anchor, 1.0f);
  if (em != nullptr) em->QueueBodyParts(here, 1.0f);
}

}  // namespace game
