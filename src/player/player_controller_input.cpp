// The player's input handling: the intro skip, the back key, pause navigation, the pickup accept,
// queued level-ups, the shop's loadout shortcuts, manual fire, the placed skills and the fire
// buttons of the five weapon groups. Input arrives as flags of the input state (cleared here where
// this code consumes them) and a few raw keys.
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/input/legacy_input.h"
#include "engine/ui/event_system.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/run_summary_panel.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/player/player_options.h"
#include "src/run_ui/level_up_screen.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

using engine::Input;
using engine::KeyCode;

bool ShopPanelActive(const PlayerController& player) {
  const RunShop* shop = player.shop.get();
  return shop != nullptr && shop->shopPanel && shop->shopPanel->active_self();
}

bool Shown(const engine::GameObject* go) { return go != nullptr && go->active_in_hierarchy(); }

template <class C>
bool Shown(const engine::Ref<C>& c) {
  if constexpr (std::is_same_v<C, engine::GameObject>) {
    return Shown(c.get());
  } else {
    return c && Shown(c->game_object().get());
  }
}

// The HUD objects the back key, the pause navigation and the shop shortcuts look at.
bool PickupPanelActive(const GameHud* h) { return h != nullptr && Shown(h->pickupPanel); }
// The level-up screen's panel is its first child.
bool LevelUpPanelActive(const PlayerController& player) {
  const LevelUpScreen* screen = player.level_up_screen.get();
  if (screen == nullptr || screen->transform()->child_count() < 1) return false;
  return Shown(screen->transform()->GetChild(0)->game_object());
}
bool EndScreenActive(const GameHud* h) { return h != nullptr && (Shown(h->endScreenA) || Shown(h->endScreenB)); }
// The confirmation dialog is the pause menu's second page.
bool ConfirmDialogOpen(const GameHud* h) { return h != nullptr && Shown(h->pauseSecondPage); }
// The two variant pages under the options page.
bool VariantPageOpen(const GameHud* h) { return h != nullptr && (Shown(h->pausePageA) || Shown(h->pausePageB)); }
bool SubPageLocked(const GameHud* h) { return h != nullptr && static_cast<bool>(h->backBlocker); }
// The settings page is the pause menu's options page.
bool SettingsPageActive(const GameHud* h) { return h != nullptr && Shown(h->pauseSubPage); }
// The extra panel is the pause menu's character preview page.
bool SettingsOrExtraActive(const GameHud* h) {
  return SettingsPageActive(h) || (h != nullptr && h->characterPreview && Shown(h->characterPreview->root));
}

// The current skill entry has a charge.
bool SkillChargesAvailable() {
  const auto& list = GameState::run_modifier_list;
  if (!list) return false;
  const int i = GameState::current_skill_entry;
  return i >= 0 && static_cast<size_t>(i) < list->entries.size() && list->entries[static_cast<size_t>(i)].charges > 0;
}

void PlayAnimatorAt(engine::Animator& animator, float normalized_time) { animator.Play(0, 0, normalized_time); }

float NormalizedTime(engine::Animator& animator) { return animator.GetCurrentAnimatorStateInfo(0).normalized_time; }

}  // namespace

bool PlayerController::IsGamepad() const { return input && input->IsGamepadScheme(); }

void PlayerController::IntroSkip() {
  const bool menu = input && input->menu_pressed;
  if (!(Input::GetKeyDown(KeyCode::Escape) || Input::GetMouseButtonDown(0) || menu || autoskip_now)) return;
  bool animator_rule = !GameState::IsVariantB();
  if (GameState::IsVariantB()) {
    if (!intro_is_timeline) {
      engine::Animator* b = intro_animator_b.get();
      const bool b_enabled = b != nullptr && b->enabled();
      if (!intro_skipped && cinematic && b_enabled && NormalizedTime(*b) < 0.98f) {
        PlayAnimatorAt(*b, 0.98f);
        intro_skipped = true;
      }
      if (cinematic && !b_enabled) animator_rule = true;
    } else if (!intro_skipped && cinematic && PlayerOptions::SkipIntro()) {
      intro_skipped = true;
      if (intro_director) intro_director->Stop();
    }
  }
  if (animator_rule && cinematic && intro_animator && NormalizedTime(*intro_animator) < 0.9f)
    PlayAnimatorAt(*intro_animator, 0.9f);
  if (autoskip_now) {
    // The skip hint is the HUD's start panel.
    if (GameHud* h = hud.get(); h != nullptr && h->startPanel) h->startPanel->SetActive(false);
    HideFadeOverlay();
  } else if (!run_completed) {
    HideFadeOverlay();
  }
  autoskip_now = false;
  // With no animator or director to play the intro out (and send its end), the hand-over ends it;
  // otherwise the player would stay paused in the intro for good.
  if (cinematic && !IntroPlayed()) intro_skipped = true;
}

