#pragma once
// The dynamic crosshair's state blender. The crosshair has one style per weapon kind; each style has
// an idle look and five overlay looks (moving, firing, an action, hurt, custom). Gameplay switches
// overlays on for a short time; the blender combines the idle look with every overlay that is on
// into one target look and moves the crosshair's size, colour, alpha and scale towards it each frame.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "src/core/weapon_tables.h"

namespace game {

class UiTweenPlayer : public engine::Behaviour {
 public:
  // The player's start-up shows this weapon's style, whatever the run's first weapon.
  static constexpr int kRunStartWeapon = 14;
  // Bits of layerFlags, one per overlay.
  static constexpr int kMoveBit = 2;
  static constexpr int kFireBit = 4;
  static constexpr int kActionBit = 8;
  static constexpr int kHurtBit = 16;
  static constexpr int kCustomBit = 32;
  // The shortest time each started overlay stays on, in seconds.
  static constexpr float kMoveTime = 0.1f;
  static constexpr float kFireTime = 0.1f;
  static constexpr float kActionTime = 0.5f;
  static constexpr float kHurtTime = 0.5f;

  float speedFactor = 5.0f;  // multiplies blend_speed
  int styleIndex = 0;
  std::vector<CrosshairData> styles;
  CrosshairState currentState;  // the combined target look
  float moveTimer = 0.0f;
  float fireTimer = 0.0f;
  float actionTimer = 0.0f;
  float hurtTimer = 0.0f;
  float customTimer = 0.0f;
  float blendProgress = 0.0f;  // 0..1; reset only by ShowSlotItem
  int layerFlags = 0;

  // Switches to the crosshair style of a weapon's catalogue entry (79, no weapon, keeps the style)
  // and puts the style's idle look on the crosshair at once.
  void ShowSlotItem(int weapon_id);
  // The overlays: moving, firing, the action, hurt. Each keeps its timer at least at its time.
  void StartLayerA();
  void StartLayerB();
  void StartLayerC();
  void StartLayerD();
  void StartCustomLayer(const CrosshairState& state, float duration);
  // Set or clear overlay bits; either rebuilds the target look only when a bit changes.
  void SetFlags(int bits);
  void ClearFlags(int bits);
  // The target look: the idle look with every overlay that is on, in the fixed overlay order.
  void RebuildState();
  // One overlay over the current combination: speeds add as differences from the idle speed, the
  // overlay's scale, alpha, colour and easings win, and the size grows by the sizes' difference.
  CrosshairState CombineState(const CrosshairState& current, const CrosshairState& overlay) const;
  // Moves the crosshair towards the target look and runs the overlay timers down by dt.
  void Tick(float dt);
  // x through the target look's easing kind (its second kind with use_alt).
  float Ease(float x, bool use_alt) const;

  void Update() override;

  static const engine::FieldTable<UiTweenPlayer> fields;

 private:
  const CrosshairData* Style() const;
  CrosshairData* Style();
  void StartLayer(float& timer, float at_least, int bit);
};

}  // namespace game
