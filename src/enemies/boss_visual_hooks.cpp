/*
 * Keeps one boss part's look in step with its Enemy through a few flags. HideParts latches dead
 * and makes the one-time switches, while SwapMaterials sets death_started and arms the delay.
 * Update moves the dissolve on only while the owner is inactive as well, which is why the two
 * calls can come in either order. The owner's holds_body is raised when the dissolve is armed and
 * lowered when it completes, so a dissolve that cannot advance keeps the body held.
 */
#include "src/enemies/boss_visual_hooks.h"


#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/part_boss_group.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player_arena_values.h"
#include "src/scene/player_run_progress.h"

namespace game {

const engine::FieldTable<BossVisualHooks> BossVisualHooks::fields{
    {"hit_collider", &BossVisualHooks::hit_collider},
    {"owner", &BossVisualHooks::owner},
    {"animator", &BossVisualHooks::animator},
    {"remains_object", &BossVisualHooks::remains_object},
    {"alive_object", &BossVisualHooks::alive_object},
    {"dissolve_time", &BossVisualHooks::dissolve_time},
    {"dissolve_delay", &BossVisualHooks::dissolve_delay},
    {"attack_anim_base", &BossVisualHooks::attack_anim_base},
    {"death_objects", &BossVisualHooks::death_objects},
    {"group_index", &BossVisualHooks::group_index},
};
ENGINE_COMPONENT(BossVisualHooks);

namespace {

void Play(std::string_view sound) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(sound, 0, 1.0f);
}

// Gives null for a missing owner as well as for an owner without a renderer, so callers need a
// single test.
engine::Renderer* RendererOf(const engine::Ref<Enemy>& owner) { return owner ? owner->body_renderer.get() : nullptr; }

}  // namespace

void BossVisualHooks::Start() {
  if (engine::Renderer* r = RendererOf(owner)) {
    std::vector<engine::Ref<engine::Material>> materials = r->materials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
      engine::Material* m = materials[i].get();
      if (m == nullptr) continue;
      // Slot 0 carries the dissolve properties and the later slots the second-look switch, so each
      // is reset through its own property; empty slots are skipped.
      if (i == 0) {
        m->SetInt(kDissolveSwitch, 0);
        m->SetFloat(kDissolveAmount, 0);
      } else {
        m->SetInt(kSecondMaterialSwitch, 0);
      }
    }
    r->set_materials(materials);
  }
  if (PlayerArenaValues* p = CurrentPlayerArenaValues()) p->countdown_paused = true;
  if (animator && owner) {
    const float cycle = owner->particle_play_time + owner->particle_interval;
    // The speed is inverse to the owner's particle cycle. With the default base of 3.1 the
    // numerator is 2 / 3.1 + 3.1, about 3.75, so a play time of 1 and an interval of 1.5 give
    // about 1.5. A cycle of zero leaves the animator's value alone.
    if (cycle > 0) animator->SetFloat(kAttackSpeed, (2.0f / attack_anim_base + attack_anim_base) / cycle);
  }
}

void BossVisualHooks::Update() {
  const PlayerRunProgress* p = CurrentPlayerRunProgress();
  if (p != nullptr && p->paused) return;
  if (!owner || !owner->is_inactive || !death_started) return;
  const float dt = engine::Time::delta_time();
  // The delay is counted only past the checks above, so it stands still while the player is paused
  // or the owner is still active.
  if (dissolve_delay_timer > 0) {
    dissolve_delay_timer -= dt;
    if (dissolve_delay_timer <= 0) dissolving = true;
  }
  if (!dissolving) return;
  dissolve_progress += dt / dissolve_time;
  // Only a value above 1 ends the dissolve, and it is clamped first so that the material write
  // below gets exactly 1 on the last frame.
  if (dissolve_progress > 1.0f) {
    dissolve_progress = 1.0f;
    dissolving = false;
    if (alive_object) alive_object->SetActive(false);
    owner->holds_body = false;
  }
  if (engine::Renderer* r = RendererOf(owner))
    if (engine::Ref<engine::Material> m = r->material()) m->SetFloat(kDissolveAmount, dissolve_progress);
}

void BossVisualHooks::PlayHitReaction() {
  if (dead) return;
  if (animator) animator->SetTrigger(kAttackTrigger);
  Play(kAttackSound);
}

void BossVisualHooks::PlayRandomTrigger() {
  if (!animator) return;
  animator->SetTrigger(engine::Random::Range(0, 2) == 1 ? kHitTriggerA : kHitTriggerB);
}

void BossVisualHooks::HideParts() {
  if (dead) return;
  // Latched before anything else, so the group hears of this part once however often its death is
  // signalled; it also silences PlayHitReaction.
  dead = true;
  if (owner) {
    if (owner->immobilize_effect_object) owner->immobilize_effect_object->SetActive(false);
    if (owner->dot_effect_object) owner->dot_effect_object->SetActive(false);
  }
  if (alive_object) alive_object->SetActive(false);
  if (remains_object) {
    remains_object->SetActive(true);
    remains_object->transform()->SetParent({});
  }
  // The component's object leaves the part too, so that the dissolve outlives the part's parking.
  transform()->SetParent({});
  if (hit_collider) hit_collider->set_enabled(false);
  if (owner) owner->dot_per_tick = 0;
  for (const engine::Ref<engine::Component>& shown : death_objects) {
    if (!shown) continue;
    shown->game_object()->SetActive(true);
    Play(kDeathObjectSound);
  }
  const GameManagerView* gm = GameManagerView::Current();
  if (gm != nullptr && gm->part_boss_group) gm->part_boss_group->OnPartFinished(group_index);
}

void BossVisualHooks::SwapMaterials() {
  death_started = true;
  // The body stays out of its pool until the dissolve has played.
  if (owner) owner->holds_body = true;
  dissolve_progress = 0;
  dissolve_delay_timer = dissolve_delay;
  // Update turns dissolving on only when a positive timer runs out, so a zero delay has to set it
  // here.
  if (dissolve_delay <= 0) dissolving = true;
  if (engine::Renderer* r = RendererOf(owner)) {
    std::vector<engine::Ref<engine::Material>> materials = r->materials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
      engine::Material* m = materials[i].get();
      if (m == nullptr) continue;
      if (i == 0) m->SetInt(kDissolveSwitch, 1);
      else m->SetInt(kSecondMaterialSwitch, 0);
    }
    r->set_materials(materials);
  }
  if (animator) animator->SetTrigger(kDeathTrigger);
}

}  // namespace game