void PlayerController::BackKeyAtRunEnd() {
  if (!(Input::GetKeyDown(KeyCode::Escape) || (input && input->menu_pressed))) return;
  if (!run_ending || run_completed) {
    GameHud* h = hud.get();
    if (h != nullptr && EndScreenActive(h) && !menu_actions_blocked) {
      h->QuitRunToMenu(false);
      frame::PlaySound(player_content::kClickSound, 0, 1.0f);
    }
  } else if (end_reason == 0) {
    // The key ends the wait of the end sequence at once.
    FinishRun();
  } else {
    CompleteStage();
  }
}

void PlayerController::PauseNavigation() {
  PlayerInputState* in = input.get();
  const bool menu = in != nullptr && in->menu_pressed;
  const bool back = in != nullptr && in->back_pressed;
  if (!(Input::GetKeyDown(KeyCode::Escape) || menu || back)) return;
  // A run whose results are given is over, even when it ended from the pause menu: nothing resumes it.
  if (cinematic || run_ending || run_completed || pause_blocked) return;
  if (in != nullptr) in->back_pressed = false;
  GameHud* h = hud.get();
  const GameManager* manager = GameState::game_manager.get();
  if (manager != nullptr && manager->IsModeTwo() && frame::Ask(hooks.tutorial_advances, false)) {
    frame::Call(hooks.tutorial_update_shown);
  } else if (frame::Ask(hooks.tutorial_panel_active, false)) {
    Resume();
    frame::Call(hooks.tutorial_hide_panel);
  } else if (ShopPanelActive(*this)) {
    // The gamepad's menu action does not close the shop; Escape and the back action do.
    if (!menu) shop->CloseShop();
  } else if (PickupPanelActive(h)) {
    if (!menu) h->ClosePickupPanel();
  } else if (LevelUpPanelActive(*this)) {
    // The level-up screen closes only by its choice: resuming under it would let the run go on with
    // the level unchosen, and the next level-up would roll the screen afresh.
  } else if (paused) {
    if (h != nullptr && h->rebinding_active) {
      // The key that ends a rebinding does not also leave the menu.
    } else if (ConfirmDialogOpen(h)) {
      h->pauseSecondPage->SetActive(false);
    } else if (VariantPageOpen(h) && !SubPageLocked(h)) {
      h->ShowPauseSubPage();
    } else if (!SettingsOrExtraActive(h)) {
      if (engine::Ref<engine::EventSystem> events = engine::EventSystem::current())
        events->SetSelectedGameObject({});
      Resume();
    } else if (h != nullptr) {
      h->BackToPauseMainPage();
    }
  } else if (!menu && h != nullptr) {
    // The pause action opens the menu through the input state's own callback.
    h->EnableHudGroup();
    h->OpenPauseMenu();
    SetPausedFlags();
  }
  if (in != nullptr) in->menu_pressed = false;
}

void PlayerController::AcceptPickupAndQueuedLevelUp() {
  PlayerInputState* in = input.get();
  if ((Input::GetKeyDown(KeyCode::Space) || (in != nullptr && in->accept_pressed)) &&
      PickupPanelActive(hud.get())) {
    hud->AcceptPickup();
    if (in != nullptr) in->accept_pressed = false;
  }
  if (in != nullptr && queued_level_ups > 0 && !ShopPanelActive(*this) && !paused && in->extra_life_pressed) {
    in->extra_life_pressed = false;
    ContinueQueuedLevelUps();
  }
}

bool PlayerController::IntroPlayed() const {
  return intro_animator || intro_animator_b || (intro_is_timeline && intro_director);
}

void PlayerController::IntroHandOver() {
  // After the frame's pause key was read, so the key that skipped the intro does not also pause.
  if (cinematic && intro_skipped && !run_ending && !IntroPlayed()) {
    intro_skipped = false;
    EndIntro();
    return;
  }
  engine::Animator* a = intro_animator.get();
  engine::Animator* b = intro_animator_b.get();
  auto activate_camera = [this]() {
    if (engine::Camera* c = camera.get()) c->game_object()->SetActive(true);
  };
  if (intro_is_timeline) {
    if (a != nullptr && a->enabled() && intro_skipped) {
      PlayAnimatorAt(*a, 0.9f);
      intro_skipped = false;
    }
    if (intro_skipped || intro_switch_pending) {
      if (a != nullptr) a->set_enabled(true);
      activate_camera();
      if (engine::PlayableDirector* d = intro_director.get()) {
        d->set_enabled(false);
        d->game_object()->SetActive(false);
      }
      intro_switch_pending = false;
    }
    return;
  }
  const bool b_enabled = b != nullptr && b->enabled();
  if (!b_enabled && intro_skipped) {
    if (a != nullptr) PlayAnimatorAt(*a, 0.9f);
    intro_skipped = false;
  }
  if (b_enabled && NormalizedTime(*b) >= 0.98f) {
    b->set_enabled(false);
    activate_camera();
    if (a != nullptr) a->set_enabled(true);
    b->game_object()->SetActive(false);
  }
}

