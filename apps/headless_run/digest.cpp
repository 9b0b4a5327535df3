/*
 * Folds one frame of game state after another into a running 64-bit hash and prints that hash as
 * text. The fold depends on order: each field goes in on top of the hash left by the fields before
 * it, so adding, dropping or moving one changes the resulting number. A list that seldom changes
 * takes a shortcut through cached terms, which gives exactly the hash that mixing its floats one
 * by one would give.
 */
#include "apps/headless_run/digest.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "apps/headless_run/enemy_view.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"

namespace runner {
std::string StateDigest::Hex() const {
  char buf[17];
  // Sixteen digits and the closing null fill the buffer; a hash of 255 prints as 00000000000000ff.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash_));
  return buf;
}

// Keeps the multipliers within the room reserved for the kept copy, so that replacing it does not
// allocate during a frame.
static_assert(game::RunModifiers::key_multipliers.size() <= StateDigest::kKeyRoom);

std::uint64_t RepeatedFold::Fold(std::uint64_t hash, std::span<const float> values) {
  // Compared by bits, as the hash sees them: a NaN equals itself here, while 0 and -0 count as a
  // change.
  if (kept_.size() != values.size() || !std::equal(values.begin(), values.end(), kept_.begin(), [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
      })) {
    kept_.assign(values.begin(), values.end());
    known_.fill(false);
    // Each float's mix is eight rounds' worth of multiplications by the prime.
    power_ = 1;
    for (std::size_t i = 0; i < values.size(); ++i) power_ *= digest_detail::kPrimePowers[8];
  }
  const std::size_t low = hash & 0xffu;
  if (known_[low]) return hash * power_ + term_[low];
  std::uint64_t mixed = hash;
  for (float v : values) mixed = digest_detail::Mix(mixed, std::bit_cast<std::uint32_t>(v));
  // Unsigned wraparound makes this difference exact. For instance, hash 0x105 xored with a first
  // byte of 3 is 0x106, one more, and every hash ending in 05 gains the same one, so the term
  // serves them all.
  term_[low] = mixed - hash * power_;
  known_[low] = true;
  return mixed;
}

void StateDigest::FoldFrame(EnemyView& enemies) {
  using game::GameState;
  Mix(static_cast<std::uint64_t>(engine::Time::frame_count()));
  MixFloat(engine::Time::time());
  MixFloat(engine::Time::time_scale());
  // The game's generator: every draw the game made shows here, in order.
  const engine::Random::State r = engine::Random::state();
  Mix((static_cast<std::uint64_t>(r.s0) << 32) | r.s1);
  Mix((static_cast<std::uint64_t>(r.s2) << 32) | r.s3);
  // The run's choices made in the menus.
  Mix(static_cast<std::uint64_t>(GameState::selected_character));
  Mix(static_cast<std::uint64_t>(GameState::selected_start_index));
  Mix(static_cast<std::uint64_t>(GameState::stage_selection));
  // Without a player nothing is mixed in its place; the next fields follow directly.
  if (game::PlayerController* p = game::PlayerController::Current()) {
    const engine::Vector3 at = p->transform()->position();
    MixFloat(at.x);
    MixFloat(at.y);
    MixFloat(at.z);
    MixFloat(p->look_angles.x);
    MixFloat(p->look_angles.y);
    MixFloat(p->health);
    MixFloat(p->experience);
    Mix(static_cast<std::uint64_t>(p->level));
    Mix(static_cast<std::uint64_t>(p->gold_collected));
    Mix(static_cast<std::uint64_t>(p->run_kills));
    MixDouble(p->run_time);
    for (const auto& group : p->weapons)
      for (const auto& w : group) {
        if (!w) continue;
        Mix(static_cast<std::uint64_t>(w->type_id));
        Mix(static_cast<std::uint64_t>(w->level));
        MixFloat(w->ammo);
        MixFloat(w->damage_total);
        MixFloat(w->last_shot_time);
      }
  }
  if (game::EnemyManager* m = GameState::enemy_manager.get()) {
    Mix(static_cast<std::uint64_t>(m->alive_count));
    // Handles whose enemy is gone are left out of the view, so the entries folded below can be
    // fewer than the list's.
    enemies.Read(*m);
    for (const SeenEnemy& e : enemies.enemies()) {
      Mix(static_cast<std::uint64_t>(e.kind));
      MixFloat(e.health);
      MixFloat(e.at.x);
      MixFloat(e.at.y);
      MixFloat(e.at.z);
    }
  }
  // Pickups: the pool manager's active ones, and the drop grid's drawn counts per value bucket.
  if (const game::PoolManager* pools = GameState::pool_manager.get()) {
    for (const auto& pickup : pools->active_pickups) {
      if (!pickup || !pickup->is_active_and_enabled()) continue;
      const engine::Vector3 at = pickup->transform()->position();
      MixFloat(at.x);
      MixFloat(at.z);
    }
    for (int n : pools->bucket_instance_counts) Mix(static_cast<std::uint64_t>(n));
  }
  Mix(static_cast<std::uint64_t>(game::RunModifiers::record_count));
  Mix(static_cast<std::uint64_t>(game::RunModifiers::timed_count));
  Mix(static_cast<std::uint64_t>(game::RunModifiers::fact_count));
  // Fold takes the running hash and returns the next one, so its result replaces hash_ instead of
  // being mixed in.
  hash_ = key_multipliers_.Fold(hash_, game::RunModifiers::key_multipliers);
  const auto& s = GameState::stats;
  Mix(static_cast<std::uint64_t>(s.profile_level));
  MixFloat(s.profile_experience);
  Mix(static_cast<std::uint64_t>(s.level_points));
  Mix(static_cast<std::uint64_t>(s.game_variant));
  Mix(static_cast<std::uint64_t>(GameState::settings.current_slot));
}

}  // namespace runner
