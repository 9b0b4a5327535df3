/*
 * Fills a shop card with a weapon (Fill) or a run item (FillCompact) and answers the card's hover
 * messages. Fill first looks up its records, then clears the card and runs its steps in a fixed
 * order, since some of them read back text or counters left by earlier ones. Stat and upgrade rows
 * are handed out from stat_rows through used_rows. The tooltips use weapon_record and sell_value_
 * from the last fill. The strings at file level are shared by all cards, so their content lasts
 * only until the next write.
 */
#include "src/run_ui/item_card.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "engine/math/vector3.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/hud/device_glyph_pair.h"
#include "src/hud/game_hud.h"
#include "src/hud/stat_row_widget.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/class_bonus_entry.h"
#include "src/run_ui/class_text_pair.h"
#include "src/run_ui/count_badge.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Room of a kept record's texts (the catalogue's longest is 34 characters) and lists (4 entries).
constexpr std::size_t kRecordTextRoom = 48;
constexpr std::size_t kRecordListRoom = 8;
constexpr std::size_t kCardTextRoom = 128;
constexpr std::size_t kLevelTextRoom = 1024;

// Keys built in kept storage, their room taken at load: a shop refill asks for several per card.
std::string g_category_key = GameUtils::WithRoom(64);
// Holds one key at a time: a view of it must be used up before the next label is built.
std::string g_label_key = GameUtils::WithRoom(64);
// The level texts of a weapon card, built in kept storage: a shop refill fills each offer's card.
std::string g_level_name = GameUtils::WithRoom(kCardTextRoom);
std::string g_level_marked_form = GameUtils::WithRoom(kCardTextRoom);
std::string g_level_result = GameUtils::WithRoom(kLevelTextRoom);

std::string Number(float value) {
  return engine::NumberText::Format(value, engine::CultureInfo::Get(Localization::Culture));
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Left to right, a replacement never searched again. Built afresh rather than replaced in place,
// which GCC's overflow check misreads once this is inlined.
std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  // An empty search matches at once without moving forward, so the loop below would never end.
  if (search.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(search); at != std::string_view::npos; at = text.find(search, from)) {
    out.append(text.substr(from, at - from));
    out.append(replacement);
    from = at + search.size();
  }
  out.append(text.substr(from));
  return out;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void Tint(const engine::Ref<engine::Graphic>& graphic, engine::Color color) {
  if (graphic) graphic->set_color(color);
}

void ApplyMaterial(const engine::Ref<engine::Graphic>& graphic, const engine::Ref<engine::Material>& material) {
  if (graphic) graphic->set_material(material);
}

engine::Ref<engine::Graphic> ButtonImage(const engine::Ref<engine::Selectable>& button) {
  // An empty result is fine for the callers, as Tint and ApplyMaterial skip an empty graphic.
  return button ? engine::Ref<engine::Graphic>(button->image()) : engine::Ref<engine::Graphic>{};
}

GameHud* PlayerHud() {
  Player* p = GameState::player.get();
  return p != nullptr ? p->hud.get() : nullptr;
}

// The level the offer raises the weapon from (its over-levels counted).
int LevelBefore(const LevelUpBoxData& box) { return box.over_level + box.level - box.levels_gained; }

// The palette index of the card's level.
int ShownIndex(const LevelUpBoxData& box) { return std::clamp(box.level - 1, 0, 4); }

// The row the card's values are compared with: the box's own, or for an upgrade offer in variant B
// the row of the level it raises from. Null when that row is missing: the card is not filled.
const WeaponLevelRow* ComparedRow(const LevelUpBoxData& box, bool owned) {
  // Comparing the box with its own row makes values equal, so the card shows plain numbers instead
  // of changes.
  if (!(box.is_upgrade && box.level >= 2 && !owned && GameState::IsVariantB())) return &box.level_row;
  const GameManager* manager = GameState::game_manager.get();
  const WeaponItemRecord* record =
      manager != nullptr && manager->weapon_item_table ? manager->weapon_item_table->map.Get(WeaponId{box.weapon}) : nullptr;
  if (record == nullptr) return nullptr;
  // LevelBefore minus 1 is the level compared with, and one less is its row index. An offer of
  // level 3 with levels_gained 0 gives 3 - 2 = 1, the row of level 2; with levels_gained 1 it
  // gives 0, the row of level 1. The clamp keeps over-levels on the fifth row.
  const int index = std::min(4, std::max(0, LevelBefore(box) - 2));
  // A record with fewer rows gives null, which ends Fill before anything on the card is cleared.
  if (index >= static_cast<int>(record->levels.size())) return nullptr;
  return &record->levels[static_cast<std::size_t>(index)];
}

// "New" before a label, in the text's language.
std::string NewTag(const engine::Ref<engine::TMP_Text>& text) {
  return Localization::Translate(text, ItemCard::kNewTagKey, {std::string(ItemCard::kNewTagArgument)}) +
         std::string(ItemCard::kNameSeparator);
}

// An upgrade's description; upgrade 39 of a carried weapon adds its stack.
std::string UpgradeTooltip(const LevelUpBoxData& box, bool owned, int id, std::string_view join, bool stack_value) {
  std::string tip = WeaponBase::BuildUpgradeDescription({}, id);
  // The stack is read from the carried weapon itself. Rows made from the level's list ask for
  // GetStackValue cut to a whole number, rows made from the weapon's own counts ask for
  // stack_count.
  if (id == kUpgradeKillScore && owned && box.owned_weapon) {
    tip += std::string(join) + Localization::Translate({}, ItemCard::kUpgrade39Key) + std::string(ItemCard::kUpgrade39ValueSeparator) +
           std::to_string(stack_value ? static_cast<int>(box.owned_weapon->GetStackValue()) : box.owned_weapon->stack_count);
  }
  return tip;
}

}  // namespace

