#pragma once
// A digest of the game state, folded once per frame: two runs with the same options fold the same
// values in the same order, so one number tells whether they played the same game.
#include <bit>
#include <cstdint>
#include <string>

namespace runner {

class EnemyView;

class StateDigest {
 public:
  // Folds the frame's state: the clocks and the random generator, the menu's run choices, the
  // player, its weapons, the live enemies, the pickups, the run's modifier records and the profile.
  // The live enemies are read into `enemies`, which then shows them to the player's next look.
  void FoldFrame(EnemyView& enemies);
  std::uint64_t value() const { return hash_; }
  std::string Hex() const;

 private:
  // FNV-1a over the value's eight bytes; inline, since every frame mixes each enemy's state. A zero
  // byte's round is a multiplication by the prime alone, so the four rounds of a value's zero upper
  // half (every float, count and id) are one multiplication by the prime's fourth power.
  void Mix(std::uint64_t v) {
    const int rounds = (v >> 32) == 0 ? 4 : 8;
    for (int i = 0; i < rounds; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xffu;
      hash_ *= kPrime;
    }
    if (rounds == 4) hash_ *= kPrime * kPrime * kPrime * kPrime;
  }
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;
  void MixFloat(float f) { Mix(std::bit_cast<std::uint32_t>(f)); }
  void MixDouble(double d) { Mix(std::bit_cast<std::uint64_t>(d)); }
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace runner
