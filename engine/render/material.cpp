/*
 * Keeps material properties under small integer ids and moves them between the form used at run
 * time and the rows that are stored. Shader hands out an id for each name from one table shared by
 * the process, and both MaterialPropertyBlock and Material look values up by that id. A Material
 * holds its data twice: setters and getters work on values_ and keywords_, while the public rows
 * are read in OnAfterDeserialize and rebuilt in OnBeforeSerialize. A change made through a setter
 * therefore reaches the rows only when OnBeforeSerialize runs.
 */
#include "engine/render/material.h"

#include "engine/app/app.h"
#include "engine/core/object_memory.h"
#include "engine/core/runtime_state.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

// Looked up by the caller's own characters, so that asking for a known name makes no string.
struct NameHash {
  using is_transparent = void;
  // A string and a string_view with equal characters hash alike by the standard, so a view can
  // find a key stored as a string. The map's std::equal_to<> is the other half: without a
  // transparent comparison too, find would not take a view.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct PropertyIds {
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> by_name;
  std::deque<std::string> names;  // id - 1 -> name; deque keeps references stable
};

// Built on the first call, so a name asked for while another file's statics are being set up still
// finds a table.
PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

// PropertyName returns a reference, so its fallback needs a string that outlives the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

// An unknown name is registered by the mere asking, so getters and HasProperty add names too.
// Entries are not removed, which keeps an id valid for the whole run.
int Shader::PropertyToID(std::string_view name) {
  // The names last asked for, by where their characters lie: the HUD and the pools ask for the same
  // few names from the same constants every frame, which the table would hash each time. The
  // characters are compared too, as a reused buffer may hold another name at the same place.
  struct Seen {
    const char* data = nullptr;
    const std::string* name = nullptr;
    int id = 0;
  };
  static std::array<Seen, 16> seen;
  // The mask works as a remainder only while the array size is a power of two. With characters at
  // address 0x1008 and length 6, 0x201 ^ 6 is 0x207, and its low four bits pick slot 7. Names that
  // share a slot simply replace each other.
  Seen& s = seen[((reinterpret_cast<uintptr_t>(name.data()) >> 3) ^ name.size()) & (seen.size() - 1)];
  if (s.data == name.data() && s.name != nullptr && *s.name == name) return s.id;
  auto& ids = Ids();
  int id = 0;
  if (auto it = ids.by_name.find(name); it != ids.by_name.end()) {
    id = it->second;
  } else {
    ids.names.emplace_back(name);
    // The size after the append is the id, so the first name gets 1 and 0 is never handed out.
    id = static_cast<int>(ids.names.size());
    ids.by_name.emplace(std::string(name), id);
  }
  // Stores a pointer into names, which stays good because a deque does not move its elements when
  // it grows at the end.
  s = Seen{name.data(), &ids.names[static_cast<size_t>(id - 1)], id};
  return id;
}

const std::string& Shader::PropertyName(int id) {
  auto& ids = Ids();
  // With three names known, 1 to 3 are valid; 0, -1 and 4 give the empty name.
  if (id < 1 || id > static_cast<int>(ids.names.size())) return EmptyName();
  return ids.names[static_cast<size_t>(id - 1)];
}

// Scans whichever store is in use. The pointer it returns holds only until the block is next
// changed, as a later Set may move the entries.
const MaterialValue* MaterialPropertyBlock::Find(int id) const {
  const Entry* begin = spilled_ ? more_.data() : first_.data();
  const size_t n = spilled_ ? more_.size() : count_;
  for (size_t i = 0; i < n; ++i)
    if (begin[i].first == id) return &begin[i].second;
  return nullptr;
}

// Replaces the value of a known id, even one of another type, so an id occurs once at most. The
// first four distinct ids stay in first_; the fifth copies those four into more_ and is appended
// there, and from then on first_ and count_ are ignored until Clear.
void MaterialPropertyBlock::Set(int id, MaterialValue v) {
  if (const MaterialValue* found = Find(id)) {
    *const_cast<MaterialValue*>(found) = v;
    return;
  }
  if (!spilled_ && count_ < kInPlace) {
    first_[count_++] = Entry{id, v};
    return;
  }
  if (!spilled_) {
    more_.assign(first_.begin(), first_.begin() + count_);
    spilled_ = true;
  }
  more_.push_back(Entry{id, v});
}

