#pragma once
// The pre-run selection of variant B. After the stage, three pages: the character page (one of
// six characters; locked ones show their requirement), the loadout page (up to three character
// items) and the starting-weapon page (the chosen character's weapons, bought with its currency).
// Next on the weapon page starts the run. The panel's page state follows the menu's panel states:
// character page 3, loadout page 6, weapon page 14, none (stage selection) 5.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/ids.h"

namespace game {

class CurrencyCounter;
class ItemDetailPanel;
class LoadoutItemDetail;
class LoadoutItemEntry;
class SelectionCharacterEntry;
class StageCard;
class StartWeaponEntry;
class WorldProp;

class SelectionPanel : public engine::Behaviour {
 public:
  static constexpr int kRosterSize = 6;
  static constexpr int kNoWeapon = static_cast<int>(WeaponId::None);
  static constexpr const char* kPageTitleKey = "selection_page_title";
  static constexpr const char* kLockedPlaceholder = "???";
  static constexpr const char* kRequirementSeparator = " ";
  static constexpr const char* kRequirementSuffixKey = "selection_unlock_suffix";
  static constexpr const char* kSelectSound = "character_select";
  static constexpr const char* kWeaponPageSound = "weapon_page";
  static constexpr const char* kRefusalSound = "refused";

  engine::Ref<engine::GameObject> panel_root;
  engine::Ref<engine::GameObject> character_page;
  engine::Ref<engine::GameObject> weapon_page;
  engine::Ref<engine::GameObject> loadout_page;
  engine::Ref<engine::Selectable> default_selectable;
  engine::Ref<engine::Image> portrait_image;
  engine::Ref<engine::Image> weapon_image;
  engine::Ref<engine::Image> second_portrait_image;
  engine::Ref<CurrencyCounter> currency_counter;
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> text_2;
  engine::Ref<engine::TMP_Text> loadout_title_text;
  engine::Ref<engine::TMP_Text> weapon_name_text;
  engine::Ref<engine::TMP_Text> text_4;
  engine::Ref<engine::TMP_Text> text_5;
  engine::Ref<engine::TMP_Text> requirement_text;
  engine::Ref<engine::TMP_Text> text_7;
  engine::Ref<engine::GameObject> empty_loadout_message;
  engine::Ref<engine::TMP_Text> page_title_text;
  engine::Ref<LoadoutItemDetail> item_detail;
  engine::Ref<ItemDetailPanel> weapon_detail;
  engine::Ref<engine::GameObject> upgrade_badge_a;
  engine::Ref<engine::GameObject> upgrade_badge_b;
  engine::Ref<engine::GameObject> weapon_badge;
  engine::Ref<engine::Transform> character_entry_parent;
  engine::Ref<SelectionCharacterEntry> character_entry_prefab;
  std::vector<int> roster;  // character ids in display order, at most six
  engine::Ref<engine::Selectable> continue_button;
  engine::Ref<engine::Behaviour> extra_object;
  std::vector<engine::Ref<engine::GameObject>> character_highlights;  // by character id
  std::vector<engine::Ref<WorldProp>> character_models;               // by character id
  engine::Ref<engine::Selectable> fallback_selectable;
  std::vector<engine::Ref<SelectionCharacterEntry>> character_entries;  // run time: by roster position
  int shown_character = 0;                                              // run time (may be locked)
  engine::Ref<engine::Transform> weapon_entry_parent;
  engine::Ref<StartWeaponEntry> weapon_entry_prefab;
  std::vector<engine::Ref<StartWeaponEntry>> weapon_entries;  // run time: entry i shows weapon_order[i]
  std::vector<int> weapon_order;  // weapon ids in display order (editor prefix, completed at run time)
  int shown_weapon_model = kNoWeapon;  // run time
  std::vector<engine::Ref<engine::GameObject>> weapon_models;  // by weapon id
  engine::Ref<engine::Selectable> first_weapon_entry;          // run time
  std::vector<engine::Ref<engine::Image>> loadout_slot_images;  // one per loadout slot
  engine::Ref<engine::Transform> loadout_entry_parent;
  engine::Ref<LoadoutItemEntry> loadout_entry_prefab;
  std::vector<engine::Ref<LoadoutItemEntry>> loadout_entries;  // run time: entry i is character item i
  int state = 0;  // 0 closed, 1 character page, 2 weapon page, 3 loadout page
  engine::Ref<StageCard> stage_card;  // shows the chosen stage

  // Main menu entry points.
  void Init();
  void Back();
  void Next();
  void ConfirmWeapon();
  int GetState() const { return state; }
  void Close();

  // Pages.
  void OpenPage(int page);
  void OpenCharacterPage();
  void OpenLoadoutPage(int slot);
  void OpenWeaponPage();

  // Character page.
  void SelectCharacter(int character, bool force, bool unlocked);
  void RefreshCharacter();

  // Weapon page.
  void HighlightWeapon(int weapon, bool silent);
  void ShowWeaponModel(int weapon, bool force);
  void ShowWeaponDetails(int weapon, int level);
  void HideWeaponDetails();
  void CompleteWeaponPurchase(int weapon);
  void RefreshWeaponEntries(bool resort);

  // Loadout page.
  void EquipItem(int item);
  void UnequipItem(int item);
  void ClearLoadout();
  void RefreshLoadout();

  // Markers.
  void ShowUpgradeBadges();
  void HideUpgradeBadges();
  void SetWeaponBadgeVisible(bool on);

  // Building.
  void BuildLoadoutEntries();
  void BuildCharacterEntries();
  void BuildWeaponEntries();

  // The character's record has no unlock, or its unlock is held.
  static bool IsCharacterUnlocked(int character);
  // A character's state of a weapon: 0 locked, 1 purchasable, 2 owned (0 for ids it has no row for).
  static int WeaponStateOf(int character, int weapon);

  static const engine::FieldTable<SelectionPanel> fields;
  static inline const engine::MessageTable<SelectionPanel> messages{
      {"Back", &SelectionPanel::Back},
      {"Next", &SelectionPanel::Next},
      {"OpenCharacterPage", &SelectionPanel::OpenCharacterPage},
      {"OpenLoadoutPage", &SelectionPanel::OpenLoadoutPage},
      {"OpenWeaponPage", &SelectionPanel::OpenWeaponPage},
      {"ShowUpgradeBadges", &SelectionPanel::ShowUpgradeBadges},
      {"HideUpgradeBadges", &SelectionPanel::HideUpgradeBadges},
      {"HideWeaponDetails", &SelectionPanel::HideWeaponDetails}};

 private:
  // Shows the page of a state and hides the other two, so that Back always sees one page.
  void ShowOnlyPage(const engine::Ref<engine::GameObject>& page);
  void SetPageTitle();
  // Sorts the weapon order by the selected character's states (owned, purchasable, locked).
  void SortWeaponOrder();
  // Refills the weapon entries by the order and makes sure the start weapon is owned.
  void FillWeaponEntries();
  int EntryIndexOfWeapon(int weapon) const;
  int RosterIndexOf(int character) const;
  // The first unlocked character of the roster (0 when none is).
  int FirstUnlockedCharacter() const;
};

}  // namespace game
