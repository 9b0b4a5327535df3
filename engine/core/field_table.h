#pragma once
// Field tables: each class that takes data lists its fields once, as (name, member pointer):
//   static const FieldTable<Gunner> fields;   // in the header
//   const FieldTable<Gunner> Gunner::fields{{"damage", &Gunner::damage}, {"prefab", &Gunner::prefab}};  // in the .cpp
// (Defined once in a .cpp, the table is compiled once instead of in every file that includes it.)
// A subclass lists its base's table first: fields{Base::fields, {{"extra", &Derived::extra}}}.
// The same table loads the class from content, copies it for Instantiate (references into the
// cloned hierarchy remapped) and prints it. Field kinds: bool, integers, float, double, string,
// enums (names through ENGINE_ENUM, or numbers), the math value types, Color, LayerMask,
// AnimationCurve, Ref<T>, Event<...> (content-wired calls), std::vector, std::array and
// std::optional (null: absent) of these,
// nested structs with their own field table, and Polymorphic<Base>.
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/polymorphic.h"
#include "engine/core/serialization.h"
#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

template <class T>
class FieldTable;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsPolymorphic : std::false_type {};
template <class B>
struct IsPolymorphic<Polymorphic<B>> : std::true_type {};

// A class with its own (or an inherited) field table.
template <class T>
concept HasFieldTable = requires(T& t, const T& ct, const Json& j, LoadContext& lc, CloneContext& cc) {
  T::fields.Load(t, j, lc);
  T::fields.Clone(t, ct, cc);
  { T::fields.Print(ct) } -> std::same_as<Json>;
};

// Binds a resolved object to a Ref<T>: a game object stands for its first T component, and a
// component for its game object.
template <class T>
bool BindRef(Ref<T>& slot, Object* o) {
  if (o == nullptr) {
    slot = {};
    return true;
  }
  if (T* t = dynamic_cast<T*>(o)) {
    slot = Ref<T>(t);
    return true;
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      slot = go->GetComponent<T>();
      return static_cast<bool>(slot);
    }
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* c = dynamic_cast<Component*>(o)) {
      slot = c->game_object();
      return true;
    }
  }
  return false;
}

// Reads a JSON array of exactly n numbers into out; false (with an error) otherwise.
bool ReadFloats(const Json& j, float* out, size_t n_min, size_t n_max, LoadContext& c, const char* what);
void LoadMessageArg(MessageArg& arg, const Json& j, LoadContext& c);
Json PrintMessageArg(const MessageArg& arg);
template <class T>
std::string TypeLabel() {
  return ContentTypeName(typeid(T));
}

template <class M>
void LoadValue(M& v, const Json& j, LoadContext& c);
template <class M>
void CloneValue(M& dst, const M& src, CloneContext& c);
template <class M>
Json PrintValue(const M& v);

