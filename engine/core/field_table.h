#pragma once
// Field tables: each class that takes data lists its fields once, as (name, member pointer):
//   static const FieldTable<Gunner> fields;   // in the header
//   const FieldTable<Gunner> Gunner::fields{{"damage", &Gunner::damage}, {"prefab", &Gunner::prefab}};  // in the .cpp
// A subclass lists its base's table first: fields{Base::fields, {{"extra", &Derived::extra}}}.
// The same table loads the class from content, copies it for Instantiate (references into the
// cloned hierarchy remapped) and prints it. Field kinds: bool, integers, float, double, string,
// enums (names through ENGINE_ENUM, or numbers), the math value types, Color, LayerMask,
// AnimationCurve, Ref<T>, Event<...> (content-wired calls), std::vector, std::array and
// std::optional (null: absent) of these,
// nested structs with their own field table, and Polymorphic<Base>.
//
// A table row is plain data: the field's name, the codec of its kind and an accessor from the
// member pointer. The codecs of the value kinds are compiled once in the engine; a container,
// reference, event, polymorphic or nested-table field gets a small codec made of its element's
// codec and a few per-type functions (size, emplace, bind...). Loading, cloning and printing walk
// the rows in field_table.cpp, so a table costs its field kinds, not its field count.
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/core/event.h"
#include "engine/core/message_arg.h"
#include "engine/core/object.h"
#include "engine/core/polymorphic.h"
#include "engine/core/ref.h"
#include "engine/core/serialization.h"

