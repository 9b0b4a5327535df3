// Every tooltip of a run, the card of a hovered loadout cell, the panel that offers a found item
// and the labels that show the current key bindings.
#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/player_input.h"
#include "engine/math/vector3.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_options.h"
#include "src/hud/hud_player_link.h"
#include "src/hud/hud_texts.h"
#include "src/hud/item_card_view.h"
#include "src/hud/key_label.h"
#include "src/hud/loadout_slot_view.h"
#include "src/hud/stat_row_widget.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/ui_input.h"
#include "src/hud/upgrade_card.h"
#include "src/hud/weapon_card_hover.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// While this lock runs, both ClosePickupPanel and AcceptPickup ignore their calls.
constexpr float kPickupInputLock = 0.15f;
// Keeps a tooltip clear of the pointer; it is not applied when a gamepad is in use.
constexpr engine::Vector2 kPointerOffset{10.0f, 10.0f};
constexpr float kKeyHintsHiddenY = 507.5f;
// Two steps of a 32-bit float below 630, as the layout was measured.
constexpr float kKeyHintsShownY = 629.9998779296875f;
// Measured from the cell, since the card is made its child: 100 units below the cell's origin.
const engine::Vector3 kCellCardPosition{0.0f, -100.0f, 0.0f};

engine::Vector2 Add(engine::Vector2 a, engine::Vector2 b) { return {a.x + b.x, a.y + b.y}; }

void SetLabel(const engine::Ref<engine::TMP_Text>& text, const std::string& value) {
  if (text) text->set_text(value);
}

}  // namespace

// Gives the canvas position for a tooltip: the selected object with a gamepad, otherwise the
// pointer plus the offset. A pointer at (300, 200) with offset (10, 10) gives (310, 210).
engine::Vector2 GameHud::TooltipAnchor(engine::Vector2 pointer_offset) const {
  // Without a canvas there is nothing to convert to, so the bare offset is returned.
  if (!canvasRect) return pointer_offset;
  if (UiInput::IsPlayerGamepadScheme()) {
    // Nothing selected: the canvas origin, as for a transform at the world origin.
    auto selected = eventSystem ? eventSystem->current_selected_game_object() : engine::Ref<engine::GameObject>{};
    return selected ? GameUtils::WorldToCanvas(canvasRect, selected->transform()) : engine::Vector2{0, 0};
  }
  return Add(GameUtils::ScreenToCanvas(canvasRect), pointer_offset);
}

void GameHud::ShowTooltipKey(std::string_view key, const Localization::Args& args) {
  if (tooltip) tooltip->ShowAt(TooltipAnchor({0, 0}), key, args);
}

void GameHud::ShowTooltipText(std::string_view title_key, std::string_view body_key, const Localization::Args& body_args) {
  if (!tooltip3) return;
  tooltip3->ShowAt(TooltipAnchor(kPointerOffset), title_key);
  Localization::SetText(tooltip3->secondaryText, body_key, body_args);
}

void GameHud::ShowTooltipWithOffset(std::string_view key, engine::Vector2 offset) {
  // The offset is added outside TooltipAnchor, so it holds for the gamepad too, unlike an offset
  // passed into it.
  if (tooltip) tooltip->ShowAt(Add(TooltipAnchor({0, 0}), offset), key);
}

void GameHud::ShowTooltipAtTransform(std::string_view key, engine::Ref<engine::Transform> target, engine::Vector2 offset) {
  // Placed from the target alone; pointer and gamepad selection play no part.
  if (!tooltip || !canvasRect || !target) return;
  tooltip->ShowAt(Add(GameUtils::WorldToCanvas(canvasRect, target), offset), key);
}

