#pragma once
// A counter of the profile's currency. Only the refresh that callers use is here so far.
#include "engine/core/behaviour.h"

namespace game {

class CurrencyCounter : public engine::Behaviour {
 public:
  void Refresh() {}
};

}  // namespace game
