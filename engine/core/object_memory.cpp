#include "engine/core/object_memory.h"

#include "engine/core/hot_memory.h"
#include "engine/core/size_classes.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block is poisoned, so that a use of a destroyed object is still caught while its memory
// waits for the next one.
#define ENGINE_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ENGINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ENGINE_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {
namespace {

// Size classes (engine/core/size_classes.h) up to 8 KiB, so a block fits any object within an
// eighth of its size. Larger objects go to the heap.
using size_classes::ClassBytes;
using size_classes::ClassOf;
using size_classes::kGranule;
using size_classes::kSmallClasses;
using size_classes::kStepsPerDoubling;
constexpr std::size_t kLargest = 8192;
constexpr int kClasses = kSmallClasses + 5 * kStepsPerDoubling;  // 256..8192 is five doublings
// Fresh blocks are cut from chunks of this size; what is left at a chunk's end when the next block
// does not fit is not used. A run's pools take tens of megabytes of objects as they grow: large
// chunks keep the heap calls that growth makes mid-run few.
constexpr std::size_t kChunkBytes = std::size_t{256} * 1024;
static_assert(kLargest <= kChunkBytes / 4);
// The first chunk holds a crowded run's whole set (a 20-minute run cuts about 27 MiB), so that
// pools growing mid-run cut from it rather than ask the heap: 64 MiB of address space, whose pages
// the system provides only as blocks are cut from them.
constexpr std::size_t kFirstChunkBytes = std::size_t{64} * 1024 * 1024;
constexpr std::size_t kLargestAlignment = 64;
static_assert(kGranule >= alignof(std::max_align_t) && kGranule >= sizeof(void*));


struct FreeBlock {
  FreeBlock* next;
};

// Plain data, constant-initialised and never destroyed: objects freed during the program's exit
// still find it.
// By alignment (the default new alignment, 32 and 64 bytes), then by class.
constexpr int kAlignments = 3;
constinit FreeBlock* g_free[kAlignments][kClasses] = {};
constinit char* g_cut = nullptr;  // the next fresh byte of the current chunk
constinit char* g_cut_end = nullptr;
// Each chunk begins with the address of the one before, so every chunk stays reachable.
constinit void* g_last_chunk = nullptr;
constexpr std::size_t kChunkHeader = kGranule;
constexpr std::size_t kChunkAlign = 64;

int AlignmentOf(std::size_t alignment) { return alignment <= kGranule ? 0 : alignment <= 32 ? 1 : 2; }
std::size_t AlignmentBytes(int a) { return a == 0 ? kGranule : a == 1 ? 32 : 64; }

// A block of class `c` for alignment `a`: the class's size rounded up to the alignment, so that
// blocks cut one after another stay aligned.
std::size_t BlockBytes(int c, int a) {
  const std::size_t align = AlignmentBytes(a);
  return (ClassBytes(c) + align - 1) / align * align;
}

void* Cut(std::size_t bytes, std::size_t align) {
  auto aligned = [&] {
    const auto at = reinterpret_cast<std::uintptr_t>(g_cut);
    return g_cut + ((align - at % align) % align);
  };
  if (g_cut == nullptr || static_cast<std::size_t>(g_cut_end - aligned()) < bytes) {
    const std::size_t chunk_bytes = g_last_chunk == nullptr ? kFirstChunkBytes : kChunkBytes;
    // The first chunk holds what a frame walks through: in large pages where the system gives them.
    char* chunk = g_last_chunk == nullptr ? static_cast<char*>(MapHotMemory(chunk_bytes)) : nullptr;
    if (chunk == nullptr) chunk = static_cast<char*>(::operator new(chunk_bytes, std::align_val_t{kChunkAlign}));
    *reinterpret_cast<void**>(chunk) = g_last_chunk;
    g_last_chunk = chunk;
    g_cut = chunk + kChunkHeader;
    g_cut_end = chunk + chunk_bytes;
    ENGINE_POISON(g_cut, chunk_bytes - kChunkHeader);
  }
  char* p = aligned();
  g_cut = p + bytes;
  ENGINE_UNPOISON(p, bytes);
  return p;
}

// Kept name storage by capacity: list k holds strings of capacity 16k..16k+15 (the last list, any
// larger).
constexpr std::size_t kNameStep = 16;
constexpr int kNameLists = 9;
std::vector<std::string>& NameList(int k) {
  static std::vector<std::string>* lists = new std::vector<std::string>[kNameLists];
  return lists[k];
}
int NameListOf(std::size_t capacity) {
  const std::size_t k = capacity / kNameStep;
  return k >= kNameLists ? kNameLists - 1 : static_cast<int>(k);
}
constexpr std::size_t kShortName = std::string().capacity();  // held inside the string itself
// Beyond this many in one list, a freed name's storage goes back to the heap.
constexpr std::size_t kMostKeptPerList = 4096;

}  // namespace

void* AllocateObjectMemory(std::size_t size, std::size_t alignment) {
  if (size > kLargest || alignment > kLargestAlignment) {
    return alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(size, std::align_val_t{alignment})
                                                         : ::operator new(size);
  }
  const int c = ClassOf(size);
  const int a = AlignmentOf(alignment);
  if (FreeBlock* b = g_free[a][c]) {
    ENGINE_UNPOISON(b, BlockBytes(c, a));
    g_free[a][c] = b->next;
    return b;
  }
  return Cut(BlockBytes(c, a), AlignmentBytes(a));
}