void GameHud::ShowUpgradeTooltip(int item_key) {
  if (!tooltip4) return;
  const engine::Vector2 p = TooltipAnchor(kPointerOffset);
  const CharacterItemDataTable* items = GameState::character_item_table.get();
  // With no table the record is a default one, so the tooltip still opens with that record's name.
  const CharacterItemData record = items != nullptr ? items->Get(static_cast<CharacterItemId>(item_key)) : CharacterItemData{};
  engine::Ref<UpgradeCard> card;
  // Looks for the item among the cards of the panel now open in the character preview; the first
  // match is used.
  if (characterPreview && characterPreview->current_card_panel) {
    for (const auto& c : characterPreview->current_card_panel->cards) {
      if (c && c->character_item == item_key) {
        card = c;
        break;
      }
    }
  }
  if (card) {
    // A card can fill its description with its own values. Without one, the record's plain text is
    // used; the title comes from the record either way.
    Localization::SetText(tooltip4->secondaryText, card->description_key, UpgradeCard::BuildDescriptionArgs(*card));
  } else {
    Localization::SetText(tooltip4->secondaryText, record.text_a);
  }
  tooltip4->ShowAt(p, record.name);
}

void GameHud::HideTooltip() {
  if (tooltip) tooltip->Hide();
}
void GameHud::HideTooltip2() {
  if (tooltip2) tooltip2->Hide();
}
void GameHud::HideTooltip3() {
  if (tooltip3) tooltip3->Hide();
}
void GameHud::HideTooltip4() {
  if (tooltip4) tooltip4->Hide();
}

void GameHud::ShowCellItemCard(engine::Ref<LoadoutSlotView> cell) {
  if (!cell || !cell->IsUnlocked() || !cellItemCard) return;
  // The card becomes the cell's child, and the cell and its row go last so that it draws on top.
  cellItemCard->transform()->SetParent(cell->transform(), false);
  cell->transform()->SetAsLastSibling();
  if (auto row = cell->transform()->parent()) row->SetAsLastSibling();
  if (tooltip2) tooltip2->ShowAt({0, 0}, HudText::kCellCardHint);
  // Set on every call, because reparenting above keeps the card's local placement from before.
  if (auto rt = cellItemCard->transform().As<engine::RectTransform>()) {
    rt->set_local_position(kCellCardPosition);
  } else {
    cellItemCard->transform()->set_local_position(kCellCardPosition);
  }
  const Player* p = player.get();
  // From here on only the card's contents are at stake. With no player, a group out of range or an
  // empty slot, the card stays where it was placed with its earlier contents.
  if (p == nullptr || cell->group < 0 || cell->group >= Player::kGroupCount) return;
  const auto& group = p->weapons[static_cast<std::size_t>(cell->group)];
  if (cell->slot < 0 || cell->slot >= static_cast<int>(group.size()) || !group[static_cast<std::size_t>(cell->slot)]) return;
  const engine::Ref<WeaponBase>& weapon = group[static_cast<std::size_t>(cell->slot)];
  LevelUpBoxData box;
  box.weapon = weapon->type_id;
  // The weapon counts levels from 0 and the box from 1: a weapon at level 2 gives box level 3 but
  // reads row 2 of the record.
  box.level = weapon->level + 1;
  if (p->weapon_item_table) {
    const WeaponItemRecord record = p->weapon_item_table->Get(static_cast<WeaponId>(weapon->type_id));
    // A level outside the record's rows leaves level_row at its default.
    if (weapon->level >= 0 && weapon->level < static_cast<int>(record.levels.size())) {
      box.level_row = record.levels[static_cast<std::size_t>(weapon->level)];
    }
  }
  box.owned_weapon = weapon;
  // The card's hover tells the same weapon's description.
  if (engine::Ref<WeaponCardHover> hover = cellItemCard->game_object()->GetComponentInChildren<WeaponCardHover>(true))
    hover->weaponId = weapon->type_id;
  // Hiding the parent of the first stat row takes everything under that parent off the card in
  // variant B.
  if (GameState::IsVariantB() && !cellItemCard->stat_rows.empty() && cellItemCard->stat_rows[0]) {
    if (auto parent = cellItemCard->stat_rows[0]->transform()->parent()) parent->game_object()->SetActive(false);
  }
  cellItemCard->Fill(box, true);
}

