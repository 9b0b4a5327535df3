// The codecs of the field kinds and the walks over field tables: everything that touches JSON for
// a field is compiled here, once.
#include "engine/core/field_table.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/serialization_internal.h"
#include "engine/math/animation_curve.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine::detail {

// Passes the codec to its own print function, which can read k.shape; that is how one
// PrintIntegerField serves all eight integer codecs.
Json PrintWith(const FieldCodec& k, const void* v) { return k.print(k, v); }

namespace {

// An unchecked cast: the codec chosen for a field has to match the field's real type, since
// nothing is verified here.
template <class M>
M& As(void* v) {
  return *static_cast<M*>(v);
}
template <class M>
const M& As(const void* v) {
  return *static_cast<const M*>(v);
}

// ---- Scalars ------------------------------------------------------------------------------------

void LoadBool(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  // A mismatch is recorded and the field keeps its value. Numbers are not converted, so 0 and 1
  // are errors for a bool.
  if (!j.is_boolean()) return c.Error("expected true or false, got " + JsonKind(j));
  As<bool>(v) = j.get<bool>();
}
Json PrintBool(const FieldCodec&, const void* v) { return Json(As<bool>(v)); }

// Integers of any width: the value is kept as its low `size` bytes.
void StoreInteger(void* v, size_t size, uint64_t bits) {
  // Narrowing keeps the two's complement pattern, so signed and unsigned types share this code: -2
  // arrives as 0xFFFFFFFFFFFFFFFE and is stored in one byte as 0xFE. memcpy is used because v may
  // be an enumeration or a raw buffer, not an integer of that type.
  switch (size) {
    case 1: {
      auto x = static_cast<uint8_t>(bits);
      std::memcpy(v, &x, 1);
      break;
    }
    case 2: {
      auto x = static_cast<uint16_t>(bits);
      std::memcpy(v, &x, 2);
      break;
    }
    case 4: {
      auto x = static_cast<uint32_t>(bits);
      std::memcpy(v, &x, 4);
      break;
    }
    default:
      std::memcpy(v, &bits, 8);
      break;
  }
}

// The value, sign-extended when signed, as 64 bits.
uint64_t ReadInteger(const void* v, IntegerShape shape) {
  // The byte 0xFE comes back as 254 when unsigned; when signed it becomes the 64-bit pattern of
  // -2. Equal values of one shape therefore give equal results, which PrintEnum uses to compare
  // members.
  switch (shape.size) {
    case 1: {
      uint8_t x;
      std::memcpy(&x, v, 1);
      return shape.is_signed ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(x))) : x;
    }
    case 2: {
      uint16_t x;
      std::memcpy(&x, v, 2);
      return shape.is_signed ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(x))) : x;
    }
    case 4: {
      uint32_t x;
      std::memcpy(&x, v, 4);
      return shape.is_signed ? static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(x))) : x;
    }
    default: {
      uint64_t x;
      std::memcpy(&x, v, 8);
      return x;
    }
  }
}

void LoadInteger(IntegerShape shape, void* v, const Json& j, LoadContext& c) {
  if (!j.is_number_integer()) return c.Error("expected an integer, got " + JsonKind(j));
  // For a signed byte bits is 8, which gives a maximum of (1 << 7) - 1 = 127 and a minimum of
  // -128; for an unsigned byte, 255 and 0. Width 64 is handled apart because shifting a 64-bit
  // value by 64 is undefined.
  const unsigned bits = shape.size * 8u;
  // The type's limits, compared as the integer type's limits cast to 64 bits.
  const uint64_t max_u = shape.is_signed  ? (uint64_t{1} << (bits - 1)) - 1
                         : bits == 64     ? std::numeric_limits<uint64_t>::max()
                                          : (uint64_t{1} << bits) - 1;
  const int64_t min_s = !shape.is_signed ? 0
                        : bits == 64     ? std::numeric_limits<int64_t>::min()
                                         : -(int64_t{1} << (bits - 1));
  const int64_t max_s = static_cast<int64_t>(max_u);
  // The parser stores non-negative integers as unsigned, and comparing them in that type keeps
  // values above the int64_t maximum intact. For a signed byte, 200 fails as 200 <= 127 and -129
  // fails as -129 >= -128.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= max_u
                                           : j.get<int64_t>() >= min_s && j.get<int64_t>() <= max_s;
  if (!fits) return c.Error("integer " + j.dump() + " is out of range");
  StoreInteger(v, shape.size, j.is_number_unsigned() ? j.get<uint64_t>() : static_cast<uint64_t>(j.get<int64_t>()));
}

Json PrintInteger(IntegerShape shape, const void* v) {
  const uint64_t x = ReadInteger(v, shape);
  // The cast makes the sign-extended pattern print as a negative number; an unsigned value stays
  // as it is, up to the full 64 bits.
  return shape.is_signed ? Json(static_cast<int64_t>(x)) : Json(x);
}

