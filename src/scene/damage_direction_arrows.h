#pragma once
// Arrows around the screen's centre towards where enemies stood when they hurt the player by
// contact: each hit shows one arrow for about a second. The arrows are a static pool of entries, so
// that the contact handler can feed them without a reference to the HUD; live entries come first.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

// One hit-direction arrow.
struct ArrowDamageOnHUD {
  engine::Ref<engine::RectTransform> arrow_transform;
  // The arrow's image, found once: every frame shows or hides each of the pool's arrows.
  engine::Ref<engine::Image> image;
  float intensity = 0.0f;  // seconds left to show; shown while above 0, at most 1
  engine::Vector3 source_position{0, 0, 0};
};

class DamageDirectionArrows : public engine::Behaviour {
 public:
  static constexpr int kArrowCount = 20;

  static inline std::array<ArrowDamageOnHUD, kArrowCount> arrows{};  // replaced by each initialisation
  static inline int liveCount = 0;  // live entries are 0 .. liveCount - 1
  static inline bool ready = false;  // calls before the pool exists are ignored
  engine::Ref<engine::Transform> arrowParent;
  engine::Ref<engine::GameObject> arrowPrefab;

  // Makes the pool's arrow objects.
  void Initialise();
  // A new arrow towards the source, even for a source that has one; ignored with 19 live arrows.
  static void AddIntensity(engine::Vector3 source, float amount);
  // Runs every live arrow's time down, places it and retires the ones whose time ran out.
  static void UpdateArrows();
  // Retires a live entry: the last live entry takes its place.
  static void RemoveAt(int index);

  void Start() override { Initialise(); }
  void Update() override { UpdateArrows(); }

  static const engine::FieldTable<DamageDirectionArrows> fields;
};

}  // namespace game
