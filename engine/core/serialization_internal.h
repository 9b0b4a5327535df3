#pragma once
// Engine-private: the load and clone contexts and the JSON helpers behind the field codecs.
// Only engine sources and engine tests include this (it brings in the whole JSON library).
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/message_arg.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"

namespace engine::detail {

struct RefShape;

// Collects what one content file's values need: errors, references to resolve once every
// object of the file exists, and the after-load callbacks (children before parents).
class LoadContext {
 public:
  struct PendingRef {
    Json target;  // the reference's content form: null, {"object": ...}, {"id": ...} or {"asset": ...}
    std::string object;
    std::string field;
    std::string type_name;
    const RefShape* shape;  // how the resolved object is bound to the slot
    void* slot;
  };

  // Records an error against the current field.
  void Error(std::string_view message);
  // Resolves `target` later and binds the object (nullptr for null) to `slot` through `shape`.
  void Reference(const Json& target, const RefShape& shape, void* slot);
  void AfterDeserialize(ISerializationCallbackReceiver* r) { after.push_back(r); }

  // The path of the value being loaded ("Gunner.stats.items[2]").
  std::string field;
  // Set by the loader for error messages: the file and the object being filled.
  std::string file;
  std::string object;

  std::vector<std::string> errors;
  std::vector<PendingRef> refs;
  std::vector<ISerializationCallbackReceiver*> after;
};

// Appends ".name" or "[i]" to the context's field path for one scope.
class FieldScope {
 public:
  FieldScope(LoadContext& c, std::string_view name) : c_(c), size_(c.field.size()) {
    if (!c.field.empty()) c.field += '.';
    c.field += name;
  }
  FieldScope(LoadContext& c, size_t index) : c_(c), size_(c.field.size()) {
    c.field += '[' + std::to_string(index) + ']';
  }
  ~FieldScope() { c_.field.resize(size_); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  LoadContext& c_;
  size_t size_;
};

// Cloning: originals mapped to their clones, so references into the cloned hierarchy follow.
// The pairs are a flat list sorted at the first look-up after a change (a clone maps everything
// before it looks anything up), so that a context cleared for reuse clones without allocating.
class CloneContext {
 public:
  // Records `clone` as the copy of `original` (each original is mapped once).
  void Map(const Object* original, Object* clone) {
    pairs_.push_back({original, clone});
    sorted_ = false;
  }
  // The clone of `original`, or nullptr when it is not part of what is being cloned.
  Object* CloneOf(const Object* original) const {
    if (!sorted_) {
      std::sort(pairs_.begin(), pairs_.end());
      sorted_ = true;
    }
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                               [](const std::pair<const Object*, Object*>& p, const Object* o) { return p.first < o; });
    return it == pairs_.end() || it->first != original ? nullptr : it->second;
  }
  void AfterDeserialize(ISerializationCallbackReceiver* r) { after.push_back(r); }
  // Empties the context for another clone, keeping its storage.
  void Clear() {
    pairs_.clear();
    sorted_ = true;
    after.clear();
  }
  std::vector<ISerializationCallbackReceiver*> after;

 private:
  mutable std::vector<std::pair<const Object*, Object*>> pairs_;
  mutable bool sorted_ = true;
};

// Binds a resolved object to a pending reference's slot: a game object stands for its first
// component of the slot's type, and a component for its game object. False: not of that type.
bool BindReference(const RefShape& shape, void* slot, Object* object);

// How a reference prints: the object's name (a component: "Name:Type"), or null.
Json PrintReference(const Object* o);
// "a number", "a string", ... for wrong-type errors.
std::string JsonKind(const Json& j);
// A float as JSON; NaN and the infinities as the strings "NaN", "Infinity", "-Infinity".
Json PrintFloat(double f);
// Reads a JSON array of n_min..n_max numbers into out; false (with an error) otherwise.
bool ReadFloats(const Json& j, float* out, size_t n_min, size_t n_max, LoadContext& c, const char* what);
void LoadMessageArg(MessageArg& arg, const Json& j, LoadContext& c);
Json PrintMessageArg(const MessageArg& arg);

}  // namespace engine::detail