namespace engine {

struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Rect;
struct Bounds;
struct LayerMask;
struct Keyframe;
class AnimationCurve;
class Component;
class GameObject;

namespace detail {

// ---- Codecs -------------------------------------------------------------------------------------

struct FieldCodec;
using LoadFn = void (*)(const FieldCodec& codec, void* value, const Json& j, LoadContext& c);
using CloneFn = void (*)(const FieldCodec& codec, void* dst, const void* src, CloneContext& c);
using PrintFn = Json (*)(const FieldCodec& codec, const void* value);
using AssignFn = void (*)(void* dst, const void* src);

// How one kind of value loads from content, clones and prints.
struct FieldCodec {
  LoadFn load;
  CloneFn clone;      // null: the value clones by plain assignment
  PrintFn print;
  AssignFn assign;    // null for values that only clone through `clone`
  const void* shape;  // the kind's own data (sizes, element codec, per-type functions)
};

// Loads, clones or prints one value through its codec.
inline void LoadWith(const FieldCodec& k, void* v, const Json& j, LoadContext& c) { k.load(k, v, j, c); }
inline void CloneWith(const FieldCodec& k, void* dst, const void* src, CloneContext& c) {
  if (k.clone != nullptr) {
    k.clone(k, dst, src, c);
  } else {
    k.assign(dst, src);
  }
}
Json PrintWith(const FieldCodec& k, const void* v);

// The value kinds, compiled once (field_table.cpp).
extern const FieldCodec kBoolCodec;
// Integers by width and signedness: IntegerCodecIndex(size, signed).
extern const FieldCodec kIntegerCodecs[8];
extern const FieldCodec kFloatCodec;
extern const FieldCodec kDoubleCodec;
extern const FieldCodec kStringCodec;
extern const FieldCodec kVector2Codec;
extern const FieldCodec kVector3Codec;
extern const FieldCodec kVector4Codec;
extern const FieldCodec kQuaternionCodec;
extern const FieldCodec kColorCodec;
extern const FieldCodec kRectCodec;
extern const FieldCodec kBoundsCodec;
extern const FieldCodec kLayerMaskCodec;
extern const FieldCodec kKeyframeCodec;
extern const FieldCodec kAnimationCurveCodec;

constexpr size_t IntegerCodecIndex(size_t size, bool is_signed) {
  return (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3) * 2 + (is_signed ? 1 : 0);
}

// An integer's width and signedness.
struct IntegerShape {
  unsigned char size;
  bool is_signed;
};

// An enumeration: its underlying integer, and its registered members (null: numbers only).
struct EnumMembers {
  const void* values;  // `count` values of the underlying integer
  size_t count;
  const std::string_view* names;
  size_t name_count;
};
struct EnumShape {
  IntegerShape integer;
  void (*members)(EnumMembers& out);
};
void LoadEnum(const FieldCodec& k, void* v, const Json& j, LoadContext& c);
Json PrintEnum(const FieldCodec& k, const void* v);

// std::vector (resize set) or std::array (resize null: a fixed size).
struct SequenceShape {
  const FieldCodec* element;
  size_t (*size)(const void* seq);
  void (*resize)(void* seq, size_t n);  // clears, then makes n default elements
  void* (*at)(void* seq, size_t i);
};
void LoadSequence(const FieldCodec& k, void* v, const Json& j, LoadContext& c);
void CloneSequence(const FieldCodec& k, void* dst, const void* src, CloneContext& c);
Json PrintSequence(const FieldCodec& k, const void* v);

struct OptionalShape {
  const FieldCodec* element;
  void* (*get)(const void* opt);  // the value, or null when absent
  void* (*emplace)(void* opt);    // makes a default value and returns it
  void (*reset)(void* opt);
};
void LoadOptional(const FieldCodec& k, void* v, const Json& j, LoadContext& c);
void CloneOptional(const FieldCodec& k, void* dst, const void* src, CloneContext& c);
Json PrintOptional(const FieldCodec& k, const void* v);

// Ref<T>. `bind` sets the slot to Ref<T>(o) when o is a T (or is null) and says whether it did.
enum class RefTarget { kComponent, kGameObject, kOther };
struct RefShape {
  const std::type_info* type;
  RefTarget (*target)();
  bool (*bind)(void* slot, Object* o);
  Object* (*get)(const void* slot);
};
void LoadRef(const FieldCodec& k, void* v, const Json& j, LoadContext& c);
void CloneRef(const FieldCodec& k, void* dst, const void* src, CloneContext& c);
Json PrintRef(const FieldCodec& k, const void* v);

// Event<...>: its content-wired calls.
struct EventShape {
  std::vector<PersistentCall>* (*calls)(void* event);
};
void LoadEvent(const FieldCodec& k, void* v, const Json& j, LoadContext& c);
void CloneEvent(const FieldCodec& k, void* dst, const void* src, CloneContext& c);
Json PrintEvent(const FieldCodec& k, const void* v);

class FieldTableBase;

// A class read through a field table: the table (null: the class takes no fields), the cast from
// the object pointer as it is passed around to the table's class (null: the same pointer), and
// the cast to its ISerializationCallbackReceiver (null: it is none).
struct ClassShape {
  const FieldTableBase* table;
  void* (*to_table)(void* object);
  ISerializationCallbackReceiver* (*receiver)(void* object);
};
// A nested struct field (its shape is a ClassShape).
void LoadStruct(const FieldCodec& k, void* v, const Json& j, LoadContext& c);
void CloneStruct(const FieldCodec& k, void* dst, const void* src, CloneContext& c);
Json PrintStruct(const FieldCodec& k, const void* v);

// One registered subclass of a Polymorphic<Base> field; the object pointer its casts take is the
// object as a Base*.
struct PolymorphicClass {
  const std::type_info* type;
  ClassShape fields;
};
template <class Base>
struct PolymorphicType : PolymorphicClass {
  Base* (*create)();
  Base* (*copy)(const Base&);
};
struct PolymorphicEntry {
  std::string_view name;
  const PolymorphicClass* cls;
};
// Registers `cls` under `name` for Polymorphic<base> fields: true when registered (or already
// was), false when another class holds the name.
bool RegisterPolymorphicClass(const std::type_info& base, const char* name, const PolymorphicClass& cls);
const PolymorphicEntry* FindPolymorphicClass(const std::type_info& base, std::string_view name);
const PolymorphicEntry* FindPolymorphicClass(const std::type_info& base, const std::type_info& type);

// Polymorphic<Base>.
struct PolymorphicShape {
  const std::type_info* base;
  void* (*get)(const void* holder);  // the object as a Base*, or null
  const std::type_info* (*type)(const void* holder);
  void (*reset)(void* holder);
  void* (*adopt)(void* holder, const PolymorphicClass& cls);  // a new object of the class
  AssignFn assign;
};
void LoadPolymorphic(const FieldCodec& k, void* v, const Json& j, LoadContext& c);
void ClonePolymorphic(const FieldCodec& k, void* dst, const void* src, CloneContext& c);
Json PrintPolymorphic(const FieldCodec& k, const void* v);

// ---- Kinds --------------------------------------------------------------------------------------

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
struct IsPolymorphic<Polymorphic<B>> : std::true_type {
  using base = B;
};

// A class with its own (or an inherited) field table.
template <class T>
concept HasFieldTable = requires {
  typename std::remove_cvref_t<decltype(T::fields)>::FieldClass;
  requires std::is_base_of_v<FieldTableBase, std::remove_cvref_t<decltype(T::fields)>>;
};
template <class T>
using FieldClassOf = typename std::remove_cvref_t<decltype(T::fields)>::FieldClass;

// Values that clone by assignment: no references, events, polymorphic objects or nested tables
// (those clone field by field) inside.
template <class M>
constexpr bool ClonesByAssignment() {
  if constexpr (IsRef<M>::value || IsEvent<M>::value || IsPolymorphic<M>::value) {
    return false;
  } else if constexpr (IsOptional<M>::value || IsVector<M>::value || IsStdArray<M>::value) {
    return ClonesByAssignment<typename M::value_type>();
  } else if constexpr (HasFieldTable<M>) {
    return false;
  } else {
    return true;
  }
}

template <class M>
void Assign(void* dst, const void* src) {
  *static_cast<M*>(dst) = *static_cast<const M*>(src);
}
template <class M>
constexpr AssignFn AssignOf() {
  if constexpr (ClonesByAssignment<M>()) {
    return &Assign<M>;
  } else {
    return nullptr;
  }
}
template <class M>
constexpr CloneFn CloneOf(CloneFn deep) {
  return ClonesByAssignment<M>() ? nullptr : deep;
}

template <class M>
constexpr const FieldCodec* CodecOf();

// Enumerations.
template <class E>
void EnumMembersOf(EnumMembers& out) {
  const EnumTable<E>& t = EngineEnumTable(E{});
  out = {t.values.data(), t.values.size(), t.names.data(), t.names.size()};
}
template <class E>
constexpr void (*EnumMembersFn())(EnumMembers&) {
  if constexpr (RegisteredEnum<E>) {
    return &EnumMembersOf<E>;
  } else {
    return nullptr;
  }
}
template <class E>
inline constexpr EnumShape kEnumShape{{sizeof(E), std::is_signed_v<std::underlying_type_t<E>>}, EnumMembersFn<E>()};
template <class E>
inline constexpr FieldCodec kEnumCodec{&LoadEnum, nullptr, &PrintEnum, &Assign<E>, &kEnumShape<E>};

// std::vector and std::array.
template <class V>
size_t SequenceSize(const void* v) {
  return static_cast<const V*>(v)->size();
}
template <class V>
void* SequenceAt(void* v, size_t i) {
  return &(*static_cast<V*>(v))[i];
}
template <class V>
void VectorResize(void* v, size_t n) {
  auto& vec = *static_cast<V*>(v);
  vec.clear();
  vec.resize(n);
}
template <class V>
inline constexpr SequenceShape kVectorShape{CodecOf<typename V::value_type>(), &SequenceSize<V>, &VectorResize<V>,
                                            &SequenceAt<V>};
template <class V>
inline constexpr FieldCodec kVectorCodec{&LoadSequence, CloneOf<V>(&CloneSequence), &PrintSequence, AssignOf<V>(),
                                         &kVectorShape<V>};
template <class A>
inline constexpr SequenceShape kArrayShape{CodecOf<typename A::value_type>(), &SequenceSize<A>, nullptr,
                                           &SequenceAt<A>};
template <class A>
inline constexpr FieldCodec kArrayCodec{&LoadSequence, CloneOf<A>(&CloneSequence), &PrintSequence, AssignOf<A>(),
                                        &kArrayShape<A>};

// std::optional.
template <class O>
void* OptionalGet(const void* o) {
  const auto& opt = *static_cast<const O*>(o);
  return opt ? const_cast<typename O::value_type*>(&*opt) : nullptr;
}
template <class O>
void* OptionalEmplace(void* o) {
  return &static_cast<O*>(o)->emplace();
}
template <class O>
void OptionalReset(void* o) {
  static_cast<O*>(o)->reset();
}
template <class O>
inline constexpr OptionalShape kOptionalShape{CodecOf<typename O::value_type>(), &OptionalGet<O>,
                                              &OptionalEmplace<O>, &OptionalReset<O>};
template <class O>
inline constexpr FieldCodec kOptionalCodec{&LoadOptional, CloneOf<O>(&CloneOptional), &PrintOptional, AssignOf<O>(),
                                           &kOptionalShape<O>};

// Ref<T>.
template <class T>
RefTarget RefTargetOf() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return RefTarget::kGameObject;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    return RefTarget::kComponent;
  } else {
    return RefTarget::kOther;
  }
}
template <class T>
bool BindRefAs(void* slot, Object* o) {
  if (o == nullptr) {
    *static_cast<Ref<T>*>(slot) = {};
    return true;
  }
  T* t = dynamic_cast<T*>(o);
  if (t == nullptr) return false;
  *static_cast<Ref<T>*>(slot) = Ref<T>(t);
  return true;
}
template <class T>
Object* RefGet(const void* slot) {
  return static_cast<const Ref<T>*>(slot)->get();
}
template <class T>
inline constexpr RefShape kRefShape{&typeid(T), &RefTargetOf<T>, &BindRefAs<T>, &RefGet<T>};
template <class R>
inline constexpr FieldCodec kRefCodec{&LoadRef, &CloneRef, &PrintRef, &Assign<R>,
                                      &kRefShape<typename IsRef<R>::element>};

