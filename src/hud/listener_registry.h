#pragma once
// The scene's list of listeners to the text-size setting: the settings menu broadcasts a new size
// and every registered listener resizes itself.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class IBroadcastListener {
 public:
  virtual ~IBroadcastListener() = default;
  virtual void OnBroadcast(float value) = 0;
};

class ListenerRegistry : public engine::Behaviour {
 public:
  // Components that implement IBroadcastListener.
  std::vector<engine::Ref<engine::Behaviour>> listeners;

  // A later registry in a new scene replaces this one in GameState.
  void Awake() override;
  void Register(engine::Ref<engine::Behaviour> listener);
  // Removes the first occurrence.
  void Unregister(engine::Ref<engine::Behaviour> listener);
  // Every live listener hears the value (as a float), in list order; destroyed ones are skipped.
  void Broadcast(int value);

  static const engine::FieldTable<ListenerRegistry> fields;
};

}  // namespace game
