/*
 * Checks what a Ref promises and what the searches built on it return. A handle goes false once
 * its object is destroyed and stays false when the storage is used again, and the type searches
 * list live objects in creation order however often slots are recycled. Destruction takes effect
 * at the end of a frame, so the tests step one frame between Destroy and the checks that depend on
 * it. The remaining tests cover downcasts, component searches through a hierarchy, look-ups by
 * base class or interface, and tags and layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/lifecycle.h"
#include "engine/testing/recording_behaviour.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

class HandlesTest : public testing::RuntimeTest {};

TEST_F(HandlesTest, NullHandleAndIdentity) {
  Ref<GameObject> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.get(), nullptr);
  auto a = MakeObject("a");
  auto b = MakeObject("b");
  EXPECT_TRUE(a);
  EXPECT_NE(a, b);
  Ref<Object> as_object = a;
  EXPECT_EQ(as_object, Ref<Object>(a));
  // The set takes a twice and keeps it once, so equal handles must also hash alike.
  std::unordered_set<Ref<GameObject>> set{a, b, a};
  EXPECT_EQ(set.size(), 2u);
}

TEST_F(HandlesTest, DeadHandleStaysFalseAfterItsSlotIsReused) {
  auto a = MakeObject("a");
  Object::Destroy(a);
  Step(1);
  EXPECT_FALSE(a);
  std::vector<Ref<GameObject>> fresh;
  // Several objects are made so that one of them takes the slot that a left; the old handle must
  // neither revive nor compare equal to the newcomer.
  for (int i = 0; i < 8; ++i) fresh.push_back(MakeObject("fresh"));  // reuses the freed slots
  EXPECT_FALSE(a);
  EXPECT_EQ(a.get(), nullptr);
  for (auto& f : fresh) EXPECT_NE(f, a);
}

// Freed slots are reused by later objects; the walks still go in creation order.
TEST_F(HandlesTest, FindObjectsOfTypeKeepsCreationOrderAcrossReusedSlots) {
  std::vector<Ref<GameObject>> first;
  for (int i = 0; i < 100; ++i) first.push_back(MakeObject("first" + std::to_string(i)));
  // Fifty of the hundred go. The sixty made later can fill those fifty slots and need ten more, so
  // slot order and creation order differ.
  for (int i = 0; i < 100; i += 2) Object::Destroy(first[static_cast<size_t>(i)]);
  Step(1);
  std::vector<Ref<GameObject>> later;
  for (int i = 0; i < 60; ++i) later.push_back(MakeObject("later" + std::to_string(i)));
  std::vector<std::string> names;
  // Only names with the two prefixes are kept, so other objects in the runtime would not disturb
  // the comparison.
  for (const auto& go : Object::FindObjectsOfType<GameObject>())
    if (go->name().rfind("first", 0) == 0 || go->name().rfind("later", 0) == 0) names.push_back(go->name());
  std::vector<std::string> expected;
  for (int i = 1; i < 100; i += 2) expected.push_back("first" + std::to_string(i));
  for (int i = 0; i < 60; ++i) expected.push_back("later" + std::to_string(i));
  EXPECT_EQ(names, expected);
}

// The same look-up asked again while objects come and go (the first look-up, objects created and
// destroyed since, a compaction of the creation order after many go at once, an inactive owner)
// finds exactly the live ones of the type, in creation order, each time; so does the form that
// fills a list the caller keeps from one look-up to the next.
TEST_F(HandlesTest, RepeatedLookUpsFollowObjectsThatComeAndGo) {
  std::vector<Ref<testing::RecordingBehaviour>> live;
  // Passed to each look-up without being cleared, so entries left from the previous one must be
  // replaced rather than added to.
  std::vector<Ref<testing::RecordingBehaviour>> kept;
  auto add = [&](int n) {
    for (int i = 0; i < n; ++i) {
      live.push_back(MakeWith<testing::RecordingBehaviour>("r"));
      MakeObject("plain");  // objects of other types in between
    }
  };
  // Builds the expected list from the handles themselves: live is in creation order, a destroyed
  // entry turns false, and the default search leaves out inactive owners.
  auto expect_live = [&](const char* when) {
    std::vector<Ref<testing::RecordingBehaviour>> expected;
    for (const auto& r : live)
      if (r && r->game_object()->active_in_hierarchy()) expected.push_back(r);
    EXPECT_EQ(Object::FindObjectsOfType<testing::RecordingBehaviour>(), expected) << when;
    Object::FindObjectsOfType(kept);
    EXPECT_EQ(kept, expected) << when << " (kept list)";
  };
  add(10);
  expect_live("first look-up");
  add(5);
  expect_live("after more were created");
  // All 15 handles are still alive here, so they can be dereferenced unchecked; entries 0, 3, 6, 9
  // and 12 go and ten remain.
  for (size_t i = 0; i < live.size(); i += 3) Object::Destroy(live[i]->game_object());
  Step(1);
  expect_live("after some were destroyed");
  add(200);
  // Dead entries stay in live, so each handle is tested before use. Of 215 entries, the 54 at
  // multiples of 4 are spared, but 0 and 12 are already gone, which leaves 52.
  for (size_t i = 0; i < live.size(); ++i)
    if (live[i] && i % 4 != 0) Object::Destroy(live[i]->game_object());
  Step(1);
  add(3);
  expect_live("after most were destroyed and the order was compacted");
  live.back()->game_object()->SetActive(false);
  expect_live("with an inactive owner");
  // With true the search includes inactive owners, so the object just switched off is found again,
  // last because it was created last.
  EXPECT_EQ(Object::FindObjectsOfType<testing::RecordingBehaviour>(true).back(), live.back());
}

TEST_F(HandlesTest, CheckedDowncast) {
  auto rec = MakeWith<testing::RecordingBehaviour>("a");
  Ref<Component> as_component = rec;
  EXPECT_EQ(as_component.As<testing::RecordingBehaviour>(), rec);
  // A downcast to a type the object does not have gives a null handle rather than an error.
  EXPECT_FALSE(as_component.As<Transform>());
  Ref<Object> transform = rec->transform();
  EXPECT_TRUE(transform.As<Transform>());
  EXPECT_FALSE(transform.As<Behaviour>());
}

TEST_F(HandlesTest, ComponentSearches) {
  auto root = MakeObject("root");
  auto mid = MakeObject("mid", root->transform());
  auto leaf = MakeObject("leaf", mid->transform());
  auto off = MakeObject("off", root->transform());
  auto on_leaf = leaf->AddComponent<testing::RecordingBehaviour>();
  off->AddComponent<testing::RecordingBehaviour>();
  off->SetActive(false);
  // GetComponent looks at the object itself only; the component two levels down takes the search
  // through children.
  EXPECT_FALSE(root->GetComponent<testing::RecordingBehaviour>());
  EXPECT_EQ(root->GetComponentInChildren<testing::RecordingBehaviour>(), on_leaf);
  EXPECT_EQ(root->GetComponentsInChildren<testing::RecordingBehaviour>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<testing::RecordingBehaviour>(true).size(), 2u);
  // The search through parents begins at the component's own object, so leaf's transform is found
  // before mid's.
  EXPECT_EQ(on_leaf->GetComponentInParent<Transform>(), leaf->transform());
  // It goes up only: mid and root have no such component, and the one below on leaf does not
  // count.
  EXPECT_EQ(mid->GetComponentInParent<testing::RecordingBehaviour>(), Ref<testing::RecordingBehaviour>());
  Ref<Behaviour> found;
  EXPECT_TRUE(leaf->TryGetComponent(found));
  EXPECT_EQ(found, Ref<Behaviour>(on_leaf));
  EXPECT_EQ(on_leaf->name(), "leaf");
  EXPECT_EQ(Object::FindObjectsOfType<testing::RecordingBehaviour>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<testing::RecordingBehaviour>(true).size(), 2u);
}

// A look-up by a base type or an interface finds every class that is one and no other, asked
// through components, their objects and searches, and the same the second time (when the classes'
// remembered answers give it).
struct PingTarget {
  virtual ~PingTarget() = default;
};
// PingTarget is unrelated to Component, so reaching it from a Component pointer needs a cast
// across the bases, and the resulting address can differ from the component's own.
struct Pinged : Behaviour, PingTarget {};
struct Quiet : Behaviour {};

TEST_F(HandlesTest, LookUpsByBaseTypeOrInterfaceFindEveryClassThatIsOne) {
  auto a = MakeObject("a");
  auto quiet = a->AddComponent<Quiet>();
  auto pinged = a->AddComponent<Pinged>();
  auto b = MakeObject("b");
  auto rec = b->AddComponent<testing::RecordingBehaviour>();
  for (int round = 0; round < 2; ++round) {
    // Both components are Behaviours; the one added first wins.
    EXPECT_EQ(a->GetComponent<Behaviour>(), Ref<Behaviour>(quiet)) << round;
    EXPECT_EQ(a->GetComponent<Pinged>(), pinged) << round;
    EXPECT_EQ(b->GetComponent<Pinged>(), Ref<Pinged>()) << round;
    // The transform counts as a component beside the two that were added.
    EXPECT_EQ(detail::ComponentsOf(*a).size(), 3u);
    int targets = 0, behaviours = 0;
    for (Component* c : detail::ComponentsOf(*a)) {
      targets += detail::ComponentAs<PingTarget>(c) != nullptr ? 1 : 0;
      behaviours += detail::ComponentAs<Behaviour>(c) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(targets, 1) << round;
    EXPECT_EQ(behaviours, 2) << round;
    // Compared with the compiler's own conversion, which shows that the pointer was adjusted to
    // the PingTarget part and not merely reinterpreted.
    EXPECT_EQ(detail::ComponentAs<PingTarget>(pinged.get()), static_cast<PingTarget*>(pinged.get()));
    const auto found = Object::FindObjectsOfType<Behaviour>();
    EXPECT_EQ(found, (std::vector<Ref<Behaviour>>{quiet, pinged, rec})) << round;
    EXPECT_EQ(Object::FindObjectsOfType<Component>().size(), 5u) << round << ": three behaviours, two transforms";
    EXPECT_EQ(Object::FindObjectsOfType<Pinged>().size(), 1u) << round;
    EXPECT_TRUE(Object::FindObjectsOfType<Quiet>().size() == 1u && Object::FindObjectsOfType<GameObject>().size() == 2u);
  }
}

TEST_F(HandlesTest, TagsAndLayers) {
  auto go = MakeObject("a");
  go->set_tag("Player");
  EXPECT_TRUE(go->CompareTag("Player"));
  // An undefined tag is refused with an error and the old tag stays.
  go->set_tag("NoSuchTag");
  EXPECT_EQ(go->tag(), "Player");
  EXPECT_FALSE(go->CompareTag("AlsoMissing"));
  EXPECT_FALSE(go->CompareTag("AlsoMissing"));
  // Read before layer 32 is tried, so anything that call may log is not counted.
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), 2u) << "bad set, then one report per undefined name";
  go->set_layer(31);
  // 31 is the highest layer accepted; 32 leaves the layer as it was.
  go->set_layer(32);
  EXPECT_EQ(go->layer(), 31);
}

}  // namespace
}  // namespace engine