// Lists the card's references and style settings. What a fill works out, such as weapon_record,
// card_material, used_rows and sell_value_, is not among them.
const engine::FieldTable<ItemCard> ItemCard::fields{
    {"header_text", &ItemCard::header_text},     {"name_text", &ItemCard::name_text},
    {"rarity_text", &ItemCard::rarity_text},     {"icon_image", &ItemCard::icon_image},
    {"stat_rows", &ItemCard::stat_rows},         {"price_text", &ItemCard::price_text},
    {"description_box", &ItemCard::description_box}, {"slot_row", &ItemCard::slot_row},
    {"frame_image", &ItemCard::frame_image},     {"rarity_palette", &ItemCard::rarity_palette},
    {"highlight_color", &ItemCard::highlight_color}, {"offer_only_a", &ItemCard::offer_only_a},
    {"price_label", &ItemCard::price_label},     {"base_price_text", &ItemCard::base_price_text},
    {"price_arrow", &ItemCard::price_arrow},     {"class_icons", &ItemCard::class_icons},
    {"offer_only_b", &ItemCard::offer_only_b},   {"class_texts", &ItemCard::class_texts},
    {"select_button", &ItemCard::select_button}, {"second_frame", &ItemCard::second_frame},
    {"count_badge", &ItemCard::count_badge},     {"special_style", &ItemCard::special_style},
    {"card_button", &ItemCard::card_button},
    {"halve_button", &ItemCard::halve_button},
    {"lock_button", &ItemCard::lock_button},
    {"banish_button", &ItemCard::banish_button},
    {"banish_mark", &ItemCard::banish_mark},
    {"lock_mark", &ItemCard::lock_mark},
    {"lock_label", &ItemCard::lock_label},
    {"banish_label", &ItemCard::banish_label},
    {"discount_label", &ItemCard::discount_label},
    {"unavailable_cover", &ItemCard::unavailable_cover},
    {"buy_object", &ItemCard::buy_object},
    {"buy_object_b", &ItemCard::buy_object_b},
    {"sold_mark", &ItemCard::sold_mark},
    {"button_pair", &ItemCard::button_pair},
    {"decorations", &ItemCard::decorations},
    {"kind_one_hidden", &ItemCard::kind_one_hidden},
    {"detail_buttons", &ItemCard::detail_buttons}
};

const engine::MessageTable<ItemCard> ItemCard::messages{{"ShowSellTooltip", &ItemCard::ShowSellTooltip},
                                                        {"ShowCategoryTooltip", &ItemCard::ShowCategoryTooltip},
                                                        {"HideTooltip", &ItemCard::HideTooltip}};

ENGINE_COMPONENT(ItemCard);

void ItemCard::Start() {
  // Variant B keeps its decorations as they are. Otherwise the first child of each decoration is
  // hidden, while the decoration itself stays active.
  if (GameState::IsVariantB()) return;
  for (std::size_t i = 0; i < decorations.size() && i < kDecorationCount; ++i) {
    const engine::Ref<engine::GameObject>& decoration = decorations[i];
    if (decoration && decoration->transform()->child_count() > 0) decoration->transform()->GetChild(0)->game_object()->SetActive(false);
  }
}

Weaponary ItemCard::RecordWithRoom() {
  // The record is empty in value and only has capacity reserved, so that texts and lists copied
  // into it later can reuse that room.
  Weaponary record;
  for (std::string* text : {&record.name, &record.text_a, &record.subtitle, &record.description}) text->reserve(kRecordTextRoom);
  record.variants.reserve(kRecordListRoom);
  record.stat_lines.reserve(kRecordListRoom);
  return record;
}

std::string ItemCard::TextWithRoom() { return GameUtils::WithRoom(kCardTextRoom); }

