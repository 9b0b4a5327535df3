#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_memory.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace ui_detail {

std::vector<int> VisibleLineLengths(std::string_view text, bool rich_text) {
  std::vector<int> lines;
  if (text.empty()) return lines;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      lines.push_back(count);
      count = 0;
      continue;
    }
    if (rich_text && c == '<') {
      // A tag runs to the next '>' on the same line, with no '<' inside; an unclosed '<' is text.
      size_t end = i + 1;
      while (end < text.size() && text[end] != '>' && text[end] != '<' && text[end] != '\n') ++end;
      if (end < text.size() && text[end] == '>' && end > i + 1) {
        i = end;
        continue;
      }
    }
    // Count code points: every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  lines.push_back(count);
  return lines;
}

int WrappedLineCount(const std::vector<int>& lengths, float width, float font_size) {
  if (width <= 0 || font_size <= 0) return static_cast<int>(lengths.size());
  int per_line = std::max(1, static_cast<int>(std::floor(width / (0.5f * font_size))));
  int total = 0;
  for (int n : lengths) total += std::max(1, (n + per_line - 1) / per_line);
  return total;
}

float FitFontSize(const std::vector<int>& lengths, float width, float height, float min, float max) {
  if (lengths.empty()) return max;
  int longest = *std::max_element(lengths.begin(), lengths.end());
  float best = 0;
  if (width <= 0) {
    best = height / (1.2f * static_cast<float>(lengths.size()));
  } else {
    // With k code points per line the size is bounded by the width (k glyphs of 0.5 s) and by the
    // height of the lines that k gives; the best k wins.
    for (int k = 1; k <= std::max(1, longest); ++k) {
      int lines = 0;
      for (int n : lengths) lines += std::max(1, (n + k - 1) / k);
      float s = std::min(2.0f * width / static_cast<float>(k), height / (1.2f * static_cast<float>(lines)));
      best = std::max(best, s);
    }
  }
  return std::clamp(best, min, std::max(min, max));
}

}  // namespace ui_detail

TMP_Text::~TMP_Text() { detail::KeepNameStorage(text_); }

namespace {
// The least room a text takes when it needs storage of its own: a line or two of a screen's text
// (a choice's description, a stat row, an announcement), so that one shown with a longer text each
// time grows once rather than at each new length.
constexpr size_t kTextRoom = 128;
}  // namespace

void TMP_Text::set_text(std::string_view t) {
  if (text_ == t) return;
  // Into the storage it has (a HUD's changing numbers allocate nothing). A text outgrowing it takes
  // kept storage of a freed text or name when one is large enough, else new storage with room to
  // spare, doubling as a string does. `t` is no view of the text itself here: that would fit.
  if (t.size() > text_.capacity()) detail::ReserveName(text_, t.size(), std::max(2 * text_.capacity(), kTextRoom));
  text_.assign(t);
  SetVerticesDirty();
}

void TMP_Text::set_font(Ref<TMP_FontAsset> f) {
  font_ = f;
  if (f) font_shared_material_ = f->material();
  SetVerticesDirty();
}

void TMP_Text::set_font_shared_material(Ref<Material> m) {
  font_shared_material_ = m;
  SetVerticesDirty();
}

Ref<Material> TMP_Text::material() const {
  if (material_instance_ && material_instance_ == font_shared_material_) return material_instance_;
  Ref<Material> source = font_shared_material_ ? font_shared_material_ : (font_ ? font_->material() : Ref<Material>{});
  if (!source) return Graphic::material();
  material_instance_ = NewMaterialCopy(*source);
  material_instance_->set_name(source->name() + " (Instance)");
  font_shared_material_ = material_instance_;
  return material_instance_;
}

void TMP_Text::set_font_size(float v) {
  font_size_ = v;
  SetVerticesDirty();
}

float TMP_Text::RectWidth() const {
  Ref<RectTransform> rt = transform().As<RectTransform>();
  return rt ? rt->rect().width : 0;
}

float TMP_Text::RectHeight() const {
  Ref<RectTransform> rt = transform().As<RectTransform>();
  return rt ? rt->rect().height : 0;
}

float TMP_Text::font_size() const {
  if (!enable_auto_sizing_) return font_size_;
  return ui_detail::FitFontSize(ui_detail::VisibleLineLengths(text_, rich_text_), RectWidth(), RectHeight(),
                                font_size_min_, font_size_max_);
}

float TMP_Text::preferred_width() const {
  float size = enable_auto_sizing_ ? font_size_max_ : font_size_;
  std::vector<int> lines = ui_detail::VisibleLineLengths(text_, rich_text_);
  int longest = lines.empty() ? 0 : *std::max_element(lines.begin(), lines.end());
  return 0.5f * size * static_cast<float>(longest);
}

float TMP_Text::preferred_height() const {
  float size = enable_auto_sizing_ ? font_size_max_ : font_size_;
  std::vector<int> lines = ui_detail::VisibleLineLengths(text_, rich_text_);
  return 1.2f * size * static_cast<float>(ui_detail::WrappedLineCount(lines, RectWidth(), size));
}

const FieldTable<TMP_FontAsset> TMP_FontAsset::fields{{"material", &TMP_FontAsset::material_}};

const FieldTable<TMP_Text> TMP_Text::fields{Graphic::fields,
                                            {{"text", &TMP_Text::text_},
                                             {"font", &TMP_Text::font_},
                                             {"font_shared_material", &TMP_Text::font_shared_material_},
                                             {"font_size", &TMP_Text::font_size_},
                                             {"font_size_min", &TMP_Text::font_size_min_},
                                             {"font_size_max", &TMP_Text::font_size_max_},
                                             {"enable_auto_sizing", &TMP_Text::enable_auto_sizing_},
                                             {"rich_text", &TMP_Text::rich_text_}}};

}  // namespace engine