void LoadIntegerField(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  // shape is untyped, so this function may be set only in codecs whose shape points to an
  // IntegerShape.
  LoadInteger(*static_cast<const IntegerShape*>(k.shape), v, j, c);
}
Json PrintIntegerField(const FieldCodec& k, const void* v) {
  return PrintInteger(*static_cast<const IntegerShape*>(k.shape), v);
}

template <class M>
void LoadFloating(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  // Integers count as numbers here, so 2 is accepted for a float field.
  if (!j.is_number()) return c.Error("expected a number, got " + JsonKind(j));
  As<M>(v) = j.get<M>();
}
template <class M>
Json PrintFloating(const FieldCodec&, const void* v) {
  return PrintFloat(As<M>(v));
}

void LoadString(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  if (!j.is_string()) return c.Error("expected a string, got " + JsonKind(j));
  As<std::string>(v) = j.get<std::string>();
}
Json PrintString(const FieldCodec&, const void* v) { return Json(As<std::string>(v)); }

// ---- Math values --------------------------------------------------------------------------------

void LoadVector2(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  // Read into a local array first, so that one bad component leaves the whole vector as it was.
  // The other fixed-size math values are loaded in the same way.
  float f[2];
  if (ReadFloats(j, f, 2, 2, c, "[x, y]")) As<Vector2>(v) = Vector2{f[0], f[1]};
}
Json PrintVector2(const FieldCodec&, const void* v) {
  const auto& x = As<Vector2>(v);
  return Json::array({PrintFloat(x.x), PrintFloat(x.y)});
}
void LoadVector3(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  float f[3];
  if (ReadFloats(j, f, 3, 3, c, "[x, y, z]")) As<Vector3>(v) = Vector3{f[0], f[1], f[2]};
}
Json PrintVector3(const FieldCodec&, const void* v) {
  const auto& x = As<Vector3>(v);
  return Json::array({PrintFloat(x.x), PrintFloat(x.y), PrintFloat(x.z)});
}
void LoadVector4(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  float f[4];
  if (ReadFloats(j, f, 4, 4, c, "[x, y, z, w]")) As<Vector4>(v) = Vector4{f[0], f[1], f[2], f[3]};
}
Json PrintVector4(const FieldCodec&, const void* v) {
  const auto& x = As<Vector4>(v);
  return Json::array({PrintFloat(x.x), PrintFloat(x.y), PrintFloat(x.z), PrintFloat(x.w)});
}
// Euler degrees [x, y, z], or the raw components [x, y, z, w].
void LoadQuaternion(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  // The number of components selects the meaning: [0, 90, 0] goes through Quaternion::Euler, while
  // [0, 0, 0, 1] is stored as raw components, with no normalisation here.
  float f[4] = {0, 0, 0, 1};
  if (!ReadFloats(j, f, 3, 4, c, "[x, y, z] degrees or [x, y, z, w]")) return;
  As<Quaternion>(v) = j.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]};
}
Json PrintQuaternion(const FieldCodec&, const void* v) {
  const auto& x = As<Quaternion>(v);
  // Writes four components, the form that LoadQuaternion takes as raw, so a printed rotation is
  // read back without a detour through angles.
  return Json::array({PrintFloat(x.x), PrintFloat(x.y), PrintFloat(x.z), PrintFloat(x.w)});
}
void LoadColor(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  // The last default is the alpha: a three-component colour loads with alpha 1.
  float f[4] = {0, 0, 0, 1};
  if (ReadFloats(j, f, 3, 4, c, "[r, g, b] or [r, g, b, a]")) As<Color>(v) = Color{f[0], f[1], f[2], f[3]};
}
Json PrintColor(const FieldCodec&, const void* v) {
  const auto& x = As<Color>(v);
  return Json::array({PrintFloat(x.r), PrintFloat(x.g), PrintFloat(x.b), PrintFloat(x.a)});
}
void LoadRect(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  float f[4];
  if (ReadFloats(j, f, 4, 4, c, "[x, y, width, height]")) As<Rect>(v) = Rect{f[0], f[1], f[2], f[3]};
}
Json PrintRect(const FieldCodec&, const void* v) {
  const auto& x = As<Rect>(v);
  return Json::array({PrintFloat(x.x), PrintFloat(x.y), PrintFloat(x.width), PrintFloat(x.height)});
}
void LoadBounds(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  if (!j.is_object()) return c.Error("expected {\"center\": [...], \"extents\": [...]}, got " + JsonKind(j));
  auto& b = As<Bounds>(v);
  // The two keys are independent: a missing one leaves its part of the bounds unchanged, and an
  // unknown one is reported without stopping the loop.
  for (const auto& [key, value] : j.items()) {
    FieldScope s(c, key);
    if (key == "center") {
      LoadValue(b.center, value, c);
    } else if (key == "extents") {
      LoadValue(b.extents, value, c);
    } else {
      c.Error("unknown field");
    }
  }
}
Json PrintBounds(const FieldCodec&, const void* v) {
  const auto& b = As<Bounds>(v);
  return Json{{"center", PrintValue(b.center)}, {"extents", PrintValue(b.extents)}};
}
// A mask value, or the list of layer names.
void LoadLayerMask(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  auto& m = As<LayerMask>(v);
  // Anything but a list is left to the loader of the mask's own value, which also reports a wrong
  // kind.
  if (!j.is_array()) return LoadValue(m.value, j, c);
  // Layers are gathered in a local mask and replace the old one at the end. Names that resolve to
  // layers 3 and 5 give 8 | 32 = 40. A bad entry is reported and skipped, so one load shows all
  // the bad names in the list.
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
  m.value = mask;
}
Json PrintLayerMask(const FieldCodec&, const void* v) { return Json(As<LayerMask>(v).value); }
void LoadKeyframe(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  // With the short form [time, value] both tangents stay 0.
  float f[4] = {0, 0, 0, 0};
  if (ReadFloats(j, f, 2, 4, c, "[time, value] or [time, value, in_tangent, out_tangent]")) {
    As<Keyframe>(v) = Keyframe{f[0], f[1], f[2], f[3]};
  }
}
Json PrintKeyframe(const FieldCodec&, const void* v) {
  const auto& k = As<Keyframe>(v);
  return Json::array({PrintFloat(k.time), PrintFloat(k.value), PrintFloat(k.in_tangent), PrintFloat(k.out_tangent)});
}
void LoadAnimationCurve(const FieldCodec&, void* v, const Json& j, LoadContext& c) {
  // The keys are read into a separate list and handed over in one set_keys call. That call is made
  // even after an error, with whatever was read by then.
  std::vector<Keyframe> keys;
  LoadValue(keys, j, c);
  As<AnimationCurve>(v).set_keys(std::move(keys));
}
Json PrintAnimationCurve(const FieldCodec&, const void* v) { return PrintValue(As<AnimationCurve>(v).keys()); }

