#pragma once
// Materials as property bags keyed by shader property id, with textures, sprites and meshes as
// content assets. Nothing is drawn.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/object_memory.h"
#include "engine/math/math.h"

namespace engine {

struct Shader {
  static int PropertyToID(std::string_view name);  // stable id per name for the process
  static const std::string& PropertyName(int id);  // "" for an id never handed out
};

class Texture2D : public Object {};

// Triangle geometry for colliders and navigation.
class Mesh : public Object {
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }  // three vertex indices each

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  static const FieldTable<Mesh> fields;
};

class Sprite : public Object {
 public:
  Ref<Texture2D> texture() const { return texture_; }
  Rect rect() const { return rect_; }

  Ref<Texture2D> texture_;
  Rect rect_{};
  static const FieldTable<Sprite> fields;
};

// Content rows of a material's properties.
struct MaterialFloatProperty {
  std::string name;
  float value = 0;
  static const FieldTable<MaterialFloatProperty> fields;
};
struct MaterialColorProperty {
  std::string name;
  Color value{0, 0, 0, 0};
  static const FieldTable<MaterialColorProperty> fields;
};
struct MaterialTextureProperty {
  std::string name;
  Ref<Texture2D> value;
  Vector2 offset{0, 0};
  static const FieldTable<MaterialTextureProperty> fields;
};

// One stored property value: float, colour or texture with its offset.
struct MaterialValue {
  struct TextureSlot {
    Ref<Texture2D> texture;
    Vector2 offset{0, 0};
  };
  std::variant<float, Color, TextureSlot> value;
};

// Per-renderer overrides that leave the shared material untouched.
class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { Set(id, MaterialValue{v}); }
  void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, Color c) { Set(id, MaterialValue{c}); }
  float GetFloat(std::string_view name) const;  // 0 when not set
  Color GetColor(std::string_view name) const;  // clear when not set
  bool isEmpty() const { return spilled_ ? more_.empty() : count_ == 0; }
  void Clear();

 private:
  using Entry = std::pair<int, MaterialValue>;
  const MaterialValue* Find(int id) const;
  void Set(int id, MaterialValue v);
  // A block holds a few values: kept in place, so that a block copied out of a renderer, changed
  // and copied back each frame allocates nothing; more than kInPlace go to `more_` instead.
  static constexpr size_t kInPlace = 4;
  std::array<Entry, kInPlace> first_{};
  uint8_t count_ = 0;
  bool spilled_ = false;
  std::vector<Entry> more_;
};

class Material : public Object, public ISerializationCallbackReceiver, public ICloneable {
 public:
  Material() = default;
  explicit Material(const Material& src);  // a copy with the same properties and keywords
  // This material becomes a copy of `src` again (properties, keywords, shader; not the name),
  // reusing its storage.
  void CopyPropertiesFrom(const Material& src);

  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v);
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }  // stored as a float
  void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, Color c);
  float GetFloat(std::string_view name) const;  // 0 (and a log line) when missing
  Color GetColor(std::string_view name) const;  // clear (and a log line) when missing
  Color color() const { return GetColor(kMainColor); }
  void set_color(Color c) { SetColor(kMainColor, c); }

  void SetTexture(std::string_view name, Ref<Texture2D> t);
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Ref<Texture2D> GetTexture(std::string_view name) const;
  Vector2 GetTextureOffset(std::string_view name) const;
  Ref<Texture2D> main_texture() const { return GetTexture(kMainTexture); }
  void set_main_texture(Ref<Texture2D> t) { SetTexture(kMainTexture, t); }
  Vector2 main_texture_offset() const { return GetTextureOffset(kMainTexture); }
  void set_main_texture_offset(Vector2 o) { SetTextureOffset(kMainTexture, o); }

  void EnableKeyword(std::string_view k) { keywords_.insert(std::string(k)); }
  void DisableKeyword(std::string_view k);
  bool IsKeywordEnabled(std::string_view k) const { return keywords_.count(std::string(k)) > 0; }
  bool HasProperty(std::string_view name) const;

  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  void OnAfterDeserialize() override;  // fills the property bag from the content rows
  void OnBeforeSerialize() override;   // writes the bag back into the rows
  Ref<Object> Clone() const override;  // Instantiate: a copy, as `new Material(src)`

  // The content rows, recycled with the materials themselves (object_memory.h): every copy of a
  // material copies them.
  template <class T>
  using Rows = std::vector<T, detail::ObjectAllocator<T>>;
  // The shader's name, informative only. A copy shares its original's text rather than copying it.
  const std::string& shader() const { return shader_name_.str(); }
  void set_shader(std::string_view name) { shader_name_.Assign(name); }
  Rows<MaterialFloatProperty> floats;
  Rows<MaterialColorProperty> colors;
  Rows<MaterialTextureProperty> textures;
  Rows<std::string> keywords;

 private:
  const MaterialValue* Find(std::string_view name) const;
  void LogMissing(std::string_view name, const char* kind) const;

  // The property values by id, in id order as a map keeps them, in one array: a pooled object's copy
  // is set back to its template at each use and then given its own values again, which a map would
  // do with a new node each time.
  class Values {
   public:
    using Entry = std::pair<int, MaterialValue>;
    MaterialValue& operator[](int id) {
      auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, int k) { return e.first < k; });
      if (it == entries_.end() || it->first != id) it = entries_.insert(it, Entry{id, MaterialValue{}});
      return it->second;
    }
    const MaterialValue* Find(int id) const {
      auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, int k) { return e.first < k; });
      return it == entries_.end() || it->first != id ? nullptr : &it->second;
    }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

   private:
    // Recycled with the materials themselves: an enemy's first life copies its materials.
    std::vector<Entry, detail::ObjectAllocator<Entry>> entries_;
  };
  Values values_;
  std::string shader_row_;  // the content row: read into shader_name_ at load, written back to print
  detail::ObjectName shader_name_;
  std::set<std::string> keywords_;
  mutable std::set<int> reported_missing_;  // properties already logged as missing, so loops do not flood

 public:
  static const FieldTable<Material> fields;
};

// A new engine-owned copy of `src` (what `new Material(src)` is in the engine).
Ref<Material> NewMaterialCopy(const Material& src);

}  // namespace engine
