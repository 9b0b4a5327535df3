// The upgrade card itself: its data, where its id, item and children come from, the UI events that
// show it in the detail views, and its description arguments.
#include "src/hud/upgrade_card.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/level_tree_node.h"
#include "src/hud/preview_menu_host.h"
#include "src/hud/ui_input.h"
#include "src/run/skill_tree.h"

namespace game {

const engine::FieldTable<UpgradeCost> UpgradeCost::fields{{"currency_kind", &UpgradeCost::currency_kind},
                                                          {"amount", &UpgradeCost::amount}};

const engine::FieldTable<UpgradeCardVisuals> UpgradeCardVisuals::fields{
    {"icon", &UpgradeCardVisuals::icon},
    {"level_marker", &UpgradeCardVisuals::level_marker},
    {"button_graphic", &UpgradeCardVisuals::button_graphic},
    {"accent_image", &UpgradeCardVisuals::accent_image},
    {"detail_image", &UpgradeCardVisuals::detail_image},
    {"frame_image", &UpgradeCardVisuals::frame_image},
    {"level_text", &UpgradeCardVisuals::level_text},
    {"accent_colour", &UpgradeCardVisuals::accent_colour},
    {"kind", &UpgradeCardVisuals::kind}};
ENGINE_COMPONENT(UpgradeCardVisuals);

// An unavailable card gets a black icon but a grey accent and frame. Each image is optional, and
// the level marker is left to ShowLevelMarker.
void UpgradeCardVisuals::ShowAvailable(bool available) const {
  if (icon) icon->set_color(available ? kWhite : kBlack);
  if (accent_image) accent_image->set_color(available ? accent_colour : kGrey);
  if (frame_image) frame_image->set_color(available ? kWhite : kGrey);
}

void UpgradeCardVisuals::ShowLevelMarker(bool shown, bool full) const {
  if (!level_marker) return;
  level_marker->game_object()->SetActive(shown);
  // The colour is read back and only its alpha replaced, so the marker keeps the tint it was
  // given. This also happens while it is hidden.
  engine::Color c = level_marker->color();
  c.a = full ? 1.0f : 0.5f;
  level_marker->set_color(c);
}

// The parents and node_data_taken are absent from this table because they are filled at run time.
const engine::FieldTable<UpgradeCard> UpgradeCard::fields{{"button", &UpgradeCard::button},
                                                          {"visuals", &UpgradeCard::visuals},
                                                          {"card_id", &UpgradeCard::card_id},
                                                          {"name_key", &UpgradeCard::name_key},
                                                          {"description_key", &UpgradeCard::description_key},
                                                          {"rarity", &UpgradeCard::rarity},
                                                          {"character_item", &UpgradeCard::character_item},
                                                          {"costs", &UpgradeCard::costs},
                                                          {"children", &UpgradeCard::children},
                                                          {"links", &UpgradeCard::links},
                                                          {"available", &UpgradeCard::available}};
const engine::MessageTable<UpgradeCard> UpgradeCard::messages{{"OnClick", &UpgradeCard::OnClick}};
ENGINE_COMPONENT(UpgradeCard);

namespace {

using Args = Localization::Args;

// The numbers after the rarity tag, by card id. The ids not listed take no arguments at all.
const std::unordered_map<int, Args>& CardArguments() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::unordered_map<int, Args> table = [] {
    std::unordered_map<int, Args> t;
    // Gives every listed id the same whole numbers. An assignment replaces an earlier row, so an
    // id listed twice would keep its last values.
    auto ints = [&t](std::initializer_list<int> ids, std::initializer_list<int32_t> values) {
      for (int id : ids) t[id] = Args(values.begin(), values.end());
    };
    // For rows with fractions or a mix of types. Whole numbers in a mixed row are spelled int32_t
    // so that they stay integers beside the floats.
    auto row = [&t](int id, Args values) { t[id] = std::move(values); };
    // An empty row is not the same as no row: these cards still get the rarity tag, while an id
    // without a row, such as 2, gets no arguments.
    ints({6, 7, 12, 21, 23, 27, 29, 33, 40, 98, 102, 104, 111, 120, 125, 141, 142, 144}, {});
    ints({35, 37, 60, 103, 116, 126, 156}, {1});
    ints({11, 18, 31, 41, 61, 62, 68, 109, 110, 114, 115, 117, 131}, {2});
    ints({4, 86, 119, 124, 129, 132, 133, 136}, {3});
    ints({5, 19, 81, 93, 121, 135, 161}, {4});
    ints({38, 44, 50, 88, 106, 128, 130, 143, 151}, {5});
    ints({138}, {6});
    ints({1}, {8});
    ints({26, 108}, {10});
    ints({55, 67}, {15});
    ints({46, 148}, {20});
    ints({94, 100, 137}, {25});
    ints({85}, {30});
    ints({25, 112}, {35});
    ints({34}, {40});
    ints({91}, {50});
    ints({75}, {90});
    row(10, {0.1f});
    row(63, {0.05f});
    row(30, {0.02f});
    row(49, {3.0f});
    // From here on the order of the values matters, since they follow the tag as successive
    // arguments: card 13 passes 2 and then 30.
    ints({13}, {2, 30});
    ints({24}, {200, 14});
    row(45, {0.1, int32_t{90}});
    ints({53}, {5, 10});
    row(54, {0.25f, int32_t{1}});
    row(56, {50.0f, 10.0f});
    ints({66}, {1, 250});
    ints({69}, {1, 10});
    ints({70}, {20, 10});
    ints({71}, {1, 20});
    row(73, {0.05f, int32_t{300}});
    ints({79}, {10, 15});
    row(96, {int32_t{200}, 0.25f});
    ints({97}, {1, 5});
    ints({99}, {4, 50});
    ints({101}, {15, 100});
    ints({127}, {25, 75});
    ints({145}, {120, 10});
    ints({150}, {100, 10});
    ints({152}, {50, 50});
    ints({153}, {1, 0});
    ints({157}, {50, 10});
    ints({160}, {10, 2});
    ints({47}, {5, 20, 1});
    ints({72}, {100, 15, 10});
    ints({80}, {50, 1, 4});
    row(87, {int32_t{3}, int32_t{60}, 0.1f});
    ints({90}, {25, 15, 5});
    ints({122}, {10, 2, 25});
    ints({147}, {10, 5, 40});
    ints({155}, {40, 5, 10});
    ints({146}, {10, 25, 10, 5});
    ints({149}, {30, 50, 5, 5});
    ints({22}, {25, 20, 10, 50, 25});
    row(48, {5.0f, int32_t{50}, 25.0f, 5.0f, 12.0f});
    ints({158}, {10, 30, 20, 2, 5});
    ints({159}, {15, 5, 60, 15, 5, 5});
    ints({154}, {30, 6, 15, 40, 15, 5, 50});
    return t;
  }();
  return table;
}

// The character item's numbers at the card's level, when the item has per-level data.
std::optional<Args> ItemArguments(const UpgradeCard& card, const std::string& tag) {
  // The result has two kinds of nothing. No value means the item has no per-level data and the
  // caller goes on to the card id's numbers; an empty list is a final answer, and the description
  // takes no arguments.
  const CharacterItemDataTable* table = GameState::character_item_table.get();
  const CharacterItemData* item = table != nullptr ? table->map.live_map().Get(CharacterItemId{card.character_item}) : nullptr;
  if (item == nullptr) return std::nullopt;
  // A card not bought yet describes the item's first level.
  const std::size_t index = static_cast<std::size_t>(std::max(0, card.Level() - 1));
  // Modifiers take precedence over effect lists when an item has both. Levels 0 and 1 read row 0
  // and level 3 reads row 2, or row 1 if there are only two.
  if (!item->level_modifiers.empty()) {
    // An item with fewer rows than the card has levels describes its last row.
    const ModifierRecord& row = item->level_modifiers[std::min(index, item->level_modifiers.size() - 1)];
    // The flat value counts only when it is above zero; a flat 5 gives 5, while a flat 0 with a
    // percent value of 0.15 gives 0.15.
    const float value = row.flat_value > 0.0f ? row.flat_value : row.percent_value;
    return Args{tag, value};
  }
  if (!item->level_effect_lists.empty()) {
    const EffectHolder& level = item->level_effect_lists[std::min(index, item->level_effect_lists.size() - 1)];
    const EffectHolder::EffectList* effects = level.effects();
    // Only the first effect of the level supplies arguments. If it is missing the answer is an
    // empty list, so the numbers of the card id are not used instead.
    if (effects == nullptr || effects->empty() || !(*effects)[0]) return Args{};
    return (*effects)[0]->GetDescriptionArgs(tag).value_or(Args{});
  }
  // An item with neither kind of level data leaves the description to the card id.
  return std::nullopt;
}

}  // namespace

