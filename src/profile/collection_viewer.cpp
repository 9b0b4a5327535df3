/*
 * Builds a button for each record of the configured tabs, then shows the chosen entry's texts and
 * model and lets the player turn and zoom it. Start stores the holder's initial pose, from which
 * ResetHolder and Update work, so it has to run before them. A click on a discovered entry leads
 * to ShowEntry, which sets the shown model; until then Update does nothing. Turn and zoom are kept
 * as offsets from the initial pose.
 */
#include "src/profile/collection_viewer.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/legacy_input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/profile/collection_book.h"

namespace game {

namespace {

engine::Quaternion EulerRotation(engine::Vector3 degrees) {
  return engine::Quaternion::Euler(degrees.x, degrees.y, degrees.z);
}

void SetLabel(const engine::Ref<engine::TMP_Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

}  // namespace

void CollectionViewer::Start() {
  if (model_holder) {
    initial_position_ = model_holder->local_position();
    initial_euler_ = model_holder->local_euler_angles();
  }
  // Tab numbers other than 0 and 1 build nothing. The buttons of all tabs go into the same parent
  // and the same list, in tab order.
  for (int tab : tabs) {
    if (tab == 0) BuildButtons(entries_a);
    else if (tab == 1) BuildButtons(entries_b);
  }
}

void CollectionViewer::ResetView() {
  if (shown_model_) shown_model_->SetActive(false);
  SetLabel(label_1, kDefaultLabel);
  SetLabel(label_2, kDefaultLabel);
  SetLabel(label_3, kDefaultLabel);
}

void CollectionViewer::BuildButtons(const std::vector<Collection_Glossary>& entries) {
  if (!button_prefab) return;
  // The click listeners keep this address, so the vector must outlive the buttons; Start passes
  // members of this component. They search it by entry index on each click and hold no pointer to
  // a record.
  const std::vector<Collection_Glossary>* list = &entries;
  for (const Collection_Glossary& record : entries) {
    auto image = engine::Object::Instantiate(button_prefab, button_parent);
    if (!image) continue;
    auto button = image->game_object()->GetComponent<engine::Button>();
    // Read once, while the button is built: a later discovery does not change a button that
    // already exists.
    const bool discovered = CollectionBook::IsDiscovered(CollectionEntryId{record.entry_index});
    image->set_sprite(discovered ? record.sprite : locked_sprite);
    image->set_type(engine::ImageType::Simple);
    if (discovered && button) {
      const int entry = record.entry_index;
      button->on_click().AddListener([this, list, entry] { ShowEntry(*list, entry); });
    }
    // Added even when the image has no Button component, so an element of the list can be null.
    buttons_.push_back(button);
  }
}

void CollectionViewer::ResetHolder() {
  if (!model_holder) return;
  model_holder->set_local_position(initial_position_);
  model_holder->set_local_rotation(EulerRotation(initial_euler_));
}

void CollectionViewer::ShowEntry(const std::vector<Collection_Glossary>& entries, int entry) {
  if (auto sound = GameState::sound_player) sound->PlaySound(kShowSound);
  const Collection_Glossary* record = nullptr;
  // With duplicate entry indices the first record wins. Without a match the sound has played, but
  // the texts and model stay as they were.
  for (const auto& r : entries) {
    if (r.entry_index == entry) {
      record = &r;
      break;
    }
  }
  if (!record) return;
  SetLabel(label_1, record->text_1);
  SetLabel(label_2, record->text_2);
  SetLabel(label_3, record->text_3);
  // The old model's turn is not carried over to the new one. The zoom is kept, and the next Update
  // applies it again.
  if (shown_model_) {
    shown_model_->SetActive(false);
    ResetHolder();
    rotation_offset_ = engine::Vector3::zero();
  }
  shown_model_ = record->model;
  if (shown_model_) shown_model_->SetActive(true);
}

void CollectionViewer::Update() {
  if (!shown_model_ || !model_holder) return;
  // R is ignored during a drag, which would otherwise go on from a pose that had just been reset.
  if (engine::Input::GetKeyDown(engine::KeyCode::R) && !dragging_) {
    rotation_offset_ = engine::Vector3::zero();
    zoom_ = 0.0f;
    ResetHolder();
  } else if (engine::Input::GetMouseButtonDown(0)) {
    dragging_ = true;
    // Taking the position at the press makes the first difference zero, so the model does not jump
    // when a drag begins.
    last_mouse_ = engine::Input::mouse_position();
  } else if (engine::Input::GetMouseButtonUp(0)) {
    dragging_ = false;
  }
  if (dragging_) {
    const engine::Vector3 mouse = engine::Input::mouse_position();
    float dx = mouse.x - last_mouse_.x;
    float dy = mouse.y - last_mouse_.y;
    const float dz = mouse.z - last_mouse_.z;
    // Upside down the pitch turns the other way.
    if (rotation_offset_.y >= 90.0f && rotation_offset_.y <= 270.0f) dy = -dy;
    if (invert_pitch) dy = -dy;
    if (!direct_yaw) dx = -dx;
    // Vertical movement changes x and horizontal movement y. With direct_yaw off, y at 10 and the
    // mouse 30 to the right, y becomes 10 - 30 = -20 and wraps to 340. The range test on y above
    // relies on this wrapping.
    rotation_offset_ = WrapAngles({rotation_offset_.x + dy, rotation_offset_.y + dx, rotation_offset_.z + dz});
    model_holder->set_local_rotation(EulerRotation(rotation_offset_ + initial_euler_));
    last_mouse_ = mouse;
  }
  // Points from the reference to the initial position, so a positive zoom moves the holder away
  // from the reference unless invert_zoom is set.
  engine::Vector3 direction = initial_position_ - (zoom_reference ? zoom_reference->local_position() : initial_position_);
  if (invert_zoom) direction = direction * -1.0f;
  // The sum itself is clamped, so scrolling on at a limit stores nothing up: with the default
  // limits, 1.95 + 0.1 gives 2, and scrolling back works at once.
  zoom_ = engine::Mathf::Clamp(zoom_ + engine::Input::GetAxis(kZoomAxis) * zoom_speed, min_zoom, max_zoom);
  // Computed from the initial position, not the current one, so the offset does not add up from
  // frame to frame.
  model_holder->set_local_position(initial_position_ + direction.normalized() * zoom_);
}

engine::Vector3 CollectionViewer::WrapAngles(engine::Vector3 a) {
  auto wrap = [](float v) {
    if (v < 0.0f) return v + 360.0f;
    if (v >= 360.0f) return v - 360.0f;
    return v;
  };
  return {wrap(a.x), wrap(a.y), a.z};
}

ENGINE_COMPONENT(CollectionViewer);

const engine::FieldTable<Collection_Glossary> Collection_Glossary::fields{
    {"text_1", &Collection_Glossary::text_1}, {"text_2", &Collection_Glossary::text_2},
    {"text_3", &Collection_Glossary::text_3}, {"sprite", &Collection_Glossary::sprite},
    {"model", &Collection_Glossary::model},   {"entry_index", &Collection_Glossary::entry_index}};

// Lists the public settings only; run-time state such as the zoom and the shown model is left out.
const engine::FieldTable<CollectionViewer> CollectionViewer::fields{
    {"model_holder", &CollectionViewer::model_holder},
    {"zoom_reference", &CollectionViewer::zoom_reference},
    {"button_parent", &CollectionViewer::button_parent},
    {"button_prefab", &CollectionViewer::button_prefab},
    {"locked_sprite", &CollectionViewer::locked_sprite},
    {"label_1", &CollectionViewer::label_1},
    {"label_2", &CollectionViewer::label_2},
    {"label_3", &CollectionViewer::label_3},
    {"invert_zoom", &CollectionViewer::invert_zoom},
    {"min_zoom", &CollectionViewer::min_zoom},
    {"max_zoom", &CollectionViewer::max_zoom},
    {"zoom_speed", &CollectionViewer::zoom_speed},
    {"invert_pitch", &CollectionViewer::invert_pitch},
    {"direct_yaw", &CollectionViewer::direct_yaw},
    {"tabs", &CollectionViewer::tabs},
    {"entries_a", &CollectionViewer::entries_a},
    {"entries_b", &CollectionViewer::entries_b}};

}  // namespace game
