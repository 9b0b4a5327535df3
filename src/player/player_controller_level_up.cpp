// The player's side of the level-up loop: raising the level, opening the level-up screen (or the
// run shop), the queue of screens that waits while one is open and goes on when it closes, the
// developer time switches, and the hand-over from the intro to the first playable frame.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/mixer_sound_player.h"
#include "src/scene/debug_switches.h"
#include "src/hud/game_hud.h"
#include "src/player/player_content_names.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/player/player_options.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run_ui/level_up_screen.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr int kBestLevelCharacter = 3;
const UnlockId kBestLevelUnlock{17};

}  // namespace

void PlayerController::GainLevel() {
  ++level;
  if (frame::ModifierActive(kModGroupOneLevelUps) && (level == 3 || level == 6 || level == 9 || level == 12)) {
    const auto& row = weapons[1];
    if (group_count[1] > 0 && !row.empty() && row[0]) OwnedItem::SetLevel(*row[0], row[0]->level + 1, true);
  }
  if (GameState::selected_character == kBestLevelCharacter) {
    int& best = GameState::stats.stat_70;  // the best level character 3 reached
    if (level > best) best = level;
    if (best >= UnlockRegistry::GetThreshold(kBestLevelUnlock)) UnlockRegistry::Unlock(kBestLevelUnlock);
  }
}

void PlayerController::OpenLevelUp(int /*unused*/) {
  LevelUpScreen* screen = level_up_screen.get();
  if (!level_up_enabled || screen == nullptr) {
    OpenShop(false, false, false, 0, false, false);
    return;
  }
  SetPausedFlags();
  if (engine::Ref<engine::Transform> panel = screen->transform()->GetChild(0)) panel->game_object()->SetActive(true);
  if (GameHud* h = hud.get()) {
    const engine::Ref<engine::Button> first = screen->choice_buttons.empty() ? engine::Ref<engine::Button>{}
                                                                            : screen->choice_buttons.front();
    h->SelectUIObject(first ? first->game_object() : engine::Ref<engine::GameObject>{});
  }
  screen->GenerateChoices(true, false);
}

void PlayerController::ContinueQueuedLevelUps() {
  if (RunShop* s = shop.get(); s != nullptr && s->chainedOpen) {
    s->chainedOpen = false;
    return;
  }
  if (level_up_rule_flag) return;
  if (weapon_bonus_levels == 0 && !flush_queued_level_ups) {
    intro_level_up_flag = false;
    if (!PlayerOptions::QueueLevelUps()) return;
    if (frame::ModifierActive(kModAutoBuy)) return;
  }
  if (queued_level_ups > 0) {
    Resume();
    if (weapon_bonus_levels > 0) --weapon_bonus_levels;
    else GainLevel();
    --queued_level_ups;
    OpenLevelUp(0);
    return;
  }
  // The queue is done: the HUD comes back, unless the run's start still owns it.
  if (!intro_level_up_flag && !cinematic) {
    if (GameHud* h = hud.get()) h->EnableHudGroup();
  } else {
    intro_level_up_flag = false;
  }
}

void PlayerController::ApplyTimeScaleSwitches() {
  const DebugSwitches* debug = GameState::debug_switches;
  if (debug == nullptr) return;
  if (debug->slowTime) engine::Time::set_time_scale(0.25f);
  if (debug->fastTime) engine::Time::set_time_scale(8.0f);
}

int PlayerController::GetChoiceRequirementBase(const PlayerController& player) {
  int r = 3;
  const int n = player.queued_level_ups + player.level;
  for (int i = 0; i < n; ++i) r += i < 2 ? 1 : i / 6 + 1;
  return r;
}

void PlayerController::BeginRunAfterIntro() {
  GameHud* h = hud.get();
  if (h != nullptr && h->intro_object) h->intro_object->SetActive(false);
  if (engine::Animator* a = intro_animator.get()) a->set_enabled(false);
  paused = false;
  cinematic = false;
  if (h != nullptr) {
    h->EnableHudGroup();
    // No hit marker or crosshair pulse from before the run shows on its first frame.
    h->hitMarkerTime = 0.0f;
    h->crosshairFade = 0.0f;
  }
  intro_level_up_flag = true;
  // The starting weapon's bonus choice screens (the run character's, as the start-up gave it); its
  // first screen is the one already counted.
  GrantWeaponBonusLevels(static_cast<int>(CharacterStats::GetStartingWeaponId(GameState::selected_character_id)), 1);
  if (focus_lost_pause && h != nullptr) {
    h->OpenPauseMenu();
    SetPausedFlags();
    focus_lost_pause = false;
  }
  // The equip-in glides the view-model slots to these rest poses: the slots placed for the stored
  // view options, the hands' offsets included.
  ArrangeWeaponModels();
  UpdateHandOffsets();
  model_end_positions.clear();
  model_end_rotations.clear();
  for (const engine::Ref<engine::GameObject>& slot : model_mounts) {
    const engine::Transform* t = slot ? slot->transform().get() : nullptr;
    model_end_positions.push_back(t != nullptr ? t->local_position() : engine::Vector3::zero());
    model_end_rotations.push_back(t != nullptr ? t->local_rotation() : engine::Quaternion::identity());
  }
  if (frame::ModifierActive(kModRestartAtLevelOne) && !frame::ModifierActive(kModRandomLoadout)) {
    level = 1;
    OpenShop(false, true, true, 0, false, false);
  }
  if (frame::ModifierActive(kModTopRarityShopAtStart) && GameState::run_stats.stages_cleared == 0) {
    level = 1;
    OpenShop(false, false, false, 0, true, false);
  }
}

void PlayerController::OnIntroEnd() {
  if (!PlayerOptions::IntroSeen()) {
    PlayerOptions::SetIntroSeen();
    GameState::SaveGame(-1);
  }
  const engine::Camera* c = camera.get();
  if (c == nullptr || !c->game_object()->active_self()) intro_switch_pending = true;
  if (MixerSoundPlayer* mixer = GameState::mixer_sound_player.get()) mixer->PlaySound(std::string(player_content::kIntroEndSound), 0, 1.0f);
}

void PlayerController::SetAnchorOnce(engine::Ref<engine::Transform> anchor, float duration, float speed) {
  if (pull_target) return;
  pull_target = anchor;
  pull_duration = duration;
  pull_speed = speed;
}

void PlayerController::ClearFlag2184() { controls_locked = false; }

const engine::MessageTable<PlayerController> PlayerController::messages{
    {"BeginRunAfterIntro", &PlayerController::BeginRunAfterIntro},
    {"OnIntroEnd", &PlayerController::OnIntroEnd},
    {"ClearFlag2184", &PlayerController::ClearFlag2184},
    {"ReadyAllWeapons", &PlayerController::ReadyAllWeapons},
    {"ResetWeaponSequences", &PlayerController::ResetWeaponSequences},
    {"ApplyQualityOption", &PlayerController::ApplyQualityOption}};

}  // namespace game