// Event<...>.
template <class E>
std::vector<PersistentCall>* EventCalls(void* e) {
  return &static_cast<E*>(e)->persistent_calls;
}
template <class E>
inline constexpr EventShape kEventShape{&EventCalls<E>};
template <class E>
inline constexpr FieldCodec kEventCodec{&LoadEvent, &CloneEvent, &PrintEvent, nullptr, &kEventShape<E>};

// A class's table, seen from a pointer to From.
template <class From, class T>
void* CastToTable(void* p) {
  return static_cast<FieldClassOf<T>*>(static_cast<T*>(static_cast<From*>(p)));
}
template <class From, class T>
ISerializationCallbackReceiver* CastToReceiver(void* p) {
  return static_cast<T*>(static_cast<From*>(p));
}
// The ClassShape of T, for objects passed as a From*.
template <class From, class T>
constexpr ClassShape ClassShapeOf() {
  ClassShape s{nullptr, nullptr, nullptr};
  if constexpr (HasFieldTable<T>) {
    s.table = &T::fields;
    if constexpr (!std::is_same_v<From, FieldClassOf<T>>) s.to_table = &CastToTable<From, T>;
  }
  if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>) s.receiver = &CastToReceiver<From, T>;
  return s;
}
template <class M>
inline constexpr ClassShape kStructShape = ClassShapeOf<M, M>();
template <class M>
inline constexpr FieldCodec kStructCodec{&LoadStruct, &CloneStruct, &PrintStruct, nullptr, &kStructShape<M>};

