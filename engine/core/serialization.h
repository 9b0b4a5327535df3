#pragma once
// What data classes see of the content format: the stored-form callbacks, and the names of the
// contexts that field tables load, clone and print through. The JSON library stays inside the
// engine: its forward header names the type here, and the contexts are defined in
// serialization_internal.h, which only engine sources include.
#include <string>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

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

class LoadContext;
class CloneContext;

// A class's content name (registered name, or a readable C++ name) for messages.
std::string ContentTypeName(const std::type_info& type);

}  // namespace detail
}  // namespace engine
