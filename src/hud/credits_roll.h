#pragma once
// The main menu's credits roll: the credits text scrolls up through a viewport, five times faster
// while any key is held; once the whole text has passed, variant A closes the roll and hands the
// settings page back, and variant B shows the hub's credits page once and leaves the roll open
// until the player closes it. The roll registers itself in GameState.prompt_object, where the
// menu finds it.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

class CreditsRoll : public engine::Behaviour {
 public:
  static constexpr std::string_view kTargetScene = "credits";
  // Stopped and started by Close in language 1.
  static constexpr std::string_view kRollSound = "credits_music";
  static constexpr std::string_view kMenuSound = "menu_music";
  // The hub's menu kind shown when a roll ends in variant B.
  static constexpr int kEndMenuKind = 10;
  // The main menu's panel states: the roll is running; the settings page.
  static constexpr int kRollingPanelState = 8;
  static constexpr int kSettingsPanelState = 2;

  engine::Ref<engine::Canvas> credits_canvas;
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::TMP_Text> credits_text;
  engine::Ref<engine::GameObject> panel;
  float scroll_speed = 100.0f;  // pixels per second
  float fast_factor = 5.0f;     // while any key is held
  float end_margin = 250.0f;    // how far past the viewport the text goes before the roll ends
  engine::Rect viewport_rect;
  bool end_shown = false;  // variant B showed its end page for this roll

  void Awake() override;
  void Update() override;
  // Starts the roll from the bottom of the viewport: the settings page's credits button.
  void Play();
  // Ends the roll and gives the menu back its settings page.
  void Close();
  static void LoadTargetScene();

  static const engine::FieldTable<CreditsRoll> fields;
  static const engine::MessageTable<CreditsRoll> messages;

 private:
  float start_y_ = 0.0f;  // the text's authored position, where each roll starts
};

}  // namespace game
