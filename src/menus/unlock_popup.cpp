/*
 * Presents one unlock and plays its short fill animation. Show finds the reward in the table of
 * its category, sets the texts, bar and icon to their starting state and raises the animating
 * flag. Update then moves the bar and the icon's alpha by frame time, and lowers the flag once the
 * bar is found full. OnContinue marks the unlock seen and hands control to the menu, which can
 * call Show again for the next one.
 */
#include "src/menus/unlock_popup.h"

#include <cmath>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/slider.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/menus/main_menu.h"
#include "src/menus/unlock_list_entry.h"
#include "src/profile/unlock_registry.h"

namespace game {

const engine::FieldTable<UnlockPopup> UnlockPopup::fields{
    {"entry", &UnlockPopup::entry},           {"title_text", &UnlockPopup::title_text},
    {"category_text", &UnlockPopup::category_text}, {"name_text", &UnlockPopup::name_text},
    {"icon", &UnlockPopup::icon}};
const engine::MessageTable<UnlockPopup> UnlockPopup::messages{{"OnContinue", &UnlockPopup::OnContinue}};
ENGINE_COMPONENT(UnlockPopup);

namespace {

// The reward categories of an unlock's requirement.
enum RewardCategory { kWeapon = 1, kConstellation = 2, kRunItem = 3, kWeaponB = 4, kStage = 5, kCharacter = 6 };

std::string Translated(std::string_view key) { return Localization::Translate({}, key); }

}  // namespace

float UnlockPopup::GlowAt(float t) { return 0.125f + 0.125f * std::sin(5.0f * t); }

void UnlockPopup::Show(UnlockId id) {
  unlock_id = id;
  game_object()->SetActive(true);
  if (entry) UnlockRegistry::FillUnlockEntry(id, *entry);
  const UnlockDefinition definition = UnlockRegistry::GetDefinition(id);
  const UnlockRequirement& r = definition.requirement;
  // Weapons, constellations and run items keep this first pair of title words; categories 4, 5 and
  // 6 switch to the second pair below.
  const char* first_key = kTitleFirstKey1;
  const char* last_key = kTitleLastKey1;
  auto show = [this](engine::Ref<engine::Sprite> sprite, std::string_view name_key) {
    if (icon) icon->set_sprite(sprite);
    Localization::SetText(name_text, name_key);
  };
  switch (r.category) {
    case kWeaponB:
      first_key = kTitleFirstKey2;
      last_key = kTitleLastKey2;
      // Both weapon categories are looked up by weapon_id in the same table and differ only in the
      // title words.
      [[fallthrough]];
    case kWeapon:
      if (GameState::weaponary_table) {
        const Weaponary w = GameState::weaponary_table->GetByWeaponId(r.weapon_id);
        show(w.sprite, w.name);
      }
      break;
    case kConstellation:
      if (GameState::constellation_table) {
        const Constelation_Data c = GameState::constellation_table->Get(ConstellationId{r.constellation_id});
        show(c.art, c.name);
      }
      break;
    case kRunItem:
      if (GameState::run_item_table) {
        RunItemId item{0};
        // Run items are searched by the unlock's own id, whereas the other categories carry the
        // reward's id in the requirement.
        const RunItemData d = GameState::run_item_table->FindRecordB(static_cast<int>(id), item);
        show(d.sprite, d.name);
      }
      break;
    case kStage:
      first_key = kTitleFirstKey2;
      last_key = kTitleLastKey2;
      if (GameState::stage_table) {
        const Stage s = GameState::stage_table->Get(StageId{r.stage_id});
        show(s.stage_art, s.name);
      }
      break;
    case kCharacter:
      first_key = kTitleFirstKey2;
      last_key = kTitleLastKey2;
      if (GameState::character_data_table) {
        // The portrait's own name is the character's text key.
        const CharacterData c = GameState::character_data_table->Get(CharacterKind{r.character_kind});
        // Without a portrait there is no name to read, so an empty key is passed.
        show(c.art, c.art ? c.art->name() : std::string());
      }
      break;
    default: break;
  }
  if (title_text) {
    const std::string title = Translated(first_key) + kTitleSeparator +
                              Translated(UnlockRegistry::GetCategoryLabelAlt(r.category)) + kTitleSeparator +
                              Translated(last_key);
    // Upper case is applied after translation, as changed keys would no longer match. The text is
    // joined from three translations and set directly, so the font needs its own call afterwards.
    title_text->set_text(engine::CultureInfo::current_culture().ToUpper(title));
    Localization::ApplyFont(title_text, false);
  }
  Localization::SetText(category_text, UnlockRegistry::GetCategoryLabel(r.category));
  if (entry) {
    // Replaces the progress that FillUnlockEntry wrote above, so this has to stay after that call.
    if (entry->progress_bar) {
      entry->progress_bar->set_value(0.0f);
      entry->progress_bar->game_object()->SetActive(true);
    }
    if (entry->progress_text) {
      entry->progress_text->set_text(kStartText);
      entry->progress_text->set_color(entry->in_progress_color);
    }
  }
  if (icon) {
    engine::Color c = icon->color();
    // Only the alpha is cleared; the icon keeps its tint, and Update raises the alpha again.
    c.a = 0.0f;
    icon->set_color(c);
  }
  animating = true;
  if (GameState::sound_player) GameState::sound_player->PlaySound(kUnlockSound, 0, 1.0f);
}

void UnlockPopup::Update() {
  const float glow = GlowAt(engine::Time::time());
  // The glow is written to the shared font material, so other texts using the same material change
  // with it. It runs before the return below and so continues after the fill has ended.
  for (const engine::Ref<engine::TMP_Text>& text : {title_text, name_text}) {
    if (!text || !text->font_shared_material()) continue;
    text->font_shared_material()->SetFloat(kGlowPropertyA, glow);
    text->font_shared_material()->SetFloat(kGlowPropertyB, glow);
  }
  if (!animating || !entry || !entry->progress_bar) return;
  engine::Slider& bar = *entry->progress_bar;
  if (bar.value() < 1.0f) {
    const float dt = engine::Time::delta_time();
    // The bar gains one unit per second: at 0.5, a frame of 0.02 seconds gives 0.52 and the text
    // "52%".
    bar.set_value(bar.value() + dt);
    if (entry->progress_text) {
      entry->progress_text->set_text(engine::NumberText::Format(static_cast<double>(bar.value()) * 100.0, "F0",
                                                                engine::CultureInfo::current_culture()) +
                                     "%");
      entry->progress_text->set_color(entry->in_progress_color);
    }
    if (icon) {
      engine::Color c = icon->color();
      // Uses the same step as the bar, so the icon becomes opaque as the bar fills.
      c.a += dt;
      icon->set_color(c);
    }
    // The frame that fills the bar still shows its percentage; the finished text and color come
    // with the next Update.
    return;
  }
  Localization::SetText(entry->progress_text, kUnlockedTextKey);
  if (entry->progress_text) entry->progress_text->set_color(entry->finished_color);
  animating = false;
}

void UnlockPopup::OnContinue() {
  // Marked before the menu is asked for the newest unlock, or this one would still count as new.
  // The id is then reset, so a second press marks nothing.
  if (unlock_id != UnlockId::None) UnlockRegistry::MarkUnlockSeen(unlock_id);
  unlock_id = UnlockId::None;
  // Hidden first: the menu shows the popup again when another new unlock waits.
  game_object()->SetActive(false);
  if (MainMenu* menu = GameState::main_menu.get()) menu->ShowNewestUnlock();
}

}  // namespace game
