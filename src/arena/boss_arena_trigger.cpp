/*
 * Opens the boss fight on the player's first valid entry, checking each reference on its own so
 * that an unset one skips just its own step.
 */
#include "src/arena/boss_arena_trigger.h"

#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/boss_encounter.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<BossArenaTrigger> BossArenaTrigger::fields{
    {"encounter", &BossArenaTrigger::encounter}, {"level_object", &BossArenaTrigger::level_object},
    {"shown_object", &BossArenaTrigger::shown_object}, {"animator", &BossArenaTrigger::animator},
    {"trigger", &BossArenaTrigger::trigger}, {"sound", &BossArenaTrigger::sound}};
ENGINE_COMPONENT(BossArenaTrigger);

void BossArenaTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (entered || !other || !other->game_object() || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return;
  if (level_object && !level_object->active_in_hierarchy()) return;
  // Set only after the checks above, so an entry made while the level object is hidden does not
  // use up the trigger; the player has to enter again once it is active, as there is no stay
  // handler.
  entered = true;
  if (Player* p = GameState::player.get()) {
    if (HudView* hud = p->hud_view()) hud->EnableHudGroup();
  }
  if (encounter) encounter->ShowBossBar();
  if (shown_object) shown_object->SetActive(true);
  if (animator) animator->SetTrigger(trigger);
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(sound, 0, 1.0f);
}

}  // namespace game
