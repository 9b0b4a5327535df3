/*
 * Creates, clones, renames and destroys objects in a test runtime, then checks that identity,
 * names, creation order and alignment hold in recycled memory. Destruction is requested with
 * Destroy and then given a Step(1), after which handles read as false and the memory can be taken
 * again. MakeShape builds the small hierarchy that the cloning and naming tests copy. Those two
 * tests follow handles and names, while the others churn many objects to fill freed blocks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/testing/runtime_test.h"
#include "tests/engine/core/content_types.h"

namespace engine {
namespace {

// Objects reuse the memory of destroyed ones; what a new object shows must not depend on whose
// memory it took.
class ObjectMemoryTest : public testing::RuntimeTest {
 protected:
  // A root with a component and two children, one with a name too long to live inside its string.
  Ref<GameObject> MakeShape(const std::string& name) {
    Ref<GameObject> root = MakeObject(name);
    root->AddComponent<content_test::Marker>();
    MakeObject("a child whose name needs heap storage", root->transform());
    MakeObject("b", root->transform());
    return root;
  }
};

TEST_F(ObjectMemoryTest, CloneInADestroyedClonesMemoryIsANewObjectInCreationOrder) {
  Ref<GameObject> original = MakeShape("a shape with a long enough name");
  Ref<GameObject> first = Object::Instantiate(original);
  Ref<content_test::Marker> first_marker = first->GetComponent<content_test::Marker>();
  // The raw address is kept because the handle turns false once the component is destroyed. It is
  // compared later but never dereferenced.
  const Object* first_memory = first_marker.get();
  Object::Destroy(first);
  Step(1);
  ASSERT_FALSE(first);

  // This object has no Marker, so the test expects the marker's freed block to be still there for
  // the second clone.
  MakeObject("made between");
  Ref<GameObject> second = Object::Instantiate(original);
  Ref<content_test::Marker> second_marker = second->GetComponent<content_test::Marker>();
  EXPECT_EQ(second_marker.get(), first_memory) << "the component takes the destroyed one's block";
  // Both handles now refer to the same address, yet the old one must not come alive with the new
  // component. A handle therefore cannot be judged by its address alone.
  EXPECT_FALSE(first_marker) << "a handle to the destroyed component stays dead in its reused memory";
  EXPECT_TRUE(second_marker);

  EXPECT_EQ(second->name(), "a shape with a long enough name(Clone)");
  ASSERT_EQ(second->transform()->child_count(), 2);
  EXPECT_EQ(second->transform()->GetChild(0)->game_object()->name(), "a child whose name needs heap storage");
  EXPECT_EQ(second->transform()->GetChild(1)->game_object()->name(), "b");

  // The first clone's marker is gone, so two remain. The second clone's comes last although its
  // block was in use before.
  const std::vector<Ref<content_test::Marker>> markers = Object::FindObjectsOfType<content_test::Marker>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0], original->GetComponent<content_test::Marker>());
  EXPECT_EQ(markers[1], second_marker) << "creation order, whatever the memory";
}

TEST_F(ObjectMemoryTest, NamesOfEveryLengthAreWholeInRecycledStorage) {
  // Long names freed, then names shorter, equal and longer than each freed one.
  const std::vector<std::string> freed = {std::string(20, 'x'), std::string(40, 'y'), std::string(100, 'z')};
  for (const std::string& n : freed) Object::Destroy(MakeObject(n));
  Step(1);
  // The lengths sit on and beside the freed ones: 20 and 21, 39 and 40, 100 itself, and 150 above
  // them all. A clone adds seven characters, so a name of 16 becomes one of 23 and no longer fits
  // where 20 did.
  for (const std::size_t length : {3u, 16u, 20u, 21u, 39u, 40u, 64u, 100u, 150u}) {
    const std::string name(length, 'n');
    EXPECT_EQ(MakeObject(name)->name(), name);
    Ref<GameObject> clone = Object::Instantiate(MakeObject(name));
    EXPECT_EQ(clone->name(), name + "(Clone)");
  }
}

// Clones take their names from their original's without copies; renaming any one of them, or the
// original, or destroying the original, leaves the others' names as they were.
TEST_F(ObjectMemoryTest, SharedNamesChangeOnlyForTheObjectRenamed) {
  const std::string base = "a shape with a long enough name";
  const std::string child = "a child whose name needs heap storage";
  Ref<GameObject> original = MakeShape(base);
  Ref<GameObject> first = Object::Instantiate(original);
  Ref<GameObject> second = Object::Instantiate(original);
  first->set_name("first, renamed to a long name");
  first->transform()->GetChild(0)->game_object()->set_name("c");
  EXPECT_EQ(first->name(), "first, renamed to a long name");
  EXPECT_EQ(second->name(), base + "(Clone)");
  EXPECT_EQ(second->transform()->GetChild(0)->game_object()->name(), child);
  EXPECT_EQ(original->transform()->GetChild(0)->game_object()->name(), child);

  // Setting a name through a component renames its game object, so this path must also leave the
  // shared name of the others alone.
  second->GetComponent<content_test::Marker>()->set_name("second, through its component");
  EXPECT_EQ(second->name(), "second, through its component");
  EXPECT_EQ(original->name(), base);

  // The suffix goes on the clone's present name, not on the name it was first copied from.
  Ref<GameObject> of_clone = Object::Instantiate(first);
  EXPECT_EQ(of_clone->name(), "first, renamed to a long name(Clone)");
  original->set_name(base + " and more");
  Ref<GameObject> third = Object::Instantiate(original);
  EXPECT_EQ(third->name(), base + " and more(Clone)");
  EXPECT_EQ(original->name(), base + " and more");
  EXPECT_EQ(second->name(), "second, through its component");

  // The third clone took its names from this object, so they must outlive it.
  Object::Destroy(original);
  Step(1);
  EXPECT_EQ(third->name(), base + " and more(Clone)");
  EXPECT_EQ(third->transform()->GetChild(0)->game_object()->name(), child);
  EXPECT_EQ(Object::Instantiate(third)->name(), base + " and more(Clone)(Clone)");
}

TEST_F(ObjectMemoryTest, TransformsKeepTheirAlignmentInRecycledMemory) {
  std::vector<Ref<GameObject>> made;
  for (int i = 0; i < 40; ++i) made.push_back(MakeObject("before"));
  // Every second object goes, which leaves 20 gaps among the 40. The 60 made next outnumber the
  // gaps, so they cannot all land in recycled places.
  for (size_t i = 0; i < made.size(); i += 2) Object::Destroy(made[i]);
  Step(1);
  for (int i = 0; i < 60; ++i) made.push_back(MakeObject("after"));
  for (size_t i = 0; i < made.size(); ++i) {
    // Handles of the destroyed objects are still in the list and read as false, so they are passed
    // over.
    if (!made[i]) continue;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i]->transform().get()) % alignof(Transform), 0u) << i;
  }
}

}  // namespace
}  // namespace engine