template <class M>
void LoadValue(M& v, const Json& j, LoadContext& c) {
  if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) return c.Error("expected true or false, got " + JsonKind(j));
    v = j.get<bool>();
  } else if constexpr (std::is_enum_v<M>) {
    using U = std::underlying_type_t<M>;
    if (j.is_string()) {
      if constexpr (RegisteredEnum<M>) {
        if (!EnumInfo<M>::TryParse(j.get_ref<const std::string&>(), v, false)) {
          // Built by appending: GCC 12 reports a false overlap (-Wrestrict) for "'" + string at -O3.
          std::string message(1, '\'');
          message.append(j.get_ref<const std::string&>()).append("' is not a member of the enumeration");
          c.Error(message);
        }
      } else {
        c.Error("expected a number (the enumeration has no registered names), got a string");
      }
      return;
    }
    U n{};
    LoadValue(n, j, c);
    v = static_cast<M>(n);
  } else if constexpr (std::is_integral_v<M>) {
    if (!j.is_number_integer()) return c.Error("expected an integer, got " + JsonKind(j));
    bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<M>::max())
                                       : j.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<M>::min()) &&
                                             j.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<M>::max());
    if (!fits) return c.Error("integer " + j.dump() + " is out of range");
    v = j.is_number_unsigned() ? static_cast<M>(j.get<uint64_t>()) : static_cast<M>(j.get<int64_t>());
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!j.is_number()) return c.Error("expected a number, got " + JsonKind(j));
    v = j.get<M>();
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) return c.Error("expected a string, got " + JsonKind(j));
    v = j.get<std::string>();
  } else if constexpr (std::is_same_v<M, Vector2>) {
    float f[2];
    if (ReadFloats(j, f, 2, 2, c, "[x, y]")) v = Vector2{f[0], f[1]};
  } else if constexpr (std::is_same_v<M, Vector3>) {
    float f[3];
    if (ReadFloats(j, f, 3, 3, c, "[x, y, z]")) v = Vector3{f[0], f[1], f[2]};
  } else if constexpr (std::is_same_v<M, Vector4>) {
    float f[4];
    if (ReadFloats(j, f, 4, 4, c, "[x, y, z, w]")) v = Vector4{f[0], f[1], f[2], f[3]};
  } else if constexpr (std::is_same_v<M, Quaternion>) {
    // Euler degrees [x, y, z], or the raw components [x, y, z, w].
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, f, 3, 4, c, "[x, y, z] degrees or [x, y, z, w]")) return;
    v = j.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]};
  } else if constexpr (std::is_same_v<M, Color>) {
    float f[4] = {0, 0, 0, 1};
    if (ReadFloats(j, f, 3, 4, c, "[r, g, b] or [r, g, b, a]")) v = Color{f[0], f[1], f[2], f[3]};
  } else if constexpr (std::is_same_v<M, Rect>) {
    float f[4];
    if (ReadFloats(j, f, 4, 4, c, "[x, y, width, height]")) v = Rect{f[0], f[1], f[2], f[3]};
  } else if constexpr (std::is_same_v<M, Bounds>) {
    if (!j.is_object()) return c.Error("expected {\"center\": [...], \"extents\": [...]}, got " + JsonKind(j));
    for (const auto& [key, value] : j.items()) {
      FieldScope s(c, key);
      if (key == "center") {
        LoadValue(v.center, value, c);
      } else if (key == "extents") {
        LoadValue(v.extents, value, c);
      } else {
        c.Error("unknown field");
      }
    }
  } else if constexpr (std::is_same_v<M, LayerMask>) {
    // A mask value, or the list of layer names.
    if (j.is_array()) {
      int mask = 0;
      for (size_t i = 0; i < j.size(); ++i) {
        FieldScope s(c, i);
        if (!j[i].is_string()) {
          c.Error("expected a layer name, got " + JsonKind(j[i]));
          continue;
        }
        int layer = LayerMask::NameToLayer(j[i].get<std::string>());
        if (layer < 0) {
          c.Error("unknown layer '" + j[i].get<std::string>() + "'");
          continue;
        }
        mask |= 1 << layer;
      }
      v.value = mask;
    } else {
      LoadValue(v.value, j, c);
    }
  } else if constexpr (std::is_same_v<M, Keyframe>) {
    float f[4] = {0, 0, 0, 0};
    if (ReadFloats(j, f, 2, 4, c, "[time, value] or [time, value, in_tangent, out_tangent]")) {
      v = Keyframe{f[0], f[1], f[2], f[3]};
    }
  } else if constexpr (std::is_same_v<M, AnimationCurve>) {
    std::vector<Keyframe> keys;
    LoadValue(keys, j, c);
    v.set_keys(std::move(keys));
  } else if constexpr (IsRef<M>::value) {
    using T = typename IsRef<M>::element;
    c.Reference(j, TypeLabel<T>(), [&v](Object* o) { return BindRef<T>(v, o); });
  } else if constexpr (IsEvent<M>::value) {
    // [{"target": <reference>, "message": "Name", "arg": <int|float|string|reference>}]
    if (!j.is_array()) return c.Error("expected a list of calls, got " + JsonKind(j));
    v.persistent_calls.assign(j.size(), PersistentCall{});
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope s(c, i);
      const Json& call = j[i];
      PersistentCall& pc = v.persistent_calls[i];
      if (!call.is_object()) {
        c.Error("expected {\"target\", \"message\", \"arg\"}, got " + JsonKind(call));
        continue;
      }
      for (const auto& [key, value] : call.items()) {
        FieldScope k(c, key);
        if (key == "target") {
          LoadValue(pc.target, value, c);
        } else if (key == "message") {
          LoadValue(pc.message, value, c);
        } else if (key == "arg") {
          LoadMessageArg(pc.arg, value, c);
        } else {
          c.Error("unknown field");
        }
      }
    }
  } else if constexpr (IsOptional<M>::value) {
    // null: absent.
    if (j.is_null()) return v.reset();
    v.emplace();
    LoadValue(*v, j, c);
  } else if constexpr (IsVector<M>::value) {
    if (!j.is_array()) return c.Error("expected a list, got " + JsonKind(j));
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope s(c, i);
      LoadValue(v[i], j[i], c);
    }
  } else if constexpr (IsStdArray<M>::value) {
    if (!j.is_array() || j.size() != v.size()) {
      return c.Error("expected a list of " + std::to_string(v.size()) + ", got " +
                     (j.is_array() ? "a list of " + std::to_string(j.size()) : JsonKind(j)));
    }
    for (size_t i = 0; i < v.size(); ++i) {
      FieldScope s(c, i);
      LoadValue(v[i], j[i], c);
    }
  } else if constexpr (IsPolymorphic<M>::value) {
    using B = std::remove_cvref_t<decltype(*v)>;
    if (j.is_null()) return v.reset();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      return c.Error("expected {\"type\": \"ClassName\", \"fields\": {...}}, got " + JsonKind(j));
    }
    const std::string& type = j["type"].get_ref<const std::string&>();
    const PolymorphicType<B>* info = PolymorphicRegistry<B>::Get().Find(type);
    if (info == nullptr) return c.Error("unknown type '" + type + "' (not a registered subclass)");
    for (const auto& [key, value] : j.items()) {
      if (key != "type" && key != "fields") {
        FieldScope k(c, key);
        c.Error("unknown field");
      }
    }
    v.AdoptRaw(info->create(), info->copy);
    if (j.contains("fields")) info->load(*v, j["fields"], c);
  } else if constexpr (HasFieldTable<M>) {
    M::fields.Load(v, j, c);
    if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, M>) c.AfterDeserialize(&v);
  } else {
    static_assert(sizeof(M) == 0, "this field type has no content form; give the struct a field table");
  }
}