void GameHud::ShowPickupPanel(const RunItemData& item, int mode) {
  // Started with each panel, so input still held from collecting the item cannot act on the new
  // offer.
  inputLockTime = kPickupInputLock;
  if (pickupPanel) pickupPanel->SetActive(true);
  // The card reads the table's record in place: a copy's texts and lists would be made at each pickup.
  if (pickupCard) pickupCard->FillCompact(item, 0, mode);
  if (pickupTitle) {
    // The buffer is a member reused between pickups, and the translation is appended to it, so it
    // must be emptied first.
    pickupTitle_.clear();
    Localization::AppendTranslation(pickupTitle_, pickupTitle, HudText::kPickupTitle);
    pickupTitle->set_text(pickupTitle_);
  }
  HideHudGroup();
}

void GameHud::ClosePickupPanel() {
  // The input that collected the item must not also dismiss its panel.
  if (inputLockTime > 0.0f) return;
  if (pickupPanel) pickupPanel->SetActive(false);
  // Resuming comes after the lock test: a refused close also leaves the player paused.
  if (Player* p = player.get()) p->Resume();
}

void GameHud::AcceptPickup() {
  // Tested here as well as in ClosePickupPanel. Without it the item would be granted while the
  // panel refused to close, and a second press would ask for the grant again.
  if (inputLockTime > 0.0f) return;
  // The grant comes before closing, because closing resumes the player.
  if (Player* p = player.get()) p->GrantPendingItem();
  ClosePickupPanel();
}

std::string GameHud::BindingText(const engine::Ref<engine::InputActionReference>& reference, int binding) const {
  // A missing reference or action gives an empty text, which blanks the label instead of leaving
  // an old key on it.
  if (!reference || !reference->action()) return "";
  engine::Ref<engine::InputAction> action = reference->action();
  // The player's own actions carry its binding overrides; the reference's action is found there by id.
  const Player* p = player.get();
  if (p != nullptr && p->input && p->input->player_input && p->input->player_input->actions()) {
    const auto& own_actions = p->input->player_input->actions();
    // The name serves only when the action has no id. If the player's set lacks the action, the
    // reference's own one is used, without the player's overrides.
    if (auto own = own_actions->FindAction(action->id().empty() ? action->name() : action->id())) action = own;
  }
  return action->GetBindingDisplayString(binding, static_cast<engine::DisplayStringOptions>(bindingDisplayOptions));
}

void GameHud::RefreshInteractKeyLabel() {
  // Kept in a member as well as on the label, so the two always change together here.
  interactKeyString = BindingText(interactAction, interactBindingIndex);
  SetLabel(interactKeyLabel, interactKeyString);
}

void GameHud::RefreshKeyLabels() {
  // The numbers are positions in each action's list of bindings, so reordering those bindings
  // would change which key is shown.
  SetLabel(primaryKeyTextA, BindingText(primaryActionA, 4));
  SetLabel(primaryKeyTextB, BindingText(primaryActionB, 0));
  // These labels carry their own action and binding index, so a new one needs only an entry in
  // keyLabels.
  auto refresh = [this](const engine::Ref<KeyLabel>& label) {
    if (label) SetLabel(label->label, BindingText(label->action, label->bindingIndex));
  };
  for (const auto& label : keyLabels) refresh(label);
  refresh(extraKeyLabelA);
  refresh(extraKeyLabelB);
}

void GameHud::RefreshAbilityKeyLabels() {
  const std::string text = BindingText(abilityAction, 0);
  SetLabel(abilityKeyTextA, text);
  SetLabel(abilityKeyTextB, text);
}

void GameHud::RefreshModeKeyLabel() {
  if (!GameState::IsVariantB()) return;
  // Writes only the text; the colour of this same label is set by SetAbilityCooldown.
  SetLabel(modeKeyLabel, BindingText(modeAction, 1));
}

void GameHud::ApplyLayoutSetting() {
  const bool hidden = HudOptions::Flag(11);
  if (keyHintsRoot) keyHintsRoot->SetActive(!hidden);
  if (keyHintsAnchor) {
    // Only the height changes; x and z are written back as read. The heights are world positions,
    // not offsets from the parent.
    engine::Vector3 p = keyHintsAnchor->transform()->position();
    p.y = hidden ? kKeyHintsHiddenY : kKeyHintsShownY;
    keyHintsAnchor->transform()->set_position(p);
  }
}

}  // namespace game
