#pragma once
// The memory of engine objects (game objects, components, assets) and of their names: freed
// objects' blocks are kept on free lists by size class and handed to the next object of that
// class, and fresh blocks are cut from large chunks, so that an object created mid-run takes its
// memory from a destroyed one (a scene unloaded, a shot's effect gone) instead of the heap.
// Single-threaded, like the rest of the engine's object table.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// A block of at least `size` bytes at `alignment` (a power of two).
void* AllocateObjectMemory(std::size_t size, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__);
// Gives back a block from AllocateObjectMemory; `size` and `alignment` are the ones it was asked for.
void ReleaseObjectMemory(void* block, std::size_t size,
                         std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__) noexcept;

// Names: the heap storage of a freed object's name is kept and given to the next long name, so a
// clone's name (its original's, or with "(Clone)" after it) needs no new storage once objects have
// been freed. Short names live inside the string and are unaffected.
void KeepNameStorage(std::string& name) noexcept;
// `name` takes `text` (and, when given, `suffix` after it), in kept storage when it needs some.
void AssignName(std::string& name, std::string_view text, std::string_view suffix = {});
// `name` gets room for at least `need` characters: kept storage when some is that large, else new
// storage for `room` (at least `need`). Its text is dropped when it moves; nothing changes when it
// has the room already.
void ReserveName(std::string& name, std::size_t need, std::size_t room);

extern const std::string kNoName;

// An object's name: text that objects share, so that a clone names itself after its original
// ("...(Clone)", a child's plain name, a material copy's) without a copy of its own. The text is
// counted and lives in object memory; renaming an object whose text nobody else holds rewrites it
// in place. A reference from str() is good while the object keeps that name.
class ObjectName {
 public:
  ObjectName() = default;
  ObjectName(const ObjectName&) = delete;
  ObjectName& operator=(const ObjectName&) = delete;
  ~ObjectName() { Release(node_); }

  const std::string& str() const { return node_ != nullptr ? node_->text : kNoName; }
  // The name becomes `text` and `suffix`, text of its own.
  void Assign(std::string_view text, std::string_view suffix = {});
  void Assign(std::string&& text);
  // The name becomes `other`'s, shared.
  void Share(const ObjectName& other) noexcept;
  // The name becomes `base`'s followed by `suffix`: one text shared by every object named so after
  // the same `base` with the same suffix.
  void ShareSuffixed(const ObjectName& base, std::string_view suffix);

 private:
  struct Node {
    std::string text;
    Node* suffixed = nullptr;  // the last text made from this one with a suffix, held
    unsigned refs = 1;
  };
  static Node* NewNode(std::string_view text, std::string_view suffix);
  static void Release(Node* node) noexcept;

  Node* node_ = nullptr;
};

// Allocator of the lists an object owns (a game object's components, a transform's children), so
// that their storage is recycled with the objects' own.
template <class T>
struct ObjectAllocator {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  using value_type = T;
  ObjectAllocator() = default;
  template <class U>
  ObjectAllocator(const ObjectAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateObjectMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ReleaseObjectMemory(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const ObjectAllocator<U>&) const noexcept {
    return true;
  }
};
template <class T>
using ObjectList = std::vector<T*, ObjectAllocator<T*>>;
// A list of values on object memory: a clone's copy takes storage a freed object gave back.
template <class T>
using ObjectVector = std::vector<T, ObjectAllocator<T>>;

}  // namespace engine::detail
