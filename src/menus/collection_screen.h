#pragma once
// The collection page of the main menu (panel state 11): four catalogues, one per tab (run items,
// weapons, the bestiary, the constellations), each a grid of cells. A discovered entry can be
// picked to fill its tab's detail view; one the player has not looked at yet carries a new badge,
// and so do its tab and the menu's collection button. In variant A the constellation tab also
// chooses the constellation of the next run.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace game {

class CollectionCell;
class CollectionItemCell;
class CollectionWeaponCell;
class CollectionBestiaryCell;
class CollectionItemDetailView;
class BestiaryDetailView;
class ConstellationDetailView;
class MenuListNavigator;

class CollectionScreen : public engine::Behaviour {
 public:
  enum Tab { kItemsTab = 1, kWeaponsTab = 2, kBestiaryTab = 3, kConstellationsTab = 4 };
  // Run items that never get a cell, whatever the scene lists.
  static constexpr std::array<int, 3> kUnlistedItems{119, 120, 121};

  int current_tab = kItemsTab;
  std::vector<engine::Ref<engine::Selectable>> selectable_buffer;  // scratch of FindFirstInteractable
  engine::Ref<engine::GameObject> items_page;
  engine::Ref<engine::Transform> items_grid;
  engine::Ref<CollectionItemCell> item_cell_prefab;
  engine::Ref<CollectionItemDetailView> item_detail;
  engine::Ref<engine::Sprite> locked_sprite;
  std::vector<engine::Ref<engine::Sprite>> cell_rarity_frames;    // variant A
  std::vector<engine::Ref<engine::Sprite>> detail_rarity_frames;  // variant A
  std::vector<engine::Color> rarity_colours{
      {1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.6f, 0, 1, 1}, {1, 0.6f, 0, 1}};  // variant B
  std::vector<int> excluded_item_ids;
  engine::Ref<engine::GameObject> bestiary_page;
  engine::Ref<engine::Transform> bestiary_grid;
  engine::Ref<CollectionBestiaryCell> bestiary_cell_prefab;
  engine::Ref<BestiaryDetailView> bestiary_detail;
  engine::Ref<engine::GameObject> constellations_page;
  engine::Ref<engine::GameObject> select_constellation_button;  // variant A
  engine::Ref<engine::Transform> constellation_grid;
  engine::Ref<CollectionCell> constellation_cell_prefab;
  engine::Ref<ConstellationDetailView> constellation_detail;
  int shown_constellation = 0;
  engine::Ref<MenuListNavigator> list_navigator;
  engine::Ref<engine::GameObject> weapons_page;
  engine::Ref<engine::Transform> weapons_grid;
  engine::Ref<CollectionWeaponCell> weapon_cell_prefab;
  engine::Ref<CollectionItemDetailView> weapon_detail;
  std::vector<int> weapon_order;  // Weaponary keys in display order

  // Once, from the menu's start: the weapons grid is built, then the items tab opens.
  void Init();
  void ShowItemsTab();
  void ShowWeaponsTab();
  void ShowBestiaryTab();
  void ShowConstellationsTab();
  void ShowItemDetail(int item_id, bool is_on);
  void ShowWeaponDetail(int weaponary_key, bool is_on);
  void ShowBestiaryDetail(int bestiary_key, bool is_on);
  void ShowConstellationDetail(int constellation_key, bool is_on);
  // Makes the inspected constellation the next run's choice.
  void SelectShownConstellation();
  // The page closes: the next opening starts on the items tab; the menu's badge follows.
  void OnDisable() override;
  void RefreshMenuBadge();
  bool HasNewItem() const;
  bool HasNewWeapon() const;
  bool HasNewConstellation() const;
  static bool HasNewBestiaryEntry();
  void ApplyTabVisibility();
  bool IsItemExcluded(int item_id) const;
  bool IsConstellationListed(int key) const;
  bool FindFirstInteractable(engine::Ref<engine::Transform> parent, engine::Ref<engine::GameObject>& found);
  static bool IsItemDiscovered(int item_id);
  // The bestiary keys of the variant in play, in table order.
  static std::vector<int> BestiaryKeys();

  static const engine::FieldTable<CollectionScreen> fields;
  static const engine::MessageTable<CollectionScreen> messages;

 private:
  // The common start of opening a tab; the end, after the grid is built.
  void BeginTab(Tab tab, const engine::Ref<engine::Transform>& grid);
  void EndTab(const engine::Ref<engine::Transform>& grid);
  bool IsWeaponListed(int key) const;
  bool IsConstellationUnlocked(int key) const;
};

class CollectionTabBar : public engine::Behaviour {
 public:
  std::array<engine::Ref<engine::Toggle>, 4> tab_toggles{};  // items, weapons, bestiary, constellations
  std::array<engine::Ref<engine::GameObject>, 4> tab_badges{};
  engine::Ref<CollectionScreen> screen;
  bool items_pending = false;
  bool weapons_pending = false;
  bool bestiary_pending = false;
  bool constellations_pending = false;

  void Start() override;
  void OnEnable() override;
  // The tab badges: a watched tab's badge goes once its tab has nothing new left.
  void Update() override;
  void UpdateBadges();
  // The tab toggles' handler (pointer use): opens the tab turned on.
  void OnTabToggled();
  void SelectTab(int tab);
  // Moves to the next (+1) or previous (-1) tab, wrapping.
  void StepTab(int delta);

  static const engine::FieldTable<CollectionTabBar> fields;
  static const engine::MessageTable<CollectionTabBar> messages;
};

}  // namespace game
