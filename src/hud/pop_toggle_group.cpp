/*
 * Plays a group of timed entries that fade graphics and scale a transform, all under one `playing`
 * flag. Update turns the frame time into a step, and Step moves the timer of each unfinished entry
 * and writes alpha and scale from it. Entries run side by side, and the shared `finishedCount`
 * tells Step when the group is through. ResetAll writes the starting look and clears the timers,
 * but leaves `playing` as it is.
 */
#include "src/hud/pop_toggle_group.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace game {

const engine::FieldTable<PopEntry> PopEntry::fields{
    {"graphicA", &PopEntry::graphicA},       {"fadeAllImages", &PopEntry::fadeAllImages},
    {"scaleTarget", &PopEntry::scaleTarget}, {"graphicB", &PopEntry::graphicB},
    {"fadeAllTexts", &PopEntry::fadeAllTexts}, {"duration", &PopEntry::duration},
    {"keepHidden", &PopEntry::keepHidden}};

const engine::FieldTable<PopToggleGroup> PopToggleGroup::fields{
    {"playing", &PopToggleGroup::playing},         {"speed", &PopToggleGroup::speed},
    {"scaleCurveX", &PopToggleGroup::scaleCurveX}, {"scaleCurveY", &PopToggleGroup::scaleCurveY},
    {"scaleCurveZ", &PopToggleGroup::scaleCurveZ}, {"hideOnReset", &PopToggleGroup::hideOnReset},
    {"entries", &PopToggleGroup::entries}};
ENGINE_COMPONENT(PopToggleGroup);

namespace {

// Alpha-only writes keep the graphic's red, green and blue.
void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->set_color(c);
}

}  // namespace

engine::Vector3 PopToggleGroup::CurveScale(float p) const {
  return {scaleCurveX.Evaluate(p), scaleCurveY.Evaluate(p), scaleCurveZ.Evaluate(p)};
}

// The search starts at the group's own object and not at an entry, so entries with the same flag
// write the same graphics and the later one in the list wins.
void PopToggleGroup::FadeBelow(bool images, bool texts, float alpha) {
  if (images)
    for (const engine::Ref<engine::Image>& image : game_object()->GetComponentsInChildren<engine::Image>()) SetAlpha(image.get(), alpha);
  if (texts)
    for (const engine::Ref<engine::TMP_Text>& text : game_object()->GetComponentsInChildren<engine::TMP_Text>()) SetAlpha(text.get(), alpha);
}

void PopToggleGroup::ResetAll() {
  for (PopEntry& e : entries) {
    finishedCount = 0;
    e.timer = 0.0f;
    e.done = false;
    if (hideOnReset) hideOnReset->SetActive(false);
    FadeBelow(e.fadeAllImages, e.fadeAllTexts, 0.0f);
    SetAlpha(e.graphicA.get(), 0.0f);
    SetAlpha(e.graphicB.get(), 0.0f);
    if (e.scaleTarget) e.scaleTarget->set_local_scale(CurveScale(0.0f));
  }
}

void PopToggleGroup::Update() {
  if (!playing) return;
  const float u = engine::Time::unscaled_delta_time();
  // A frame longer than kLongestStep counts as no time, so a hitch holds the animation still where
  // it would otherwise jump ahead.
  Step(u > kLongestStep ? 0.0f : u);
}

void PopToggleGroup::Step(float dt) {
  // A group without entries has nothing to play.
  if (entries.empty()) playing = false;
  for (PopEntry& e : entries) {
    // The step after the last entry finished stops the group and readies it for the next play.
    if (finishedCount == static_cast<int>(entries.size())) {
      // The test runs before each entry, so the stop can also come within the same step: with two
      // entries, if the first is the last to finish, the count is already 2 at the second one's
      // turn.
      playing = false;
      finishedCount = 0;
      for (PopEntry& reset : entries) {
        reset.timer = 0.0f;
        reset.done = false;
      }
      return;
    }
    if (e.done) continue;
    e.timer += dt * speed;
    // With duration 0.5, speed 2 and dt 0.1 the timer gains 0.2 and p is 0.4. A duration of zero
    // or less gives 1, which finishes the entry on its first step and avoids the division.
    const float p = e.duration > 0 ? e.timer / e.duration : 1.0f;
    if (p >= 1.0f) {
      e.done = true;
      ++finishedCount;
      continue;
    }
    // The alpha follows the timer in seconds.
    FadeBelow(e.fadeAllImages, false, e.timer);
    if (engine::Graphic* a = e.graphicA.get()) {
      if (!e.keepHidden) a->game_object()->SetActive(true);
      SetAlpha(a, e.timer);
    }
    FadeBelow(false, e.fadeAllTexts, e.timer);
    SetAlpha(e.graphicB.get(), e.timer);
    if (e.scaleTarget) e.scaleTarget->set_local_scale(CurveScale(p));
  }
}

}  // namespace game
