/*
 * Colours a level tree by the selected character's level and describes a node when it is selected
 * or the pointer enters it. LevelTreePanel::Refresh walks breadth first from the root, and
 * ApplyNode sets each node's looks and queues the new ones. The unlocked flag latched there is
 * what LevelTreeNodeDetail::Show reads for its tints and text, so a detail shown before the first
 * Refresh counts the node as locked. ShowDetail leads from the event to the detail view of each
 * preview whose input scheme matches.
 */
#include "src/hud/level_tree_node.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/run_item_table.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/item_card_view.h"
#include "src/hud/preview_menu_host.h"
#include "src/hud/ui_input.h"
#include "src/hud/upgrade_card.h"

namespace game {

// The run-time members unlocked and parents are left out, since the panel's walk works them out.
const engine::FieldTable<LevelTreeNode> LevelTreeNode::fields{{"weapon_ids", &LevelTreeNode::weapon_ids},
                                                              {"run_item_id", &LevelTreeNode::run_item_id},
                                                              {"visual", &LevelTreeNode::visual},
                                                              {"required_level", &LevelTreeNode::required_level},
                                                              {"children", &LevelTreeNode::children},
                                                              {"connectors", &LevelTreeNode::connectors}};
ENGINE_COMPONENT(LevelTreeNode);

const engine::FieldTable<LevelTreePanel> LevelTreePanel::fields{{"root", &LevelTreePanel::root}};
ENGINE_COMPONENT(LevelTreePanel);

const engine::FieldTable<LevelTreeNodeDetail> LevelTreeNodeDetail::fields{
    {"description_text", &LevelTreeNodeDetail::description_text},
    {"name_text", &LevelTreeNodeDetail::name_text},
    {"level_text", &LevelTreeNodeDetail::level_text},
    {"icon", &LevelTreeNodeDetail::icon},
    {"second_graphic", &LevelTreeNodeDetail::second_graphic}};
ENGINE_COMPONENT(LevelTreeNodeDetail);

namespace {

constexpr engine::Color kWhite = UpgradeCardVisuals::kWhite;
constexpr engine::Color kBlack = UpgradeCardVisuals::kBlack;
constexpr engine::Color kGrey = UpgradeCardVisuals::kGrey;

// An index outside the rows counts as level 0, so nodes that require level 0 are still reached.
float SelectedLevel() {
  const auto& rows = GameState::stats.arena.character_rows;
  const int c = GameState::selected_character;
  return c >= 0 && c < static_cast<int>(rows.size()) ? static_cast<float>(rows[static_cast<std::size_t>(c)].level) : 0.0f;
}

template <class T>
void Tint(const engine::Ref<T>& graphic, engine::Color colour) {
  if (graphic) graphic->set_color(colour);
}

std::string Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Shows the node in a preview's node detail and hides that preview's card detail.
void ShowIn(CharacterPreviewPanel* preview, const LevelTreeNode& node) {
  if (preview == nullptr) return;
  if (preview->node_detail) preview->node_detail->Show(node);
  if (preview->card_list) preview->card_list->game_object()->SetActive(false);
}

}  // namespace

void LevelTreePanel::Refresh() {
  if (!built) {
    queue.reserve(10);
    visited.reserve(20);
  }
  queue.clear();
  visited.clear();
  // Leaving here keeps built false, so the parent lists are still made by a later call that finds
  // a root.
  if (!root) return;
  ApplyNode(*root, root->required_level <= SelectedLevel(), {});
  // An index is used because ApplyNode appends to the queue during the loop, and growth could
  // invalidate iterators. The node is copied out of the queue for the same reason.
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const engine::Ref<LevelTreeNode> node = queue[head];
    if (!node) continue;
    for (std::size_t i = 0; i < node->children.size(); ++i) {
      const engine::Ref<engine::GameObject>& object = node->children[i];
      engine::Ref<LevelTreeNode> child = object ? object->GetComponent<LevelTreeNode>() : engine::Ref<LevelTreeNode>{};
      if (!child) continue;
      // A connector list shorter than the children is accepted: the child is then coloured without
      // a connector.
      const engine::Ref<engine::Transform> connector = i < node->connectors.size() ? node->connectors[i] : engine::Ref<engine::Transform>{};
      // Only the child's own required level decides; whether its parent was reached plays no part.
      ApplyNode(*child, SelectedLevel() >= child->required_level, connector);
    }
  }
  // Done once, because a second pass would append the same parents again. If nodes A and B both
  // list C, C ends up with both as parents, although the walk queued it only once.
  if (!built) {
    for (const auto& node : visited) {
      for (const auto& object : node->children) {
        engine::Ref<LevelTreeNode> child = object ? object->GetComponent<LevelTreeNode>() : engine::Ref<LevelTreeNode>{};
        if (!child) continue;
        if (child->parents.empty()) child->parents.reserve(3);
        child->parents.push_back(node);
      }
    }
    built = true;
  }
}

