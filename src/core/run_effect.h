#pragma once
// Base of the run effects: small behaviour objects authored in the data tables (as polymorphic
// entries whose "type" must name a registered effect class) that react to run events once the run
// modifiers register them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/boxed.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/object_memory.h"
#include "engine/core/ref.h"

namespace game {

// Event ids of RunEffect.event_id; 2 marks effects applied at registration and undone at removal
// and is never fired; 7 is never fired either.
enum class RunEvent : int {
  PlayerDamaged = 0,
  EnemyHit = 1,
  Immediate = 2,
  LoopStarted = 3,
  PlayerHealthDepleted = 4,
  WeaponAdded = 5,
  HitReaction = 6,
  WeaponListChanged = 8,
  ShopShown = 9,
  ImmobilisedEnemyHit = 10,
  PlayerHealthLow = 11,
  PlayerTick = 12,
  WeaponHit = 13,
  AbilityUsed = 14,
  AbilityChargeSpent = 15,
  EnemyDied = 16,
  ProtectedHeal = 17,
  ReloadStarted = 18,
  CriticalHit = 19,
  PickupCollected = 20,
  PlayerDodged = 21,
  ExperienceCollected = 22,
  ShopClosed = 23,
  GroundSlam = 24,
};

// A number that tells one effect object from every other of the process, past or present: each
// object draws a new one, a copy included, so an effect freed and another made in its place are
// never taken for each other.
class EffectIdentity {
 public:
  EffectIdentity() : value_(++last_) {}
  EffectIdentity(const EffectIdentity& /*other*/) : EffectIdentity() {}
  EffectIdentity& operator=(const EffectIdentity& /*other*/) { return *this; }
  std::uint64_t value() const { return value_; }

 private:
  static inline std::uint64_t last_ = 0;
  std::uint64_t value_;
};

class RunEffect {
 public:
  RunEffect() = default;
  RunEffect(const RunEffect&) = default;
  RunEffect& operator=(const RunEffect&) = default;
  virtual ~RunEffect() = default;

  // A run makes its effects' copies mid-run, at a purchase or a pickup: effects live in the
  // engine's kept object memory, where a block freed with a run's copies serves the next ones.
  static void* operator new(std::size_t size) { return engine::detail::AllocateObjectMemory(size); }
  static void operator delete(void* block, std::size_t size) noexcept { engine::detail::ReleaseObjectMemory(block, size); }
  // Made in storage of the caller's, as plain placement new makes it.
  static void* operator new(std::size_t /*size*/, void* place) noexcept { return place; }
  static void operator delete(void* /*block*/, void* /*place*/) noexcept {}

  engine::Ref<engine::Object> label;  // authored only; no logic reads it
  int event_id = 0;                   // the RunEvent this effect reacts to (its kind tag)
  int gate = 0;                       // condition tested before each Trigger: 0 none
  // Further events, delivered without the gate; empty = none. On object memory, as the effects
  // are: a run's copy takes its own at a purchase.
  engine::detail::ObjectVector<int> extra_event_ids;
  // The serial of the weapon that handed the effect to the run (0: none); the registered copy
  // carries it, so that the weapon finds its own copy again.
  int weapon_key = 0;
  // This object's own identity; a copy draws its own.
  EffectIdentity identity;
  // On a registered copy, the identity of the authored effect it was made from (0 on an authored
  // one), so that whoever handed the effect over withdraws that very copy.
  std::uint64_t origin = 0;

  // Called first when the run modifiers register the effect.
  virtual void OnRegistered() {}
  // Delivery of event_id (gate passing), or registration of an event-2 effect.
  virtual void Trigger() {}
  // Delivery of an event listed in extra_event_ids.
  virtual void TriggerWithEvent(int /*event*/) {}
  // Removal of an event-2 effect.
  virtual void Undo() {}
  // The object the registry stores: this one for stateless classes; a class with per-run state
  // returns a new object (owned by the caller) with its configuration copied and its state reset.
  virtual RunEffect* CreateCopy() { return this; }
  // The numbers of the effect's description, or none.
  virtual std::optional<std::vector<engine::Boxed>> GetDescriptionArgs(const std::string& /*rarity_tag*/) const {
    return std::nullopt;
  }

  // CreateCopy, then the base configuration (event, gate, extra events, key) and the origin
  // copied onto the result.
  RunEffect* Clone();

  static const engine::FieldTable<RunEffect> fields;
};

}  // namespace game
