/*
 * Registers the two bodies once the player is near, then turns their health into visuals until the
 * core dies. Update calls UpdateStages, which runs three health bands through ApplyStage and then
 * tests the core; setting destroyed stops these calls. Stage visuals are children of stage_root,
 * and entering a stage hides its own child and shows the next.
 */
#include "src/arena/staged_structure.h"


#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/profile/achievement_registry.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<StagedStructure> StagedStructure::fields{
    {"body", &StagedStructure::body},           {"core", &StagedStructure::core},
    {"animator", &StagedStructure::animator},   {"final_piece", &StagedStructure::final_piece},
    {"stage_root", &StagedStructure::stage_root}, {"check_stages", &StagedStructure::check_stages}};
ENGINE_COMPONENT(StagedStructure);

namespace {

void PlayStageSound(int clip) {
  if (SoundPlayer* sounds = GameState::sound_player.get())
    sounds->PlaySound(StagedStructure::kStageSound, clip, 1.0f);
}

}  // namespace

void StagedStructure::Awake() {
  if (body) body->root = body->transform();
  if (core) core->root = core->transform();
}

void StagedStructure::Update() {
  const Player* player = GameState::player.get();
  if (!registered && player != nullptr &&
      (player->transform()->position() - transform()->position()).sqr_magnitude() < kRegisterDistanceSq) {
    if (EnemyManager* manager = GameState::enemy_manager.get()) {
      manager->live_enemies.push_back(body);
      manager->live_enemies.push_back(core);
    }
    registered = true;
  }
  if (!destroyed) {
    if (check_stages) UpdateStages();
    // UpdateStages may just have set destroyed; that same frame then goes on to the achievement
    // test.
    if (!destroyed) return;
  }
  if (!GameState::IsVariantB() && player != nullptr && player->GetRunSeconds() < kEarlyDestructionSeconds)
    AchievementRegistry::Unlock(AchievementId{kEarlyDestructionAchievement});
}

void StagedStructure::UpdateStages() {
  // For a shell with a maximum of 1000, health 500 enters stage 2. A drop from full to 200 only
  // hides child 2 here, and the next call enters stage 3, hiding child 3 and showing child 4.
  ApplyStage(0.66f, 0.33f, 2);
  ApplyStage(0.33f, 0.0f, 3);
  ApplyStage(0.0f, -1e8f, kFinalStage);
  // Only the core decides: a shell with health left is hidden along with it.
  if (!core || core->health > 0.0f) return;
  destroyed = true;
  if (body) body->game_object()->SetActive(false);
  core->game_object()->SetActive(false);
  HudNotices::level_notice_hidden.Invoke();
  SetChildActive(kWreckChild, false);
  SetChildActive(kRubbleChild, true);
  PlayStageSound(0);
}

void StagedStructure::ApplyStage(float upper, float lower, int c) {
  // Being in stage c already ends the call, so the trigger and sound come once per entry.
  if (c == stage || !body || body->health > upper * body->max_health) return;
  if (body->health > lower * body->max_health) {
    SetChildActive(c, false);
    SetChildActive(c + 1, true);
    if (animator) animator->SetTrigger(kStageTrigger);
    PlayStageSound(1);
    stage = c;
    if (c == kFinalStage && final_piece) final_piece->game_object()->SetActive(false);
  } else {
    SetChildActive(c, false);
  }
}

void StagedStructure::SetChildActive(int index, bool active) {
  if (stage_root && index < stage_root->child_count()) stage_root->GetChild(index)->game_object()->SetActive(active);
}

}  // namespace game