void PlayerController::LoadoutShortcuts() {
  PlayerInputState* in = input.get();
  if (in == nullptr) return;
  RunShop* s = shop.get();
  // A selected loadout cell takes the two shop actions: level up (merge) and equip (sell).
  LoadoutSlotCell* cell = s != nullptr && ShopPanelActive(*this) && s->cellSelected ? s->selectedCell.get() : nullptr;
  if (in->shop_primary_pressed) {
    if (cell != nullptr) {
      cell->LevelUp();
      s->SelectCell(s->selectedCell);
      s->ResetCellHighlights();
    }
    in->shop_primary_pressed = false;
  }
  if (in->shop_secondary_pressed) {
    if (cell != nullptr) {
      cell->RemoveWeapon(cell->group, cell->slot, false);
      s->HideItemDetails();
      s->ResetCellHighlights();
    }
    if (s != nullptr && ShopPanelActive(*this) && s->levelUpPrompt && s->levelUpPrompt->game_object()->active_self())
      s->BuyForSelectedCell();
    if (SettingsPageActive(hud.get())) frame::Call(hooks.options_on_option_changed);
    if (EndScreenActive(hud.get()) && !menu_actions_blocked) {
      hud->RestartRun();
      frame::PlaySound(player_content::kClickSound, 0, 1.0f);
    }
    in->shop_secondary_pressed = false;
  }
}

void PlayerController::ManualFireAndSkills() {
  PlayerInputState* in = input.get();
  if (in == nullptr) return;
  if (PlayerOptions::ManualFire() && run_time > 0.0) {
    if (in->fire_a_pressed) {
      manual_fire_released = false;
      SetAllWeaponsFiring(false, false);
    } else if (in->fire_a_released) {
      manual_fire_released = true;
    }
  }
  const bool g = in->skill_pressed && !frame::ModifierActive(kModNoSkillInput);
  const bool charges = SkillChargesAvailable();
  if (frame::ModifierActive(kModSwapMarkerSkill) && g) PlaceSwapMarker();
  if (frame::ModifierActive(kModSummonSkill) && g) UseSummonSkill();
  if (frame::ModifierActive(kModSpeedBoostSkill) && g && charges) StartSpeedBoost();
  if (!frame::ModifierActive(kModPlacedSkill)) return;
  if (g) ArmPlacedSkill();
  if (!skill_armed) return;
  const int slot = GameState::current_skill_entry;
  PlayerAttachments* a = attachments.get();
  // Hiding the preview disarms the skill; without the attachments the disarm still happens.
  auto hide_preview = [this, a]() {
    if (a != nullptr) a->HidePreview();
    skill_armed = false;
  };
  engine::Vector3 point{0, 0, 0};
  const bool valid = a != nullptr && a->AimPreview(slot, point, !charges);
  if (in->fire_a_pressed) {
    // Without the attachments nothing can be deployed: valid is false and the press only disarms.
    if (!valid || !charges || a->IsDeployed(slot)) {
      hide_preview();
    } else {
      a->Deploy(slot, point);
      ConsumeAbilityCharge(true);
      PlayAbilityItemEffects();
      AdvanceAbilityRecord();
      hide_preview();
      if (GameHud* h = hud.get()) h->ShowSpecialAbility();
      if (frame::ModifierActive(kModPlacementCountsWeapons)) frame::Call(hooks.count_weapons_of_kind_a, *this);
    }
    in->fire_a_pressed = false;
  }
  if (in->fire_b_pressed) {
    in->fire_b_pressed = false;
    hide_preview();
  }
}

void PlayerController::SkillActionsAfterTimers() {
  PlayerInputState* in = input.get();
  if (in == nullptr) return;
  const bool g = in->skill_pressed && !frame::ModifierActive(kModNoSkillInput);
  if (frame::ModifierActive(kModChargeSacrificeSkill) && SkillChargesAvailable() && g) UseChargeSacrifice();
  if (in->ability_pressed && ability_variant == 122) ActivateAbilityVariant(false);
}