// Size in bytes and signedness, unsigned before signed for each width. The order is tied to
// kIntegerCodecs, which refers to these entries by position: index 5 is the signed four-byte
// integer.
constexpr IntegerShape kIntegerShapes[8] = {{1, false}, {1, true}, {2, false}, {2, true},
                                            {4, false}, {4, true}, {8, false}, {8, true}};

// The bits of an integer of this width, for plain copies.
template <size_t N>
void CopyBytes(void* dst, const void* src) {
  std::memcpy(dst, src, N);
}

// A reference held by an event call, seen as a Ref<Object>.
bool BindMessageArg(void* slot, Object* o) {
  // Accepts any object, and null, so BindReference succeeds at its first attempt and does not swap
  // a game object for a component or the reverse.
  As<MessageArg>(slot) = Ref<Object>(o);
  return true;
}
RefTarget ObjectTarget() { return RefTarget::kOther; }
Object* MessageArgObject(const void* slot) {
  // An argument that holds a number, a string or nothing has no object, so get_if yields null and
  // so does this function.
  const auto* r = std::get_if<Ref<Object>>(&As<MessageArg>(slot));
  return r != nullptr ? r->get() : nullptr;
}
// Has static storage because LoadMessageArg passes its address to LoadContext::Reference, which
// keeps the pointer after the call.
constexpr RefShape kMessageArgRef{&typeid(Object), &ObjectTarget, &BindMessageArg, &MessageArgObject};

}  // namespace

// constinit guarantees that these codecs are initialised before any dynamic initialiser runs, so
// field tables built during static initialisation can use them in any order.
constinit const FieldCodec kBoolCodec{&LoadBool, nullptr, &PrintBool, &Assign<bool>, nullptr};
// Load and print are shared and take the width from the shape, while the copy function has it
// fixed as a template argument. Each row's CopyBytes size therefore has to agree with the size in
// its shape.
constinit const FieldCodec kIntegerCodecs[8] = {
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<1>, &kIntegerShapes[0]},
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<1>, &kIntegerShapes[1]},
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<2>, &kIntegerShapes[2]},
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<2>, &kIntegerShapes[3]},
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<4>, &kIntegerShapes[4]},
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<4>, &kIntegerShapes[5]},
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<8>, &kIntegerShapes[6]},
    {&LoadIntegerField, nullptr, &PrintIntegerField, &CopyBytes<8>, &kIntegerShapes[7]},
};
constinit const FieldCodec kFloatCodec{&LoadFloating<float>, nullptr, &PrintFloating<float>, &Assign<float>, nullptr};
constinit const FieldCodec kDoubleCodec{&LoadFloating<double>, nullptr, &PrintFloating<double>, &Assign<double>,
                                        nullptr};
