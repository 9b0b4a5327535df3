#pragma once
// The gate enemy: a host with no body of its own whose health is split over up to three parts
// that rise at randomly drawn gate points of the level. Each part is an enemy kept under its gate
// point; while it lives it releases a kind-57 minion every 5 s once its gate's release animation
// is ready, and the damage it takes is passed on to the host. When every part is dead the host
// dies at the last part's place with its drops.
#include <string_view>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class AnimatorIntSetter;

class PooledChildGroup : public StandardEnemyBehaviour {
 public:
  static constexpr int kMaxParts = 3;
  static constexpr int kMinionKind = 57;
  static constexpr float kMinionHealthShare = 0.03f;  // of the host's maximum health
  static constexpr std::string_view kAppearSound = "GateRise";

  float releaseInterval = 5.0f;
  int partCount = 0;
  std::vector<float> partTimers;
  std::vector<engine::Ref<engine::Transform>> partAnchors;
  std::vector<engine::Ref<Enemy>> parts;
  std::vector<float> partHealth;
  std::vector<engine::Ref<AnimatorIntSetter>> partAnimators;
  std::vector<int> pointBag;
  bool initialised = false;
  engine::Vector3 lastPartPosition{0, 0, 0};

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  void HidePart(int index);
  // The living part nearest the player, preferring those in his sight once one is.
  engine::Ref<Enemy> FindNearestActiveChild() const;
  // The group's links start from its live part nearest the player.
  engine::Ref<Enemy> LinkAnchor(engine::Ref<Enemy> /*enemy*/) override { return FindNearestActiveChild(); }

  static const engine::FieldTable<PooledChildGroup> fields;
};

}  // namespace game
