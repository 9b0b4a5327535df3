/*
 * Scrolls the credits text by moving its rect a little each frame, using the component's enabled
 * flag as the running switch. Awake records the start position and switches Update off, Play
 * rewinds and switches it on, and Close switches it off again. The menu is told of each change
 * through the panel state hook.
 */
#include "src/hud/credits_roll.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/legacy_input.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"

namespace game {

namespace {

engine::Ref<engine::RectTransform> TextRect(const engine::Ref<engine::TMP_Text>& text) {
  return text ? text->transform().As<engine::RectTransform>() : engine::Ref<engine::RectTransform>{};
}

void SetMenuPanelState(int state) {
  if (GameHooks::set_menu_panel_state != nullptr) GameHooks::set_menu_panel_state(state);
}

}  // namespace

const engine::FieldTable<CreditsRoll> CreditsRoll::fields{
    {"credits_canvas", &CreditsRoll::credits_canvas}, {"viewport", &CreditsRoll::viewport},
    {"credits_text", &CreditsRoll::credits_text},     {"panel", &CreditsRoll::panel},
    {"scroll_speed", &CreditsRoll::scroll_speed},     {"fast_factor", &CreditsRoll::fast_factor},
    {"end_margin", &CreditsRoll::end_margin},
};
const engine::MessageTable<CreditsRoll> CreditsRoll::messages{{"Play", &CreditsRoll::Play},
                                                              {"Close", &CreditsRoll::Close}};
ENGINE_COMPONENT(CreditsRoll);

void CreditsRoll::Awake() {
  // Keeps Update from scrolling before Play is called.
  set_enabled(false);
  GameState::prompt_object = engine::Ref<engine::Behaviour>(this);
  // Must be read before the first roll moves the text, since Play rewinds to this value.
  if (auto rect = TextRect(credits_text)) start_y_ = rect->anchored_position().y;
}

void CreditsRoll::Play() {
  if (auto rect = TextRect(credits_text)) {
    engine::Vector2 p = rect->anchored_position();
    p.y = start_y_;
    rect->set_anchored_position(p);
  }
  // Cleared for each roll, or a second roll in variant B would never show its end page.
  end_shown = false;
  if (credits_canvas) credits_canvas->set_enabled(true);
  if (panel) panel->SetActive(true);
  set_enabled(true);
  SetMenuPanelState(kRollingPanelState);
}

void CreditsRoll::Update() {
  auto rect = TextRect(credits_text);
  // Without a text nothing moves and the roll does not end by itself; Close still works.
  if (!rect) return;
  float speed = scroll_speed;
  if (engine::Input::any_key()) speed *= fast_factor;
  engine::Vector2 p = rect->anchored_position();
  p.y += speed * engine::Time::delta_time();
  rect->set_anchored_position(p);
  // Measured anew each frame, so a resize during the roll moves the end point too.
  viewport_rect = engine::RectTransformUtility::PixelAdjustRect(viewport, credits_canvas);
  // With a text 2000 high, a viewport 1080 high and a margin of 250, the roll goes on until p.y
  // passes 3330. At 100 per second from 0 that takes about 33 seconds, or under 7 with a key held.
  if (p.y - credits_text->preferred_height() <= viewport_rect.height + end_margin) return;
  if (!GameState::IsVariantB()) {
    Close();
    return;
  }
  // The hub's credits page comes once; the roll stays open until its close button is used.
  if (end_shown) return;
  // Set before the hook runs, as Update stays enabled and meets the end condition again on the
  // next frame.
  end_shown = true;
  if (GameHooks::show_menu_kind != nullptr) GameHooks::show_menu_kind(kEndMenuKind);
}

void CreditsRoll::Close() {
  // Reached both from Update at the end of a variant A roll and from the "Close" message.
  SetMenuPanelState(kSettingsPanelState);
  set_enabled(false);
  if (credits_canvas) credits_canvas->set_enabled(false);
  if (panel) panel->SetActive(false);
  // Only the second language of the list hands the music back from the roll to the menu.
  if (GameState::options.language == static_cast<int>(GameLanguage::pt_BR)) {
    if (SoundPlayer* sounds = GameState::sound_player.get()) {
      // The roll's music is stopped before the menu's starts, so the two do not overlap by order
      // of calls.
      sounds->StopSound(std::string(kRollSound), true);
      sounds->PlaySound(std::string(kMenuSound), 0, 1.0f);
    }
  }
}

void CreditsRoll::LoadTargetScene() { engine::SceneManager::LoadScene(kTargetScene); }

}  // namespace game