void ReleaseObjectMemory(void* block, std::size_t size, std::size_t alignment) noexcept {
  if (block == nullptr) return;
  if (size > kLargest || alignment > kLargestAlignment) {
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete(block, size, std::align_val_t{alignment});
    } else {
      ::operator delete(block, size);
    }
    return;
  }
  const int c = ClassOf(size);
  const int a = AlignmentOf(alignment);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = g_free[a][c];
  g_free[a][c] = b;
  ENGINE_POISON(b, BlockBytes(c, a));
}

void KeepNameStorage(std::string& name) noexcept {
  if (name.capacity() <= kShortName) return;
  std::vector<std::string>& list = NameList(NameListOf(name.capacity()));
  if (list.size() >= kMostKeptPerList) return;
  try {
    list.push_back(std::move(name));
  } catch (...) {
    // Not kept: the string frees its storage as it would have.
  }
  name.clear();
}

void AssignName(std::string& name, std::string_view text, std::string_view suffix) {
  const std::size_t length = text.size() + suffix.size();
  if (length > name.capacity()) {
    for (int k = NameListOf(length); k < kNameLists; ++k) {
      std::vector<std::string>& list = NameList(k);
      if (list.empty() || list.back().capacity() < length) continue;
      // Filled before the swap: `text` may be the old name itself.
      std::string kept = std::move(list.back());
      list.pop_back();
      kept.assign(text);
      kept.append(suffix);
      name.swap(kept);
      KeepNameStorage(kept);
      return;
    }
    std::string fresh;
    fresh.reserve(length);
    fresh.append(text);
    fresh.append(suffix);
    name.swap(fresh);
    KeepNameStorage(fresh);
    return;
  }
  if (text.data() == name.data() && text.size() == name.size()) {
    name.append(suffix);
    return;
  }
  name.assign(text);
  name.append(suffix);
}

void ReserveName(std::string& name, std::size_t need, std::size_t room) {
  if (need <= name.capacity()) return;
  std::string other;
  for (int k = NameListOf(need); k < kNameLists; ++k) {
    std::vector<std::string>& list = NameList(k);
    if (list.empty() || list.back().capacity() < need) continue;
    other = std::move(list.back());
    list.pop_back();
    other.clear();
    break;
  }
  if (other.capacity() < need) other.reserve(std::max(need, room));
  name.swap(other);
  KeepNameStorage(other);
}

constinit const std::string kNoName;

void ObjectName::Release(Node* node) noexcept {
  while (node != nullptr && --node->refs == 0) {
    Node* next = node->suffixed;
    KeepNameStorage(node->text);
    node->~Node();
    ReleaseObjectMemory(node, sizeof(Node), alignof(Node));
    node = next;
  }
}

ObjectName::Node* ObjectName::NewNode(std::string_view text, std::string_view suffix) {
  Node* node = new (AllocateObjectMemory(sizeof(Node), alignof(Node))) Node();
  try {
    AssignName(node->text, text, suffix);
  } catch (...) {
    Release(node);
    throw;
  }
  return node;
}

void ObjectName::Assign(std::string_view text, std::string_view suffix) {
  if (node_ != nullptr && node_->refs == 1) {
    // Nobody else holds the text: rewritten in place. Its suffixed text was made from the old one
    // and goes after (`text` may be it).
    Node* suffixed = std::exchange(node_->suffixed, nullptr);
    AssignName(node_->text, text, suffix);
    Release(suffixed);
    return;
  }
  if (node_ == nullptr && text.empty() && suffix.empty()) return;
  // Shared: the new text goes into a node of its own, made before the old one may go (`text` may
  // be the old name).
  Release(std::exchange(node_, NewNode(text, suffix)));
}

void ObjectName::Assign(std::string&& text) {
  if (node_ != nullptr && node_->refs == 1) {
    KeepNameStorage(node_->text);
    node_->text = std::move(text);
    Release(std::exchange(node_->suffixed, nullptr));
    return;
  }
  Release(std::exchange(node_, NewNode({}, {})));
  node_->text = std::move(text);
}

void ObjectName::Share(const ObjectName& other) noexcept {
  Node* n = other.node_;
  if (n == node_) return;
  if (n != nullptr) ++n->refs;
  Release(std::exchange(node_, n));
}

void ObjectName::ShareSuffixed(const ObjectName& base, std::string_view suffix) {
  Node* b = base.node_;
  if (b == nullptr || suffix.empty()) {
    if (suffix.empty()) return Share(base);
    return Assign(suffix);
  }
  Node* s = b->suffixed;
  const std::string& text = b->text;
  const bool made_so = s != nullptr && s->text.size() == text.size() + suffix.size() &&
                       std::string_view(s->text).starts_with(text) && std::string_view(s->text).ends_with(suffix);
  if (!made_so) {
    s = NewNode(text, suffix);
    Release(std::exchange(b->suffixed, s));  // held by the base from now on
  }
  ++s->refs;
  Release(std::exchange(node_, s));
}

}  // namespace engine::detail
