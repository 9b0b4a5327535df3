#pragma once
// The small components the collection screen clones into its grids and fills: one cell per tab
// (the constellation tab's cell is the HUD's CollectionCell), one detail view per tab, and two tiny
// text components of the menu widgets. A cell shows its entry's icon, locked look and new badge,
// owns the toggle the player picks, and stores the entry's seen flag.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/core/localization.h"

namespace game {

// What the three cells of the items, weapons and bestiary tabs share. `seen` is the profile's
// seen array of the tab; a cell whose id is 0 keeps only its new value, unless `zero_counts`.
class CollectionEntryCell : public engine::Behaviour,
                            public engine::ISelectHandler,
                            public engine::IPointerEnterHandler {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Component> locked_overlay;
  engine::Ref<engine::Toggle> toggle;
  bool is_new = false;
  engine::Ref<engine::TMP_Text> new_label;
  engine::Ref<engine::TMP_Text> new_label_shadow;
  std::function<void(int, bool)> on_show_detail;  // set by the collection screen

  bool IsNew() const { return is_new; }
  engine::Ref<engine::Toggle> GetToggle() const { return toggle; }
  void SetIcon(engine::Ref<engine::Sprite> sprite);
  void SetLocked(bool shown);
  void SetNew(bool new_entry);

  // Under a gamepad scheme the selection opens the detail and picks the cell; it marks the entry seen.
  void OnSelect(engine::BaseEventData& event_data) override;
  // Pointing at a discovered cell marks its entry seen.
  void OnPointerEnter(engine::PointerEventData& event_data) override;

 protected:
  // The entry id, the seen array and whether id 0 is an entry like any other.
  virtual int EntryId() const = 0;
  virtual std::vector<bool>& SeenFlags() const = 0;
  virtual bool ZeroIsEntry() const { return false; }
  // The badge object: the item cell's own, else the new label's object.
  virtual engine::Ref<engine::GameObject> Badge() const;
};

class CollectionItemCell : public CollectionEntryCell {
 public:
  engine::Ref<engine::Image> frame;
  int item_id = 0;
  engine::Ref<engine::GameObject> new_badge;

  int GetItemId() const { return item_id; }
  void SetItemId(int id) { item_id = id; }
  void SetFrameSprite(engine::Ref<engine::Sprite> sprite);
  void SetFrameColour(engine::Color colour);
  // Replaces the toggle's normal colour only.
  void SetToggleNormalColour(engine::Color colour);

  static const engine::FieldTable<CollectionItemCell> fields;

 protected:
  int EntryId() const override { return item_id; }
  std::vector<bool>& SeenFlags() const override;
  engine::Ref<engine::GameObject> Badge() const override { return new_badge; }
};

class CollectionWeaponCell : public CollectionEntryCell {
 public:
  engine::Ref<engine::Image> frame;
  int weaponary_key = 0;
  int weapon_id = 0;  // the weapon type id of the entry

  int GetWeaponaryKey() const { return weaponary_key; }
  void SetWeaponaryKey(int key) { weaponary_key = key; }
  void SetWeaponId(int id) { weapon_id = id; }
  void SetFrameSprite(engine::Ref<engine::Sprite> sprite);

  static const engine::FieldTable<CollectionWeaponCell> fields;

 protected:
  int EntryId() const override { return weaponary_key; }
  std::vector<bool>& SeenFlags() const override;
};

class CollectionBestiaryCell : public CollectionEntryCell {
 public:
  int bestiary_key = 0;
  int enemy_kind = 0;

  int GetBestiaryKey() const { return bestiary_key; }
  void SetBestiaryKey(int key) { bestiary_key = key; }
  void SetEnemyKind(int kind) { enemy_kind = kind; }

  static const engine::FieldTable<CollectionBestiaryCell> fields;

 protected:
  int EntryId() const override { return bestiary_key; }
  std::vector<bool>& SeenFlags() const override;
  // Every bestiary key is an entry, 0 included.
  bool ZeroIsEntry() const override { return true; }
};

class BestiaryDetailView : public engine::Behaviour {
 public:
  static constexpr const char* kKillCountFormatKey = "collection_kill_count";

  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> note_text;
  engine::Ref<engine::TMP_Text> count_text;
  engine::Ref<engine::Image> icon;

  void SetName(const std::string& key) { Localization::SetText(name_text, key); }
  void SetDescription(const std::string& key) { Localization::SetText(description_text, key); }
  void SetNote(const std::string& key) { Localization::SetText(note_text, key); }
  void SetIcon(engine::Ref<engine::Sprite> sprite);
  // Variant B only: the kills of the entry.
  void SetKillCount(int count);

  static const engine::FieldTable<BestiaryDetailView> fields;
};

class ConstellationDetailView : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> description_text;

  void SetName(const std::string& key) { Localization::SetText(name_text, key); }
  void SetDescription(const std::string& key) { Localization::SetText(description_text, key); }
  void SetIcon(engine::Ref<engine::Sprite> sprite);

  static const engine::FieldTable<ConstellationDetailView> fields;
};

// The detail of the items tab and of the weapons tab.
class CollectionItemDetailView : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> subtitle_text;
  engine::Ref<engine::Image> frame;

  void SetName(const std::string& key) { Localization::SetText(name_text, key); }
  void SetDescription(const std::string& key, const Localization::Args& args = {}) {
    Localization::SetText(description_text, key, args);
  }
  void SetSubtitle(const std::string& key) { Localization::SetText(subtitle_text, key); }
  void SetIcon(engine::Ref<engine::Sprite> sprite);
  void SetFrameSprite(engine::Ref<engine::Sprite> sprite);
  void SetFrameColour(engine::Color colour);

  static const engine::FieldTable<CollectionItemDetailView> fields;
};

// Shows a string as it is (a UI event target).
class TextForwarder : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> text;
  void SetText(const std::string& value);
  static const engine::FieldTable<TextForwarder> fields;
  static const engine::MessageTable<TextForwarder> messages;
};

// A label coloured by its toggle's state.
class ToggleTextColour : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::TMP_Text> label;
  engine::Color on_colour{0.678f, 0.333f, 0.063f, 1.0f};
  engine::Color off_colour{0.549f, 0.557f, 0.482f, 1.0f};

  void Refresh();
  void SetText(const std::string& value);
  static const engine::FieldTable<ToggleTextColour> fields;
  static const engine::MessageTable<ToggleTextColour> messages;
};

}  // namespace game
