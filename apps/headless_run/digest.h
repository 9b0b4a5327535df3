#pragma once
// A digest of the game state, folded once per frame: two runs with the same options fold the same
// values in the same order, so one number tells whether they played the same game.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner {

class EnemyView;

namespace digest_detail {

inline constexpr std::uint64_t kPrime = 0x100000001b3ull;
// The prime's powers 0..8.
inline constexpr std::array<std::uint64_t, 9> kPrimePowers = [] {
  std::array<std::uint64_t, 9> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * kPrime;
  return powers;
}();

// FNV-1a over the value's eight bytes; inline, since every frame mixes each enemy's state. A zero
// byte's round is a multiplication by the prime alone: the seven zero bytes of a small value (a
// kind, a level, a count) are one multiplication by the prime's seventh power, the four of a
// value's zero upper half (every float) one by its fourth. The three shapes keep their own
// branches at each place the digest mixes a field, where each is always taken or never: so it is
// inlined at every one of them (the compiler's own choice left some thirty calls).
[[gnu::always_inline]] inline std::uint64_t Mix(std::uint64_t hash, std::uint64_t v) {
  if (v < 0x100u) return (hash ^ v) * kPrimePowers[8];
  const int rounds = (v >> 32) == 0 ? 4 : 8;
  for (int i = 0; i < rounds; ++i) {
    hash ^= (v >> (8 * i)) & 0xffu;
    hash *= kPrime;
  }
  if (rounds == 4) hash *= kPrimePowers[4];
  return hash;
}

}  // namespace digest_detail

// Mixes a list of floats that mostly stays the same from frame to frame (the run's modifier key
// multipliers, 203 of them, change only when a modifier does) with one multiplication. The round's
// xor reaches only the hash's low byte, and a product's low byte depends only on the factors' low
// bytes; so mixing a fixed list into a hash h gives h times the prime's power over the list's bytes
// plus a term that depends on h's low byte alone. That term is kept for each low byte met, until the
// list changes.
class RepeatedFold {
 public:
  // With room for a list of `room` values, made before the frames that fold it.
  explicit RepeatedFold(std::size_t room) { kept_.reserve(room); }
  std::uint64_t Fold(std::uint64_t hash, std::span<const float> values);

 private:
  std::vector<float> kept_;
  std::uint64_t power_ = 1;
  std::array<std::uint64_t, 256> term_{};
  std::array<bool, 256> known_{};
};

class StateDigest {
 public:
  // Folds the frame's state: the clocks and the random generator, the menu's run choices, the
  // player, its weapons, the live enemies, the pickups, the run's modifier records and the profile.
  // The live enemies are read into `enemies`, which then shows them to the player's next look.
  void FoldFrame(EnemyView& enemies);
  std::uint64_t value() const { return hash_; }
  // Room for the run's modifier key multipliers.
  static constexpr std::size_t kKeyRoom = 256;
  std::string Hex() const;

 private:
  void Mix(std::uint64_t v) { hash_ = digest_detail::Mix(hash_, v); }
  void MixFloat(float f) { Mix(std::bit_cast<std::uint32_t>(f)); }
  void MixDouble(double d) { Mix(std::bit_cast<std::uint64_t>(d)); }
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
  RepeatedFold key_multipliers_{kKeyRoom};
};

}  // namespace runner
