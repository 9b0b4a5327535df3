/*
 * Lights one of three groups and puts it out when its timer runs down. Show switches on the
 * group's materials and objects, starts its timer and plays its sound; Update counts the timers
 * and undoes the lighting. A timer above 0 is what marks a group as lit, for IsLit and Start as
 * well.
 */
#include "src/scene/timed_glow_groups.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"

namespace game {

const engine::FieldTable<TimedGlowGroups> TimedGlowGroups::fields{
    {"glow_duration", &TimedGlowGroups::glow_duration},
    {"keyword_materials", &TimedGlowGroups::keyword_materials},
    {"pair_materials", &TimedGlowGroups::pair_materials},
    {"group_objects_0", &TimedGlowGroups::group_objects_0},
    {"group_objects_1", &TimedGlowGroups::group_objects_1},
    {"group_objects_2", &TimedGlowGroups::group_objects_2},
};
const engine::MessageTable<TimedGlowGroups> TimedGlowGroups::messages{{"ShowVariant1", &TimedGlowGroups::ShowVariant1},
                                                                     {"ShowVariant2", &TimedGlowGroups::ShowVariant2},
                                                                     {"ShowVariant3", &TimedGlowGroups::ShowVariant3}};
ENGINE_COMPONENT(TimedGlowGroups);

// Any number but 0 and 1 gives the last list, so callers check the range first.
std::vector<engine::Ref<engine::GameObject>>& TimedGlowGroups::ObjectsOf(int group) {
  return group == 0 ? group_objects_0 : group == 1 ? group_objects_1 : group_objects_2;
}

// A scene with fewer materials than groups lights what it has.
void TimedGlowGroups::SetGlow(int group, bool on) {
  const std::size_t g = static_cast<std::size_t>(group);
  // Group 1 covers entries 2 and 3; with only three entries in the list it sets entry 2 alone.
  for (std::size_t i = 2 * g; i < 2 * g + 2 && i < pair_materials.size(); ++i)
    if (pair_materials[i]) pair_materials[i]->SetFloat(kGlowParameter, on ? 1.0f : 0.0f);
  if (g < keyword_materials.size() && keyword_materials[g]) {
    if (on) keyword_materials[g]->EnableKeyword(kGlowKeyword);
    else keyword_materials[g]->DisableKeyword(kGlowKeyword);
  }
}

void TimedGlowGroups::Start() {
  // A group whose timer is already running is passed over, so a Show that came before Start keeps
  // its keyword.
  for (std::size_t g = 0; g < keyword_materials.size() && g < group_timers.size(); ++g)
    if (keyword_materials[g] && group_timers[g] <= 0) keyword_materials[g]->DisableKeyword(kGlowKeyword);
  for (const engine::Ref<engine::Material>& m : pair_materials)
    if (m) m->SetFloat(kGlowParameter, 0.0f);
}

void TimedGlowGroups::Show(int group) {
  if (group < 0 || group >= kGroupCount) return;
  SetGlow(group, true);
  // Sets the time instead of adding to it: showing a group again with 0.2 seconds left gives it
  // one full glow_duration.
  group_timers[static_cast<std::size_t>(group)] = glow_duration;
  for (const engine::Ref<engine::GameObject>& o : ObjectsOf(group))
    if (o) o->SetActive(true);
  if (SoundPlayer* sounds = GameState::sound_player.get())
    sounds->PlaySound(std::string(kGroupSounds[static_cast<std::size_t>(group)]), 0, 1.0f);
}

void TimedGlowGroups::Update() {
  const float dt = engine::Time::delta_time();
  for (int g = 0; g < kGroupCount; ++g) {
    float& timer = group_timers[static_cast<std::size_t>(g)];
    // Dark groups are skipped, so the switching off below runs once, in the update that takes the
    // timer to 0 or under. A timer of 1 with steps of 0.25 ends on the fourth.
    if (timer <= 0) continue;
    timer -= dt;
    if (timer > 0) continue;
    SetGlow(g, false);
    for (const engine::Ref<engine::GameObject>& o : ObjectsOf(g))
      if (o) o->SetActive(false);
  }
}

}  // namespace game