// Joins the prefix, the lower-case subcategory with its joiner if there is one, the lower-case
// category name and the suffix. The returned reference points to storage shared by all cards and
// is overwritten by the next call, so use it at once or copy it.
const std::string& ItemCard::CategoryKey(std::string_view suffix) const {
  std::string& key = g_category_key;
  const auto append_lower = [](std::string_view text) {
    for (const char c : text) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  key.assign(kCategoryKeyPrefix);
  // The record's subcategory is the name in its fourth field (empty: none).
  if (!weapon_record.text_a.empty()) {
    append_lower(weapon_record.text_a);
    key.append(kCategoryJoiner);
  }
  append_lower(CategoryName(weapon_record.category));
  key.append(suffix);
  return key;
}

std::string ItemCard::ExtractMarked(std::string_view text) { return std::string(MarkedPart(text)); }

// Finds the first opener and the first closer after it. If the markers were ( and ), "a (b) c"
// would give "b". A missing opener or closer gives an empty view. The view points into the given
// text, which must outlive it; ExtractMarked returns a copy instead.
std::string_view ItemCard::MarkedPart(std::string_view text) {
  const std::size_t open = text.find(kMarkerOpener);
  if (open == std::string_view::npos) return {};
  const std::string_view rest = text.substr(open + kMarkerOpener.size());
  const std::size_t close = rest.find(kMarkerCloser);
  if (close == std::string_view::npos) return {};
  return rest.substr(0, close);
}

bool ItemCard::ListHasKey(int key, const std::vector<UpgradeCount>& list) {
  UpgradeCount ignored;
  return TryGetEntry(key, list, ignored);
}

// The first entry with the key wins. On a miss, out is reset to a default entry, so nothing from
// an earlier lookup remains in it.
bool ItemCard::TryGetEntry(int key, const std::vector<UpgradeCount>& list, UpgradeCount& out) {
  for (const UpgradeCount& e : list) {
    if (static_cast<int>(e.upgrade) == key) {
      out = e;
      return true;
    }
  }
  out = UpgradeCount{};
  return false;
}

// Hides widgets without emptying them, so a row's old text and tooltip remain until the row is
// filled again. FillCompact passes false and leaves the class texts as they are.
void ItemCard::ClearRows(bool class_texts_too) {
  for (const auto& row : stat_rows)
    if (row) row->game_object()->SetActive(false);
  // Puts the next fill back at the first row; without this, rows would be added after those of the
  // previous offer.
  used_rows = 0;
  for (const auto& icon : class_icons)
    if (icon) icon->game_object()->SetActive(false);
  if (class_texts_too)
    for (std::size_t i = 0; i < class_texts.size() && i < class_icons.size(); ++i)
      if (class_texts[i]) class_texts[i]->game_object()->SetActive(false);
  if (slot_row) slot_row->game_object()->SetActive(false);
}

int ItemCard::AddStatRow(float value, std::string_view label_key, float compare) {
  const int rows = static_cast<int>(stat_rows.size());
  // With no row left, the result is the row count, which is not a valid index, and the counter
  // stays put.
  if (used_rows >= rows) return rows;
  const engine::Ref<StatRowWidget>& row = stat_rows[static_cast<std::size_t>(used_rows)];
  // A missing widget still uses up its place. With compare 10 and value 12 the row shows both,
  // joined by kChangeSeparator and ended by kCloser; with 12 and 12 it shows just 12.
  if (row) {
    row->game_object()->SetActive(true);
    // A NaN difference counts as a change.
    const std::string shown = !(value == compare) ? Number(compare) + std::string(kChangeSeparator) + Number(value) + std::string(kCloser)
                                                  : Number(value);
    if (row->value_text) Localization::SetText(row->value_text, shown);
    if (row->label_text) Localization::SetText(row->label_text, label_key);
    // The widget may have served as an upgrade row in an earlier fill, and that tooltip must not
    // show for a plain stat.
    row->has_tooltip = false;
  }
  // Returns the index just used and moves the counter to the next row.
  return used_rows++;
}

// Fills the whole card for a weapon offer or, with owned set, for a carried weapon. It needs a
// player with a HUD, a named catalogue record and a prefab with a WeaponBase; if one is missing,
// it returns early.
void ItemCard::Fill(const LevelUpBoxData& box, bool owned) {
  owned_mode = owned;
  Player* player = GameState::player.get();
  GameHud* hud = PlayerHud();
  if (player == nullptr || hud == nullptr) return;
  card_material = hud->card_material;
  // The records; the class list comes from the weapon's prefab.
  const WeaponaryTable* catalogue = GameState::weaponary_table.get();
  if (catalogue == nullptr) return;
  weapon_record = catalogue->GetByWeaponId(box.weapon);
  if (weapon_record.name.empty()) return;
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  const engine::Ref<engine::GameObject> prefab = classes != nullptr ? classes->GetPrefab(WeaponId{box.weapon}) : engine::Ref<engine::GameObject>{};
  const engine::Ref<WeaponBase> prefab_weapon = prefab ? prefab->GetComponent<WeaponBase>() : engine::Ref<WeaponBase>{};
  if (!prefab_weapon) return;
  // This is the last lookup that can fail before clearing, so up to here an early return leaves
  // the rows of the previous fill in place.
  const WeaponLevelRow* compare_row = ComparedRow(box, owned);
  if (compare_row == nullptr) return;
  ClearRows(true);
  ShowNameAndHeader(box, owned);
  // On false the price, level, rows and description steps are skipped as well.
  if (!ShowClasses(*catalogue, *prefab_weapon, *player, owned)) return;
  ShowCardPrice(box, owned);
  // Must run after ShowNameAndHeader, which writes the bare name. This step reads that text back
  // and appends the numeral, so without a fresh name the numerals would pile up.
  ShowLevelInName(box);
  TintByLevel(box, owned);
  AddStatRows(box, *compare_row, *prefab_weapon, *player, owned);
  // Both totals are filled in by AddLevelUpgradeRows and only then read by ShowSlotRow, so these
  // calls cannot change places.
  int slots = 0;
  int compare_slots = 0;
  AddLevelUpgradeRows(box, compare_row->upgrades, owned, slots, compare_slots);
  // Runs after the level's own upgrades, which therefore get the free rows first; the carried
  // weapon's other upgrades take what is left.
  AddCarriedUpgradeRows(box, owned);
  ShowSlotRow(box, slots, compare_slots);
  ShowLevelDescription(box);
  ShowOfferBadge(box, owned);
}

void ItemCard::ShowNameAndHeader(const LevelUpBoxData& box, bool owned) {
  if (name_text) Localization::SetText(name_text, weapon_record.name);
  // The header and the category label.
  if (!GameState::IsVariantB()) {
    // The label keys count from 0, so level 3 uses the key ending in 2.
    if (rarity_text && box.level >= 1 && box.level <= 5)
      Localization::SetText(rarity_text, kRarityLabelKeyPrefix + std::to_string(box.level - 1), {std::string(kLabelArgument)});
    // Reads back the label set just above and adds the category name behind it.
    if (rarity_text) rarity_text->set_text(rarity_text->text() + std::string(kNameSeparator) + CategoryName(weapon_record.category));
  } else {
    // Only an offer gets a header and a second frame here; a carried weapon's card leaves both
    // untouched.
    if (!owned) {
      if (header_text)
        Localization::SetText(header_text, box.is_upgrade ? kUpgradeOfferHeaderKey : kNewOfferHeaderKey, {std::string(kHeaderArgument)});
      if (second_frame) {
        second_frame->game_object()->SetActive(true);
        // The palette may be shorter than five colours: level 5 with three colours asks for index
        // 4 and gets index 2, the last. The empty test has to come first, because size() - 1 would
        // wrap round to a huge number.
        Tint(second_frame, rarity_palette.empty() ? engine::Color::white()
                                                  : rarity_palette[std::min<std::size_t>(ShownIndex(box), rarity_palette.size() - 1)]);
        ApplyMaterial(second_frame, card_material);
      }
    }
    if (rarity_text) Localization::SetText(rarity_text, CategoryKey(""));
  }
  if (icon_image) icon_image->set_sprite(weapon_record.sprite);
}

// Shows an icon, a title and bonus lines for each class tag of the prefab, as far as there are
// icons. A false result makes Fill stop, with the classes before that point already shown.
bool ItemCard::ShowClasses(const WeaponaryTable& catalogue, const WeaponBase& prefab_weapon, const Player& player,
                           bool owned) {
  // Each class with the bonus lines of every class level; a missing icon, class text or tag
  // levels leave the rest of the card as it is.
  const std::vector<int>& class_ids = prefab_weapon.tag_ids;
  for (std::size_t m = 0; m < class_ids.size() && m < class_icons.size(); ++m) {
    const int c = class_ids[m];
    const engine::Ref<ClassBonusEntry>& icon = class_icons[m];
    if (!icon) return false;
    icon->game_object()->SetActive(true);
    const WeaponClassItem class_item = catalogue.GetClassItem(WeaponClass{c});
    if (icon->icon) icon->icon->set_sprite(class_item.sprite);
    icon->class_id = c;
    // The record's second text is the name of the class icon in rich text.
    if (class_item.description.empty()) return false;
    // The lower-case text with its separators replaced serves as the icon's name within the title
    // markup.
    const std::string tag = ReplaceAll(Lower(class_item.description), kNameSeparator, kTagReplacement);
    const engine::Ref<ClassTextPair> pair = m < class_texts.size() ? class_texts[m] : engine::Ref<ClassTextPair>{};
    if (pair && pair->title_text) {
      // SetText puts the title into the widget first; the next line reads it back, turns it to
      // upper case and wraps it with the icon tag.
      Localization::SetText(pair->title_text, class_item.name);
      pair->title_text->set_text(std::string(kClassTitlePrefix) + tag + std::string(kClassTitleMiddle) + Upper(pair->title_text->text()));
    }
    if (!player.upgrade_levels) return false;
    const UpgradeLevels& levels = *player.upgrade_levels;
    std::string lines;
    if (c >= 0 && c < UpgradeLevels::kTagCount) {
      const int limit = levels.limits[static_cast<std::size_t>(c)];
      // Collects lines for class levels 1 to 6, leaving out levels whose first bonus value is zero
      // and stopping above the class limit.
      for (int level = 1; level <= 6; ++level) {
        if (levels.GetBonusValues(c, level).first == 0.0f) continue;
        // The held level is capped at the limit so that a line is still highlighted: with 5 held
        // and a limit of 3, the line of level 3 is marked. With 0 held, no line is.
        const int current = std::min(levels.levels[static_cast<std::size_t>(c)], limit);
        if (limit < level) break;
        lines += icon->FormatBonusLine(levels, level, level == current) + std::string(kBonusLineSeparator);
      }
    }
    // A class outside the tag range gets an empty text here, which also replaces the lines of an
    // earlier fill.
    if (pair && pair->bonus_text) Localization::SetText(pair->bonus_text, lines);
    if (owned) {
      // The offset is handed to the icon's ShowHover: 0 describes the class level as it stands, 1
      // the level after taking the offer. The class texts open only for carried weapons, and not
      // while a shop of kind 1 is present.
      icon->level_offset = 0;
      if (pair) pair->game_object()->SetActive(!(player.shop && player.shop->shopKind == 1));
    } else {
      icon->level_offset = 1;
      if (pair) pair->game_object()->SetActive(false);
    }
  }
  return true;
}

void ItemCard::ShowCardPrice(const LevelUpBoxData& box, bool owned) {
  // A carried weapon shows what selling it brings.
  if (owned) {
    // The cast cuts off the fraction, so a product of 12.5 becomes 12. The result is kept because
    // ShowSellTooltip prints it later.
    sell_value_ = static_cast<int>(static_cast<float>(box.price) * kSellShare);
    if (price_text) Localization::SetText(price_text, kSellPriceKey, {static_cast<int32_t>(sell_value_)});
    if (price_label) Localization::SetText(price_label, kSellPriceKey, {static_cast<int32_t>(sell_value_)});
  } else {
    // Clears the amount of an earlier carried weapon, which the sell tooltip would otherwise still
    // show.
    sell_value_ = 0;
    if (price_text) Localization::SetText(price_text, kPriceKey, {static_cast<int32_t>(box.price)});
    if (price_label) Localization::SetText(price_label, kPriceKey, {static_cast<int32_t>(box.price)});
  }
}

void ItemCard::ShowLevelInName(const LevelUpBoxData& box) {
  // The level in Roman numerals after the name.
  if (!name_text) return;
  // Works on a copy in shared storage and writes it back once at the end.
  std::string& name = g_level_name;
  name.assign(name_text->text());
  if (GameState::IsVariantB()) {
    // Variant B gives level 1 no numeral and counts over-levels in: level 5 with 2 over-levels
    // becomes VII. The maximum mark depends on box.level alone, so it stays when over-levels are
    // added. The other variant prints box.level for every level, without over-levels.
    if (box.level >= 2) {
      const int n = box.over_level > 0 ? box.level + box.over_level : box.level;
      name += kNameSeparator;
      name += GameUtils::ToRoman(n);
      if ((weapon_record.category == 2 || weapon_record.category == 3) && box.level == 5) {
        name += kMaximumOpener;
        Localization::AppendTranslation(name, name_text, kMaximumKey);
        name += kMaximumCloser;
      }
    }
  } else {
    name += kNameSeparator;
    name += GameUtils::ToRoman(box.level);
  }
  name_text->set_text(name);
}

void ItemCard::TintByLevel(const LevelUpBoxData& box, bool owned) {
  const engine::Color level_color =
      rarity_palette.empty() ? engine::Color::white()
                             : rarity_palette[std::min<std::size_t>(std::min(4, ShownIndex(box)), rarity_palette.size() - 1)];
  Tint(frame_image, level_color);
  ApplyMaterial(frame_image, card_material);
  // The button takes the level's colour only on a variant B offer; a carried weapon's button keeps
  // the look it has.
  if (select_button && GameState::IsVariantB() && !owned) {
    Tint(ButtonImage(select_button), level_color);
    ApplyMaterial(ButtonImage(select_button), card_material);
  }
}

// Adds the numeric rows. Each value is worked out twice, once for the box's level and once for the
// compared row, and AddStatRow shows a change when the two differ.
void ItemCard::AddStatRows(const LevelUpBoxData& box, const WeaponLevelRow& compare_row, const WeaponBase& prefab_weapon,
                           const Player& player, bool owned) {
  const bool variant_b = GameState::IsVariantB();
  // Over-level bonuses (levels beyond 5 add damage or amount, as the weapon's package does).
  // The tables' records are read in place: a shop refill fills many cards, and a copy's level rows
  // and lists would be made for each.
  const WeaponItemRecord* own_record =
      player.weapon_item_table ? player.weapon_item_table->map.Get(WeaponId{box.weapon}) : nullptr;
  // The weapon's refresh_upgrades decide which over-level bonus it gets: 0 for damage, 2 for
  // amount. Without a record it gets neither.
  const auto kinds_hold = [&](int kind) {
    return own_record != nullptr && std::find(own_record->refresh_upgrades.begin(), own_record->refresh_upgrades.end(),
                                              WeaponUpgradeId{kind}) != own_record->refresh_upgrades.end();
  };
  const WeaponStatsTable* stats_table = GameState::weapon_stats_table.get();
  // Gives the reference below something to bind to when the weapon has no stats record; being
  // static, it outlives the call.
  static const WeaponStatsRecord kNoStats{};
  const WeaponStatsRecord* stats_record = stats_table != nullptr ? stats_table->second_map.Get(WeaponId{box.weapon}) : nullptr;
  const WeaponStatsRecord& stats = stats_record != nullptr ? *stats_record : kNoStats;
  const int o = box.over_level;
  const int p = o - 1;
  const float over_damage = stats.value_1;
  // Cuts the bonus to a whole number, so 1.9 per over-level counts as 1.
  const float over_amount = std::trunc(stats.value_2);
  const float d = o >= 1 && kinds_hold(0) ? static_cast<float>(o) * over_damage : 0.0f;
  const float amount = o >= 1 && kinds_hold(2) ? static_cast<float>(o) * over_amount : 0.0f;
  const bool compare_over = box.is_upgrade && variant_b;
  // In variant B an upgrade offer is compared with one over-level less: with over_level 3 and 2.5
  // damage each, d is 7.5 and this is 5.0. Other upgrade offers compare with no bonus at all. If
  // the box is no upgrade, the same bonus goes on both sides, so no change is shown.
  const float d_compare = p > 0 && kinds_hold(0) && compare_over ? static_cast<float>(p) * over_damage : (box.is_upgrade ? 0.0f : d);
  const float amount_compare = p > 0 && kinds_hold(2) && compare_over ? static_cast<float>(p) * over_amount : (box.is_upgrade ? 0.0f : amount);
  // The stat rows the catalogue lists for the weapon, and the few that belong to single weapons.
  const auto listed = [&](int row) {
    return std::find(weapon_record.stat_lines.begin(), weapon_record.stat_lines.end(), row) != weapon_record.stat_lines.end();
  };
  // Here v holds the box's own values and cv those it is compared with; the same index means the
  // same stat in both.
  const auto& v = box.level_row.stats.values;
  const auto& cv = compare_row.stats.values;
  // Written in kept storage, each read before the next is written: a shop refill fills many cards.
  std::string& label_key = g_label_key;
  const auto label = [&label_key](int row) -> std::string_view {
    // Each call overwrites the previous label, so the view must go straight into AddStatRow and
    // two labels cannot be used in one call.
    label_key.assign(kStatLabelKeyPrefix).append(std::to_string(row));
    return label_key;
  };
  if (listed(0))
    AddStatRow(RunModifiers::GetModifiedStat(v[0] + d, kDamageModifierKey, true), label(0),
               RunModifiers::GetModifiedStat(cv[0] + d_compare, kDamageModifierKey, true));
  // Row 1 is left out for the chain strike, and two other weapons name the same stat with a key of
  // their own.
  if (listed(1) && box.weapon != kWeaponChainStrike) {
    const std::string_view key = box.weapon == kWeaponSeeker      ? std::string_view(kStatLabelWeapon9Key)
                                 : box.weapon == kWeaponOrbitBlade ? std::string_view(kStatLabelWeapon18Key)
                                                                   : label(1);
    AddStatRow(v[1] + amount, key, cv[1] + amount_compare);
  }
  for (int row : {2, 3, 6, 7})
    if (listed(row)) AddStatRow(v[static_cast<std::size_t>(row)], label(row), cv[static_cast<std::size_t>(row)]);
  // The cycling projectile gets row 4 even if the catalogue does not list it. Row 5 ignores the
  // list altogether: only the orbit blade has it, and only with a value above zero.
  if (listed(4) || box.weapon == kWeaponCyclingProjectile) AddStatRow(v[4], label(4), cv[4]);
  if (box.weapon == kWeaponOrbitBlade && v[5] > 0.0f) AddStatRow(v[5], label(5), cv[5]);
  if (box.weapon == kWeaponShieldPulse) {
    // This stat comes from the prefab's list of values per level and not from the level rows.
    if (const std::vector<float>* list = prefab_weapon.LevelValues()) {
      const auto value_at = [&](int index, float fallback) {
        // An index outside the list gives the fallback instead of reading past the end.
        return index >= 0 && index < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(index)] : fallback;
      };
      // Level 3 reads index 2. With levels_gained 0 and no over-levels, the comparison reads index
      // 3 - 2 = 1, the value of level 2. Its fallback is the shown value, so a missing entry shows
      // no change.
      const float shown = value_at(box.level - 1, 0.0f);
      // Before level 2 there is no earlier level to compare with: the value is shown alone.
      const float compare = !owned && box.is_upgrade && variant_b ? value_at(LevelBefore(box) - 2, shown) : shown;
      AddStatRow(shown, kStatLabelWeapon37Key, compare);
    }
  }
}

