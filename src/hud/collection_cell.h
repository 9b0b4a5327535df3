#pragma once
// The constellation cell: a constellation's icon, its new badge and the toggle the player picks, in
// the collection's constellation tab and in the constellation panels; the pause menu shows the
// active constellations with it too.
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

// The new-badge text of every collection cell.
inline constexpr const char* kCollectionNewBadgeKey = "collection_new";

class CollectionCell : public engine::Behaviour,
                       public engine::ISelectHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Image> icon;
  int constellation_key = 0;
  bool is_new = false;
  engine::Ref<engine::GameObject> new_badge;
  engine::Ref<engine::Graphic> checkmark;  // the toggle's check graphic in the multi-select panel
  engine::Ref<engine::TMP_Text> new_label;
  engine::Ref<engine::TMP_Text> new_label_shadow;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> active_icon;  // optional: repeats the icon and marks an active constellation
  std::function<void(int, bool)> on_show_detail;  // set by the collection screen
  bool tooltip_enabled = false;  // in a run, pointing at the cell shows the HUD's tooltip
  std::string tooltip_body_key;
  std::string tooltip_title_key;

  int GetConstellationKey() const { return constellation_key; }
  void SetConstellationKey(int key) { constellation_key = key; }
  bool IsNew() const { return is_new; }
  engine::Ref<engine::Graphic> GetCheckmark() const { return checkmark; }
  // The cell's icon and, when it has one, its active icon.
  void SetSprite(engine::Ref<engine::Sprite> sprite);
  // Shows or hides the new badge and stores the entry's seen flag (seen = not new); an entry of
  // key 0 only keeps the value.
  void SetNew(bool new_entry);

  // In the collection screen, a gamepad's selection opens the detail and marks the entry seen.
  void OnSelect(engine::BaseEventData& event_data) override;
  // The stage select's constellation panel previews the cell; pointing at a discovered cell also
  // marks it seen.
  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnPointerExit(engine::PointerEventData& event_data) override;

  static const engine::FieldTable<CollectionCell> fields;
};

}  // namespace game