// Going back to the in-place store needs both count_ and spilled_ reset. Old entries in first_ are
// not wiped, but count_ hides them until Set overwrites them.
void MaterialPropertyBlock::Clear() {
  count_ = 0;
  spilled_ = false;
  more_.clear();
}

// A value of another type counts as not set. Unlike Material's getter this one logs nothing, since
// a block normally holds just a few overrides.
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  const MaterialValue* v = Find(Shader::PropertyToID(name));
  if (v == nullptr) return 0;
  if (const float* f = std::get_if<float>(&v->value)) return *f;
  return 0;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  const MaterialValue* v = Find(Shader::PropertyToID(name));
  if (v == nullptr) return Color{0, 0, 0, 0};
  if (const Color* c = std::get_if<Color>(&v->value)) return *c;
  return Color{0, 0, 0, 0};
}

// The base is default-constructed rather than copied, so of the Object part only the name is taken
// over here. reported_missing_ starts empty, and the copy logs its own missing properties.
Material::Material(const Material& src)
    : Object(),
      floats(src.floats),
      colors(src.colors),
      textures(src.textures),
      keywords(src.keywords),
      values_(src.values_),
      keywords_(src.keywords_) {
  detail::A::raw_name(*this).Share(detail::A::raw_name(src));
  shader_name_.Share(src.shader_name_);
}

void Material::CopyPropertiesFrom(const Material& src) {
  if (&src == this) return;
  shader_name_.Share(src.shader_name_);
  floats = src.floats;
  colors = src.colors;
  textures = src.textures;
  keywords = src.keywords;
  values_ = src.values_;
  keywords_ = src.keywords_;
  // The new set of properties may lack other names than the old one did, so each may be logged
  // once more.
  reported_missing_.clear();
}

Ref<Material> NewMaterialCopy(const Material& src) { return detail::NewObject<Material>(src); }

Ref<Object> Material::Clone() const { return NewMaterialCopy(*this); }

void Material::SetFloat(int id, float v) { values_[id] = MaterialValue{v}; }

void Material::SetColor(int id, Color c) { values_[id] = MaterialValue{c}; }

const MaterialValue* Material::Find(std::string_view name) const {
  return values_.Find(Shader::PropertyToID(name));
}

void Material::LogMissing(std::string_view name, const char* kind) const {
  // insert reports false for an id already present, which limits the log to one line per property,
  // whatever kind was asked for.
  if (!reported_missing_.insert(Shader::PropertyToID(name)).second) return;
  Debug::Log("Material '" + this->name() + "' doesn't have a " + kind + " property '" + std::string(name) + "'");
}

// A property that exists with another type is reported as missing too, so HasProperty can be true
// while this returns 0 and logs.
float Material::GetFloat(std::string_view name) const {
  const MaterialValue* v = Find(name);
  if (v) {
    if (const float* f = std::get_if<float>(&v->value)) return *f;
  }
  LogMissing(name, "float");
  return 0;
}

Color Material::GetColor(std::string_view name) const {
  const MaterialValue* v = Find(name);
  if (v) {
    if (const Color* c = std::get_if<Color>(&v->value)) return *c;
  }
  LogMissing(name, "color");
  return Color{0, 0, 0, 0};
}

// Keeps an offset that was set earlier. A slot just made by operator[] holds a float, the
// variant's first alternative, so it takes the else branch and starts with a zero offset.
void Material::SetTexture(std::string_view name, Ref<Texture2D> t) {
  auto& slot = values_[Shader::PropertyToID(name)];
  if (auto* tex = std::get_if<MaterialValue::TextureSlot>(&slot.value)) {
    tex->texture = t;
  } else {
    slot.value = MaterialValue::TextureSlot{t, Vector2{0, 0}};
  }
}

