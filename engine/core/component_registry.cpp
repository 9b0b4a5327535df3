/*
 * Keeps a registry of content classes and uses its records to load, clone and print objects and to
 * call their messages by name. Registration enters a class under both its content name and its C++
 * type. A call goes from SendCall through InvokeMessage, which finds the record of the target's
 * class, to that class's message table, which falls back to its base's table. Loading, cloning and
 * printing prefer a class's own function and otherwise work through its field table.
 */
#include "engine/core/component_registry.h"

#include <cxxabi.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/app/debug.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scratch.h"
#include "engine/core/serialization_internal.h"
#include "engine/core/transform.h"

namespace engine::detail {
namespace {

struct Registry {
  // Owns the records. std::map nodes stay put as others are added, so by_type and the seen slots
  // can point into them; std::less<> allows look-ups by string_view without building a string.
  std::map<std::string, ContentType, std::less<>> by_name;
  std::map<std::type_index, const ContentType*> by_type;
  // The answers of by_type by type record address. Each game library may hold its own record of a
  // type, so by_type compares the types' names, a dozen string compares for every component a
  // clone copies; the records seen so far are few and each asked for again and again. A slot keeps
  // the last record that hashed to it (a missing type's answer too); a registration clears them.
  struct Seen {
    const std::type_info* type = nullptr;
    const ContentType* answer = nullptr;
  };
  static constexpr std::size_t kSeenSlots = 1024;
  std::array<Seen, kSeenSlots> seen{};
};

// Folds an address into a slot number; the mask works because kSeenSlots is a power of two. For
// example 0x12340 gives 0x1234 ^ 0x4 = 0x1230, masked to 0x230, slot 560.
std::size_t SeenSlot(const std::type_info* type) {
  const auto bits = reinterpret_cast<std::uintptr_t>(type);
  return static_cast<std::size_t>((bits >> 4) ^ (bits >> 14)) & (Registry::kSeenSlots - 1);
}

// Function-local: registrations run from other libraries' static initialisers.
Registry& Types() {
  static Registry r;
  return r;
}

}  // namespace

// Registering a type again succeeds and keeps the first record. A name already held by another
// type is logged and refused, with both maps left as they were.
bool RegisterContentType(const ContentType& type) {
  Registry& r = Types();
  if (r.by_type.count(std::type_index(*type.type)) != 0) return true;
  auto [it, inserted] = r.by_name.emplace(type.name, type);
  if (!inserted) {
    EngineLog(LogType::Error, "ENGINE_COMPONENT: the content name '" + type.name + "' is taken by another class");
    return false;
  }
  r.by_type[std::type_index(*type.type)] = &it->second;
  // A type asked for before it was registered has a null answer kept in its slot, which would go
  // on hiding the new record.
  r.seen.fill({});
  return true;
}

const ContentType* FindContentType(std::string_view name) {
  const Registry& r = Types();
  auto it = r.by_name.find(name);
  return it == r.by_name.end() ? nullptr : &it->second;
}

// Null for an unregistered type. The slot is compared by record address alone, so two records of
// one type take a slot look-up each but get the same answer from by_type.
const ContentType* FindContentType(const std::type_info& type) {
  Registry& r = Types();
  Registry::Seen& seen = r.seen[SeenSlot(&type)];
  if (seen.type == &type) return seen.answer;
  auto it = r.by_type.find(std::type_index(type));
  seen = {&type, it == r.by_type.end() ? nullptr : it->second};
  return seen.answer;
}

// For messages to people: the content name if registered, else a fixed name for the core classes,
// else the demangled C++ name, or the raw one if demangling fails.
std::string ContentTypeName(const std::type_info& type) {
  if (const ContentType* t = FindContentType(type)) return t->name;
  if (type == typeid(GameObject)) return "GameObject";
  if (type == typeid(Transform)) return "Transform";
  if (type == typeid(Object)) return "Object";
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (name.rfind("engine::", 0) == 0) name = name.substr(8);
  return name;
}

// Two results: declared tells whether the class has the message at all, the return value whether
// the call went through. Only a declared message that failed is logged here; an undeclared one is
// left to the caller to report.
bool InvokeMessage(Object& target, std::string_view message, const MessageArg& arg, bool& declared) {
  declared = false;
  // typeid of a reference to a polymorphic object gives its dynamic class, so the most derived
  // class's record is used.
  const ContentType* t = FindContentType(typeid(target));
  if (t == nullptr || t->messages == nullptr) return false;
  std::string error;
  bool ok = t->messages->Invoke(t->to_messages(&target), message, arg, declared, error);
  if (declared && !ok) {
    EngineLog(LogType::Error, "Failed to call " + std::string(message) + " on " + t->name + ": " + error);
  }
  return ok;
}

bool SendPersistentCall(const PersistentCall& call) { return SendCall(call.target, call.message, call.arg); }

// Returns whether a receiver declared the message, not whether it accepted the argument: a
// declared message given a wrong argument is logged by InvokeMessage and still counts. A null
// target returns false without a log line.
bool SendCall(const Ref<Object>& target_ref, std::string_view message, const MessageArg& arg) {
  Object* target = target_ref.get();
  if (target == nullptr) return false;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    // The object's own switch, as content wires a page to show or hide: SetActive with 0 or 1.
    if (message == kSetActiveMessage) {
      // Only an int matches; a float 1.0 ends in the error below.
      if (const int* on = std::get_if<int>(&arg)) {
        go->SetActive(*on != 0);
        return true;
      }
      EngineLog(LogType::Error, "Event call SetActive on " + go->name() + " takes an int (0 or 1)");
      return false;
    }
    // Each component that declares the message, in component order (a snapshot: calls may add,
    // or call in turn with their own).
    static Scratch<std::vector<Ref<Component>>> scratch;
    const Scratch<std::vector<Ref<Component>>>::Lease lease(scratch);
    std::vector<Ref<Component>>& components = *lease;
    components.clear();
    for (Component* c : ComponentsOf(*go)) components.push_back(Ref<Component>(c));
    bool any = false;
    for (const Ref<Component>& ref : components) {
      // An earlier call in this loop may have destroyed this component, whose handle then yields
      // null.
      if (Component* c = ref.get()) {
        bool declared = false;
        InvokeMessage(*c, message, arg, declared);
        any = any || declared;
      }
    }
    if (!any) EngineLog(LogType::Error, "Event call " + std::string(message) + " has no receiver on " + go->name());
    return any;
  }
  bool declared = false;
  InvokeMessage(*target, message, arg, declared);
  if (!declared) {
    EngineLog(LogType::Error, "Event call " + std::string(message) + " is not a message of " + ContentTypeName(typeid(*target)));
  }
  return declared;
}