constinit const FieldCodec kStringCodec{&LoadString, nullptr, &PrintString, &Assign<std::string>, nullptr};
constinit const FieldCodec kVector2Codec{&LoadVector2, nullptr, &PrintVector2, &Assign<Vector2>, nullptr};
constinit const FieldCodec kVector3Codec{&LoadVector3, nullptr, &PrintVector3, &Assign<Vector3>, nullptr};
constinit const FieldCodec kVector4Codec{&LoadVector4, nullptr, &PrintVector4, &Assign<Vector4>, nullptr};
constinit const FieldCodec kQuaternionCodec{&LoadQuaternion, nullptr, &PrintQuaternion, &Assign<Quaternion>, nullptr};
constinit const FieldCodec kColorCodec{&LoadColor, nullptr, &PrintColor, &Assign<Color>, nullptr};
constinit const FieldCodec kRectCodec{&LoadRect, nullptr, &PrintRect, &Assign<Rect>, nullptr};
constinit const FieldCodec kBoundsCodec{&LoadBounds, nullptr, &PrintBounds, &Assign<Bounds>, nullptr};
constinit const FieldCodec kLayerMaskCodec{&LoadLayerMask, nullptr, &PrintLayerMask, &Assign<LayerMask>, nullptr};
constinit const FieldCodec kKeyframeCodec{&LoadKeyframe, nullptr, &PrintKeyframe, &Assign<Keyframe>, nullptr};
constinit const FieldCodec kAnimationCurveCodec{&LoadAnimationCurve, nullptr, &PrintAnimationCurve,
                                                &Assign<AnimationCurve>, nullptr};

// ---- Enumerations -------------------------------------------------------------------------------

void LoadEnum(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  // Accepts a member name or a number. A number needs to fit the underlying type but is not
  // compared with the declared members, so an undeclared value loads without an error.
  const auto& shape = *static_cast<const EnumShape*>(k.shape);
  const size_t size = shape.integer.size;
  if (j.is_string()) {
    // Without registered names a string cannot be resolved; numbers still work for such an
    // enumeration.
    if (shape.members == nullptr) {
      c.Error("expected a number (the enumeration has no registered names), got a string");
      return;
    }
    EnumMembers m{};
    shape.members(m);
    // A member name, exact case, surrounding blanks ignored.
    std::string_view text = j.get_ref<const std::string&>();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    for (size_t i = 0; i < m.name_count; ++i) {
      if (m.names[i] == text) {
        // The values lie packed, size bytes apart and parallel to the names: in a four-byte
        // enumeration the third name has index 2 and its value starts at byte 8.
        std::memcpy(v, static_cast<const char*>(m.values) + i * size, size);
        return;
      }
    }
    // Built with append because the JSON string is held by reference; v has not been written at
    // this point.
    std::string message(1, '\'');
    message.append(j.get_ref<const std::string&>()).append("' is not a member of the enumeration");
    c.Error(message);
    return;
  }
  // A number; on a load error the value reads as 0 (the file fails anyway).
  unsigned char n[8] = {};
  // Loaded into a zeroed buffer of eight bytes, large enough for every width, from which the
  // enumeration's own size is then copied.
  LoadInteger(shape.integer, n, j, c);
  std::memcpy(v, n, size);
}

Json PrintEnum(const FieldCodec& k, const void* v) {
  const auto& shape = *static_cast<const EnumShape*>(k.shape);
  // Both sides of the comparison below go through ReadInteger with the same shape, so a negative
  // member matches in any width.
  const uint64_t value = ReadInteger(v, shape.integer);
  if (shape.members != nullptr) {
    EnumMembers m{};
    shape.members(m);
    // The first declared member of this value.
    for (size_t i = 0; i < m.count && i < m.name_count; ++i) {
      if (ReadInteger(static_cast<const char*>(m.values) + i * shape.integer.size, shape.integer) == value) {
        return Json(std::string(m.names[i]));
      }
    }
  }
  // Reached for a value without a name; the number written here can be loaded again by LoadEnum.
  return Json(static_cast<int64_t>(value));
}

// ---- Containers ---------------------------------------------------------------------------------

void LoadSequence(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  const auto& shape = *static_cast<const SequenceShape*>(k.shape);
  // A shape without resize is a fixed-size sequence: the list must then have exactly as many
  // elements, otherwise nothing is loaded. A fixed sequence of 3 refuses a list of 2.
  if (shape.resize != nullptr) {
    if (!j.is_array()) return c.Error("expected a list, got " + JsonKind(j));
    // Sized once before the elements load, because references inside them are queued with the
    // address of their slot. Growing the sequence element by element could move slots already
    // queued.
    shape.resize(v, j.size());
  } else {
    const size_t n = shape.size(v);
    if (!j.is_array() || j.size() != n) {
      return c.Error("expected a list of " + std::to_string(n) + ", got " +
                     (j.is_array() ? "a list of " + std::to_string(j.size()) : JsonKind(j)));
    }
  }
  // An element that fails is reported under its index and the remaining ones still load.
  for (size_t i = 0; i < j.size(); ++i) {
    FieldScope s(c, i);
    LoadWith(*shape.element, shape.at(v, i), j[i], c);
  }
}

void CloneSequence(const FieldCodec& k, void* dst, const void* src, CloneContext& c) {
  const auto& shape = *static_cast<const SequenceShape*>(k.shape);
  // shape.at takes a mutable pointer, hence the cast; the same accessor serves both the source and
  // the destination.
  void* from = const_cast<void*>(src);
  const size_t n = shape.size(src);
  // The destination gets its final size first, so the addresses returned by shape.at hold through
  // the loop.
  if (shape.resize != nullptr) shape.resize(dst, n);
  for (size_t i = 0; i < n; ++i) CloneWith(*shape.element, shape.at(dst, i), shape.at(from, i), c);
}