// May come before SetTexture: the slot then holds an empty texture handle, and GetTexture returns
// that without logging.
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  auto& slot = values_[Shader::PropertyToID(name)];
  if (auto* tex = std::get_if<MaterialValue::TextureSlot>(&slot.value)) {
    tex->offset = offset;
  } else {
    slot.value = MaterialValue::TextureSlot{Ref<Texture2D>{}, offset};
  }
}

Ref<Texture2D> Material::GetTexture(std::string_view name) const {
  const MaterialValue* v = Find(name);
  if (v) {
    if (const auto* t = std::get_if<MaterialValue::TextureSlot>(&v->value)) return t->texture;
  }
  LogMissing(name, "texture");
  return {};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const MaterialValue* v = Find(name);
  if (v) {
    if (const auto* t = std::get_if<MaterialValue::TextureSlot>(&v->value)) return t->offset;
  }
  LogMissing(name, "texture");
  return Vector2{0, 0};
}

void Material::DisableKeyword(std::string_view k) {
  auto it = keywords_.find(std::string(k));
  if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

// Clears the bag first, so values without a row disappear. Rows are applied floats, colors,
// textures, and the last one for a name wins: a name in both floats and colors ends up as a color.
void Material::OnAfterDeserialize() {
  shader_name_.Assign(shader_row_);
  values_.clear();
  for (const auto& f : floats) SetFloat(f.name, f.value);
  for (const auto& c : colors) SetColor(c.name, c.value);
  for (const auto& t : textures) {
    SetTexture(t.name, t.value);
    SetTextureOffset(t.name, t.offset);
  }
  keywords_.clear();
  for (const auto& k : keywords) keywords_.insert(k);
}

// Rows come out in id order, which is the order in which the process first met the names, not the
// order they were read in. Keywords come out sorted and without duplicates.
void Material::OnBeforeSerialize() {
  shader_row_.assign(shader_name_.str());
  floats.clear();
  colors.clear();
  textures.clear();
  for (const auto& [id, v] : values_) {
    const std::string& n = Shader::PropertyName(id);
    if (const float* f = std::get_if<float>(&v.value)) {
      floats.push_back({n, *f});
    } else if (const Color* c = std::get_if<Color>(&v.value)) {
      colors.push_back({n, *c});
    } else if (const auto* t = std::get_if<MaterialValue::TextureSlot>(&v.value)) {
      textures.push_back({n, t->texture, t->offset});
    }
  }
  keywords.assign(keywords_.begin(), keywords_.end());
}

ENGINE_COMPONENT(Material);
ENGINE_COMPONENT(Texture2D);
ENGINE_COMPONENT(Mesh);
ENGINE_COMPONENT(Sprite);

const FieldTable<Mesh> Mesh::fields{{"vertices", &Mesh::vertices_}, {"triangles", &Mesh::triangles_}};

const FieldTable<Sprite> Sprite::fields{{"texture", &Sprite::texture_}, {"rect", &Sprite::rect_}};

const FieldTable<MaterialFloatProperty> MaterialFloatProperty::fields{{"name", &MaterialFloatProperty::name},
                                                                      {"value", &MaterialFloatProperty::value}};

const FieldTable<MaterialColorProperty> MaterialColorProperty::fields{{"name", &MaterialColorProperty::name},
                                                                      {"value", &MaterialColorProperty::value}};

const FieldTable<MaterialTextureProperty> MaterialTextureProperty::fields{{"name", &MaterialTextureProperty::name},
                                                                          {"value", &MaterialTextureProperty::value},
                                                                          {"offset", &MaterialTextureProperty::offset}};

// Lists the rows and not the bag, so the two serialization callbacks must run for loaded values to
// be seen and for changed ones to be written.
const FieldTable<Material> Material::fields{{"shader", &Material::shader_row_},
                                            {"floats", &Material::floats},
                                            {"colors", &Material::colors},
                                            {"textures", &Material::textures},
                                            {"keywords", &Material::keywords}};

}  // namespace engine
