#pragma once
// One header button of the variant-B hub's row: its icon and title name the choice made on its
// panel, its looks are entries of a RevealSequence, and its markers tell what waits on the panel.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class RevealSequence;

// The pointer over a tab tells the hub, which plays the hover looks (MenuPanelNavigator.HoverHeader).
class MenuHeaderTab : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  engine::Ref<RevealSequence> reveal;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> title;
  std::vector<engine::Ref<engine::Image>> rowIcons;
  engine::Ref<engine::Sprite> defaultIcon;
  std::vector<engine::Ref<engine::GameObject>> markers;
  engine::Ref<engine::Selectable> button;

  void SetIconAndTitle(engine::Ref<engine::Sprite> sprite, std::string_view key);
  // As SetIconAndTitle, with defaultIcon when the sprite is absent.
  void SetIconOrDefault(engine::Ref<engine::Sprite> sprite, std::string_view key);
  void SetRowIcon(int index, engine::Ref<engine::Sprite> sprite, bool enabled);
  void PlayLook(int index);
  // Plays a look backward from the start values of its last forward play.
  void ReverseLook(int index);
  void SetFirstMarkerActive(bool on);
  void SetSecondMarkerActive(bool on);
  // A marker whose entry of GameState.collection_entries (the loadout's items) is 0 shows while
  // fewer than `count` filled entries came before it; the others hide.
  void RefreshMarkers(int count);
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;

  static const engine::FieldTable<MenuHeaderTab> fields;
  static const engine::MessageTable<MenuHeaderTab> messages;
};

}  // namespace game