void ItemCard::AddLevelUpgradeRows(const LevelUpBoxData& box, const std::vector<UpgradeCount>& compare_upgrades, bool owned,
                                   int& slots, int& compare_slots) {
  // The level's upgrades; the extra-slot upgrades only count towards the slot row.
  const bool variant_b = GameState::IsVariantB();
  const int row_count = static_cast<int>(stat_rows.size());
  for (const UpgradeCount& entry : box.level_row.upgrades) {
    if (used_rows >= row_count) break;
    const int id = static_cast<int>(entry.upgrade);
    // These upgrades get no row of their own.
    if (id == kUpgradeDamage || id == kUpgradeLevelEffect || id == WeaponBase::kSpecialFireUpgrade) continue;
    if (id == kUpgradeGridColumns || id == kUpgradeGridRows) {
      // Columns count 1 and rows count 2, so the total tells which are present: 1 is columns, 2 is
      // rows, 3 is both. ShowSlotRow picks its text by that number.
      const int extra = id == kUpgradeGridColumns ? 1 : 2;
      slots += extra;
      // The same sum for the compared level; a different total later marks the slot row as new.
      if (ListHasKey(id, compare_upgrades)) compare_slots += extra;
      continue;
    }
    const engine::Ref<StatRowWidget>& row = stat_rows[static_cast<std::size_t>(used_rows)];
    // Advanced before the null test, so a missing widget costs its own place but does not block
    // the rows after it.
    ++used_rows;
    if (!row) continue;
    row->game_object()->SetActive(true);
    const int count = entry.count;
    UpgradeCount before;
    const bool listed_before = TryGetEntry(id, compare_upgrades, before);
    // Only upgrade offers can mark something as new. When the box is compared with its own row,
    // every upgrade is found there, so nothing is marked.
    const bool is_new = !listed_before && box.is_upgrade;
    std::string value;
    // A count of 1 leaves the value empty and the name stands alone. If a variant B upgrade raises
    // the count from 2 to 3, both numbers appear; otherwise only the new count does. Upgrade 41
    // has its own separator and endings.
    if (count > 1) {
      if (box.is_upgrade && variant_b && listed_before && before.count != count) {
        value = id == 41 ? std::to_string(before.count) + std::string(kUpgrade41Separator) + std::to_string(count) +
                               std::string(kUpgrade41Closer)
                         : std::to_string(before.count) + std::string(kChangeSeparator) + std::to_string(count) +
                               std::string(kCloser);
      } else {
        value = std::to_string(count) + (id == 41 ? std::string(kUpgrade41Suffix) : std::string());
      }
    }
    if (row->value_text) row->value_text->set_text(value);
    std::string label_text;
    if (is_new) label_text += NewTag(row->label_text);
    label_text += std::string(kUpgradeLabelOpener) + WeaponBase::BuildUpgradeName(row->label_text, id, box.weapon) +
                  std::string(kCloser);
    if (row->label_text) row->label_text->set_text(label_text);
    row->has_tooltip = true;
    row->tooltip = UpgradeTooltip(box, owned, id, kUpgrade39JoinFirst, true);
  }
}

