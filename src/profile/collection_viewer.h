#pragma once
// The collection screen's viewer: entry buttons per tab, the selected entry's texts and 3D model,
// which the player turns by dragging with the mouse and moves with the scroll axis.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

// One entry of the collection screen.
struct Collection_Glossary {
  std::string text_1;
  std::string text_2;
  std::string text_3;
  engine::Ref<engine::Sprite> sprite;  // the button image once discovered
  engine::Ref<engine::GameObject> model;
  int entry_index = 0;  // the CollectionEntryId
  static const engine::FieldTable<Collection_Glossary> fields;
};

class CollectionViewer : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultLabel = "???";
  static constexpr const char* kShowSound = "ui_select";
  static constexpr const char* kZoomAxis = "Mouse ScrollWheel";

  engine::Ref<engine::Transform> model_holder;
  engine::Ref<engine::Transform> zoom_reference;
  engine::Ref<engine::Transform> button_parent;
  engine::Ref<engine::Image> button_prefab;
  engine::Ref<engine::Sprite> locked_sprite;
  engine::Ref<engine::TMP_Text> label_1;
  engine::Ref<engine::TMP_Text> label_2;
  engine::Ref<engine::TMP_Text> label_3;
  bool invert_zoom = false;
  float min_zoom = -2.0f;
  float max_zoom = 2.0f;
  float zoom_speed = 1.0f;
  bool invert_pitch = false;
  bool direct_yaw = false;
  std::vector<int> tabs;  // 0 shows entries_a, 1 entries_b
  std::vector<Collection_Glossary> entries_a;
  std::vector<Collection_Glossary> entries_b;

  void Start() override;
  // Resets when the screen closes, so it opens on no entry.
  void OnDisable() override { ResetView(); }
  void Update() override;
  // Hides the shown model and puts the default text into the labels.
  void ResetView();
  // One button per record; only discovered entries get an image and a click listener.
  void BuildButtons(const std::vector<Collection_Glossary>& entries);
  // Shows the texts and model of the entry's first record.
  void ShowEntry(const std::vector<Collection_Glossary>& entries, int entry);
  // x and y wrapped into [0, 360) by one step of 360; z unchanged.
  static engine::Vector3 WrapAngles(engine::Vector3 angles);

  engine::Ref<engine::GameObject> shown_model() const { return shown_model_; }
  engine::Vector3 rotation_offset() const { return rotation_offset_; }
  float zoom() const { return zoom_; }
  bool dragging() const { return dragging_; }
  const std::vector<engine::Ref<engine::Button>>& buttons() const { return buttons_; }

  static const engine::FieldTable<CollectionViewer> fields;

 private:
  void ResetHolder();

  engine::Vector3 initial_position_{};
  engine::Vector3 initial_euler_{};
  float zoom_ = 0.0f;
  bool dragging_ = false;
  engine::Vector3 last_mouse_{};
  engine::Vector3 rotation_offset_{};
  engine::Ref<engine::GameObject> shown_model_;
  std::vector<engine::Ref<engine::Button>> buttons_;
};

}  // namespace game