template <class M>
void CloneValue(M& dst, const M& src, CloneContext& c) {
  if constexpr (IsRef<M>::value) {
    dst = c.Remap(src);
  } else if constexpr (IsEvent<M>::value) {
    dst.persistent_calls = src.persistent_calls;
    for (PersistentCall& pc : dst.persistent_calls) {
      pc.target = c.Remap(pc.target);
      if (auto* r = std::get_if<Ref<Object>>(&pc.arg)) *r = c.Remap(*r);
    }
  } else if constexpr (IsOptional<M>::value) {
    if (!src) return dst.reset();
    dst.emplace();
    CloneValue(*dst, *src, c);
  } else if constexpr (IsVector<M>::value) {
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) CloneValue(dst[i], src[i], c);
  } else if constexpr (IsStdArray<M>::value) {
    for (size_t i = 0; i < src.size(); ++i) CloneValue(dst[i], src[i], c);
  } else if constexpr (IsPolymorphic<M>::value) {
    using B = std::remove_cvref_t<decltype(*src)>;
    if (!src) return dst.reset();
    const PolymorphicType<B>* info = PolymorphicRegistry<B>::Get().Find(typeid(*src));
    if (info == nullptr) {
      dst = src;  // made in code from an unregistered class: a plain copy
      return;
    }
    dst.AdoptRaw(info->create(), info->copy);
    info->clone(*dst, *src, c);
  } else if constexpr (HasFieldTable<M>) {
    if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, M>) {
      const_cast<M&>(src).OnBeforeSerialize();
    }
    M::fields.Clone(dst, src, c);
    if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, M>) c.AfterDeserialize(&dst);
  } else {
    dst = src;
  }
}

Json PrintFloat(double f);