// Adds rows for upgrades the carried weapon has beyond the level's list, as long as rows are left.
// Here the position in upgrade_counts is the upgrade id.
void ItemCard::AddCarriedUpgradeRows(const LevelUpBoxData& box, bool owned) {
  // The carried weapon's upgrades that the level's list does not hold.
  if (!box.owned_weapon) return;
  const int row_count = static_cast<int>(stat_rows.size());
  const auto& counts = box.owned_weapon->upgrade_counts;
  for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
    // These ids never get a row from the carried weapon's counts.
    if (i == 0 || i == 2 || i == 29 || i == 38) continue;
    const int count = counts[static_cast<std::size_t>(i)];
    // An upgrade in the level's list was already dealt with by AddLevelUpgradeRows and would
    // otherwise appear twice.
    if (count < 1 || ListHasKey(i, box.level_row.upgrades)) continue;
    // Out of rows: the rest of the card (slots, description, badge) is still this weapon's.
    if (used_rows >= row_count) break;
    const engine::Ref<StatRowWidget>& row = stat_rows[static_cast<std::size_t>(used_rows)];
    ++used_rows;
    if (!row) continue;
    if (row->value_text)
      row->value_text->set_text(count > 1 ? std::to_string(count) + (i == 41 ? std::string(kUpgrade41Suffix) : std::string())
                                          : std::string());
    if (row->label_text)
      row->label_text->set_text(std::string(kUpgradeLabelOpener) + WeaponBase::BuildUpgradeName(row->label_text, i, box.weapon) +
                                std::string(kCloser));
    row->has_tooltip = true;
    row->tooltip = UpgradeTooltip(box, owned, i, kUpgrade39JoinSecond, false);
    // The row is filled either way, but with a count of 1 it is shown only for the pickup orb. A
    // hidden row still keeps its place in stat_rows.
    row->game_object()->SetActive(count > 1 || box.owned_weapon->type_id == kWeaponPickupOrb);
  }
}

