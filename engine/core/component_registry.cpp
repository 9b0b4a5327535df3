#include "engine/core/component_registry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/app/debug.h"
#include "engine/core/lifecycle.h"
#include "engine/core/transform.h"

namespace engine::detail {
namespace {

struct Registry {
  std::map<std::string, ContentType, std::less<>> by_name;
  std::map<std::type_index, const ContentType*> by_type;
};

// Function-local: registrations run from other libraries' static initialisers.
Registry& Types() {
  static Registry r;
  return r;
}

}  // namespace

bool RegisterContentType(const ContentType& type) {
  Registry& r = Types();
  if (r.by_type.count(std::type_index(*type.type)) != 0) return true;
  auto [it, inserted] = r.by_name.emplace(type.name, type);
  if (!inserted) {
    EngineLog(LogType::Error, "ENGINE_COMPONENT: the content name '" + type.name + "' is taken by another class");
    return false;
  }
  r.by_type[std::type_index(*type.type)] = &it->second;
  return true;
}

const ContentType* FindContentType(std::string_view name) {
  const Registry& r = Types();
  auto it = r.by_name.find(name);
  return it == r.by_name.end() ? nullptr : &it->second;
}

const ContentType* FindContentType(const std::type_info& type) {
  const Registry& r = Types();
  auto it = r.by_type.find(std::type_index(type));
  return it == r.by_type.end() ? nullptr : it->second;
}

std::string ContentTypeName(const std::type_info& type) {
  if (const ContentType* t = FindContentType(type)) return t->name;
  if (type == typeid(GameObject)) return "GameObject";
  if (type == typeid(Transform)) return "Transform";
  if (type == typeid(Object)) return "Object";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (name.rfind("engine::", 0) == 0) name = name.substr(8);
  return name;
}

bool InvokeMessage(Object& target, std::string_view message, const MessageArg& arg, bool& declared) {
  declared = false;
  const ContentType* t = FindContentType(typeid(target));
  if (t == nullptr || t->invoke == nullptr) return false;
  std::string error;
  bool ok = t->invoke(target, message, arg, declared, error);
  if (declared && !ok) {
    EngineLog(LogType::Error, "Failed to call " + std::string(message) + " on " + t->name + ": " + error);
  }
  return ok;
}

bool SendPersistentCall(const PersistentCall& call) {
  Object* target = call.target.get();
  if (target == nullptr) return false;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    // Each component that declares the message, in component order (a snapshot: calls may add).
    std::vector<Ref<Component>> components;
    for (Component* c : ComponentsOf(*go)) components.push_back(Ref<Component>(c));
    bool any = false;
    for (const Ref<Component>& ref : components) {
      if (Component* c = ref.get()) {
        bool declared = false;
        InvokeMessage(*c, call.message, call.arg, declared);
        any = any || declared;
      }
    }
    if (!any) EngineLog(LogType::Error, "Event call " + call.message + " has no receiver on " + go->name());
    return any;
  }
  bool declared = false;
  InvokeMessage(*target, call.message, call.arg, declared);
  if (!declared) {
    EngineLog(LogType::Error, "Event call " + call.message + " is not a message of " + ContentTypeName(typeid(*target)));
  }
  return declared;
}

bool MessageArgAs(const MessageArg& arg, int& out, std::string& error) {
  if (const int* v = std::get_if<int>(&arg)) {
    out = *v;
    return true;
  }
  error = "the message takes an int";
  return false;
}
bool MessageArgAs(const MessageArg& arg, float& out, std::string& error) {
  if (const float* v = std::get_if<float>(&arg)) {
    out = *v;
    return true;
  }
  if (const int* v = std::get_if<int>(&arg)) {
    out = static_cast<float>(*v);
    return true;
  }
  error = "the message takes a float";
  return false;
}
bool MessageArgAs(const MessageArg& arg, std::string& out, std::string& error) {
  if (const std::string* v = std::get_if<std::string>(&arg)) {
    out = *v;
    return true;
  }
  error = "the message takes a string";
  return false;
}
bool MessageArgAs(const MessageArg& arg, Ref<Object>& out, std::string& error) {
  if (const Ref<Object>* v = std::get_if<Ref<Object>>(&arg)) {
    out = *v;
    return true;
  }
  if (std::holds_alternative<std::monostate>(arg)) {
    out = {};
    return true;
  }
  error = "the message takes an object";
  return false;
}

void LoadContext::Error(std::string_view message) {
  std::string text = file + ": ";
  if (!object.empty()) text += "object '" + object + "': ";
  if (!field.empty()) text += "field '" + field + "': ";
  text += message;
  errors.push_back(std::move(text));
}

void LoadContext::Reference(const Json& spec, std::string type_name, std::function<bool(Object*)> bind) {
  refs.push_back(PendingRef{spec, object, field, std::move(type_name), std::move(bind)});
}

Json PrintReference(const Object* o) {
  if (o == nullptr) return nullptr;
  if (const auto* c = dynamic_cast<const Component*>(o)) return c->name() + ":" + ContentTypeName(typeid(*c));
  return o->name();
}

std::string JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

bool ReadFloats(const Json& j, float* out, size_t n_min, size_t n_max, LoadContext& c, const char* what) {
  if (!j.is_array() || j.size() < n_min || j.size() > n_max) {
    c.Error(std::string("expected ") + what + ", got " + JsonKind(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      c.Error(std::string("expected ") + what + ", got " + JsonKind(j[i]) + " at " + std::to_string(i));
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

void LoadMessageArg(MessageArg& arg, const Json& j, LoadContext& c) {
  if (j.is_null()) {
    arg = std::monostate{};
  } else if (j.is_number_integer()) {
    int v = 0;
    LoadValue(v, j, c);
    arg = v;
  } else if (j.is_number()) {
    arg = j.get<float>();
  } else if (j.is_string()) {
    arg = j.get<std::string>();
  } else if (j.is_object()) {
    arg = Ref<Object>{};
    c.Reference(j, "Object", [&arg](Object* o) {
      arg = Ref<Object>(o);
      return true;
    });
  } else {
    c.Error("expected an int, float, string or reference, got " + JsonKind(j));
  }
}

Json PrintMessageArg(const MessageArg& arg) {
  if (const int* v = std::get_if<int>(&arg)) return *v;
  if (const float* v = std::get_if<float>(&arg)) return PrintFloat(*v);
  if (const std::string* v = std::get_if<std::string>(&arg)) return *v;
  if (const Ref<Object>* v = std::get_if<Ref<Object>>(&arg)) return PrintReference(v->get());
  return nullptr;
}

Json PrintFloat(double f) {
  if (std::isfinite(f)) return f;
  return std::isnan(f) ? "NaN" : (f > 0 ? "Infinity" : "-Infinity");
}

}  // namespace engine::detail