// Polymorphic<Base>.
template <class B>
void* PolymorphicGet(const void* h) {
  return static_cast<const Polymorphic<B>*>(h)->get();
}
template <class B>
const std::type_info* PolymorphicTypeOf(const void* h) {
  return &typeid(**static_cast<const Polymorphic<B>*>(h));
}
template <class B>
void PolymorphicReset(void* h) {
  static_cast<Polymorphic<B>*>(h)->reset();
}
template <class B>
void* PolymorphicAdopt(void* h, const PolymorphicClass& cls) {
  const auto& type = static_cast<const PolymorphicType<B>&>(cls);
  auto& holder = *static_cast<Polymorphic<B>*>(h);
  holder.AdoptRaw(type.create(), type.copy);
  return holder.get();
}
template <class B>
inline constexpr PolymorphicShape kPolymorphicShape{&typeid(B),           &PolymorphicGet<B>,
                                                    &PolymorphicTypeOf<B>, &PolymorphicReset<B>,
                                                    &PolymorphicAdopt<B>,  &Assign<Polymorphic<B>>};
template <class P>
inline constexpr FieldCodec kPolymorphicCodec{&LoadPolymorphic, &ClonePolymorphic, &PrintPolymorphic, nullptr,
                                              &kPolymorphicShape<typename IsPolymorphic<P>::base>};

