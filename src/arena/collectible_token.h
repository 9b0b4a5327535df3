#pragma once
// A hidden token placed in a scene. Each owns one flag of the settings file's collectible flags
// (shared by every save slot): a collected token stays hidden on every later visit, and one set to
// forget comes back at the next scene start until the whole set is collected.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class CollectibleToken : public engine::Behaviour {
 public:
  // The set: the game places tokens 0 to 15, one per flag; later flags of a longer stored array
  // belong to no token and do not keep the set from being complete.
  static constexpr int kTokenCount = 16;

  engine::Ref<engine::GameObject> token_object;  // may be missing
  bool active = false;
  bool reset_unless_complete = false;
  int index = 0;

  void Start() override;
  // Sets the token's flag, hides it and writes the settings file at once.
  void Collect();
  // The player walking into the token's trigger collects it.
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // Whether every token of the set is collected.
  static bool AllCollected();

  static const engine::FieldTable<CollectibleToken> fields;
  static const engine::MessageTable<CollectibleToken> messages;

 private:
  // False for an index outside the stored flags, which no token may write.
  bool HasFlag() const;
};

}  // namespace game