void ItemCard::ShowSlotRow(const LevelUpBoxData& box, int slots, int compare_slots) {
  if (!slot_row) return;
  // A total of zero hides the row, so one left from an earlier fill does not stay visible.
  if (slots <= 0) {
    slot_row->game_object()->SetActive(false);
    return;
  }
  slot_row->game_object()->SetActive(true);
  slot_row->has_tooltip = true;
  slot_row->tooltip = std::string(kSlotTooltip);
  std::string text;
  // Totals 1 to 3 map to key indices 0 to 2. The bound protects the two key arrays; a larger total
  // shows the row with an empty label.
  if (slots <= 3) {
    // The tag appears when the total differs from the compared level's, so going from columns
    // alone (1) to both (3) counts as new.
    const std::string prefix = box.is_upgrade && compare_slots != slots ? NewTag(slot_row->label_text) : std::string();
    const std::size_t k = static_cast<std::size_t>(slots - 1);
    text = prefix + (slots == 1 ? std::string(kUpgradeLabelOpener) : std::string()) +
           Localization::Translate(slot_row->label_text, kSlotKeys[k]) + std::string(kSlotCloser) +
           Localization::Translate(slot_row->label_text, kSlotSecondKeys[k]);
  }
  if (slot_row->label_text) slot_row->label_text->set_text(text);
}

