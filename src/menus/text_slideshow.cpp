/*
 * Walks through a list of strings on one text element: Start shows entry 0, Update sums frame time
 * until the interval is reached, and Next, run by that timer or by its message, moves on and
 * restarts the wait.
 */
#include "src/menus/text_slideshow.h"

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace game {

void TextSlideshow::Start() {
  text = game_object()->GetComponent<engine::TMP_Text>();
  if (lines.empty()) {
    engine::Debug::LogError("text slideshow: no lines; it ends with the first step");
    return;
  }
  if (text) text->set_text(lines[0]);
}

void TextSlideshow::Update() {
  elapsed += engine::Time::delta_time();
  if (elapsed >= interval) Next();
}

void TextSlideshow::Next() {
  // With three lines, index 2 gives 3 >= 3 and ends the show; an empty list gives 1 >= 0, so its
  // first step ends it too.
  if (index + 1 >= static_cast<int>(lines.size())) {
    engine::SceneManager::LoadScene(kEndScene);
    return;
  }
  ++index;
  if (text) text->set_text(lines[static_cast<size_t>(index)]);
  elapsed = 0.0f;
}

const engine::FieldTable<TextSlideshow> TextSlideshow::fields{{"lines", &TextSlideshow::lines},
                                                              {"interval", &TextSlideshow::interval}};
const engine::MessageTable<TextSlideshow> TextSlideshow::messages{{"Next", &TextSlideshow::Next}};

ENGINE_COMPONENT(TextSlideshow);

}  // namespace game