void UpgradeCard::TakeNodeData() {
  if (node_data_taken) return;
  // Set before the lookup, so a card without a node is searched only once and keeps the values it
  // already had. Later changes to the node are not copied.
  node_data_taken = true;
  SkillTreeNode* node = game_object()->GetComponent<SkillTreeNode>().get();
  if (node == nullptr) return;
  // Level() and the argument table both look up by card_id, so this has to run before either is
  // asked about a card that stands on a node.
  card_id = node->node_index;
  character_item = node->linked_item;
  children = node->children;
}

int UpgradeCard::Level() const { return SkillTreeNode::LevelOf(card_id); }

// The child may be the card itself or another component on the card's object, so the cast is tried
// before the object is searched. A null child and an object without a card both give null.
UpgradeCard* UpgradeCard::CardOf(const engine::Ref<engine::Component>& child) {
  engine::Component* c = child.get();
  if (c == nullptr) return nullptr;
  if (auto* card = dynamic_cast<UpgradeCard*>(c)) return card;
  return c->game_object()->GetComponent<UpgradeCard>().get();
}

// Rarities 2, 3 and 4 share the third tag; negative values and those above 4 take the last one.
const char* UpgradeCard::RarityTag(int rarity) {
  if (rarity == 0) return kRarityTags[0];
  if (rarity == 1) return kRarityTags[1];
  if (rarity >= 2 && rarity <= 4) return kRarityTags[2];
  return kRarityTags[3];
}