void PlayerController::WeaponFireInputs() {
  PlayerInputState* in = input.get();
  if (in == nullptr) return;
  const float dt = engine::Time::delta_time();
  if (overheat_active || skill_armed || firing_locked) {
    SetAllWeaponsFiring(false, false);
  } else {
    bool t2 = in->group2_pressed;
    bool t3 = in->group3_pressed;
    // The no-hand-weapons constellation, selected or active, fires groups 2 and 3 from the fire
    // buttons too; the gamepad's order of the two buttons is the keyboard's reversed.
    const auto& constellations = GameState::constellations_active;
    const bool no_hand_weapons = constellations.size() > kConstellationNoHandWeapons && constellations[kConstellationNoHandWeapons];
    const bool gamepad_order = IsGamepad();
    bool& button2 = gamepad_order ? in->fire_b_pressed : in->fire_a_pressed;
    bool& button3 = gamepad_order ? in->fire_a_pressed : in->fire_b_pressed;
    if (GameState::selected_constellation == kConstellationNoHandWeapons || no_hand_weapons) {
      t2 = t2 || button2;
      t3 = t3 || button3;
    }
    // Each trigger consumes the button that triggers it in this scheme, so one press does not also
    // reach the main groups below.
    if (t2) {
      TriggerGroupWeapons(2);
      in->group2_pressed = false;
      button2 = false;
    }
    if (t3) {
      TriggerGroupWeapons(3);
      in->group3_pressed = false;
      button3 = false;
    }
    if (!overheat_timed) {
      if (in->reload_held) {
        SetAllWeaponsFiring(false, false, 0, 1);
        for (int g = 0; g <= 1; ++g)
          for (const engine::Ref<WeaponBase>& w : weapons[static_cast<size_t>(g)])
            if (WeaponBase* weapon = w.get()) weapon->StartReload();
      }
      const bool gamepad = IsGamepad();
      if (alt_fire_layout) {
        TriggerGroupAction(1, gamepad ? in->fire_a_pressed : in->fire_b_pressed, dt);
        TriggerGroupAction(0, gamepad ? in->fire_b_pressed : in->fire_a_pressed, dt);
      } else {
        const bool manual = PlayerOptions::ManualFire();
        bool& b = manual ? in->fire_a_pressed : in->fire_b_pressed;
        TriggerMainGroupsSpecial(b, dt, !manual);
        TriggerMainGroupsAction(in->fire_a_pressed, dt);
      }
    }
    if (in->group3_released) {
      SetAllWeaponsFiring(false, false, 3, 3);
      in->group3_released = false;
    }
    if (in->group2_released) {
      // The aura weapon (type 35) keeps running when its button comes up.
      for (const engine::Ref<WeaponBase>& w : weapons[2])
        if (WeaponBase* weapon = w.get(); weapon != nullptr && weapon->type_id != kWeaponAura) weapon->SetFiring(false, false);
      in->group2_released = false;
    }
    const bool gamepad = IsGamepad();
    if (alt_fire_layout) {
      StopGroupFiring(1, gamepad ? in->fire_a_released : in->fire_b_released);
      StopGroupFiring(0, gamepad ? in->fire_b_released : in->fire_a_released);
    } else {
      const bool manual = PlayerOptions::ManualFire();
      bool& b = manual ? in->fire_a_released : in->fire_b_released;
      SetMainGroupsFiring(b, true, !manual);
      SetMainGroupsFiring(in->fire_a_released, false, true);
    }
  }
  // The end of a timed overheat, also while it held the weapons.
  if (overheat_timed) {
    overheat_timer -= dt;
    if (overheat_timer <= 0.0f) {
      overheat_active = false;
      overheat_timed = false;
      in->fire_a_pressed = false;
      for (int g = 0; g <= 1; ++g) {
        for (const engine::Ref<WeaponBase>& w : weapons[static_cast<size_t>(g)]) {
          WeaponBase* weapon = w.get();
          if (weapon == nullptr) continue;
          if (weapon->held_model) weapon->held_model->SetActive(false);  // shown while the overheat ran
          HandleGroupFireInput(dt);
        }
      }
    }
  }
}

void PlayerController::FireHeldFlags() {
  PlayerInputState* in = input.get();
  const bool left = Input::GetMouseButton(0);
  const bool right = Input::GetMouseButton(1);
  const bool fire_a = (in != nullptr && in->fire_a_held) || left;
  fire_held_flag = fire_a;
  alt_fire_held_flag = PlayerOptions::ManualFire() && !alt_fire_layout ? fire_a : (in != nullptr && in->fire_b_held) || right;
}

}  // namespace game