template <class M>
Json PrintValue(const M& v) {
  if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string>) {
    return Json(v);
  } else if constexpr (std::is_enum_v<M>) {
    if constexpr (RegisteredEnum<M>) {
      if (EnumInfo<M>::IsDefined(v)) return Json(EnumInfo<M>::Name(v));
    }
    return Json(static_cast<int64_t>(static_cast<std::underlying_type_t<M>>(v)));
  } else if constexpr (std::is_integral_v<M>) {
    return Json(v);
  } else if constexpr (std::is_floating_point_v<M>) {
    return PrintFloat(v);
  } else if constexpr (std::is_same_v<M, Vector2>) {
    return Json::array({PrintFloat(v.x), PrintFloat(v.y)});
  } else if constexpr (std::is_same_v<M, Vector3>) {
    return Json::array({PrintFloat(v.x), PrintFloat(v.y), PrintFloat(v.z)});
  } else if constexpr (std::is_same_v<M, Vector4> || std::is_same_v<M, Quaternion>) {
    return Json::array({PrintFloat(v.x), PrintFloat(v.y), PrintFloat(v.z), PrintFloat(v.w)});
  } else if constexpr (std::is_same_v<M, Color>) {
    return Json::array({PrintFloat(v.r), PrintFloat(v.g), PrintFloat(v.b), PrintFloat(v.a)});
  } else if constexpr (std::is_same_v<M, Rect>) {
    return Json::array({PrintFloat(v.x), PrintFloat(v.y), PrintFloat(v.width), PrintFloat(v.height)});
  } else if constexpr (std::is_same_v<M, Bounds>) {
    return Json{{"center", PrintValue(v.center)}, {"extents", PrintValue(v.extents)}};
  } else if constexpr (std::is_same_v<M, LayerMask>) {
    return Json(v.value);
  } else if constexpr (std::is_same_v<M, Keyframe>) {
    return Json::array({PrintFloat(v.time), PrintFloat(v.value), PrintFloat(v.in_tangent), PrintFloat(v.out_tangent)});
  } else if constexpr (std::is_same_v<M, AnimationCurve>) {
    return PrintValue(v.keys());
  } else if constexpr (IsRef<M>::value) {
    return PrintReference(v.get());
  } else if constexpr (IsEvent<M>::value) {
    Json out = Json::array();
    for (const PersistentCall& pc : v.persistent_calls) {
      out.push_back(Json{{"target", PrintReference(pc.target.get())}, {"message", pc.message}, {"arg", PrintMessageArg(pc.arg)}});
    }
    return out;
  } else if constexpr (IsOptional<M>::value) {
    return v ? PrintValue(*v) : Json(nullptr);
  } else if constexpr (IsVector<M>::value || IsStdArray<M>::value) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(PrintValue(e));
    return out;
  } else if constexpr (IsPolymorphic<M>::value) {
    using B = std::remove_cvref_t<decltype(*v)>;
    if (!v) return nullptr;
    const PolymorphicType<B>* info = PolymorphicRegistry<B>::Get().Find(typeid(*v));
    if (info == nullptr) return Json{{"type", "(unregistered)"}};
    return Json{{"type", info->name}, {"fields", info->print(*v)}};
  } else if constexpr (HasFieldTable<M>) {
    if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, M>) const_cast<M&>(v).OnBeforeSerialize();
    return M::fields.Print(v);
  } else {
    static_assert(sizeof(M) == 0, "this field type has no content form; give the struct a field table");
  }
}

// One field of T, type-erased.
template <class T>
class FieldBase {
 public:
  explicit FieldBase(std::string name) : name_(std::move(name)) {}
  virtual ~FieldBase() = default;
  const std::string& name() const { return name_; }
  virtual void Load(T& obj, const Json& j, LoadContext& c) const = 0;
  virtual void Clone(T& dst, const T& src, CloneContext& c) const = 0;
  virtual Json Print(const T& obj) const = 0;

 private:
  std::string name_;
};

template <class T, class M>
class MemberField final : public FieldBase<T> {
 public:
  MemberField(std::string name, M T::*member) : FieldBase<T>(std::move(name)), member_(member) {}
  void Load(T& obj, const Json& j, LoadContext& c) const override { LoadValue(obj.*member_, j, c); }
  void Clone(T& dst, const T& src, CloneContext& c) const override { CloneValue(dst.*member_, src.*member_, c); }
  Json Print(const T& obj) const override { return PrintValue(obj.*member_); }

 private:
  M T::*member_;
};

// A base class's field, seen from a subclass T.
template <class T, class B>
class InheritedField final : public FieldBase<T> {
 public:
  explicit InheritedField(std::shared_ptr<const FieldBase<B>> f) : FieldBase<T>(f->name()), f_(std::move(f)) {}
  void Load(T& obj, const Json& j, LoadContext& c) const override { f_->Load(obj, j, c); }
  void Clone(T& dst, const T& src, CloneContext& c) const override { f_->Clone(dst, src, c); }
  Json Print(const T& obj) const override { return f_->Print(obj); }

 private:
  std::shared_ptr<const FieldBase<B>> f_;
};

}  // namespace detail

template <class T>
class FieldTable {
 public:
  // {"name", &T::member}; a member of a base class of T works too.
  struct Entry {
    // (No base-of check here: T is still incomplete inside its own class body.)
    template <class M, class C>
      requires(!std::is_function_v<M>)
    Entry(std::string name, M C::*member)
        : field(std::make_shared<detail::MemberField<T, M>>(std::move(name), static_cast<M T::*>(member))) {}
    std::shared_ptr<const detail::FieldBase<T>> field;
  };