// A card with id 13, rarity 1 and no character item gives the second rarity tag, then 2, then 30.
Localization::Args UpgradeCard::BuildDescriptionArgs(const UpgradeCard& card) {
  const std::string tag = RarityTag(card.rarity);
  // The character item decides before the card id, when it has per-level data.
  if (card.character_item != 0)
    if (std::optional<Args> args = ItemArguments(card, tag)) return *args;
  const auto& table = CardArguments();
  const auto it = table.find(card.card_id);
  // Returns without even the tag, which keeps the list empty for a description that takes no
  // arguments.
  if (it == table.end()) return {};
  Args args{tag};
  args.insert(args.end(), it->second.begin(), it->second.end());
  return args;
}

namespace {

// Shows the card in a preview's detail view and hides that preview's level-tree detail.
void ShowIn(CharacterPreviewPanel* preview, const engine::Ref<UpgradeCard>& card) {
  // Both the menu's and the run's preview can be null, so the callers pass them on untested and
  // the check is made once here.
  if (preview == nullptr) return;
  if (preview->card_list) preview->card_list->Show(card);
  if (preview->node_detail) preview->node_detail->game_object()->SetActive(false);
}

CharacterPreviewPanel* RunPreview() {
  GameHud* hud = HudPlayerLink::RunHud();
  return hud != nullptr ? hud->characterPreview.get() : nullptr;
}

}  // namespace

void UpgradeCard::OnSelect(engine::BaseEventData& /*event_data*/) {
  const engine::Ref<UpgradeCard> self(this);
  // Selection counts only under a gamepad scheme; with a pointer, OnClick shows the card. The menu
  // and the run are tested separately, so either, both or neither may show it.
  if (PreviewMenuHost* menu = PreviewMenuHost::Live(); menu != nullptr && menu->IsGamepadScheme())
    ShowIn(menu->Preview().get(), self);
  if (HudPlayerLink::RunHud() != nullptr && UiInput::IsPlayerGamepadScheme()) ShowIn(RunPreview(), self);
}

void UpgradeCard::OnClick() {
  const engine::Ref<UpgradeCard> self(this);
  if (PreviewMenuHost* menu = PreviewMenuHost::Live()) {
    CharacterPreviewPanel* preview = menu->Preview().get();
    // Purchase takes no card: it buys the one in the detail view, which is right here because
    // OnSelect put this card there when it gained focus. The return keeps the press from also
    // reaching the run's preview.
    if (menu->IsGamepadScheme()) {
      // The selection already showed this card in the detail view: the press buys it.
      if (preview != nullptr && preview->card_list) preview->card_list->Purchase();
      return;
    }
    ShowIn(preview, self);
  }
  // Reached without a live menu, or after a menu click that was not from a gamepad. The scheme is
  // not asked here, because a click in a run only shows the card and buys nothing.
  if (HudPlayerLink::RunHud() != nullptr) ShowIn(RunPreview(), self);
}

}  // namespace game
