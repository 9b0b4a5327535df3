#pragma once
// Keeps the selectable items of a scroll view and scrolls the view so that the selected item stays
// visible: following smoothly while a gamepad or keys navigate, and with an eased jump on request.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace game {

struct UiInputContext;

class MenuListNavigator : public engine::Behaviour {
 public:
  float followSpeed = 10.0f;  // per second of unscaled time
  bool horizontal = false;
  bool vertical = false;
  bool collectAll = false;        // every active selectable below the content, not only its children
  bool manualList = false;        // never rebuilt on enable and start
  bool useLocalPosition = false;  // the item's own local position, not its row's anchored position
  bool includeInactive = false;   // also children active themselves under an inactive parent
  float scrollDuration = 1.0f;
  bool smoothScrolling = false;  // an eased jump runs
  std::vector<engine::Ref<engine::Selectable>> items;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Vector2 targetPosition{1, 1};
  float scrollTime = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

  void RebuildSelectableList();
  void ScrollToItem(bool immediate, engine::Ref<engine::GameObject> item, bool rebuild, bool reset_to_start);
  void ScrollToSelected(bool immediate);
  // The update's navigation test alone, with the menus' or the player's input.
  void CheckMenuNavigation();
  void CheckRunNavigation();
  // The view position (0..1 per axis) that shows the item.
  engine::Vector2 NormalizedPositionOf(engine::Ref<engine::GameObject> item) const;

  static const engine::FieldTable<MenuListNavigator> fields;

 private:
  bool Lists(engine::Ref<engine::GameObject> item) const;
  void CheckNavigation(const UiInputContext& input);
  void UpdateContext(const UiInputContext& input);
  void SetView(engine::Vector2 position);
};

}  // namespace game