  FieldTable(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) fields_.push_back(e.field);
  }
  // The base class's fields first, then these. The base table is read at first use, not here:
  // tables are static objects of different files, whose initialisation order is unspecified.
  template <class B>
  FieldTable(const FieldTable<B>& base, std::initializer_list<Entry> entries)
      : base_(&base), inherit_(+[](const void* b, std::vector<std::shared_ptr<const detail::FieldBase<T>>>& out) {
          for (const auto& f : static_cast<const FieldTable<B>*>(b)->fields()) {
            out.push_back(std::make_shared<detail::InheritedField<T, B>>(f));
          }
        }) {
    for (const Entry& e : entries) fields_.push_back(e.field);
  }
  FieldTable(const FieldTable&) = delete;
  FieldTable& operator=(const FieldTable&) = delete;

  // Fills the listed fields from a JSON object; a name the table lacks is an error.
  void Load(T& obj, const detail::Json& j, detail::LoadContext& c) const {
    if (!j.is_object()) return c.Error("expected an object of fields, got " + detail::JsonKind(j));
    for (const auto& [key, value] : j.items()) {
      detail::FieldScope s(c, key);
      const detail::FieldBase<T>* f = Find(key);
      if (f == nullptr) {
        c.Error("unknown field");
        continue;
      }
      f->Load(obj, value, c);
    }
  }
  void Clone(T& dst, const T& src, detail::CloneContext& c) const {
    for (const auto& f : fields()) f->Clone(dst, src, c);
  }
  detail::Json Print(const T& obj) const {
    detail::Json out = detail::Json::object();
    for (const auto& f : fields()) out[f->name()] = f->Print(obj);
    return out;
  }
  const detail::FieldBase<T>* Find(std::string_view name) const {
    for (const auto& f : fields()) {
      if (f->name() == name) return f.get();
    }
    return nullptr;
  }
  const std::vector<std::shared_ptr<const detail::FieldBase<T>>>& fields() const {
    std::call_once(joined_, [this] {
      if (inherit_ == nullptr) return;
      std::vector<std::shared_ptr<const detail::FieldBase<T>>> inherited;
      inherit_(base_, inherited);
      fields_.insert(fields_.begin(), inherited.begin(), inherited.end());
    });
    return fields_;
  }

 private:
  const void* base_ = nullptr;
  void (*inherit_)(const void*, std::vector<std::shared_ptr<const detail::FieldBase<T>>>&) = nullptr;
  mutable std::once_flag joined_;
  // The class's own fields; the base's are put in front of them at first use.
  mutable std::vector<std::shared_ptr<const detail::FieldBase<T>>> fields_;
};

namespace detail {

// Registers D as a content type of Polymorphic<Base> fields, under its class name.
template <class Base, class D>
bool RegisterPolymorphic(const char* name) {
  static_assert(std::is_base_of_v<Base, D>, "ENGINE_POLYMORPHIC(Base, D): D must derive from Base");
  PolymorphicType<Base> t;
  t.name = name;
  t.create = +[]() -> Base* { return new D(); };
  t.copy = +[](const Base& b) -> Base* { return new D(static_cast<const D&>(b)); };
  t.load = +[](Base& b, const Json& j, LoadContext& c) {
    if constexpr (HasFieldTable<D>) {
      D::fields.Load(static_cast<D&>(b), j, c);
      if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, D>) c.AfterDeserialize(&static_cast<D&>(b));
    } else if (!j.is_object() || !j.empty()) {
      c.Error("the class takes no fields");
    }
  };
  t.clone = +[](Base& dst, const Base& src, CloneContext& c) {
    if constexpr (HasFieldTable<D>) {
      if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, D>) {
        const_cast<D&>(static_cast<const D&>(src)).OnBeforeSerialize();
      }
      D::fields.Clone(static_cast<D&>(dst), static_cast<const D&>(src), c);
      if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, D>) c.AfterDeserialize(&static_cast<D&>(dst));
    }
  };
  t.print = +[](const Base& b) -> Json {
    if constexpr (HasFieldTable<D>) {
      if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, D>) {
        const_cast<D&>(static_cast<const D&>(b)).OnBeforeSerialize();
      }
      return D::fields.Print(static_cast<const D&>(b));
    } else {
      return Json::object();
    }
  };
  auto& reg = PolymorphicRegistry<Base>::Get();
  if (reg.Find(typeid(D)) != nullptr) return true;
  auto [it, inserted] = reg.by_name.emplace(t.name, t);
  if (inserted) reg.by_type[std::type_index(typeid(D))] = &it->second;
  return inserted;
}

}  // namespace detail
}  // namespace engine

// Registers D (a subclass of Base with a field table) for Polymorphic<Base> fields, by class name.
#define ENGINE_POLYMORPHIC(Base, D)                                                   \
  [[maybe_unused]] static const bool engine_polymorphic_registration_##D =           \
      ::engine::detail::RegisterPolymorphic<Base, D>(#D)