// The overloads convert an argument to the type a message takes; on a mismatch they set error and
// leave out untouched. An int is taken exactly, so a float 2.5 is refused rather than cut to 2.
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
  // An int widens, so content may write 3 for 3.0.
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
  // No argument at all counts as a null object.
  if (std::holds_alternative<std::monostate>(arg)) {
    out = {};
    return true;
  }
  error = "the message takes an object";
  return false;
}

// ---- Content forms and messages of registered classes -------------------------------------------

void LoadContent(const ContentType& type, Object& object, const Json& j, LoadContext& c) {
  // The fields written may be a rect's layout fields, which no setter guards here.
  ++g_rect_shape_epoch;
  // A class's own load function replaces everything below, including the receiver step.
  if (type.load != nullptr) return type.load(object, j, c);
  if (type.fields != nullptr) {
    type.fields->Load(type.to_fields(&object), j, c);
  } else if (!j.is_object() || !j.empty()) {
    // Reached for anything but an empty object: {} passes, while {"x": 1} and [] are errors.
    c.Error("the class takes no fields");
  }
  if (type.receiver != nullptr) c.AfterDeserialize(type.receiver(&object));
}

void CloneContent(const ContentType& type, Object& dst, const Object& src, CloneContext& c) {
  ++g_rect_shape_epoch;  // as in LoadContent
  if (type.clone != nullptr) return type.clone(dst, src, c);
  auto& from = const_cast<Object&>(src);
  // Must come before the fields are copied, so that whatever the source writes into them here
  // reaches the clone. It may change the source, hence the const_cast above.
  if (type.receiver != nullptr) type.receiver(&from)->OnBeforeSerialize();
  if (type.fields != nullptr) type.fields->Clone(type.to_fields(&dst), type.to_fields(&from), c);
  if (type.receiver != nullptr) c.AfterDeserialize(type.receiver(&dst));
}

Json PrintContent(const ContentType& type, const Object& object) {
  if (type.print != nullptr) return type.print(object);
  auto& from = const_cast<Object&>(object);
  if (type.receiver != nullptr) type.receiver(&from)->OnBeforeSerialize();
  return type.fields != nullptr ? type.fields->Print(type.to_fields(&from)) : Json::object();
}

MessageTableBase::~MessageTableBase() = default;

void MessageTableBase::Reserve(size_t count) { rows_.reserve(count); }
void MessageTableBase::Add(const MessageRow& row) { rows_.push_back(row); }

// Searches this table from the last row back, so a later row wins over an earlier one of the same
// name, then the base tables. On a match in a base, object is moved to point at that base part;
// otherwise it is unchanged.
const MessageRow* MessageTableBase::Find(std::string_view name, void*& object) const {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  if (base_ == nullptr) return nullptr;
  // A void* carries no type, and a base part may lie at another address than the whole object, so
  // the table's own conversion is needed.
  void* in_base = to_base_(object);
  const MessageRow* row = base()->Find(name, in_base);
  if (row != nullptr) object = in_base;
  return row;
}

bool MessageTableBase::Invoke(void* object, std::string_view name, const MessageArg& arg, bool& declared,
                              std::string& error) const {
  const MessageRow* row = Find(name, object);
  // Set before the row runs, so it stays true when the row refuses the argument.
  declared = row != nullptr;
  return row != nullptr && row->invoke(*row, object, arg, error);
}

}  // namespace engine::detail
