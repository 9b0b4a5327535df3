#pragma once
// Content types by name: components (created on game objects) and assets (ScriptableObject
// tables and other engine objects loaded from content). Only registered types can be created.
//   ENGINE_COMPONENT(Gunner);   // after the class; its content name is the class name
// A registration keeps a few small per-class functions (create, the casts to the class's field
// and message tables and to its ISerializationCallbackReceiver); loading, cloning and printing
// walk the tables in the engine.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"

namespace engine::detail {

// What the loader, Instantiate and the by-name calls know about one registered class.
struct ContentType {
  std::string name;
  const std::type_info* type = nullptr;
  bool is_component = false;
  // Adds one to a game object (components).
  Component* (*add)(GameObject&) = nullptr;
  // Creates an instance owned by the object table (assets).
  Object* (*create)() = nullptr;
  // The class's field table (null: it takes no fields), reached from the object by `to_fields`.
  const FieldTableBase* fields = nullptr;
  void* (*to_fields)(Object*) = nullptr;
  // Null when the class is no ISerializationCallbackReceiver.
  ISerializationCallbackReceiver* (*receiver)(Object*) = nullptr;
  // The class's message table (null: it declares none), reached from the object by `to_messages`.
  const MessageTableBase* messages = nullptr;
  void* (*to_messages)(Object*) = nullptr;
  // A content form of the class's own, used instead of the field table when set.
  void (*load)(Object&, const Json&, LoadContext&) = nullptr;
  void (*clone)(Object& dst, const Object& src, CloneContext&) = nullptr;
  Json (*print)(const Object&) = nullptr;
};

// Adds a type; a second registration of the same class is ignored, another class under a taken
// name is refused (false).
bool RegisterContentType(const ContentType& type);
const ContentType* FindContentType(std::string_view name);
const ContentType* FindContentType(const std::type_info& type);

// Fills an object of the type from its "fields" (OnAfterDeserialize is queued in the context).
void LoadContent(const ContentType& type, Object& object, const Json& j, LoadContext& c);
// Copies the fields of `src` into the fresh `dst` (references into the clone remapped).
void CloneContent(const ContentType& type, Object& dst, const Object& src, CloneContext& c);
Json PrintContent(const ContentType& type, const Object& object);

template <class T>
Component* AddContentComponent(GameObject& go) {
  return go.AddComponent<T>().get();
}
template <class T>
Object* NewContentObject() {
  return NewObject<T>().get();
}
template <class T>
void* ObjectFields(Object* o) {
  return static_cast<FieldClassOf<T>*>(static_cast<T*>(o));
}
template <class T>
ISerializationCallbackReceiver* ObjectReceiver(Object* o) {
  return static_cast<T*>(o);
}
template <class T>
void* ObjectMessages(Object* o) {
  return static_cast<typename std::remove_cvref_t<decltype(T::messages)>::MessageClass*>(static_cast<T*>(o));
}

template <class T>
bool RegisterType(const char* name) {
  static_assert(std::is_base_of_v<Object, T>, "ENGINE_COMPONENT needs an engine object class");
  ContentType t;
  t.name = name;
  t.type = &typeid(T);
  t.is_component = std::is_base_of_v<Component, T>;
  if constexpr (std::is_base_of_v<Component, T>) {
    t.add = &AddContentComponent<T>;
  } else if constexpr (std::is_default_constructible_v<T>) {
    t.create = &NewContentObject<T>;
  }
  if constexpr (HasFieldTable<T>) {
    t.fields = &T::fields;
    t.to_fields = &ObjectFields<T>;
  }
  if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>) t.receiver = &ObjectReceiver<T>;
  if constexpr (requires {
                  requires std::is_base_of_v<MessageTableBase, std::remove_cvref_t<decltype(T::messages)>>;
                }) {
    t.messages = &T::messages;
    t.to_messages = &ObjectMessages<T>;
  }
  return RegisterContentType(t);
}

// Calls a message on one object through its class's message table. False when the class does
// not declare it (declared false) or the argument did not fit (an error is logged).
bool InvokeMessage(Object& target, std::string_view message, const MessageArg& arg, bool& declared);

}  // namespace engine::detail

// Registers a component or asset class under its class name (for content, Instantiate and
// calls by name). Place it at namespace scope after the class.
#define ENGINE_COMPONENT(T)                                              \
  [[maybe_unused]] static const bool engine_component_registration_##T = \
      ::engine::detail::RegisterType<T>(#T)