Json PrintSequence(const FieldCodec& k, const void* v) {
  const auto& shape = *static_cast<const SequenceShape*>(k.shape);
  void* seq = const_cast<void*>(v);
  Json out = Json::array();
  for (size_t i = 0, n = shape.size(v); i < n; ++i) out.push_back(PrintWith(*shape.element, shape.at(seq, i)));
  return out;
}

// null: absent.
void LoadOptional(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  const auto& shape = *static_cast<const OptionalShape*>(k.shape);
  // null empties the optional. For any other value emplace supplies the address of the contained
  // value, and the element codec loads straight into it.
  if (j.is_null()) return shape.reset(v);
  LoadWith(*shape.element, shape.emplace(v), j, c);
}

void CloneOptional(const FieldCodec& k, void* dst, const void* src, CloneContext& c) {
  const auto& shape = *static_cast<const OptionalShape*>(k.shape);
  void* from = shape.get(src);
  // An empty source also empties the destination, which may hold a value from before.
  if (from == nullptr) return shape.reset(dst);
  CloneWith(*shape.element, shape.emplace(dst), from, c);
}

Json PrintOptional(const FieldCodec& k, const void* v) {
  const auto& shape = *static_cast<const OptionalShape*>(k.shape);
  const void* value = shape.get(v);
  return value != nullptr ? PrintWith(*shape.element, value) : Json(nullptr);
}

// ---- References ---------------------------------------------------------------------------------

bool BindReference(const RefShape& shape, void* slot, Object* o) {
  // Tries the object itself first and then, by the kind of slot, a related object. The result is
  // false when nothing fits.
  if (shape.bind(slot, o)) return true;  // null, or of the slot's type
  switch (shape.target()) {
    case RefTarget::kComponent:
      // A game object stands for its first component of the type.
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        // Components are tried in order and the first that binds wins, so with two of the same
        // type the earlier one is used.
        for (Component* comp : ComponentsOf(*go)) {
          if (shape.bind(slot, comp)) return true;
        }
        // No component fitted: the slot is cleared so that it keeps no earlier target, and the
        // caller learns of the failure.
        shape.bind(slot, nullptr);
        return false;
      }
      break;
    case RefTarget::kGameObject:
      // A component stands for its game object.
      if (auto* comp = dynamic_cast<Component*>(o)) return shape.bind(slot, comp->game_object().get());
      break;
    case RefTarget::kOther:
      break;
  }
  return false;
}

void LoadRef(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  // Nothing is bound here. The request is queued in the context together with the slot's address,
  // so the target need not exist yet.
  c.Reference(j, *static_cast<const RefShape*>(k.shape), v);
}

// A reference into the cloned hierarchy follows to the clone; any other stays.
void CloneRef(const FieldCodec& k, void* dst, const void* src, CloneContext& c) {
  // If a parent is cloned together with its child, a field that pointed to the child now points to
  // the child's clone, while a field that pointed to an object outside the hierarchy still refers
  // to that same object.
  const auto& shape = *static_cast<const RefShape*>(k.shape);
  Object* original = shape.get(src);
  Object* clone = original != nullptr ? c.CloneOf(original) : nullptr;
  if (clone == nullptr) return k.assign(dst, src);
  // A clone that the slot does not accept leaves a null reference rather than one to the original.
  if (!shape.bind(dst, clone)) shape.bind(dst, nullptr);
}

Json PrintRef(const FieldCodec& k, const void* v) {
  return PrintReference(static_cast<const RefShape*>(k.shape)->get(v));
}

namespace {
// The rule of CloneRef for a plain Ref<Object>: null and objects outside the cloned hierarchy come
// back unchanged.
Ref<Object> RemapObject(const Ref<Object>& r, const CloneContext& c) {
  Object* clone = r ? c.CloneOf(r.get()) : nullptr;
  return clone != nullptr ? Ref<Object>(clone) : r;
}
}  // namespace

// ---- Events -------------------------------------------------------------------------------------

