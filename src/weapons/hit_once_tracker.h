#pragma once
// What one attack already struck: the spawn ids of the enemies a projectile's flight or a trigger
// zone's active period hit. In variant B an enemy is struck once per attack; in variant A the ids
// are kept but every hit is allowed.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/object_memory.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class WeaponBase;

// Spawn ids in insertion order; additions do not check for duplicates. The first few are kept in
// place: a pooled projectile strikes rarely more, so neither its creation nor its hits need heap
// storage, and the rest go to a list on object memory that keeps its storage once grown (a zone
// that sweeps a crowd grows it mid-run: the block comes from a freed object's, not the heap).
class HitIdList {
 public:
  static constexpr std::size_t kInPlace = 8;

  void push_back(int id) {
    if (size_ < kInPlace) {
      in_place_[size_] = id;
    } else {
      more_.push_back(id);
    }
    ++size_;
  }
  void clear() {
    size_ = 0;
    more_.clear();
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  bool contains(int id) const;

 private:
  std::array<int, kInPlace> in_place_{};
  std::size_t size_ = 0;
  engine::detail::ObjectVector<int> more_;  // the ids past the first kInPlace
};

class HitOnceTracker {
 public:
  HitOnceTracker() = default;

  HitIdList hit_ids;

  bool CanHit(int spawn_id) const;
  void AddHit(int spawn_id) { hit_ids.push_back(spawn_id); }
  // Keeps the storage, so steady attacks allocate nothing.
  void ClearHits() { hit_ids.clear(); }
};

// A weapon's trigger zone: every enemy entering it takes the weapon's damage once per attack.
class WeaponHitTrigger : public engine::Behaviour {
 public:
  engine::Ref<WeaponBase> owner;
  std::string effect_name;  // spawned where an enemy is struck; empty for none
  std::string sound_name;   // played on a strike and on surface contacts; empty for none
  int sound_variant = 0;
  bool sound_on_surface = false;
  HitOnceTracker tracker;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<WeaponHitTrigger> fields;
};

}  // namespace game
