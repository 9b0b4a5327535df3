/*
 * Drives a weapon's three-drum ammo display and sways the weapon's transform. Bind comes first: it
 * records the weapon, its rest pose and its view profile. SetCounterValue stores target rotations
 * that FixedUpdate eases the drums towards; during a reload `counting` hands the drums to CountUp,
 * run from Update, instead. StartReload and AccumulateRecoil only load amplitudes and velocities,
 * which Update decays and adds to the rest pose. The glow slot gets a material of the counter's
 * own from a stock shared by all counters.
 */
#include "src/weapons/weapon_ammo_counter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player_run_progress.h"
#include "src/weapons/weapon_base.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

const engine::FieldTable<WeaponAmmoCounter> WeaponAmmoCounter::fields{
    {"ease_rate", &WeaponAmmoCounter::ease_rate},
    {"units_ease_rate", &WeaponAmmoCounter::units_ease_rate},
    {"digit_zero_euler", &WeaponAmmoCounter::digit_zero_euler},
    {"digit_step_euler", &WeaponAmmoCounter::digit_step_euler},
    {"hundreds_drum", &WeaponAmmoCounter::hundreds_drum},
    {"tens_drum", &WeaponAmmoCounter::tens_drum},
    {"units_drum", &WeaponAmmoCounter::units_drum},
    {"body_renderer", &WeaponAmmoCounter::body_renderer},
    {"second_body_renderer", &WeaponAmmoCounter::second_body_renderer},
    {"spin_parts", &WeaponAmmoCounter::spin_parts},
    {"glow_renderer", &WeaponAmmoCounter::glow_renderer},
};
ENGINE_COMPONENT(WeaponAmmoCounter);