void ItemCard::ShowLevelDescription(const LevelUpBoxData& box) {
  // The level's description with the part that changed from the level before marked; built in
  // kept storage, the marked parts read in place.
  const int shown_level = std::min(5, box.level);
  std::string& result = g_level_result;
  result.clear();
  if (GameState::IsVariantB()) {
    const std::string text = WeaponBase::BuildLevelUpText(description_box, box.weapon, shown_level);
    // The view points into text, so text must stay unchanged until the result is built.
    const std::string_view marked = MarkedPart(text);
    std::string& marked_form = g_level_marked_form;
    // Rebuilds the marked part together with its markers. This is the piece searched for in the
    // text, so that the markers vanish when it is replaced.
    marked_form.assign(kMarkerOpener);
    marked_form += marked;
    marked_form += kMarkerCloser;
    // One less than this is the level the offer starts from: level 3 with levels_gained 0 and no
    // over-levels gives 3, and the text of level 2 is fetched for comparison.
    const int a = LevelBefore(box);
    if (box.is_upgrade) {
      if (a - 1 > 0) {
        const std::string previous = WeaponBase::BuildLevelUpText(description_box, box.weapon, std::min(5, a - 1));
        // Nothing changed between the levels, so the marked part is put back without its markers
        // and without any highlight.
        if (previous == text) {
          GameUtils::ReplaceFirstInto(result, text, marked_form, marked);
        } else if (previous.empty()) {
          // The level before had no text, so the description as a whole is tagged as new.
          result += NewTag(description_box);
          result += text;
        } else {
          const std::string_view previous_marked = MarkedPart(previous);
          if (marked.empty()) {
            result = text;
          } else {
            // The replacement is built after the marked form, in the same kept text.
            const std::size_t form_size = marked_form.size();
            // With 10 marked before and 12 now, the replacement reads opener, 10, arrow, 12,
            // closer. Without an earlier marked part, only the new one is shown, behind the opener
            // for new parts.
            if (!previous_marked.empty()) {
              marked_form += kDescriptionChangeOpener;
              marked_form += previous_marked;
              marked_form += kDescriptionArrow;
            } else {
              marked_form += kDescriptionNewPartOpener;
            }
            marked_form += marked;
            marked_form += kCloser;
            // The view is made only after the last append, since growing the string may move its
            // storage and leave an older view dangling.
            const std::string_view both(marked_form);
            GameUtils::ReplaceFirstInto(result, text, both.substr(0, form_size), both.substr(form_size));
          }
        }
      }
    } else if (marked.empty()) {
      result = text;
    } else {
      GameUtils::ReplaceFirstInto(result, text, marked_form, marked);
    }
  } else {
    result += WeaponBase::BuildUpgradeText(description_box, box.weapon, shown_level);
  }
  if (description_box) {
    description_box->set_text(result);
    // Moves the description to the end of its parent's children, after the siblings there.
    description_box->transform()->SetAsLastSibling();
  }
}

void ItemCard::ShowOfferBadge(const LevelUpBoxData& box, bool owned) {
  // An offer counts the levels it brings; a carried weapon hides the offer's parts.
  if (!GameState::IsVariantB()) return;
  if (!owned) {
    if (box.levels_gained >= 1) {
      // For an upgrade, levels_gained counts the levels beyond the first, so 1 is shown as 2. A
      // new weapon shows the number as it is.
      ShowCountBadge(box.is_upgrade ? box.levels_gained + 1 : box.levels_gained);
    } else {
      HideCountBadge();
    }
  } else {
    SetShown(offer_only_a, false);
    SetShown(offer_only_b, false);
  }
}

