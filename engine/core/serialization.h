#pragma once
// The contexts that field tables load, clone and print through.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

// Implemented by data that keeps a live form beside its stored form (SerializableMap).
struct ISerializationCallbackReceiver {
  virtual ~ISerializationCallbackReceiver() = default;
  // Before the stored form is read: printing, cloning.
  virtual void OnBeforeSerialize() = 0;
  // After the stored form was filled: loading, cloning.
  virtual void OnAfterDeserialize() = 0;
};

namespace detail {

using Json = nlohmann::json;

// Collects what one content file's values need: errors, references to resolve once every
// object of the file exists, and the after-load callbacks (children before parents).
class LoadContext {
 public:
  struct PendingRef {
    Json spec;
    std::string object;
    std::string field;
    std::string type_name;
    std::function<bool(Object*)> bind;  // false: the object is not of the field's type
  };

  // Records an error against the current field.
  void Error(std::string_view message);
  // Resolves `spec` later and hands the object (nullptr for null) to `bind`.
  void Reference(const Json& spec, std::string type_name, std::function<bool(Object*)> bind);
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
class CloneContext {
 public:
  std::unordered_map<const Object*, Object*> map;

  template <class T>
  Ref<T> Remap(const Ref<T>& r) const {
    T* p = r.get();
    if (p == nullptr) return r;
    auto it = map.find(static_cast<const Object*>(p));
    if (it == map.end()) return r;
    return Ref<T>(dynamic_cast<T*>(it->second));
  }
  void AfterDeserialize(ISerializationCallbackReceiver* r) { after.push_back(r); }
  std::vector<ISerializationCallbackReceiver*> after;
};

// How a reference prints: the object's name (a component: "Name:Type"), or null.
Json PrintReference(const Object* o);
// A class's content name (registered name, or a readable C++ name) for messages.
std::string ContentTypeName(const std::type_info& type);
// "a number", "a string", ... for wrong-type errors.
std::string JsonKind(const Json& j);

}  // namespace detail
}  // namespace engine