namespace {

// Blends the angles, not the rotations, so a drum follows the direction of digit_step_euler; a
// quaternion blend could take the shorter arc the other way.
Vector3 LerpEuler(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

void SetLocalEuler(const engine::Ref<engine::Transform>& drum, Vector3 euler) {
  if (drum) drum->set_local_rotation(Quaternion::Euler(euler));
}

// The counter body's second material: the game manager's reloading look or its normal one.
void ShowReloading(const engine::Ref<engine::Renderer>& renderer, bool reloading) {
  if (!renderer) return;
  const GameManagerView* gm = GameManagerView::Current();
  if (gm == nullptr) return;
  const std::span<const engine::Ref<engine::Material>> slots = renderer->shared_material_slots();
  if (slots.size() < 2) return;
  const engine::Ref<engine::Material>& wanted = reloading ? gm->counter_reload_material : gm->counter_material;
  // Leaves early when the look is already right, which spares the list copy below.
  if (slots[1] == wanted) return;
  // Kept from call to call: every reload and every refill sets the slot.
  static std::vector<engine::Ref<engine::Material>> list;
  // The static list is shared by all counters, so it is refilled from this renderer's slots before
  // slot 1 is changed; otherwise another counter's materials would be written here.
  list.assign(slots.begin(), slots.end());
  list[1] = wanted;
  renderer->set_shared_materials(list);
}

}  // namespace

std::array<int, 3> WeaponAmmoCounter::Digits(int value) {
  // Negative values show as 0 and large ones as kMaxShown. Within that range 347 gives 347 / 100 =
  // 3, (347 - 300) / 10 = 4 and 347 % 10 = 7.
  const int v = std::clamp(value, 0, kMaxShown);
  const int hundreds = v / 100;
  const int tens = (v - 100 * hundreds) / 10;
  // The units drum shows the last digit: the value less its tens and hundreds.
  return {hundreds, tens, v % 10};
}

float WeaponAmmoCounter::DecayAmplitude(float rate, float amplitude, float dt) {
  // The decay is linear and uses the square of the rate: rate 3 over 0.02 s takes off 0.18, so 0.5
  // becomes 0.32, while 0.1 stops at 0 instead of changing sign.
  const float step = rate * rate * dt;
  if (amplitude > 0) return std::max(amplitude - step, 0.0f);
  if (amplitude < 0) return std::min(amplitude + step, 0.0f);
  return 0;
}

float WeaponAmmoCounter::Wave(float amplitude, float time, float frequency) {
  // At time 0 the wave is 0, so a clock that restarts together with a new amplitude begins without
  // a jump. At frequency 1 the peak comes after 0.25 s.
  return amplitude * std::sin(time * 2.0f * std::numbers::pi_v<float> * frequency);
}

void WeaponAmmoCounter::Bind(int amount, engine::Ref<WeaponBase> bound) {
  // The weapon is kept even while the counter is disabled, but the rest pose and profile are then
  // left as they were.
  weapon = bound;
  if (!enabled() || !bound) return;
  SetCounterValue(amount, false);
  weapon_transform = bound->transform();
  // Update writes rest pose plus offset to this same transform, so the weapon must stand in its
  // rest pose when Bind runs.
  rest_position = weapon_transform->local_position();
  rest_rotation = weapon_transform->local_rotation();
  if (glow_renderer) glow_renderer->game_object()->SetActive(false);
  // An amount of 99 hides the hundreds drum and 100 leaves it as it is; Bind does not turn it back
  // on.
  if (bound->type_id != kWeaponSpinningVisual && amount < 100 && hundreds_drum) hundreds_drum->game_object()->SetActive(false);
  // Cleared first, so that without a table the previous weapon's profile does not carry over.
  view_profile = {};
  if (const WeaponaryTable* table = GameState::weaponary_table.get()) {
    view_profile = table->GetByWeaponId(bound->type_id).view_profile;
  }
}

void WeaponAmmoCounter::SetCounterValue(int value, bool store_only) {
  if (!enabled()) return;
  // Only the upper end is limited here: -1 is stored as -1 in shown_value, while Digits shows it
  // as 0.
  const int v = std::min(value, kMaxShown);
  shown_value = v;
  const std::array<int, 3> d = Digits(v);
  hundreds_rotation = Quaternion::Euler(DigitEuler(d[0]));
  tens_rotation = Quaternion::Euler(DigitEuler(d[1]));
  units_rotation = Quaternion::Euler(DigitEuler(d[2]));
  // With store_only the drums are left to EaseDigits, which turns them gradually; otherwise they
  // snap to the value now.
  if (store_only) return;
  if (hundreds_drum) hundreds_drum->set_local_rotation(hundreds_rotation);
  if (tens_drum) tens_drum->set_local_rotation(tens_rotation);
  if (units_drum) units_drum->set_local_rotation(units_rotation);
}

void WeaponAmmoCounter::RefreshCounterDigits(bool reloading) {
  if (!enabled()) return;
  // CountUp leaves this flag set when it reaches its target, so EaseDigits stays idle until a
  // later call here clears it.
  counting = reloading && weapon && weapon->reload_delay <= 0;
  ShowReloading(body_renderer, reloading);
  ShowReloading(second_body_renderer, reloading);
  if (!counting) return;
  step_elapsed = 0;
  count_target = std::min(weapon->GetAmount(), kMaxShown);
  // The cast drops a fraction of a round: 7.9 counts up from 7.
  count_current = std::min(static_cast<int>(weapon->ammo), kMaxShown);
  // The missing rounds share the cooldown less 0.05 s: 10 rounds in 2.05 s take 0.2 s each. A
  // cooldown of 0.05 s or less gives no positive step time, and CountUp then adds one round per
  // frame.
  count_span = count_target - count_current;
  // A full magazine has nothing to count: no unit time, and the count-up is over at once.
  step_time = count_span > 0 ? (weapon->GetCooldown() - 0.05f) / static_cast<float>(count_span) : 0.0f;
  const std::array<int, 3> d = Digits(count_current);
  hundreds_from = DigitEuler(d[0]);
  tens_from = DigitEuler(d[1]);
  units_from = DigitEuler(d[2]);
  // Counting up subtracts a step, so a drum at 9 rolls on by one more step instead of swinging
  // back over the other digits to 0.
  hundreds_to = hundreds_from - digit_step_euler;
  tens_to = tens_from - digit_step_euler;
  units_to = units_from - digit_step_euler;
  SetLocalEuler(hundreds_drum, hundreds_from);
  SetLocalEuler(tens_drum, tens_from);
  SetLocalEuler(units_drum, units_from);
}

void WeaponAmmoCounter::RefreshCounter(float /*reload_fraction*/) {}

void WeaponAmmoCounter::SetVisualState(bool on) {
  if (!enabled() || on == glow_state || !glow_renderer) return;
  glow_state = on;
  // Bind hides the glow object and the first switch-on shows it. Switching off changes only the
  // material parameter and leaves the object active.
  if (on && !glow_renderer->game_object()->active_self()) glow_renderer->game_object()->SetActive(true);
  const std::span<const engine::Ref<engine::Material>> list = glow_renderer->shared_material_slots();
  // The parameter runs against the flag: 0 when on, 1 when off. Slot 2 is the one
  // ReplaceGlowMaterial fills with this counter's own copy.
  if (list.size() > 2 && list[2]) list[2]->SetFloat(kGlowParameter, on ? 0.0f : 1.0f);
}

void WeaponAmmoCounter::StartReload() {
  // A call during a running kick is dropped, so rapid calls cannot restart the motion halfway.
  if (!enabled() || kick_timer > 0) return;
  kick_scale = GameState::options.weapon_motion_scale;
  kicking = true;
  phase_a = 0;
  kick_timer = view_profile.kick_duration;
  position_offset = {0, 0, 0};
  rotation_offset = {0, 0, 0};
  // Only the amplitudes of the first phase are loaded here; Update loads position y and rotation x
  // once the stroke turns.
  position_amplitudes.x = kick_scale * view_profile.position_amplitude.x;
  position_amplitudes.z = kick_scale * view_profile.position_amplitude.z;
  rotation_amplitudes.y = kick_scale * view_profile.rotation_amplitude.y;
  const float range = view_profile.rotation_range_z;
  // The sideways tilt differs from kick to kick: a range of 2 at scale 0.5 gives between -1 and 1.
  rotation_amplitudes.z = kick_scale * engine::Random::Range(-range, range);
}

void WeaponAmmoCounter::AccumulateRecoil(float kick_x, float kick_y, float stiffness, float damping) {
  if (!enabled()) return;
  // Kicks add up but stay within 60 either way: 50 plus 30 gives 60. Stiffness and damping are
  // replaced instead, so the latest call's spring governs the whole swing.
  sway_velocity.x = std::clamp(sway_velocity.x + kick_x, -60.0f, 60.0f);
  sway_velocity.y = std::clamp(sway_velocity.y + kick_y, -60.0f, 60.0f);
  sway_stiffness = stiffness;
  sway_damping = damping;
}

void WeaponAmmoCounter::Start() { ReplaceGlowMaterial(); }

namespace {

// Copies of one glow material waiting for a counter: made together with the first counter that
// glows, and given back by the counters that go, so that a weapon added mid-run copies nothing.
struct GlowStock {
  // The material the spares were copied from; a differing glow material means the spares no longer
  // fit.
  engine::Ref<engine::Material> original;
  std::vector<engine::Ref<engine::Material>> spare;
};

GlowStock& Stock() {
  static GlowStock stock;
  return stock;
}

engine::Ref<engine::Material> TakeGlowCopy(const engine::Ref<engine::Material>& original) {
  GlowStock& stock = Stock();
  if (stock.original != original) {
    // Another scene's glow: the copies of the last one are not this one's, and nobody holds them.
    stock.original = original;
    for (const engine::Ref<engine::Material>& left : stock.spare)
      if (left) engine::Object::Destroy(left);
    stock.spare.clear();
    stock.spare.reserve(WeaponAmmoCounter::kKeptGlowCopies);
    for (int i = 0; i < WeaponAmmoCounter::kKeptGlowCopies; ++i) stock.spare.push_back(engine::Object::Instantiate(original));
  }
  // Takes from the back until a living copy turns up. When the stock runs dry a new copy is made,
  // so kKeptGlowCopies does not limit the number of counters.
  while (!stock.spare.empty()) {
    engine::Ref<engine::Material> copy = stock.spare.back();
    stock.spare.pop_back();
    if (!copy) continue;  // destroyed with its scene
    // A copy given back carries its last counter's glow: it starts again as the original.
    copy->CopyPropertiesFrom(*original);
    return copy;
  }
  return engine::Object::Instantiate(original);
}

}  // namespace

void WeaponAmmoCounter::ReplaceGlowMaterial() {
  if (!glow_renderer) return;
  const GameManagerView* gm = GameManagerView::Current();
  if (gm == nullptr || !gm->counter_glow_material) return;
  if (glow_renderer->shared_material_slots().size() < 3) return;
  // Each counter glows on its own: a shared material would light every weapon at once.
  own_glow = TakeGlowCopy(gm->counter_glow_material);
  glow_renderer->set_shared_material_at(2, own_glow);
}

void WeaponAmmoCounter::OnDestroy() {
  const GameManagerView* gm = GameManagerView::Current();
  GlowStock& stock = Stock();
  // A copy goes back only while the stock still serves the current manager's glow, because
  // TakeGlowCopy hands out spares as copies of `original`.
  if (!own_glow || gm == nullptr || stock.original != gm->counter_glow_material) return;
  stock.spare.push_back(own_glow);
  own_glow = {};
}

void WeaponAmmoCounter::FixedUpdate() { EaseDigits(); }

void WeaponAmmoCounter::EaseDigits() {
  // CountUp writes the drums during a reload; easing as well would pull them back to the stored
  // rotations.
  if (counting) return;
  const float step = engine::Time::fixed_delta_time();
  // The same step from the same place comes out the same: a settled drum is written what it was
  // written last time, without working it out again.
  auto ease = [](const engine::Ref<engine::Transform>& drum, Quaternion to, float t, EaseStep& last) {
    engine::Transform* d = drum.get();
    if (d == nullptr) return;
    // Read back from the drum itself, so a drum moved by CountUp or SetCounterValue no longer
    // matches the remembered step and is worked out afresh.
    const Quaternion from = d->local_rotation();
    if (!last.Repeats(from, to, t)) last = {from, to, Quaternion::Lerp(from, to, t), t, true};
    d->set_local_rotation(last.out);
  };
  // Each step closes a share of the gap that is left: 0.02 s at rate 10 closes a fifth, so 36
  // degrees become about 28.8, then about 23.
  ease(hundreds_drum, hundreds_rotation, step * ease_rate, hundreds_step);
  ease(tens_drum, tens_rotation, step * ease_rate, tens_step);
  ease(units_drum, units_rotation, step * units_ease_rate, units_step);
}

bool WeaponAmmoCounter::EaseStep::Repeats(Quaternion now, Quaternion target, float along) const {
  // Bit for bit: a signed zero or a NaN eases apart from its look-alikes.
  auto same = [](Quaternion a, Quaternion b) {
    // This compiles only while Quaternion is trivially copyable and exactly as large as four
    // 32-bit values.
    return std::bit_cast<std::array<std::uint32_t, 4>>(a) == std::bit_cast<std::array<std::uint32_t, 4>>(b);
  };
  return known && std::bit_cast<std::uint32_t>(along) == std::bit_cast<std::uint32_t>(t) && same(now, from) && same(target, to);
}

void WeaponAmmoCounter::Update() {
  const PlayerRunProgress* player = CurrentPlayerRunProgress();
  // A pause freezes the kick, the sway and the count-up where they are; none of their clocks
  // advance.
  if (player != nullptr && player->paused) return;
  const float dt = engine::Time::delta_time();
  phase_a += dt;
  // Keeps the sine's argument small. The wave passes the wrap without a jump if 100 times its
  // frequency is whole: 1.25 makes 125 full cycles.
  if (phase_a > 100) phase_a -= 100;
  phase_b += dt;
  if (phase_b > 100) phase_b -= 100;
  if (kick_timer > 0) kick_timer -= dt;

  const WeaponViewProfile& p = view_profile;
  // Saved before the offset is overwritten below, because the test for the end of the stroke needs
  // last frame's value.
  const float previous_z = position_offset.z;
  position_amplitudes.x = DecayAmplitude(p.position_decay.x, position_amplitudes.x, dt);
  position_amplitudes.y = DecayAmplitude(p.position_decay.y, position_amplitudes.y, dt);
  position_amplitudes.z = DecayAmplitude(p.position_decay.z, position_amplitudes.z, dt);
  position_offset.x = Wave(position_amplitudes.x, phase_a, p.position_frequency.x);
  position_offset.y = Wave(position_amplitudes.y, phase_b, p.position_frequency.y);
  position_offset.z = Wave(position_amplitudes.z, phase_a, p.position_frequency.z);
  if (kicking && previous_z < transform()->local_position().z) {
    // The stroke back is over: the second phase climbs on its own clock.
    phase_b = 0;
    kicking = false;
    // Position y was already worked out for this frame, so its new amplitude shows from the next
    // one. Rotation x is worked out below, at phase 0, and so starts from 0.
    position_amplitudes.y = kick_scale * p.position_amplitude.y;
    rotation_amplitudes.x = kick_scale * p.rotation_amplitude.x;
  }
  rotation_amplitudes.x = DecayAmplitude(p.rotation_decay.x, rotation_amplitudes.x, dt);
  rotation_amplitudes.y = DecayAmplitude(p.rotation_decay.y, rotation_amplitudes.y, dt);
  rotation_amplitudes.z = DecayAmplitude(p.rotation_decay.z, rotation_amplitudes.z, dt);
  rotation_offset.x = Wave(rotation_amplitudes.x, phase_b, p.rotation_frequency.x);
  rotation_offset.y = Wave(rotation_amplitudes.y, phase_a, p.rotation_frequency.y);
  rotation_offset.z = Wave(rotation_amplitudes.z, phase_a, p.rotation_frequency.z);

  CountUp(dt);

  // Only the spring gets the shortened step: after a 0.2 s hitch it advances 0.03 s, since a long
  // step with a stiff spring would overshoot and could swing ever wider.
  const float h = std::min(dt, 0.03f);
  auto spring = [&](float& angle, float& velocity) {
    // The velocity is updated before the angle uses it. From angle 0 and velocity 10, with damping
    // 5, stiffness 100 and h 0.02, a is -50, the velocity becomes 9 and the angle 0.18 - 0.01 =
    // 0.17.
    const float a = -velocity * sway_damping - angle * sway_stiffness;
    velocity += a * h;
    angle += velocity * h + a * h * h / 2;
  };
  spring(sway_angles.x, sway_velocity.x);
  spring(sway_angles.y, sway_velocity.y);

  if (weapon_transform) {
    // Built from the rest pose each frame, so offsets do not pile up; a local pose set elsewhere
    // is overwritten.
    weapon_transform->set_local_position(rest_position + position_offset);
    weapon_transform->set_local_rotation(
        rest_rotation * Quaternion::Euler(rotation_offset.x + sway_angles.x, rotation_offset.y + sway_angles.y,
                                          rotation_offset.z));
  }
}

void WeaponAmmoCounter::CountUp(float dt) {
  if (!counting || count_current >= count_target) return;
  // Taken before dt is added, so the first frame of a count draws the starting digit.
  const float t = step_time > 0 ? std::min(step_elapsed / step_time, 1.0f) : 1.0f;
  step_elapsed += dt;
  // A higher drum moves only when the lower digits carry: 129 to 130 rolls tens and units, 199 to
  // 200 all three.
  hundreds_rolling = count_current % 100 == 99;
  tens_rolling = count_current % 10 == 9;
  if (hundreds_rolling) SetLocalEuler(hundreds_drum, LerpEuler(hundreds_from, hundreds_to, t));
  if (tens_rolling) SetLocalEuler(tens_drum, LerpEuler(tens_from, tens_to, t));
  SetLocalEuler(units_drum, LerpEuler(units_from, units_to, t));
  // The more rounds the reload adds, the faster the parts turn: 30 rounds and 0.02 s give an angle
  // of 24. Part 0 turns only while a higher drum rolls.
  const float spin = 40.0f * static_cast<float>(count_span) * dt;
  for (std::size_t i = 0; i < spin_parts.size(); ++i) {
    if (!spin_parts[i] || (i == 0 && !tens_rolling && !hundreds_rolling)) continue;
    spin_parts[i]->set_local_rotation(spin_parts[i]->local_rotation() * Quaternion::AngleAxis(spin, Vector3{1, 0, 0}));
  }
  if (t < 1) return;
  count_current += 1;
  // The time left over counts towards the next round: 0.13 s against a step of 0.1 s leaves 0.03
  // s, and the units drum is drawn 0.3 of the way on. One call adds at most one round, so a long
  // frame is caught up over the following ones.
  step_elapsed -= step_time;
  if (count_current < count_target) {
    units_from = units_to;
    units_to = units_to - digit_step_euler;
    const float next = step_time > 0 ? std::clamp(step_elapsed / step_time, 0.0f, 1.0f) : 1.0f;
    SetLocalEuler(units_drum, LerpEuler(units_from, units_to, next));
  }
  // The tens range moves on only after a finished roll, so the drum rests on its digit for the
  // nine rounds between; the hundreds follow the same rule.
  if (tens_rolling) {
    tens_from = tens_to;
    tens_to = tens_to - digit_step_euler;
    tens_rolling = false;
  }
  if (hundreds_rolling) {
    hundreds_from = hundreds_to;
    hundreds_to = hundreds_to - digit_step_euler;
    hundreds_rolling = false;
  }
}

}  // namespace game
