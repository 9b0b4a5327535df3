#pragma once
// Content types by name: components (created on game objects) and assets (ScriptableObject
// tables and other engine objects loaded from content). Only registered types can be created.
//   ENGINE_COMPONENT(Gunner);   // after the class; its content name is the class name
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"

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
  void (*load)(Object&, const Json&, LoadContext&) = nullptr;
  void (*clone)(Object& dst, const Object& src, CloneContext&) = nullptr;
  Json (*print)(const Object&) = nullptr;
  // Null when the class declares no messages. Sets `declared`; false when the call failed.
  bool (*invoke)(Object&, std::string_view message, const MessageArg&, bool& declared, std::string& error) = nullptr;
  bool has_fields = false;
};

// Adds a type; a second registration of the same class is ignored, another class under a taken
// name is refused (false).
bool RegisterContentType(const ContentType& type);
const ContentType* FindContentType(std::string_view name);
const ContentType* FindContentType(const std::type_info& type);

template <class T>
ISerializationCallbackReceiver* ReceiverOf(T& t) {
  if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>) {
    return &t;
  } else {
    return nullptr;
  }
}

template <class T>
bool RegisterType(const char* name) {
  static_assert(std::is_base_of_v<Object, T>, "ENGINE_COMPONENT needs an engine object class");
  ContentType t;
  t.name = name;
  t.type = &typeid(T);
  t.is_component = std::is_base_of_v<Component, T>;
  if constexpr (std::is_base_of_v<Component, T>) {
    t.add = +[](GameObject& go) -> Component* { return go.AddComponent<T>().get(); };
  } else if constexpr (std::is_default_constructible_v<T>) {
    t.create = +[]() -> Object* { return NewObject<T>().get(); };
  }
  t.has_fields = HasFieldTable<T>;
  t.load = +[](Object& o, const Json& j, LoadContext& c) {
    T& obj = static_cast<T&>(o);
    if constexpr (HasFieldTable<T>) {
      T::fields.Load(obj, j, c);
    } else if (!j.is_object() || !j.empty()) {
      c.Error("the class takes no fields");
    }
    if (auto* r = ReceiverOf(obj)) c.AfterDeserialize(r);
  };
  t.clone = +[](Object& dst, const Object& src, CloneContext& c) {
    T& d = static_cast<T&>(dst);
    const T& s = static_cast<const T&>(src);
    if (auto* r = ReceiverOf(const_cast<T&>(s))) r->OnBeforeSerialize();
    if constexpr (HasFieldTable<T>) T::fields.Clone(d, s, c);
    if (auto* r = ReceiverOf(d)) c.AfterDeserialize(r);
  };
  t.print = +[](const Object& o) -> Json {
    const T& obj = static_cast<const T&>(o);
    if (auto* r = ReceiverOf(const_cast<T&>(obj))) r->OnBeforeSerialize();
    if constexpr (HasFieldTable<T>) {
      return T::fields.Print(obj);
    } else {
      return Json::object();
    }
  };
  if constexpr (requires { T::messages.Find(std::string_view{}); }) {
    t.invoke = +[](Object& o, std::string_view message, const MessageArg& arg, bool& declared, std::string& error) {
      const auto* entry = T::messages.Find(message);
      declared = entry != nullptr;
      if (entry == nullptr) return false;
      return entry->invoke(static_cast<T&>(o), arg, error);
    };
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