// The codec of a field type.
template <class M>
constexpr const FieldCodec* CodecOf() {
  if constexpr (std::is_same_v<M, bool>) {
    return &kBoolCodec;
  } else if constexpr (std::is_enum_v<M>) {
    return &kEnumCodec<M>;
  } else if constexpr (std::is_integral_v<M>) {
    return &kIntegerCodecs[IntegerCodecIndex(sizeof(M), std::is_signed_v<M>)];
  } else if constexpr (std::is_same_v<M, float>) {
    return &kFloatCodec;
  } else if constexpr (std::is_same_v<M, double>) {
    return &kDoubleCodec;
  } else if constexpr (std::is_same_v<M, std::string>) {
    return &kStringCodec;
  } else if constexpr (std::is_same_v<M, Vector2>) {
    return &kVector2Codec;
  } else if constexpr (std::is_same_v<M, Vector3>) {
    return &kVector3Codec;
  } else if constexpr (std::is_same_v<M, Vector4>) {
    return &kVector4Codec;
  } else if constexpr (std::is_same_v<M, Quaternion>) {
    return &kQuaternionCodec;
  } else if constexpr (std::is_same_v<M, Color>) {
    return &kColorCodec;
  } else if constexpr (std::is_same_v<M, Rect>) {
    return &kRectCodec;
  } else if constexpr (std::is_same_v<M, Bounds>) {
    return &kBoundsCodec;
  } else if constexpr (std::is_same_v<M, LayerMask>) {
    return &kLayerMaskCodec;
  } else if constexpr (std::is_same_v<M, Keyframe>) {
    return &kKeyframeCodec;
  } else if constexpr (std::is_same_v<M, AnimationCurve>) {
    return &kAnimationCurveCodec;
  } else if constexpr (IsRef<M>::value) {
    return &kRefCodec<M>;
  } else if constexpr (IsEvent<M>::value) {
    return &kEventCodec<M>;
  } else if constexpr (IsOptional<M>::value) {
    return &kOptionalCodec<M>;
  } else if constexpr (IsVector<M>::value) {
    return &kVectorCodec<M>;
  } else if constexpr (IsStdArray<M>::value) {
    return &kArrayCodec<M>;
  } else if constexpr (IsPolymorphic<M>::value) {
    return &kPolymorphicCodec<M>;
  } else if constexpr (HasFieldTable<M>) {
    return &kStructCodec<M>;
  } else {
    static_assert(sizeof(M) == 0, "this field type has no content form; give the struct a field table");
    return nullptr;
  }
}

// Typed entry points, for code that reads single values (the content loader's own keys).
template <class M>
void LoadValue(M& v, const Json& j, LoadContext& c) {
  LoadWith(*CodecOf<M>(), &v, j, c);
}
template <class M>
void CloneValue(M& dst, const M& src, CloneContext& c) {
  CloneWith(*CodecOf<M>(), &dst, &src, c);
}
// (J: the JSON type stays incomplete here; it is complete where this is used.)
template <class M, class J = Json>
J PrintValue(const M& v) {
  return PrintWith(*CodecOf<M>(), &v);
}

// ---- Rows and tables ----------------------------------------------------------------------------

// One field: its name, its kind's codec and how to reach it in an object of the table's class.
struct FieldRow {
  std::string_view name;
  const FieldCodec* codec;
  void* (*access)(const void* member, void* object);
  alignas(std::ptrdiff_t) unsigned char member[sizeof(std::ptrdiff_t)];  // the member pointer

  void* In(void* object) const { return access(member, object); }
};

template <class T, class M>
void* AccessMember(const void* member, void* object) {
  M T::*p;
  std::memcpy(&p, member, sizeof p);
  return &(static_cast<T*>(object)->*p);
}

template <class T, class M>
FieldRow MakeFieldRow(const char* name, M T::*member) {
  static_assert(sizeof(member) == sizeof(FieldRow::member), "a data member pointer is one offset");
  FieldRow row{name, CodecOf<M>(), &AccessMember<T, M>, {}};
  std::memcpy(row.member, &member, sizeof member);
  return row;
}

