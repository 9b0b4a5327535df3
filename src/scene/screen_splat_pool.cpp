/*
 * Runs a pool of screen overlay images. Start fills it with hidden records, Spawn takes one per
 * splat through FindFree and gives it random looks, and Update ages, fades and hides it again. The
 * active state of an image's game object is the only mark of a record in use, so taking and giving
 * back both go through SetActive. Two counters, one per size, must move together with that state,
 * because Spawn checks its caps against them.
 */
#include "src/scene/screen_splat_pool.h"

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "src/core/game_state.h"

namespace game {

// Publishes this pool through GameState; a second pool that wakes later takes the first one's
// place there.
void ScreenSplatPool::Awake() { GameState::image_pool = engine::Ref<ScreenSplatPool>(this); }

// Without a prefab the record stays empty, and its null image keeps FindFree and Update away from
// it.
ImagePool ScreenSplatPool::MakeRecord() {
  ImagePool record;
  if (!prefab) return record;
  engine::Ref<engine::GameObject> go = engine::Object::Instantiate(prefab, pool_parent, false);
  record.image = go->GetComponent<engine::Image>();
  if (record.image) record.rect_transform = record.image->transform().As<engine::RectTransform>();
  return record;
}

void ScreenSplatPool::Start() {
  pool.clear();
  // Records made ahead are hidden at once, since FindFree takes an active image for a splat in
  // use.
  for (int i = 0; i < initial_count; ++i) {
    pool.push_back(MakeRecord());
    if (pool.back().image) pool.back().image->game_object()->SetActive(false);
  }
}

// The returned length is the index of the first new record: growing 10 records by 3 gives 10, and
// the new ones are 10 to 12. Appending can move the vector's storage, so no reference into the
// pool may be held across this call.
int ScreenSplatPool::Grow(int n) {
  const int old = static_cast<int>(pool.size());
  for (int i = 0; i < n; ++i) pool.push_back(MakeRecord());
  return old;
}

// Finding a record does not reserve it: the caller has to activate its image before the next
// search, or the same index comes back.
int ScreenSplatPool::FindFree() {
  for (int i = 0; i < static_cast<int>(pool.size()); ++i)
    if (pool[static_cast<std::size_t>(i)].image && !pool[static_cast<std::size_t>(i)].image->game_object()->active_self())
      return i;
  return Grow(1);
}

void ScreenSplatPool::Spawn(int count, bool large) {
  for (int n = 0; n < count; ++n) {
    int& active = large ? active_large : active_small;
    // A splat that is fading still counts here. With 3 small splats up and a cap of 5, a call for
    // 8 shows 2 and returns on the third pass.
    if (active >= (large ? kMaxLarge : kMaxSmall)) return;
    ++active;
    // The reference is taken after FindFree, which may grow the pool and move its records.
    ImagePool& r = pool[static_cast<std::size_t>(FindFree())];
    if (!r.image) {
      engine::Debug::LogError("screen splats: the splat prefab has no image");
      // Takes back the count made above, as no splat was shown for it.
      --active;
      return;
    }
    r.image->game_object()->SetActive(true);
    r.lifetime = engine::Random::Range(lifetime_min, lifetime_max);
    if (!targets.empty() && r.rect_transform) {
      // The index stays inside the list only as long as the integer Range leaves out its upper
      // bound; the sprite choice below needs the same.
      const auto& target = targets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(targets.size())))];
      if (target) {
        const engine::Rect rect = target->rect();
        const float px = engine::Random::Range(rect.x, rect.x + rect.width);
        const float py = engine::Random::Range(rect.y, rect.y + rect.height);
        // The parent is set before the position, because an anchored position is measured against
        // the current parent.
        r.rect_transform->SetParent(target, true);
        r.rect_transform->set_anchored_position(engine::Vector2{px, py});
      }
    }
    r.image->transform()->set_local_rotation(
        engine::Quaternion::Euler(0, 0, engine::Random::Range(rotation_min, rotation_max)));
    // Update reads this to lower the counter that was raised here, so it must match the size asked
    // for.
    r.large = large;
    if (!sprites.empty())
      r.image->set_sprite(sprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))]);
    engine::Color c = large ? large_color : small_color;
    // The random alpha replaces the configured colour's own and also sets the fade time: at 0.5
    // the splat needs about half a second to vanish.
    c.a = engine::Random::Range(alpha_min, alpha_max);
    r.image->set_color(c);
    float s = engine::Random::Range(scale_min, scale_max);
    // Small splats use the same scale range, shrunk: a roll of 1.5 gives 1.
    if (!large) s /= 1.5f;
    r.image->transform()->set_local_scale(engine::Vector3{s, s, 0});
  }
}

void ScreenSplatPool::Update() {
  const float dt = engine::Time::delta_time();
  for (ImagePool& r : pool) {
    if (!r.image || !r.image->game_object()->active_self()) continue;
    r.lifetime -= dt;
    if (r.lifetime > 0) continue;
    // Held at 0 during the fade, so each later frame falls below it again and carries on fading.
    r.lifetime = 0;
    // The image's own colour holds the progress of the fade; fade_color is just working space
    // shared by all the splats.
    fade_color = r.image->color();
    fade_color.a -= dt;
    r.image->set_color(fade_color);
    if (fade_color.a > 0) continue;
    int& active = r.large ? active_large : active_small;
    // The counter drops only once the splat is fully faded, which makes room under the cap in the
    // same step that frees the record.
    --active;
    r.image->game_object()->SetActive(false);
    // Moves the image from its target back under the pool's parent, where idle records wait.
    if (r.rect_transform) r.rect_transform->SetParent(pool_parent, true);
  }
}

ENGINE_COMPONENT(ScreenSplatPool);

const engine::FieldTable<ScreenSplatPool> ScreenSplatPool::fields{{"pool_parent", &ScreenSplatPool::pool_parent},
                                                                  {"initial_count", &ScreenSplatPool::initial_count},
                                                                  {"scale_min", &ScreenSplatPool::scale_min},
                                                                  {"scale_max", &ScreenSplatPool::scale_max},
                                                                  {"rotation_min", &ScreenSplatPool::rotation_min},
                                                                  {"rotation_max", &ScreenSplatPool::rotation_max},
                                                                  {"alpha_min", &ScreenSplatPool::alpha_min},
                                                                  {"alpha_max", &ScreenSplatPool::alpha_max},
                                                                  {"lifetime_min", &ScreenSplatPool::lifetime_min},
                                                                  {"lifetime_max", &ScreenSplatPool::lifetime_max},
                                                                  {"large_color", &ScreenSplatPool::large_color},
                                                                  {"small_color", &ScreenSplatPool::small_color},
                                                                  {"prefab", &ScreenSplatPool::prefab},
                                                                  {"sprites", &ScreenSplatPool::sprites},
                                                                  {"targets", &ScreenSplatPool::targets}};

}  // namespace game
