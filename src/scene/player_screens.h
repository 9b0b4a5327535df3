#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class GameHud;
class RunShop;
class PlayerInputState;
class PlayerAttachments;

// The HUD, the run's screens and the player's own input and attachments.
struct PlayerScreens {
  engine::Ref<GameHud> hud;
  engine::Ref<RunShop> shop;
  engine::Ref<engine::GameObject> offer_panel_a;
  engine::Ref<engine::GameObject> offer_panel_b;
  engine::Ref<PlayerInputState> input;
  engine::Ref<PlayerAttachments> attachments;
};

// The record of the player in GameState.player; null without one.
PlayerScreens* CurrentPlayerScreens();

}  // namespace game