// Fills the card for a run item. Unlike Fill it goes on without a player or HUD, in which case the
// card material is empty.
void ItemCard::FillCompact(const RunItemData& item, int price, int item_id) {
  const bool variant_b = GameState::IsVariantB();
  // The mode; nothing to show without a player and its HUD.
  static const Weaponary kNoRecord;
  // The empty name also keeps ShowCategoryTooltip from showing the category of a weapon that was
  // on this card before.
  weapon_record = kNoRecord;  // a copy of the empty record: the kept texts and lists keep their room
  sell_value_ = 0;
  const auto palette_at = [&](int rarity) {
    // A rarity outside the palette gives white instead of reading past its end.
    return rarity >= 0 && rarity < static_cast<int>(rarity_palette.size()) ? rarity_palette[static_cast<std::size_t>(rarity)]
                                                                            : engine::Color::white();
  };
  Tint(frame_image, palette_at(item.rarity));
  GameHud* hud = PlayerHud();
  card_material = hud != nullptr ? hud->card_material : engine::Ref<engine::Material>{};
  // Variant B: the second frame and the button in the rarity's colour (or the highlight), with the card material.
  if (variant_b) {
    if (second_frame) second_frame->game_object()->SetActive(true);
    Tint(second_frame, palette_at(item.rarity));
    Tint(ButtonImage(select_button), palette_at(item.rarity));
    // Must come before the materials are applied, because the lambda reads card_material when it
    // is called.
    if (item.rarity == 5 && hud != nullptr) card_material = hud->card_material_rarity5;
    const auto apply_materials = [&] {
      ApplyMaterial(ButtonImage(select_button), card_material);
      ApplyMaterial(second_frame, card_material);
      ApplyMaterial(frame_image, card_material);
    };
    apply_materials();
    // The special style is applied after the rarity colours and so overrides them.
    if (special_style) {
      Tint(frame_image, highlight_color);
      if (second_frame) second_frame->game_object()->SetActive(true);
      Tint(second_frame, highlight_color);
      Tint(ButtonImage(select_button), highlight_color);
      apply_materials();
    }
  }
  // The rows of the previous offer go.
  ClearRows(false);
  // The rows of the previous offer go.
  if (header_text) Localization::SetText(header_text, kNewOfferHeaderKey, {std::string(kHeaderArgument)});
  if (name_text) Localization::SetText(name_text, item.name);
  if (icon_image) icon_image->set_sprite(item.sprite);
  // The weapon's name.
  if (rarity_text) {
    // The special label wins over the rarity. Here the key uses the rarity itself, 0 to 5, while
    // the weapon card uses the level minus 1.
    if (special_style || item.kind == 3) {
      Localization::SetText(rarity_text, kSpecialLabelKey, {std::string(kLabelArgument)});
    } else if (item.rarity >= 0 && item.rarity <= 5) {
      text_scratch_.assign(kRarityLabelKeyPrefix).append(std::to_string(item.rarity));
      Localization::SetText(rarity_text, text_scratch_, {std::string(kLabelArgument)});
    }
    // The scratch text held the label key until here; it may be overwritten only because SetText
    // has already used that key.
    text_scratch_.assign(rarity_text->text()).append(kNameSeparator);
    Localization::AppendTranslation(text_scratch_, rarity_text, kCompactSuffixKey);
    rarity_text->set_text(text_scratch_);
  }
  // Price.
  if (price_text) price_text->set_text(std::to_string(price));
  // Passes on the price text written just above, or formats the number again when there is no such
  // text.
  if (price_label) Localization::SetText(price_label, kPriceKey, {price_text ? price_text->text() : std::to_string(price)});
  // The weapon's icon.
  if (GameState::run_item_table && description_box)
    Localization::SetText(description_box, item.text,
                          RunItemDataTable::BuildDescriptionArgs(RunItemId{item_id}).value_or(Localization::Args{}));
  // Items show no count badge.
  HideCountBadge();
}

// Shows the current price and, if it differs from the base, the base price with an arrow. The
// group hidden or shown is the parent of the base price text, so whatever else sits under that
// parent goes with it.
void ItemCard::ShowPrice(int current, int base) {
  const engine::Ref<engine::GameObject> base_group =
      base_price_text && base_price_text->transform()->parent() ? base_price_text->transform()->parent()->game_object()
                                                                : engine::Ref<engine::GameObject>{};
  if (base == current) {
    SetShown(base_group, false);
    if (price_arrow) price_arrow->game_object()->SetActive(false);
  } else {
    // With base 50 and current 40 the arrow is flipped by a y scale of -1 and turns green; with 40
    // and 50 it keeps its direction and turns red.
    const bool cheaper = base > current;
    SetShown(base_group, true);
    if (price_arrow) {
      price_arrow->transform()->set_local_scale(engine::Vector3{1.0f, cheaper ? -1.0f : 1.0f, 1.0f});
      price_arrow->game_object()->SetActive(true);
      price_arrow->set_color(cheaper ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    }
    if (base_price_text) Localization::SetText(base_price_text, kPriceKey, {static_cast<int32_t>(base)});
  }
  if (price_text) price_text->set_text(std::to_string(current));
  if (price_label) Localization::SetText(price_label, kPriceKey, {std::to_string(current)});
}

void ItemCard::ShowCountBadge(int n) {
  if (!count_badge) return;
  if (count_badge->text) count_badge->text->set_text(std::string(kBadgePrefix) + std::to_string(n));
  count_badge->shown = true;
  count_badge->game_object()->SetActive(true);
  // The second object is switched separately, in step with the badge; HideCountBadge does the
  // reverse for both.
  SetShown(count_badge->second_object, true);
}

void ItemCard::HideCountBadge() {
  if (!count_badge) return;
  count_badge->shown = false;
  count_badge->game_object()->SetActive(false);
  SetShown(count_badge->second_object, false);
}

// Prints the amount stored by the last fill, which is above zero only for a carried weapon with a
// price.
void ItemCard::ShowSellTooltip() {
  Player* p = GameState::player.get();
  if (p == nullptr || !p->shop) return;
  p->shop->ShowTooltip(Localization::Translate({}, kSellTooltipKey) + std::to_string(sell_value_) + std::string(kSellTooltipSuffix));
}

void ItemCard::ShowCategoryTooltip() {
  // Needs a subcategory as well as a name, so cards filled with a run item and weapons without a
  // subcategory show no category tooltip.
  if (!GameState::IsVariantB() || weapon_record.name.empty() || weapon_record.text_a.empty()) return;
  // The key lies in shared storage and is passed on at once, before another card can overwrite it.
  if (GameHud* hud = PlayerHud()) hud->ShowTooltipKey(CategoryKey(kCategoryTooltipSuffix));
}

void ItemCard::HideTooltip() {
  if (GameHud* hud = PlayerHud()) hud->HideTooltip();
}

}  // namespace game
