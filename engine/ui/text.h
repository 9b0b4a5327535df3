#pragma once
// Text elements with fixed metrics: 0.5 x font size per visible code point, lines 1.2 x font size high.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"

namespace engine {

// A font: a name and the material its glyphs are drawn with.
class TMP_FontAsset : public Object {
 public:
  Ref<Material> material() const { return material_; }
  void set_material(Ref<Material> m) { material_ = m; }



 private:
  Ref<Material> material_;

 public:
  static const FieldTable<TMP_FontAsset> fields;
};

class TMP_Text : public Graphic {
 public:
  // A freed text's storage goes to the next text that needs more than it has (object memory's kept
  // strings), so the cards and rows made mid-run fill without the heap.
  ~TMP_Text() override;
  // Read back exactly as written.
  const std::string& text() const { return text_; }
  void set_text(std::string_view t);
  Ref<TMP_FontAsset> font() const { return font_; }
  // Also takes the font's material as the shared material.
  void set_font(Ref<TMP_FontAsset> f);
  Ref<Material> font_shared_material() const { return font_shared_material_; }
  void set_font_shared_material(Ref<Material> m);
  // This element's own copy of the font material, made on first access (and again after the shared
  // material is replaced), which then also becomes its shared material; edits never reach the font's.
  // Without a font material it is the graphic's material.
  Ref<Material> material() const override;
  // Under auto-sizing, the largest size in [font_size_min, font_size_max] at which the text fits the rect.
  float font_size() const;
  void set_font_size(float v);
  float font_size_min() const { return font_size_min_; }
  void set_font_size_min(float v) { font_size_min_ = v; }
  float font_size_max() const { return font_size_max_; }
  void set_font_size_max(float v) { font_size_max_ = v; }
  bool enable_auto_sizing() const { return enable_auto_sizing_; }
  void set_enable_auto_sizing(bool v) { enable_auto_sizing_ = v; }
  // Off: tags count as visible text.
  bool rich_text() const { return rich_text_; }
  void set_rich_text(bool v) { rich_text_ = v; }
  // Width of the longest line, unwrapped (at font_size_max under auto-sizing).
  float preferred_width() const;
  // Height of the lines wrapped at the rect width (at font_size_max under auto-sizing).
  float preferred_height() const;



 private:
  float RectWidth() const;
  float RectHeight() const;

  std::string text_;
  Ref<TMP_FontAsset> font_;
  // Mutable: the first read of material() swaps in this element's instance.
  mutable Ref<Material> font_shared_material_;
  mutable Ref<Material> material_instance_;
  float font_size_ = 36;
  float font_size_min_ = 18;
  float font_size_max_ = 72;
  bool enable_auto_sizing_ = false;
  bool rich_text_ = true;

 public:
  static const FieldTable<TMP_Text> fields;
};

// Text on a canvas.
class TextMeshProUGUI : public TMP_Text {};
// Text placed in the world.
class TextMeshPro : public TMP_Text {};

namespace ui_detail {
// Visible code points of each line (split at '\n'); with rich text, complete <...> tags take none.
std::vector<int> VisibleLineLengths(std::string_view text, bool rich_text);
// Lines after wrapping each line at `width` (no wrapping when width <= 0).
int WrappedLineCount(const std::vector<int>& lengths, float width, float font_size);
// The largest size in [min, max] at which the lines fit a width x height box; min when none does.
float FitFontSize(const std::vector<int>& lengths, float width, float height, float min, float max);
}  // namespace ui_detail

}  // namespace engine
