#pragma once
// Short-lived overlay images scattered over the screen when the player or an area gets hit. Each
// splat lives for a random time, then fades out at one unit of alpha per second and goes back to
// the pool.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

struct ImagePool {
  float lifetime = 0;
  engine::Ref<engine::RectTransform> rect_transform;
  engine::Ref<engine::Image> image;  // its game object's active state marks the splat in use
  bool large = false;
};

class ScreenSplatPool : public engine::Behaviour {
 public:
  static constexpr int kMaxLarge = 20;
  static constexpr int kMaxSmall = 5;

  engine::Color fade_color;
  std::vector<ImagePool> pool;
  int active_large = 0;
  int active_small = 0;
  engine::Ref<engine::Transform> pool_parent;
  int initial_count = 10;
  float scale_min = 1, scale_max = 1;
  float rotation_min = 0, rotation_max = 0;
  float alpha_min = 1, alpha_max = 1;
  float lifetime_min = 1, lifetime_max = 1;
  engine::Color large_color;
  engine::Color small_color;
  engine::Ref<engine::GameObject> prefab;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  std::vector<engine::Ref<engine::RectTransform>> targets;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Shows up to count splats; stops at the size's cap of splats on screen.
  void Spawn(int count, bool large);
  // The first idle record; grows the pool by one when every record is in use.
  int FindFree();
  // Appends n records made from the prefab and returns the old length.
  int Grow(int n);

  static const engine::FieldTable<ScreenSplatPool> fields;

 private:
  ImagePool MakeRecord();
};

}  // namespace game