// [{"target": <reference>, "message": "Name", "arg": <int|float|string|reference>}]
void LoadEvent(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  if (!j.is_array()) return c.Error("expected a list of calls, got " + JsonKind(j));
  std::vector<PersistentCall>& calls = *static_cast<const EventShape*>(k.shape)->calls(v);
  // Replaces earlier calls and sets the final size at once. Targets and arguments below are queued
  // by address, so adding calls one by one could leave queued slots pointing into freed storage.
  calls.assign(j.size(), PersistentCall{});
  for (size_t i = 0; i < j.size(); ++i) {
    FieldScope s(c, i);
    const Json& call = j[i];
    PersistentCall& pc = calls[i];
    // A malformed call is reported but keeps its place as a default PersistentCall, so the other
    // calls retain their index.
    if (!call.is_object()) {
      c.Error("expected {\"target\", \"message\", \"arg\"}, got " + JsonKind(call));
      continue;
    }
    // Keys may come in any order, and a missing one leaves its default in the call.
    for (const auto& [key, value] : call.items()) {
      FieldScope f(c, key);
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
}

void CloneEvent(const FieldCodec& k, void* dst, const void* src, CloneContext& c) {
  const auto& shape = *static_cast<const EventShape*>(k.shape);
  std::vector<PersistentCall>& calls = *shape.calls(dst);
  // The whole list is copied first, then its object references are redirected in place; messages
  // and plain arguments need no further work.
  calls = *shape.calls(const_cast<void*>(src));
  for (PersistentCall& pc : calls) {
    pc.target = RemapObject(pc.target, c);
    // Touches the argument only when it holds an object reference; for any other alternative
    // get_if returns null.
    if (auto* r = std::get_if<Ref<Object>>(&pc.arg)) *r = RemapObject(*r, c);
  }
}

Json PrintEvent(const FieldCodec& k, const void* v) {
  const std::vector<PersistentCall>& calls = *static_cast<const EventShape*>(k.shape)->calls(const_cast<void*>(v));
  Json out = Json::array();
  for (const PersistentCall& pc : calls) {
    // Uses the same three keys that LoadEvent reads.
    out.push_back(Json{
        {"target", PrintReference(pc.target.get())}, {"message", pc.message}, {"arg", PrintMessageArg(pc.arg)}});
  }
  return out;
}

// ---- Nested tables ------------------------------------------------------------------------------

namespace {
// Converts the object's address to the one the table's rows apply to, when the class needs it.
// Receivers are looked up from the unconverted address, so the two must not be mixed.
void* TableObject(const ClassShape& s, void* object) { return s.to_table != nullptr ? s.to_table(object) : object; }
// Const is cast away because the hook may write to the object: it can bring fields up to date
// before they are read.
void BeforeSerialize(const ClassShape& s, const void* object) {
  if (s.receiver != nullptr) s.receiver(const_cast<void*>(object))->OnBeforeSerialize();
}

// A class with a table: loaded, then told after the file is done.
void LoadClass(const ClassShape& s, void* object, const Json& j, LoadContext& c) {
  // A nested class finishes its own LoadClass inside this call, so inner receivers are queued
  // before the one that contains them.
  s.table->Load(TableObject(s, object), j, c);
  if (s.receiver != nullptr) c.AfterDeserialize(s.receiver(object));
}
void CloneClass(const ClassShape& s, void* dst, const void* src, CloneContext& c) {
  // The hook runs on the source before its fields are read, so what it writes into them reaches
  // the copy. The receiver of the copy, not that of the source, is then queued for its callback.
  BeforeSerialize(s, src);
  s.table->Clone(TableObject(s, dst), TableObject(s, const_cast<void*>(src)), c);
  if (s.receiver != nullptr) c.AfterDeserialize(s.receiver(dst));
}
Json PrintClass(const ClassShape& s, const void* object) {
  // Printing runs the hook too, so it can execute the class's own code and change the object.
  BeforeSerialize(s, object);
  return s.table->Print(TableObject(s, const_cast<void*>(object)));
}
}  // namespace

void LoadStruct(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  LoadClass(*static_cast<const ClassShape*>(k.shape), v, j, c);
}
void CloneStruct(const FieldCodec& k, void* dst, const void* src, CloneContext& c) {
  CloneClass(*static_cast<const ClassShape*>(k.shape), dst, src, c);
}
Json PrintStruct(const FieldCodec& k, const void* v) { return PrintClass(*static_cast<const ClassShape*>(k.shape), v); }

// ---- Polymorphic fields -------------------------------------------------------------------------

namespace {
// by_name owns the entries and by_type points into them, which holds because std::map does not
// move its nodes. The base type is part of both keys, so one name can stand for different classes
// under different bases.
struct PolymorphicRegistry {
  std::map<std::pair<std::type_index, std::string>, PolymorphicEntry, std::less<>> by_name;
  std::map<std::pair<std::type_index, std::type_index>, const PolymorphicEntry*> by_type;
};
// Function-local: registrations run from other libraries' static initialisers.
PolymorphicRegistry& Polymorphics() {
  static PolymorphicRegistry r;
  return r;
}
}  // namespace

bool RegisterPolymorphicClass(const std::type_info& base, const char* name, const PolymorphicClass& cls) {
  PolymorphicRegistry& r = Polymorphics();
  // Registering the same class again under this base succeeds without a change, even if the name
  // differs; the first name stays.
  if (FindPolymorphicClass(base, *cls.type) != nullptr) return true;
  auto key = std::make_pair(std::type_index(base), std::string(name));
  auto [it, inserted] = r.by_name.emplace(key, PolymorphicEntry{});
  // The name already belongs to another class under this base, and that registration is kept.
  if (!inserted) return false;
  // Filled in after the insertion, so that the entry's name comes from the key stored in the map
  // and not from the caller's pointer.
  it->second = PolymorphicEntry{it->first.second, &cls};
  r.by_type[{std::type_index(base), std::type_index(*cls.type)}] = &it->second;
  return true;
}

const PolymorphicEntry* FindPolymorphicClass(const std::type_info& base, std::string_view name) {
  const PolymorphicRegistry& r = Polymorphics();
  auto it = r.by_name.find(std::make_pair(std::type_index(base), std::string(name)));
  return it == r.by_name.end() ? nullptr : &it->second;
}

// Matches the exact type: an object of a class derived from a registered one is not found unless
// it is registered itself.
const PolymorphicEntry* FindPolymorphicClass(const std::type_info& base, const std::type_info& type) {
  const PolymorphicRegistry& r = Polymorphics();
  auto it = r.by_type.find({std::type_index(base), std::type_index(type)});
  return it == r.by_type.end() ? nullptr : it->second;
}

// {"type": "ClassName", "fields": {...}}, or null.
void LoadPolymorphic(const FieldCodec& k, void* v, const Json& j, LoadContext& c) {
  const auto& shape = *static_cast<const PolymorphicShape*>(k.shape);
  if (j.is_null()) return shape.reset(v);
  // The key is checked before it is indexed, since operator[] on a const JSON object requires the
  // key to exist.
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    return c.Error("expected {\"type\": \"ClassName\", \"fields\": {...}}, got " + JsonKind(j));
  }
  const std::string& type = j["type"].get_ref<const std::string&>();
  const PolymorphicEntry* info = FindPolymorphicClass(*shape.base, type);
  // Returns before the field is touched, so an unknown type leaves the object it held.
  if (info == nullptr) return c.Error("unknown type '" + type + "' (not a registered subclass)");
  // Stray keys are reported one by one, yet loading continues, so that errors among the fields
  // show up in the same run.
  for (const auto& [key, value] : j.items()) {
    if (key != "type" && key != "fields") {
      FieldScope s(c, key);
      c.Error("unknown field");
    }
  }
  // Reached only once the class is known. The returned address is where the fields are loaded.
  void* object = shape.adopt(v, *info->cls);
  // Leaving out "fields" is allowed; the object then stays as adopt supplied it.
  if (!j.contains("fields")) return;
  const ClassShape& fields = info->cls->fields;
  const Json& values = j["fields"];
  if (fields.table != nullptr) {
    LoadClass(fields, object, values, c);
  } else if (!values.is_object() || !values.empty()) {
    // A class without a table still accepts an empty object, {}, as its fields; anything else is
    // an error.
    c.Error("the class takes no fields");
  }
}

void ClonePolymorphic(const FieldCodec& k, void* dst, const void* src, CloneContext& c) {
  const auto& shape = *static_cast<const PolymorphicShape*>(k.shape);
  const void* from = shape.get(src);
  if (from == nullptr) return shape.reset(dst);
  // Looks the class up by the object's actual type, since the field itself knows just the base.
  const PolymorphicEntry* info = FindPolymorphicClass(*shape.base, *shape.type(src));
  if (info == nullptr) return shape.assign(dst, src);  // made in code from an unregistered class: a plain copy
  void* object = shape.adopt(dst, *info->cls);
  // adopt receives the class but not the source, so the field values are carried over by the
  // table; members without a row are not copied here.
  if (info->cls->fields.table != nullptr) CloneClass(info->cls->fields, object, from, c);
}

Json PrintPolymorphic(const FieldCodec& k, const void* v) {
  const auto& shape = *static_cast<const PolymorphicShape*>(k.shape);
  const void* object = shape.get(v);
  if (object == nullptr) return nullptr;
  const PolymorphicEntry* info = FindPolymorphicClass(*shape.base, *shape.type(v));
  // A class without a registration has no name to write, so a marker takes its place and the
  // fields are left out.
  if (info == nullptr) return Json{{"type", "(unregistered)"}};
  const ClassShape& fields = info->cls->fields;
  Json values = fields.table != nullptr ? PrintClass(fields, object) : Json::object();
  return Json{{"type", std::string(info->name)}, {"fields", std::move(values)}};
}

// ---- Tables -------------------------------------------------------------------------------------

FieldTableBase::~FieldTableBase() = default;

void FieldTableBase::Reserve(size_t count) { rows_.reserve(count); }
void FieldTableBase::Add(const FieldRow& row) { rows_.push_back(row); }

// On success object is the address the row applies to. If the base part lies 16 bytes into the
// object and the base table has the field, object moves forward by 16; for an own row it is
// unchanged. The base is searched first, so its row wins when both use a name.
const FieldRow* FieldTableBase::Find(std::string_view name, void*& object) const {
  if (base_ != nullptr) {
    // A separate copy, so that a failed search in the base leaves object as it was for the rows
    // below.
    void* in_base = to_base_(object);
    if (const FieldRow* row = base()->Find(name, in_base)) {
      object = in_base;
      return row;
    }
  }
  for (const FieldRow& row : rows_) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

void FieldTableBase::Load(void* object, const Json& j, LoadContext& c) const {
  if (!j.is_object()) return c.Error("expected an object of fields, got " + JsonKind(j));
  // Driven by the keys in the content, not by the rows: a field that is not mentioned keeps its
  // current value, and an unknown key is reported without stopping the others.
  for (const auto& [key, value] : j.items()) {
    FieldScope s(c, key);
    // Set anew for each key, because Find may move it to the base part.
    void* in = object;
    const FieldRow* row = Find(key, in);
    if (row == nullptr) {
      c.Error("unknown field");
      continue;
    }
    LoadWith(*row->codec, row->In(in), value, c);
  }
}

void FieldTableBase::Clone(void* dst, const void* src, CloneContext& c) const {
  void* from = const_cast<void*>(src);
  // The base part is cloned by its own table, with both addresses converted, before this table's
  // rows; in contrast to Load, every row is handled.
  if (base_ != nullptr) base()->Clone(to_base_(dst), to_base_(from), c);
  for (const FieldRow& row : rows_) CloneWith(*row.codec, row.In(dst), row.In(from), c);
}

Json FieldTableBase::Print(const void* object) const {
  void* from = const_cast<void*>(object);
  // Starts from the base's fields and adds the own ones, so an own field replaces a base field of
  // the same name in the output.
  Json out = base_ != nullptr ? base()->Print(to_base_(from)) : Json::object();
  for (const FieldRow& row : rows_) out[std::string(row.name)] = PrintWith(*row.codec, row.In(from));
  return out;
}

std::vector<std::string_view> FieldTableBase::FieldNames() const {
  // Base names come first, then the own rows in the order they were added.
  std::vector<std::string_view> out = base_ != nullptr ? base()->FieldNames() : std::vector<std::string_view>{};
  for (const FieldRow& row : rows_) out.push_back(row.name);
  return out;
}

// ---- Shared helpers -----------------------------------------------------------------------------

void LoadContext::Error(std::string_view message) {
  // Errors are collected instead of thrown, so one load can report several. The prefixes depend on
  // what is set: with an object and a field the text reads like "level.json: object 'Door': field
  // 'speed': expected a number, got a string".
  std::string text = file + ": ";
  if (!object.empty()) text += "object '" + object + "': ";
  if (!field.empty()) text += "field '" + field + "': ";
  text += message;
  errors.push_back(std::move(text));
}

void LoadContext::Reference(const Json& target, const RefShape& shape, void* slot) {
  // Copies the target, object and field names so that a later failure can still be described, but
  // keeps shape and slot as bare pointers: both have to remain valid, and the slot must not move,
  // until the queue is processed.
  refs.push_back(PendingRef{target, object, field, ContentTypeName(*shape.type), &shape, slot});
}

Json PrintReference(const Object* o) {
  if (o == nullptr) return nullptr;
  // A component is written with its type, for example "Door:Light", because the name alone would
  // read as the object. The type is the actual one, not the declared type of the reference.
  if (const auto* c = dynamic_cast<const Component*>(o)) return c->name() + ":" + ContentTypeName(typeid(*c));
  return o->name();
}

std::string JsonKind(const Json& j) {
  // Integers and floats are worded differently, so 1.5 in an integer field gives "expected an
  // integer, got a number".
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

// Writes just as many elements as the list has, so the caller's defaults remain in the rest: three
// colour components leave out[3] at 1. After a failure out may be partly overwritten, so it is to
// be used only when the result is true.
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
  // The order of the tests matters, since is_number() is true for integers as well: 3 becomes an
  // int and 3.0 a float. Text is taken as a string argument, so a reference has to be written as
  // an object.
  if (j.is_null()) {
    arg = std::monostate{};
  } else if (j.is_number_integer()) {
    // Goes through the int loader for its range check; if that fails, the argument becomes 0.
    int v = 0;
    LoadValue(v, j, c);
    arg = v;
  } else if (j.is_number()) {
    arg = j.get<float>();
  } else if (j.is_string()) {
    arg = j.get<std::string>();
  } else if (j.is_object()) {
    // Holds a null reference until the queued one is bound. The address of arg itself is queued,
    // so arg must stay in place.
    arg = Ref<Object>{};
    c.Reference(j, kMessageArgRef, &arg);
  } else {
    c.Error("expected an int, float, string or reference, got " + JsonKind(j));
  }
}

Json PrintMessageArg(const MessageArg& arg) {
  // Each get_if succeeds only for the alternative actually held; an empty argument passes them all
  // and prints as null.
  if (const int* v = std::get_if<int>(&arg)) return *v;
  if (const float* v = std::get_if<float>(&arg)) return PrintFloat(*v);
  if (const std::string* v = std::get_if<std::string>(&arg)) return *v;
  if (const Ref<Object>* v = std::get_if<Ref<Object>>(&arg)) return PrintReference(v->get());
  return nullptr;
}

// JSON has no literals for NaN and the infinities, so these are written as strings. A float
// widened to double shows its exact stored value: 0.1f prints as 0.10000000149011612.
Json PrintFloat(double f) {
  if (std::isfinite(f)) return f;
  return std::isnan(f) ? "NaN" : (f > 0 ? "Infinity" : "-Infinity");
}

}  // namespace engine::detail
