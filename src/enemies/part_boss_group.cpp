/*
 * Runs a boss made of several enemies that share one health bar and one formation. Start prepares
 * the part enemies, adds up their health and enters them with the enemy manager; Update keeps the
 * group ahead of the player along z and moves the living parts on their ellipses. OnPartFinished
 * counts the parts down and closes the fight after the last one, while RefreshBossBar compares
 * current health with the maximum summed in Start. A part's place in the list decides its
 * material, its path and its look once finished, so reordering the list changes all three.
 */
#include "src/enemies/part_boss_group.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/boss_visual_hooks.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/profile/achievement_registry.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_movement.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<PartBossGroup> PartBossGroup::fields{
    {"parts", &PartBossGroup::parts},
    {"part_materials", &PartBossGroup::part_materials},
};
ENGINE_COMPONENT(PartBossGroup);

namespace {

// Half axes of each part's circle in the formation; later parts stay at the centre.
constexpr std::array<std::array<float, 2>, 7> kWave{{{10, 5}, {9, 5}, {-9, -5}, {-4, 1.5f}, {-1, -1}, {6, 4}, {9, 7}}};

// Gives null for an empty slot as well as for a part whose owner is gone, so callers need one
// test.
Enemy* EnemyOf(const Ref<BossVisualHooks>& part) { return part ? part->owner.get() : nullptr; }

}  // namespace

void PartBossGroup::Start() {
  own_transform = transform();
  EnemyManager* em = GameState::enemy_manager.get();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Enemy* e = EnemyOf(parts[i]);
    // A slot without an enemy is not counted in parts_remaining; otherwise the count would wait
    // for a part that cannot finish.
    if (e == nullptr) continue;
    e->Initialize(kBossKind, -1);
    parts[i]->group_index = static_cast<int>(i);
    // The first three parts keep their own look. Part 3 takes material 0, part 4 material 1 and so
    // on, and parts beyond the end of the list keep theirs.
    if (i >= 3 && i - 3 < part_materials.size()) {
      const Ref<engine::Material> material = part_materials[i - 3];
      if (e->body_renderer) e->body_renderer->set_material(material);
      e->current_material = material;
      // These parts start their attack cycles apart.
      e->particle_wait = engine::Random::Range(0.25f, 0.75f);
    }
    health_sum += e->health;
    parts_remaining += 1;
    max_health_sum += e->max_health;
    if (em != nullptr) {
      em->live_enemies.push_back(Ref<Enemy>(e));
      em->alive_count += 1;
    }
  }
  const Enemy* first = parts.empty() ? nullptr : EnemyOf(parts[0]);
  HudNotices::boss_bar_shown.Invoke(health_sum, max_health_sum, first != nullptr ? first->boss_name_text : std::string());
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kStartSound, 0, 1.0f);
}

void PartBossGroup::Update() {
  const PlayerMovement* p = CurrentPlayerMovement();
  if (p == nullptr) return;
  const float dt = engine::Time::delta_time();
  const Vector3 player_at = CurrentPlayerTransform()->position();
  engine::Transform& self = own_transform ? *own_transform : *transform();
  // The gap is measured without its sign but always applied towards +z, so a group that the player
  // has passed is put in front again.
  float d = std::fabs(player_at.z - self.position().z);
  float h = 30.0f;
  switch (p->move_state) {
    case 0: d += 7.0f * dt; break;
    case 1: d += 10.0f * dt; h = 20.0f; break;
    case 2: h = 10.0f; break;
    default: break;
  }
  // Closes half of the remaining difference per second, roughly: at a dt of 0.02 a gap of 40 with
  // a target of 30 becomes 39.9. The clamp stops a very long frame from overshooting, and the
  // floor of 10 keeps the group from reaching the player.
  const float k = std::clamp(dt * 0.5f, 0.0f, 1.0f);
  d += (h - d) * k;
  d = std::max(d, 10.0f);
  self.set_position(Vector3{0, 6, player_at.z + d});
  const float t = engine::Time::time();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Enemy* e = EnemyOf(parts[i]);
    if (e == nullptr || e->is_inactive) continue;
    engine::Transform& part = *parts[i]->transform();
    part.LookAt(player_at);
    const std::array<float, 2> ab = i < kWave.size() ? kWave[i] : std::array<float, 2>{0, 0};
    // All parts share one clock, so only the half axes set them apart. With {10, 5} a part is at
    // (0, 5) at time 0 and at (10, 0) a quarter turn later; negative half axes put a part on the
    // opposite side.
    part.set_local_position(Vector3{ab[0] * std::sin(t), ab[1] * std::cos(t), 0});
  }
}

void PartBossGroup::OnPartFinished(int index) {
  if (index >= 0 && index < static_cast<int>(parts.size())) {
    const Ref<BossVisualHooks>& part = parts[static_cast<std::size_t>(index)];
    if (index < 3) {
      if (Enemy* e = EnemyOf(part); e != nullptr && e->body_renderer) e->body_renderer->set_enabled(false);
    } else if (part) {
      part->SwapMaterials();
    }
  }
  // The count drops on each call, even for an index outside the list, so this must be called once
  // per part.
  parts_remaining -= 1;
  if (parts_remaining >= 1) return;
  const EnemyManager* em = GameState::enemy_manager.get();
  // Both early returns leave the bar, the achievement and the defeat flag untouched.
  if (em == nullptr && GameState::stats.game_variant == 1) return;
  if (em != nullptr && em->is_variant_b) return;
  if (em != nullptr && em->alive_count > 0) HudNotices::world_notice_shown.Invoke(kEndNotice);
  // The bar closes with the last part whatever the count says; it would otherwise stay open over
  // an empty field.
  HudNotices::boss_bar_hidden.Invoke();
  // The flag is read before it is set: the first defeat only records itself, and the achievement
  // is unlocked on a later one.
  if (GameState::part_boss_defeated) AchievementRegistry::Unlock(AchievementId{kDefeatAchievement});
  GameState::part_boss_defeated = true;
}

void PartBossGroup::RefreshBossBar() {
  // The sum is rebuilt from the parts instead of being lowered hit by hit, so it cannot drift.
  // Healths of 100, 50 and 0 out of 300 fill the bar to 0.5, and a maximum of zero shows it empty.
  health_sum = 0;
  for (const Ref<BossVisualHooks>& part : parts) {
    if (const Enemy* e = EnemyOf(part)) health_sum += e->health;
  }
  HudNotices::boss_bar_fill.Invoke(max_health_sum > 0 ? health_sum / max_health_sum : 0.0f);
}

}  // namespace game
