/*
 * Registers the parts of the collection grids with the engine and holds the code behind their
 * pictures, seen flags and input. A cell's new state passes through SetNew, which writes the seen
 * flag and the badge together; the gamepad and pointer handlers both end there. The concrete cells
 * differ in the id, flag array and badge they hand to that shared code. The flags live in
 * GameState::stats, and nothing here writes them to disk. Sprite, colour and overlay setters skip
 * an unassigned reference, so a prefab may leave such a part out.
 */
#include "src/menus/collection_views.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/hud/collection_cell.h"
#include "src/hud/ui_input.h"

namespace game {

// The inherited references are listed by the derived class, as CollectionEntryCell has no table of
// its own. is_new and on_show_detail are left out: they get their values from code at run time.
const engine::FieldTable<CollectionItemCell> CollectionItemCell::fields{
    {"icon", &CollectionItemCell::icon},
    {"locked_overlay", &CollectionItemCell::locked_overlay},
    {"frame", &CollectionItemCell::frame},
    {"item_id", &CollectionItemCell::item_id},
    {"toggle", &CollectionItemCell::toggle},
    {"new_badge", &CollectionItemCell::new_badge},
    {"new_label", &CollectionItemCell::new_label},
    {"new_label_shadow", &CollectionItemCell::new_label_shadow}};
ENGINE_COMPONENT(CollectionItemCell);

const engine::FieldTable<CollectionWeaponCell> CollectionWeaponCell::fields{
    {"icon", &CollectionWeaponCell::icon},
    {"locked_overlay", &CollectionWeaponCell::locked_overlay},
    {"frame", &CollectionWeaponCell::frame},
    {"weaponary_key", &CollectionWeaponCell::weaponary_key},
    {"weapon_id", &CollectionWeaponCell::weapon_id},
    {"toggle", &CollectionWeaponCell::toggle},
    {"new_label", &CollectionWeaponCell::new_label},
    {"new_label_shadow", &CollectionWeaponCell::new_label_shadow}};
ENGINE_COMPONENT(CollectionWeaponCell);

const engine::FieldTable<CollectionBestiaryCell> CollectionBestiaryCell::fields{
    {"icon", &CollectionBestiaryCell::icon},
    {"bestiary_key", &CollectionBestiaryCell::bestiary_key},
    {"enemy_kind", &CollectionBestiaryCell::enemy_kind},
    {"toggle", &CollectionBestiaryCell::toggle},
    {"locked_overlay", &CollectionBestiaryCell::locked_overlay},
    {"new_label", &CollectionBestiaryCell::new_label},
    {"new_label_shadow", &CollectionBestiaryCell::new_label_shadow}};
ENGINE_COMPONENT(CollectionBestiaryCell);

const engine::FieldTable<BestiaryDetailView> BestiaryDetailView::fields{
    {"name_text", &BestiaryDetailView::name_text}, {"description_text", &BestiaryDetailView::description_text},
    {"note_text", &BestiaryDetailView::note_text}, {"count_text", &BestiaryDetailView::count_text},
    {"icon", &BestiaryDetailView::icon}};
ENGINE_COMPONENT(BestiaryDetailView);

const engine::FieldTable<ConstellationDetailView> ConstellationDetailView::fields{
    {"name_text", &ConstellationDetailView::name_text}, {"icon", &ConstellationDetailView::icon},
    {"description_text", &ConstellationDetailView::description_text}};
ENGINE_COMPONENT(ConstellationDetailView);

const engine::FieldTable<CollectionItemDetailView> CollectionItemDetailView::fields{
    {"name_text", &CollectionItemDetailView::name_text}, {"icon", &CollectionItemDetailView::icon},
    {"description_text", &CollectionItemDetailView::description_text},
    {"subtitle_text", &CollectionItemDetailView::subtitle_text}, {"frame", &CollectionItemDetailView::frame}};
ENGINE_COMPONENT(CollectionItemDetailView);

const engine::FieldTable<TextForwarder> TextForwarder::fields{{"text", &TextForwarder::text}};
const engine::MessageTable<TextForwarder> TextForwarder::messages{{"SetText", &TextForwarder::SetText}};
ENGINE_COMPONENT(TextForwarder);

const engine::FieldTable<ToggleTextColour> ToggleTextColour::fields{
    {"toggle", &ToggleTextColour::toggle}, {"label", &ToggleTextColour::label},
    {"on_colour", &ToggleTextColour::on_colour}, {"off_colour", &ToggleTextColour::off_colour}};
const engine::MessageTable<ToggleTextColour> ToggleTextColour::messages{{"Refresh", &ToggleTextColour::Refresh},
                                                                        {"SetText", &ToggleTextColour::SetText}};
ENGINE_COMPONENT(ToggleTextColour);

namespace {

// An unassigned image is skipped, but an empty sprite is still passed on.
void SetSpriteOf(const engine::Ref<engine::Image>& image, engine::Ref<engine::Sprite> sprite) {
  if (image) image->set_sprite(sprite);
}

}  // namespace

// --- Cells ---

void CollectionEntryCell::SetIcon(engine::Ref<engine::Sprite> sprite) { SetSpriteOf(icon, sprite); }

// Switches the whole object that holds the overlay, so whatever shares that object or sits below
// it appears and disappears too.
void CollectionEntryCell::SetLocked(bool shown) {
  if (locked_overlay) locked_overlay->game_object()->SetActive(shown);
}

// Without a label the result is empty, and SetNew then leaves the badge step out.
engine::Ref<engine::GameObject> CollectionEntryCell::Badge() const {
  return new_label ? new_label->game_object() : engine::Ref<engine::GameObject>{};
}

void CollectionEntryCell::SetNew(bool new_entry) {
  is_new = new_entry;
  const int id = EntryId();
  // Item and weapon cells start with id 0, so set the id before calling this: until then only
  // is_new changes, and flag, label and badge stay as they were.
  if (id == 0 && !ZeroIsEntry()) return;
  std::vector<bool>& seen = SeenFlags();
  // The flag is the inverse of the argument: for id 5, SetNew(true) writes seen[5] = false and
  // SetNew(false) writes true. An id outside the array writes no flag, yet the badge below still
  // follows.
  if (id >= 0 && id < static_cast<int>(seen.size())) seen[static_cast<std::size_t>(id)] = !new_entry;
  if (new_entry) {
    Localization::SetText(new_label, kCollectionNewBadgeKey);
    Localization::SetText(new_label_shadow, kCollectionNewBadgeKey);
  }
  if (engine::Ref<engine::GameObject> badge = Badge()) badge->SetActive(new_entry);
}

void CollectionEntryCell::OnSelect(engine::BaseEventData&) {
  const std::optional<UiInputContext> menu = UiInput::Menu();
  if (!menu || !menu->gamepad) return;
  // Called directly instead of relying on the toggle, so the detail is filled even when the toggle
  // is already on and the next line changes nothing.
  if (on_show_detail) on_show_detail(EntryId(), true);
  if (toggle) toggle->set_is_on(true);
  if (is_new) SetNew(false);
}

void CollectionEntryCell::OnPointerEnter(engine::PointerEventData&) {
  // A cell whose toggle is not interactable keeps its badge, so hovering over it does not use up
  // the new state.
  if (is_new && toggle && toggle->interactable()) SetNew(false);
}

// These return references to the profile's own arrays, not copies, which is what lets SetNew store
// its result.
std::vector<bool>& CollectionItemCell::SeenFlags() const { return GameState::stats.seen_items; }
std::vector<bool>& CollectionWeaponCell::SeenFlags() const { return GameState::stats.seen_weapons; }
std::vector<bool>& CollectionBestiaryCell::SeenFlags() const { return GameState::stats.seen_enemies; }

void CollectionItemCell::SetFrameSprite(engine::Ref<engine::Sprite> sprite) { SetSpriteOf(frame, sprite); }
void CollectionItemCell::SetFrameColour(engine::Color colour) {
  if (frame) frame->set_color(colour);
}
void CollectionItemCell::SetToggleNormalColour(engine::Color colour) {
  if (!toggle) return;
  // The block is changed in a local copy and written back whole, so the colours of the other
  // toggle states survive.
  engine::ColorBlock block = toggle->colors();
  block.normal_color = colour;
  toggle->set_colors(block);
}
void CollectionWeaponCell::SetFrameSprite(engine::Ref<engine::Sprite> sprite) { SetSpriteOf(frame, sprite); }

// --- Detail views ---

void BestiaryDetailView::SetIcon(engine::Ref<engine::Sprite> sprite) { SetSpriteOf(icon, sprite); }
void BestiaryDetailView::SetKillCount(int count) {
  // In variant A the count text is left untouched, not emptied.
  if (GameState::IsVariantB()) Localization::SetText(count_text, kKillCountFormatKey, {engine::Boxed{int32_t{count}}});
}
void ConstellationDetailView::SetIcon(engine::Ref<engine::Sprite> sprite) { SetSpriteOf(icon, sprite); }
void CollectionItemDetailView::SetIcon(engine::Ref<engine::Sprite> sprite) { SetSpriteOf(icon, sprite); }
void CollectionItemDetailView::SetFrameSprite(engine::Ref<engine::Sprite> sprite) { SetSpriteOf(frame, sprite); }
void CollectionItemDetailView::SetFrameColour(engine::Color colour) {
  if (frame) frame->set_color(colour);
}

// --- Text components ---

void TextForwarder::SetText(const std::string& value) {
  if (text) text->set_text(value);
}

void ToggleTextColour::Refresh() {
  // The condition covers both tests, so a missing toggle counts as off. The colour follows the
  // toggle only when Refresh runs; SetText does not change it.
  if (label) label->set_color(toggle && toggle->is_on() ? on_colour : off_colour);
}

void ToggleTextColour::SetText(const std::string& value) {
  if (label) label->set_text(value);
}

}  // namespace game