void LevelTreePanel::ApplyNode(LevelTreeNode& node, bool reached, const engine::Ref<engine::Transform>& connector) {
  // The third child of the connector is the part switched on and off, hence the count check before
  // GetChild(2).
  if (connector && connector->child_count() > 2) connector->GetChild(2)->game_object()->SetActive(reached);
  // Never cleared here. If level 5 reaches a node requiring 4 and a later Refresh runs with level
  // 2, the level marker gets false but the node still shows as available.
  if (reached) node.unlocked = true;
  if (UpgradeCardVisuals* v = node.visual.get()) {
    v->ShowAvailable(node.unlocked);
    v->ShowLevelMarker(reached, reached);
  }
  // A node met through a second parent, or again in a cycle, is not walked again.
  const engine::Ref<LevelTreeNode> self(&node);
  // This test comes after the connector and looks are set, so every connector into a shared node
  // is updated. Moving it up would skip all but the first, and dropping it would make a cycle
  // endless.
  if (std::find(visited.begin(), visited.end(), self) != visited.end()) return;
  visited.push_back(self);
  queue.push_back(self);
}

void LevelTreeNode::ShowDetail(bool gamepad_event) {
  if (PreviewMenuHost* menu = PreviewMenuHost::Live(); menu != nullptr && menu->IsGamepadScheme() == gamepad_event)
    ShowIn(menu->Preview().get(), *this);
  // Not an else branch: the menu and the run's HUD are each checked against their own scheme, so
  // one event can reach both, either or neither.
  if (GameHud* hud = HudPlayerLink::RunHud(); hud != nullptr && UiInput::IsPlayerGamepadScheme() == gamepad_event)
    ShowIn(hud->characterPreview.get(), *this);
}

void LevelTreeNode::OnSelect(engine::BaseEventData& /*event_data*/) { ShowDetail(true); }

void LevelTreeNode::OnPointerEnter(engine::PointerEventData& /*event_data*/) { ShowDetail(false); }

void LevelTreeNodeDetail::Show(const LevelTreeNode& node) {
  if (!game_object()->active_self()) game_object()->SetActive(true);
  std::string level_key;
  // A run item takes precedence over any weapons listed. In both branches a missing table gives a
  // default record, so the view is still filled in.
  if (node.run_item_id != 0) {
    const RunItemDataTable* items = GameState::run_item_table.get();
    const RunItemData record = items != nullptr ? items->Get(RunItemId{node.run_item_id}) : RunItemData{};
    Localization::SetText(name_text, record.name);
    Localization::SetText(description_text, record.text,
                          RunItemDataTable::BuildDescriptionArgs(RunItemId{node.run_item_id}).value_or(Localization::Args{}));
    if (icon) icon->set_sprite(record.sprite);
    level_key = kRunItemLevelKey;
  } else {
    const WeaponaryTable* weapons = GameState::weaponary_table.get();
    // Only the first weapon is described, and an empty list falls back to WeaponId::None.
    const int weapon = node.weapon_ids.empty() ? static_cast<int>(WeaponId::None) : node.weapon_ids.front();
    const Weaponary record = weapons != nullptr ? weapons->GetByWeaponId(weapon) : Weaponary{};
    Localization::SetText(name_text, record.name);
    Localization::SetText(description_text, record.description);
    if (icon) icon->set_sprite(record.sprite);
    // Category 2 gives "Melee" and so "level_node_level_melee"; an unknown category ends in
    // "none". Renaming a category therefore changes the key looked up here.
    level_key = kWeaponLevelKeyPrefix + Lower(ItemCardView::CategoryName(record.category));
  }
  Tint(icon, node.unlocked ? kWhite : kBlack);
  Tint(second_graphic, node.unlocked ? kWhite : kGrey);
  if (level_text) {
    // The tree stores levels from 0; the player counts them from 1.
    const Localization::Args level{static_cast<int32_t>(std::lround(node.required_level + 1.0f))};
    // Both lines receive the same level argument: a stored 4.0 becomes 5 in each.
    level_text->set_text(Localization::Translate(level_text, level_key, level) + kSeparator +
                         Localization::Translate(level_text, node.unlocked ? kUnlockedKey : kLockedKey, level));
  }
  if (GameState::sound_player) GameState::sound_player->PlaySound(kNodeSound, 1, 1.0f);
}

}  // namespace game
