#pragma once
// The summary bar of the variant-B menu hub: one entry per choice of the coming run (stage,
// character, loadout, weapon ...), each an icon and a name, and the two small switches some
// entries carry. So far it holds only what the run-choice screens call; the hub's page switching
// (Show, Continue) comes with the menu widgets.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

// Shows the first of its objects or not.
class ObjectListSwitch : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;
  void SetFirstActive(bool on);
  static const engine::FieldTable<ObjectListSwitch> fields;
};

// Shows the second of its two objects or not.
class ObjectPairSwitch : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> first;
  engine::Ref<engine::GameObject> second;
  void SetSecondActive(bool on);
  static const engine::FieldTable<ObjectPairSwitch> fields;
};

struct RewardPopupEntry {
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::Selectable> selectable;
  static const engine::FieldTable<RewardPopupEntry> fields;
};

class RewardPopup : public engine::Behaviour {
 public:
  static inline engine::Ref<RewardPopup> instance;  // the hub's one summary bar

  std::vector<RewardPopupEntry> entries;
  std::vector<engine::Ref<engine::Image>> row_icons;  // the loadout slot icons of entry 3
  int type = 0;
  engine::Ref<engine::Sprite> second_icon_default;  // the second entry's own sprite, taken at wake

  void Awake() override;
  // Icon and translated name of the entry for a type: 2 -> entry 1, 3 -> 2, 4 -> 3, 5 -> 4, other -> 0.
  void SetTitle(int title_type, engine::Ref<engine::Sprite> sprite, std::string_view text_key);
  // The second entry's icon (its own sprite when none is given) and text.
  void SetIconAndText(engine::Ref<engine::Sprite> sprite, std::string_view text_key);
  // Every entry's selectable leads down to the target (nothing when it is missing).
  void SetNavigationTarget(engine::Ref<engine::Selectable> target);
  void SetRowIcon(int index, engine::Ref<engine::Sprite> sprite, bool enabled);

  static const engine::FieldTable<RewardPopup> fields;
};

}  // namespace game