// The rows of one class, after those of its base class's table when it has one. The base table is
// read at use, not at construction: tables are static objects of different files, whose
// initialisation order is unspecified.
class FieldTableBase {
 public:
  FieldTableBase(const FieldTableBase&) = delete;
  FieldTableBase& operator=(const FieldTableBase&) = delete;

  // Fills the listed fields from a JSON object; a name the table lacks is an error.
  void Load(void* object, const Json& j, LoadContext& c) const;
  void Clone(void* dst, const void* src, CloneContext& c) const;
  Json Print(const void* object) const;
  // The row of a field (the base's first), with `object` moved to the row's class; null if none.
  const FieldRow* Find(std::string_view name, void*& object) const;
  // Every field's name, the base class's first.
  std::vector<std::string_view> FieldNames() const;

 protected:
  // `base` is a FieldTable (standard layout: it is its FieldTableBase), perhaps not constructed yet.
  FieldTableBase(const void* base, void* (*to_base)(void*)) : base_(base), to_base_(to_base) {}
  ~FieldTableBase();
  void Reserve(size_t count);
  void Add(const FieldRow& row);

 private:
  const FieldTableBase* base() const { return static_cast<const FieldTableBase*>(base_); }

  std::vector<FieldRow> rows_;
  const void* base_;
  void* (*to_base_)(void*);  // from this table's class to the base table's
};

template <class T, class B>
void* CastToBase(void* p) {
  return static_cast<B*>(static_cast<T*>(p));
}

}  // namespace detail

template <class T>
class FieldTable : public detail::FieldTableBase {
 public:
  using FieldClass = T;

  // {"name", &T::member}; a member of a base class of T works too.
  struct Entry {
    // (No base-of check here: T is still incomplete inside its own class body.)
    template <class M, class C>
      requires(!std::is_function_v<M>)
    Entry(const char* name, M C::*member) : row(detail::MakeFieldRow<T, M>(name, static_cast<M T::*>(member))) {}
    detail::FieldRow row;
  };

  FieldTable(std::initializer_list<Entry> entries) : FieldTableBase(nullptr, nullptr) {
    Reserve(entries.size());
    for (const Entry& e : entries) Add(e.row);
  }
  // The base class's fields first, then these.
  template <class B>
  FieldTable(const FieldTable<B>& base, std::initializer_list<Entry> entries)
      : FieldTableBase(static_cast<const void*>(&base), &detail::CastToBase<T, B>) {
    static_assert(std::is_standard_layout_v<FieldTable<B>>);
    Reserve(entries.size());
    for (const Entry& e : entries) Add(e.row);
  }

  void Load(T& obj, const detail::Json& j, detail::LoadContext& c) const { FieldTableBase::Load(&obj, j, c); }
  void Clone(T& dst, const T& src, detail::CloneContext& c) const { FieldTableBase::Clone(&dst, &src, c); }
};

namespace detail {

template <class Base, class D>
Base* CreateAs() {
  return new D();
}
template <class Base, class D>
Base* CopyAs(const Base& b) {
  return new D(static_cast<const D&>(b));
}
template <class Base, class D>
inline constexpr PolymorphicType<Base> kPolymorphicType{{&typeid(D), ClassShapeOf<Base, D>()}, &CreateAs<Base, D>,
                                                        &CopyAs<Base, D>};

// Registers D as a content type of Polymorphic<Base> fields, under its class name.
template <class Base, class D>
bool RegisterPolymorphic(const char* name) {
  static_assert(std::is_base_of_v<Base, D>, "ENGINE_POLYMORPHIC(Base, D): D must derive from Base");
  return RegisterPolymorphicClass(typeid(Base), name, kPolymorphicType<Base, D>);
}

}  // namespace detail
}  // namespace engine

// Registers D (a subclass of Base with a field table) for Polymorphic<Base> fields, by class name.
#define ENGINE_POLYMORPHIC(Base, D)                                                   \
  [[maybe_unused]] static const bool engine_polymorphic_registration_##D =           \
      ::engine::detail::RegisterPolymorphic<Base, D>(#D)
