/*
 * Writes icons and translated names into a fixed list of entries and links their downward
 * navigation. Awake publishes the popup through the static `instance` and keeps the second entry's
 * sprite, on which SetIconAndText falls back. The setters skip entries, icons or rows that are not
 * there, so a shorter list is allowed.
 */
#include "src/hud/reward_popup.h"

#include <cstddef>

#include "engine/core/component_registry.h"
#include "src/core/localization.h"

namespace game {

const engine::FieldTable<ObjectListSwitch> ObjectListSwitch::fields{{"objects", &ObjectListSwitch::objects}};
ENGINE_COMPONENT(ObjectListSwitch);
const engine::FieldTable<ObjectPairSwitch> ObjectPairSwitch::fields{{"first", &ObjectPairSwitch::first},
                                                                    {"second", &ObjectPairSwitch::second}};
ENGINE_COMPONENT(ObjectPairSwitch);
const engine::FieldTable<RewardPopupEntry> RewardPopupEntry::fields{{"object", &RewardPopupEntry::object},
                                                                    {"icon", &RewardPopupEntry::icon},
                                                                    {"name_text", &RewardPopupEntry::name_text},
                                                                    {"selectable", &RewardPopupEntry::selectable}};
const engine::FieldTable<RewardPopup> RewardPopup::fields{
    {"entries", &RewardPopup::entries}, {"row_icons", &RewardPopup::row_icons}, {"type", &RewardPopup::type}};
ENGINE_COMPONENT(RewardPopup);

// Only the first object is switched; the others in the list keep their state, and an empty list or
// slot is passed over.
void ObjectListSwitch::SetFirstActive(bool on) {
  if (!objects.empty() && objects.front()) objects.front()->SetActive(on);
}

void ObjectPairSwitch::SetSecondActive(bool on) {
  if (second) second->SetActive(on);
}

void RewardPopup::Awake() {
  instance = engine::Ref<RewardPopup>(this);
  // Has to run before the first SetIconAndText or SetTitle on this entry, or a replaced sprite
  // would be kept as the default.
  if (entries.size() > 1 && entries[1].icon) second_icon_default = entries[1].icon->sprite();
}

void RewardPopup::SetIconAndText(engine::Ref<engine::Sprite> sprite, std::string_view text_key) {
  if (entries.size() < 2) return;
  RewardPopupEntry& entry = entries[1];
  if (entry.icon) entry.icon->set_sprite(sprite ? sprite : second_icon_default);
  Localization::SetText(entry.name_text, text_key);
}

void RewardPopup::SetTitle(int title_type, engine::Ref<engine::Sprite> sprite, std::string_view text_key) {
  const int index = title_type >= 2 && title_type <= 5 ? title_type - 1 : 0;
  if (index >= static_cast<int>(entries.size())) return;
  RewardPopupEntry& entry = entries[static_cast<std::size_t>(index)];
  // No fallback here: for type 2 this is the same entry that SetIconAndText fills, but an empty
  // sprite is passed on as it is. With three entries, types 4 and 5 give indexes 3 and 4 and have
  // already returned.
  if (entry.icon) entry.icon->set_sprite(sprite);
  Localization::SetText(entry.name_text, text_key);
}

void RewardPopup::SetNavigationTarget(engine::Ref<engine::Selectable> target) {
  if (!target) return;
  for (RewardPopupEntry& entry : entries) {
    if (!entry.selectable) continue;
    // The whole navigation is read, changed and written back, so that the other directions
    // survive.
    engine::Navigation nav = entry.selectable->navigation();
    nav.select_on_down = target;
    entry.selectable->set_navigation(nav);
  }
}

void RewardPopup::SetRowIcon(int index, engine::Ref<engine::Sprite> sprite, bool enabled) {
  // The range tests must come before the look at the slot, which would otherwise read outside the
  // list.
  if (index < 0 || index >= static_cast<int>(row_icons.size()) || !row_icons[static_cast<std::size_t>(index)]) return;
  engine::Ref<engine::Image> icon = row_icons[static_cast<std::size_t>(index)];
  icon->set_sprite(sprite);
  icon->set_enabled(enabled);
}

}  // namespace game
