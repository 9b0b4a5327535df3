#include "src/run_ui/item_card.h"

#include <algorithm>
#include <string>

#include "engine/core/boxed.h"
#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/localization.h"
#include "src/hud/device_glyph_pair.h"

namespace game {

const engine::FieldTable<ItemCard> ItemCard::fields{
    {"header_text", &ItemCard::header_text},
    {"name_text", &ItemCard::name_text},
    {"rarity_text", &ItemCard::rarity_text},
    {"icon_image", &ItemCard::icon_image},
    {"stat_rows", &ItemCard::stat_rows},
    {"price_text", &ItemCard::price_text},
    {"frame_image", &ItemCard::frame_image},
    {"rarity_palette", &ItemCard::rarity_palette},
    {"price_label", &ItemCard::price_label},
    {"base_price_text", &ItemCard::base_price_text},
    {"price_arrow", &ItemCard::price_arrow},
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
    {"detail_buttons", &ItemCard::detail_buttons},
};

ENGINE_COMPONENT(ItemCard);

namespace {

void SetPrice(const engine::Ref<engine::TMP_Text>& text, const char* key, int value) {
  if (text) Localization::SetText(text, key, {engine::Boxed{value}});
}

void Tint(const engine::Ref<engine::Graphic>& graphic, const std::array<engine::Color, 5>& palette, int index) {
  if (graphic) graphic->set_color(palette[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(palette.size()) - 1))]);
}

}  // namespace

void ItemCard::Fill(const LevelUpBoxData& box, bool owned) {
  owned_mode = owned;
  const WeaponaryTable* table = GameState::weaponary_table.get();
  const Weaponary record = table != nullptr ? table->GetByWeaponId(box.weapon) : Weaponary{};
  used_rows = 0;
  if (name_text) {
    const int shown_level = box.over_level > 0 ? box.level + box.over_level : box.level;
    std::string name = Localization::Translate(name_text, record.name);
    if (!GameState::IsVariantB() || box.level >= 2) name += std::string(kNameSeparator) + GameUtils::ToRoman(std::max(1, shown_level));
    Localization::SetText(name_text, name);
  }
  if (icon_image) icon_image->set_sprite(record.sprite);
  if (owned) {
    const int sell = static_cast<int>(static_cast<float>(box.price) * 0.3f);
    SetPrice(price_text, kSellPriceKey, sell);
    SetPrice(price_label, kSellPriceKey, sell);
  } else {
    SetPrice(price_text, kPriceKey, box.price);
    SetPrice(price_label, kPriceKey, box.price);
  }
  Tint(frame_image, rarity_palette, std::min(4, box.level - 1));
}

void ItemCard::FillCompact(const RunItemData& item, int price, int /*item_id*/) {
  Tint(frame_image, rarity_palette, item.rarity);
  used_rows = 0;
  if (name_text) Localization::SetText(name_text, Localization::Translate(name_text, item.name));
  if (icon_image) icon_image->set_sprite(item.sprite);
  if (price_text) price_text->set_text(std::to_string(price));
  SetPrice(price_label, kPriceKey, price);
}

void ItemCard::ShowPrice(int current, int base) {
  engine::Ref<engine::GameObject> group;
  if (base_price_text) {
    if (engine::Ref<engine::Transform> parent = base_price_text->transform()->parent()) group = parent->game_object();
  }
  if (base == current) {
    if (group) group->SetActive(false);
    if (price_arrow) price_arrow->game_object()->SetActive(false);
  } else {
    const bool cheaper = base > current;
    if (group) group->SetActive(true);
    if (price_arrow) {
      price_arrow->transform()->set_local_scale({1.0f, cheaper ? -1.0f : 1.0f, 1.0f});
      price_arrow->game_object()->SetActive(true);
      price_arrow->set_color(cheaper ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    }
    SetPrice(base_price_text, kPriceKey, base);
  }
  if (price_text) price_text->set_text(std::to_string(current));
  if (price_label) Localization::SetText(price_label, kPriceKey, {engine::Boxed{price_text ? price_text->text() : std::to_string(current)}});
}

}  // namespace game
