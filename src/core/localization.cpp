/*
 * Turns text ids into displayed text for the current language and renders it again when the
 * language or input device changes. LoadLanguage maps ids to slots and fills the slots from one
 * column of the table; SetText and Localize look a key up, record in the registry how the text was
 * made, then expand arguments and input tags. The registry replays those records through
 * Relocalize, since a rendered text no longer holds its key. State is static and shared:
 * LoadLanguage has to run before lookups, and a registry has to be awake before texts are
 * localised.
 */
#include "src/core/localization.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/app/culture_info.h"
#include "engine/app/debug.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "engine/core/resources.h"
#include "engine/core/text_asset.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/input_device_type.h"

namespace game {
namespace {

// The scratch texts below are kept from call to call for their storage, with their room taken when
// the library loads: a text first built mid-run (a level-up's card, a shop's row) grows none of them.
constexpr std::size_t kKeyRoom = 128;
constexpr std::size_t kTextRoom = 1024;
// Each function has scratch of its own because the calls nest: Localize still holds its key and
// words while ApplyPlaceholders and ExpandPlaceholders fill theirs. Sharing one between a caller
// and its callee would overwrite live text, and so would running these functions on two threads at
// once.
std::string g_localize_key = GameUtils::WithRoom(kKeyRoom);
std::string g_localize_words = GameUtils::WithRoom(kTextRoom);
std::string g_word_key = GameUtils::WithRoom(kKeyRoom);
std::string g_update_key = GameUtils::WithRoom(kKeyRoom);
std::string g_update_expanded = GameUtils::WithRoom(kTextRoom);
std::string g_translate_key = GameUtils::WithRoom(kKeyRoom);
std::string g_append_key = GameUtils::WithRoom(kKeyRoom);
std::string g_append_expanded = GameUtils::WithRoom(kTextRoom);
std::string g_placeholders_text = GameUtils::WithRoom(kTextRoom);
std::string g_expand_value = GameUtils::WithRoom(kKeyRoom);
std::string g_expand_plain = GameUtils::WithRoom(kKeyRoom);
std::string g_expand_decorated = GameUtils::WithRoom(kKeyRoom);
std::string g_expand_decorated_value = GameUtils::WithRoom(kKeyRoom);

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not matched again: "a" to "aa" turns "aba" into "aabaa" and ends. An empty search text would
// match at every position, hence the early return.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

// The action names and glyph names of the prompts; entries that share glyphs share names.
std::unordered_map<std::string, InputGlyphEntry> BuildGlyphTable() {
  // Each entry holds the keyboard binding index, then the glyph names for device types 1, 2 and 3.
  // For "Fire", device 0 shows the display text of binding 2, device 1 shows RT, device 2 R2 and
  // device 3 ZR. The key is also passed to FindAction, so it has to equal the action's name.
  return {
      {"Jump", {1, "A", "Cross", "B"}},
      {"Dash", {1, "B", "Circle", "A"}},
      {"Fire", {2, "RT", "R2", "ZR"}},
      {"Ability", {4, "RB", "R1", "R"}},
      {"Interact", {0, "X", "Square", "Y"}},
      {"Pause", {1, "Menu", "Options", "Menu"}},
      {"Reload", {1, "Y", "Triangle", "X"}},
      {"Map", {1, "View", "Share", "View"}},
      {"Move", {0, "LeftStick", "L3", "LStick"}},
      {"Look", {3, "RightStick", "RightStick", "RightStick"}},
      {"Submit", {0, "ZR", "Touchpad", "RT"}},
      {"Confirm", {1, "ZR", "Touchpad", "RT"}},
      {"Back", {1, "Menu", "Options", "Menu"}},
      {"Navigate", {0, "RT", "R2", "ZR"}},
      {"Use", {0, "LT", "L2", "ZL"}},
      {"Swap", {1, "ZL", "Options2", "Y"}},
      {"Inventory", {0, "DPad", "DPadPS", "DPadNS"}},
  };
}

}  // namespace

// Class initialisation of the static state.
static const bool kGlyphTableReady = [] {
  // GlyphTable is defined in the header, ahead of this constant, so it is already constructed when
  // the assignment runs during static initialisation.
  Localization::GlyphTable = BuildGlyphTable();
  return true;
}();

void Localization::ResetStatics() {
  GlyphTable = BuildGlyphTable();
  TextIndex.clear();
  Texts.clear();
  CurrentLanguage = GameLanguage::en_US;
  Registry = {};
  InputActions = {};
  DeviceType = 0;
  Culture.clear();
  // Counted up rather than zeroed: a number cached under an old version must not look current
  // after a reset.
  ++CultureVersion;
  TextAssetPath = kDefaultTextAssetPath;
  WrapFirstWord = true;
  Rows.clear();
  rows_loaded = false;
}

// Relies on the enum member names: en_US becomes "en-US", the form used in the table's header row
// and for culture lookup.
std::string Localization::CultureName(GameLanguage language) {
  std::string name = engine::EnumInfo<GameLanguage>::Name(language);
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

// Empty rows are kept here and left for SkipRow to drop. A last row without a line end still
// counts.
std::vector<std::string> Localization::SplitRows(std::string_view text) {
  // Rows end at carriage returns; a line feed that starts a row is dropped. Bare line feeds are
  // accepted as row ends too, so tables saved on any system load.
  std::vector<std::string> rows;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      rows.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next row is
      // collected.
      current.clear();
      // A carriage return followed by a line feed is one row end; without this step each such pair
      // would add an empty row.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    current += c;
  }
  if (!current.empty()) rows.push_back(std::move(current));
  return rows;
}

// Commas inside a quoted cell are text, and a doubled quote stands for one quote: the row id,"say
// ""hi"", now",x gives three cells, the second being say "hi", now. A negative max_cells means no
// limit; otherwise splitting stops once that many cells exist.
std::vector<std::string> Localization::SplitCells(std::string_view row, int max_cells) {
  std::vector<std::string> cells;
  std::size_t i = 0;
  while (true) {
    if (max_cells >= 0 && static_cast<int>(cells.size()) >= max_cells) break;
    std::string cell;
    if (i < row.size() && row[i] == '"') {
      ++i;
      while (i < row.size()) {
        if (row[i] == '"') {
          if (i + 1 < row.size() && row[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += row[i++];
      }
      // Anything after the closing quote up to the comma belongs to the cell as written.
      while (i < row.size() && row[i] != ',') cell += row[i++];
    } else {
      while (i < row.size() && row[i] != ',') cell += row[i++];
    }
    cells.push_back(std::move(cell));
    // Tested before the comma is stepped over, so a row ending in a comma still yields a final
    // empty cell: "a," gives "a" and "".
    if (i >= row.size()) break;
    ++i;  // the comma
  }
  return cells;
}

void Localization::EnsureRows() {
  if (rows_loaded) return;
  // Set before the load, so a missing table is logged once and not looked for again until
  // ResetStatics. Rows then stays empty and lookups find no ids.
  rows_loaded = true;
  auto asset = engine::Resources::Load<engine::TextAsset>(TextAssetPath);
  if (!asset) {
    engine::Debug::LogError("text table not found: " + TextAssetPath);
    return;
  }
  Rows = SplitRows(asset->text());
}

namespace {

// Skips blank rows, rows with an empty id and rows starting with '#'. LoadLanguage and FillTexts
// both use this test, and they must agree on it, or texts would land in the slots of other ids.
bool SkipRow(const std::string& row) { return row.empty() || row[0] == ',' || row[0] == '#'; }

}  // namespace

// Builds the index and the slots from scratch. Row 0 is the header, so ids start at row 1. Slots
// are numbered over usable rows only: with ids A, B, A, C the index holds A=0, B=1, C=3, and slot
// 2 is filled but no id leads to it.
void Localization::LoadLanguage(GameLanguage language) {
  CurrentLanguage = language;
  TextIndex.clear();
  EnsureRows();
  int next = 0;
  for (std::size_t r = 1; r < Rows.size(); ++r) {
    const std::string& row = Rows[r];
    if (SkipRow(row)) continue;
    const std::size_t comma = row.find(',');
    if (comma == std::string::npos) continue;
    // A repeated id keeps its first index; the row still takes a slot so indexes stay aligned.
    TextIndex.emplace(row.substr(0, comma), next);
    ++next;
  }
  // FillTexts writes only into slots that exist, so the list gets its full size first.
  Texts.assign(static_cast<std::size_t>(next), std::string());
  BuildCulture();
  FillTexts();
}

// Replaces the values in Texts and leaves TextIndex alone, so indexes held by registrations stay
// valid across a language change. It walks the rows with the same skip conditions as LoadLanguage
// to arrive at the same slots.
void Localization::FillTexts() {
  EnsureRows();
  if (Rows.empty()) return;
  const std::vector<std::string> header = SplitCells(Rows[0]);
  const std::string culture = CultureName(CurrentLanguage);
  int column = -1;
  for (std::size_t j = 0; j < header.size(); ++j)
    if (header[j] == culture) {
      column = static_cast<int>(j);
      break;
    }
  // A language without a column shows the fallback texts.
  if (column < 0) column = 2;
  std::size_t slot = 0;
  for (std::size_t r = 1; r < Rows.size() && slot < Texts.size(); ++r) {
    const std::string& row = Rows[r];
    if (SkipRow(row) || row.find(',') == std::string::npos) continue;
    // Splits no further than needed while always reaching the fallback in cell 2: column 5 asks
    // for 6 cells, column 1 still asks for 3.
    const auto cells = SplitCells(row, std::max(column, 2) + 1);
    std::string fallback = cells.size() > 2 ? cells[2] : std::string();
    std::string value = static_cast<int>(cells.size()) > column ? cells[static_cast<std::size_t>(column)] : std::string();
    // An untranslated cell, empty or absent because the row is short, takes the fallback text. If
    // that is empty too, the slot holds an empty string.
    Texts[slot++] = value.empty() ? std::move(fallback) : std::move(value);
  }
}

void Localization::BuildCulture() {
  Culture = CultureName(CurrentLanguage);
  ++CultureVersion;
}

// Texts and Culture are both renewed before the registry re-renders, because Relocalize reads the
// new texts and formats numbers with the new culture. Without a registry the change still applies
// to later lookups.
void Localization::ChangeLanguage(GameLanguage language) {
  CurrentLanguage = language;
  FillTexts();
  BuildCulture();
  if (!Registry) return;
  Registry->ApplyLanguageToAll();
  Registry->RefreshMenus();
}

// Gives null for -1, the mark for "no word", and for indexes outside the table. The pointer is
// good only until Texts is filled or resized again.
const std::string* Localization::TextAt(int index) {
  if (index < 0 || index >= static_cast<int>(Texts.size())) return nullptr;
  return &Texts[static_cast<std::size_t>(index)];
}

void Localization::ApplyFont(engine::Ref<engine::TMP_Text> text, bool with_material) {
  if (!Registry || !text) return;
  Language_Settings settings;
  Registry->language_settings.TryGetValue(CurrentLanguage, settings);
  text->set_font(settings.font_asset);
  if (with_material) text->set_font_shared_material(settings.font_material);
}

std::string Localization::WordByWord(std::string_view key, bool wrap_first, int& first, int& last) {
  std::string r;
  AppendWordByWord(r, key, wrap_first, first, last);
  return r;
}

// Looks each space-separated word up on its own and leaves unknown words out. With A, B and C at
// indexes 4, 7 and 9, the key "A B C" gives first 4 and last 9, and wrapping puts bold tags around
// A's text only. Position counts unknown words too, so when the opening word is unknown, first
// stays -1.
void Localization::AppendWordByWord(std::string& r, std::string_view key, bool wrap_first, int& first, int& last) {
  first = -1;
  last = -1;
  std::string& word = g_word_key;
  std::size_t start = 0;
  int position = 0;
  // The bound is inclusive so that a key ending in a space gets a last, empty word and leaves
  // through the break. Empty words match nothing, as rows with an empty id are not indexed.
  while (start <= key.size()) {
    std::size_t end = key.find(kWordSeparator, start);
    if (end == std::string_view::npos) end = key.size();
    word.assign(key.substr(start, end - start));
    if (auto it = TextIndex.find(word); it != TextIndex.end()) {
      const std::string& t = Texts[static_cast<std::size_t>(it->second)];
      if (position == 0) {
        first = it->second;
        if (wrap_first) {
          r += kFirstWordPrefix;
          r += t;
          r += kFirstWordSuffix;
        } else {
          r += t;
        }
      } else {
        last = it->second;
        r += kWordSeparator;
        r += t;
      }
    }
    ++position;
    if (end == key.size()) break;
    start = end + kWordSeparator.size();
  }
}

// Takes the component's present text as the key and tries three readings in order: a whole id, a
// pattern containing '{', then a phrase of ids. The key has to be copied first, since set_text
// overwrites it.
void Localization::Localize(engine::Ref<engine::TextMeshProUGUI> text, std::span<const engine::Boxed> args) {
  if (!text) return;
  // Kept from call to call for its storage; nothing below localizes another text.
  std::string& key = g_localize_key;
  key.assign(text->text());
  if (key.empty()) return;
  if (!Registry) return;
  engine::Ref<engine::TMP_Text> base = text.As<engine::TMP_Text>();
  ApplyFont(base, true);
  if (auto it = TextIndex.find(key); it != TextIndex.end()) {
    const std::string& t = Texts[static_cast<std::size_t>(it->second)];
    Registry->Register(base, it->second, -1, args, t.find(kGlyphMarker) != std::string::npos, false);
    text->set_text(t);
    ApplyPlaceholders(base, args);
    return;
  }
  if (key.find('{') != std::string::npos) {
    Registry->Register(base, -1, -1, args, key.find(kGlyphMarker) != std::string::npos, true, key);
    ApplyPlaceholders(base, args);
    return;
  }
  int first = -1, last = -1;
  std::string& r = g_localize_words;
  r.clear();
  AppendWordByWord(r, key, WrapFirstWord, first, last);
  // A phrase needs a known first word and at least one known later word. Otherwise the text is
  // taken as literal and stays as it is, unregistered, though its font has already been set.
  if (first == -1 || last == -1) return;
  Registry->Register(base, first, last, args, r.find(kGlyphMarker) != std::string::npos, false);
  text->set_text(r);
  ApplyPlaceholders(base, args);
}

// A null reference passes on quietly and is ignored by the other overload; only an existing
// component of the wrong type is logged.
void Localization::Localize(engine::Ref<engine::Component> text, std::span<const engine::Boxed> args) {
  auto ugui = text.As<engine::TextMeshProUGUI>();
  if (text && !ugui) {
    engine::Debug::LogError("Localization: component is not a canvas text: " + text->name());
    return;
  }
  Localize(ugui, args);
}

void Localization::SetText(engine::Ref<engine::TMP_Text> text, std::string_view key, const Args& args) {
  if (!text) return;
  if (UpdateRegisteredText(text, key, args)) return;
  // Localize reads its key from the component, so the key is written there first.
  text->set_text(key);
  Localize(text.As<engine::Component>(), args);
}

void Localization::SetText(engine::Ref<engine::TMP_Text> text, std::string_view key,
                           std::initializer_list<engine::Boxed> args) {
  if (!text) return;
  if (UpdateRegisteredText(text, key, std::span<const engine::Boxed>(args.begin(), args.size()))) return;
  text->set_text(key);
  Localize(text.As<engine::Component>(), std::span<const engine::Boxed>(args.begin(), args.size()));
}

bool Localization::UpdateRegisteredText(engine::Ref<engine::TMP_Text> text, std::string_view key,
                                        std::span<const engine::Boxed> args) {
  if (!Registry) return false;
  std::string& key_scratch = g_update_key;
  // The index is keyed by std::string, so the view is copied into kept storage for the lookup.
  key_scratch.assign(key);
  const auto it = TextIndex.find(key_scratch);
  if (it == TextIndex.end()) return false;
  TextRegistration* reg = Registry->Find(text);
  // Only a plain one-key registration of the same key is the same text with new arguments; glyph
  // texts and patterns take the long way, which also keeps their glyph bookkeeping.
  if (reg == nullptr || reg->raw_pattern || reg->first_index != it->second || reg->second_index != -1) return false;
  const std::string& pattern = Texts[static_cast<std::size_t>(it->second)];
  if (pattern.find(kGlyphMarker) != std::string::npos) return false;
  ApplyFont(text, true);
  // The record takes the new arguments as well, so a later language change renders the latest
  // values and not those of the first registration.
  reg->args.assign(args.begin(), args.end());
  std::string& expanded = g_update_expanded;
  expanded.assign(pattern);
  ExpandPlaceholders(expanded, args);
  text->set_text(expanded);
  return true;
}

// Returns the text without setting or registering it, so the caller must ask again after a
// language or device change. The component only receives the font. Without a registry the key
// comes back unchanged.
std::string Localization::Translate(engine::Ref<engine::TMP_Text> text, std::string_view key, const Args& args) {
  if (!Registry) return std::string(key);
  ApplyFont(text, true);
  if (key.empty()) return std::string();
  std::string s;
  std::string& key_scratch = g_translate_key;  // a long key is looked up without allocating
  key_scratch.assign(key);
  if (auto it = TextIndex.find(key_scratch); it != TextIndex.end()) {
    s = Texts[static_cast<std::size_t>(it->second)];
  } else if (key.find('{') != std::string_view::npos) {
    s = std::string(key);
  } else {
    int first = -1, last = -1;
    s = WordByWord(key, true, first, last);
    // The same rule as in Localize: a phrase without both a known first word and a known later
    // word is returned as the literal key, with no arguments expanded.
    if (first == -1 || last == -1) return std::string(key);
  }
  ExpandPlaceholders(s, args);
  return s;
}

void Localization::AppendTranslation(std::string& out, engine::Ref<engine::TMP_Text> text, std::string_view key,
                                     std::span<const engine::Boxed> args) {
  if (Registry && !key.empty()) {
    std::string& key_scratch = g_append_key;
    key_scratch.assign(key);
    if (auto it = TextIndex.find(key_scratch); it != TextIndex.end()) {
      const std::string& t = Texts[static_cast<std::size_t>(it->second)];
      ApplyFont(text, true);
      // With no arguments only a glyph tag expands.
      if (args.empty() && t.find(kGlyphMarker) == std::string::npos) {
        out.append(t);
        return;
      }
      std::string& expanded = g_append_expanded;
      // Expansion works on a copy because it replaces matches throughout its string; run on `out`,
      // it would also rewrite text the caller had appended earlier.
      expanded.assign(t);
      ExpandPlaceholders(expanded, args);
      out.append(expanded);
      return;
    }
  }
  // Patterns, phrases, empty keys and a missing registry go through Translate, which settles each
  // of them.
  out.append(Translate(text, key, Args(args.begin(), args.end())));
}

// Renders from stored indexes instead of a key. Two valid indexes give the bold first word joined
// to the second; one gives that text alone. The table text is written back with its placeholders
// before ApplyPlaceholders, so new arguments, cultures and glyphs have something to replace.
void Localization::Relocalize(engine::Ref<engine::TMP_Text> text, int first_index, int second_index,
                              std::span<const engine::Boxed> args) {
  if (!text || text->text().empty()) return;
  if (!Registry) return;
  ApplyFont(text, true);
  const std::string* a = TextAt(first_index);
  const std::string* b = TextAt(second_index);
  if (first_index != -1 && second_index != -1 && a && b) {
    text->set_text(std::string(kFirstWordPrefix) + *a + std::string(kTwoWordJoint) + *b);
  } else if (first_index >= 0 && a) {
    text->set_text(*a);
  }
  ApplyPlaceholders(text, args);
}

// Expands what the component holds now, so the unexpanded text has to be set before this call.
void Localization::ApplyPlaceholders(engine::Ref<engine::TMP_Text> text, std::span<const engine::Boxed> args) {
  if (!text) return;
  // Kept from call to call for its storage; the expansion localizes no other text.
  std::string& s = g_placeholders_text;
  s.assign(text->text());
  ExpandPlaceholders(s, args);
  text->set_text(s);
}

// Arguments go in first, then input tags, so an argument may itself bring in a tag. With 25 as
// argument 0, "{0}" becomes 25 and "{0:c}" becomes 25 inside the colour tags. A value of a type
// not handled below leaves v empty, and its placeholder vanishes.
void Localization::ExpandPlaceholders(std::string& s, std::span<const engine::Boxed> args) {
  // The value and the patterns are scratch kept from call to call, so that a number refreshed every
  // frame expands without allocating.
  std::string& v = g_expand_value;
  std::string& plain = g_expand_plain;
  std::string& decorated = g_expand_decorated;
  std::string& decorated_value = g_expand_decorated_value;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const engine::Boxed& arg = args[i];
    v.clear();
    if (const auto* f = std::get_if<float>(&arg)) v = FormatNumber(*f, false);
    else if (const auto* n = std::get_if<int32_t>(&arg)) v = FormatInt(*n);
    else if (const auto* d = std::get_if<double>(&arg)) v = engine::NumberText::Format(static_cast<float>(*d), engine::CultureInfo::Get(Culture));
    else if (const auto* str = std::get_if<std::string>(&arg)) v.assign(*str);
    const std::string index = std::to_string(i);
    plain.assign("{").append(index).append("}");
    decorated.assign("{").append(index).append(kDecoratedTail);
    decorated_value.assign(kDecorationPrefix).append(v).append(kDecorationSuffix);
    ReplaceAll(s, plain, v);
    ReplaceAll(s, decorated, decorated_value);
    // Being inside the loop, this runs only when there is at least one argument. The shortcut in
    // AppendTranslation for texts without arguments depends on that.
    ReplaceAll(s, kStyleEnd, kFirstWordSuffix);
  }
  // Takes the first brace pair on each pass. "{input=Jump}" gives the name Jump, which on device 2
  // becomes Cross in the colour tags. A missing or reversed brace, an unknown name or an unknown
  // device ends the expansion, and the remaining tags stay as written.
  for (int guard = 0; guard < kMaxGlyphExpansions && s.find(kGlyphMarker) != std::string::npos; ++guard) {
    const std::size_t a = s.find('{');
    const std::size_t b = s.find('}');
    if (a == std::string::npos || b == std::string::npos || b < a) return;
    const std::string inner = s.substr(a + 1, b - a - 1);
    const std::size_t eq = inner.find('=');
    const std::string name = eq == std::string::npos ? inner : inner.substr(eq + 1);
    auto it = GlyphTable.find(name);
    if (it == GlyphTable.end()) return;
    if (!InputActions) return;
    std::string replacement;
    switch (DeviceType) {
      case 0: {
        auto action = InputActions->FindAction(name);
        if (!action) return;
        replacement = std::string(kKeyboardGlyphPrefix) +
                      action->GetBindingDisplayString(it->second.binding_index,
                                                      engine::DisplayStringOptions::DontIncludeInteractions) +
                      std::string(kKeyboardGlyphSuffix);
        break;
      }
      case 1: replacement = std::string(kDeviceGlyphPrefix) + it->second.glyph_1 + std::string(kDecorationSuffix); break;
      case 2: replacement = std::string(kDeviceGlyphPrefix) + it->second.glyph_2 + std::string(kDecorationSuffix); break;
      case 3: replacement = std::string(kDeviceGlyphPrefix) + it->second.glyph_3 + std::string(kDecorationSuffix); break;
      default: return;
    }
    // Replaces every copy of this tag at once, so the guard counts different tags rather than
    // occurrences.
    ReplaceAll(s, "{" + inner + "}", replacement);
  }
}

// Shows decimals only when there is a fraction: 3 gives "3", or "3.00" when zeros are kept. A
// fraction is formatted with two decimals and loses at most one closing zero, so 2.5 goes from
// "2.50" to "2.5" and 2.25 stays whole.
std::string Localization::FormatNumber(float value, bool keep_trailing_zero) {
  const engine::CultureInfo& culture = engine::CultureInfo::Get(Culture);
  // The whole part as a signed 32-bit integer: magnitudes past its range count as fractional.
  const double whole = std::trunc(static_cast<double>(value));
  const int32_t as_int = (whole >= -2147483648.0 && whole <= 2147483647.0) ? static_cast<int32_t>(whole) : INT32_MIN;
  // Converted to float before the absolute value is taken, as the magnitude of INT32_MIN does not
  // fit in an int.
  const float whole_magnitude = std::fabs(static_cast<float>(as_int));
  const bool has_fraction = std::fabs(value) - whole_magnitude > 0.0f;
  if (has_fraction) {
    std::string t = engine::NumberText::Format(static_cast<double>(value), kFractionFormat, culture);
    if (!keep_trailing_zero && !t.empty() && t.back() == '0') t.pop_back();
    return t;
  }
  return engine::NumberText::Format(static_cast<double>(value), keep_trailing_zero ? kFractionFormat : kWholeFormat,
                                    culture);
}

std::string Localization::FormatInt(int value) {
  return engine::NumberText::Format(static_cast<int64_t>(value), kWholeFormat, engine::CultureInfo::Get(Culture));
}

std::string Localization::FormatLong(int64_t value) {
  return engine::NumberText::Format(value, "D", engine::CultureInfo::Get(Culture));
}

// Gives each language's name in that language. The labels are picked by enum value, so their order
// must follow GameLanguage; a value outside the list falls back to the enum's own name.
std::string Localization::LanguageCode(GameLanguage language) {
  static constexpr std::array<std::string_view, kLanguageCount> kLabels = {
      "English", "Português", "Español", "Русский", "日本語", "简体中文",
      "繁體中文", "Deutsch",  "Français", "Italiano", "한국어"};
  const int v = static_cast<int>(language);
  if (v >= 0 && v < kLanguageCount) return std::string(kLabels[static_cast<std::size_t>(v)]);
  return engine::EnumInfo<GameLanguage>::Name(language);
}

// Only an exact language and region match counts: "pt-BR" is found as pt_BR, while "pt-PT" matches
// no member and gives English.
GameLanguage Localization::DetectSystemLanguage() {
  std::string name = engine::CultureInfo::current_culture().name();
  for (char& c : name)
    if (c == '-') c = '_';
  for (int i = 0; i < kLanguageCount; ++i) {
    const auto lang = static_cast<GameLanguage>(i);
    if (engine::EnumInfo<GameLanguage>::Name(lang) == name) return lang;
  }
  return GameLanguage::en_US;
}

// The enum value found is the device number that ExpandPlaceholders switches on. An unknown name
// leaves the current device in place.
void Localization::SetDeviceTypeFromName(std::string_view name) {
  for (int k = 0; k <= 3; ++k) {
    if (engine::EnumInfo<InputDeviceType>::Name(static_cast<InputDeviceType>(k)) == name) {
      DeviceType = k;
      return;
    }
  }
}

// --- LocalizedTextRegistry ---

const engine::FieldTable<LocalizedTextRegistry> LocalizedTextRegistry::fields{
    {"start_texts", &LocalizedTextRegistry::start_texts}};
ENGINE_COMPONENT(LocalizedTextRegistry);

// Publishes itself here rather than in Start, because Localize does nothing without a registry and
// Start already localises texts.
void LocalizedTextRegistry::Awake() {
  Localization::Registry = engine::Ref<LocalizedTextRegistry>(this);
  order_.reserve(kRegistrationRoom);
  earlier_in_slot_.reserve(kRegistrationRoom);
  glyph_texts_.reserve(kRegistrationRoom / 8);
  // Filled with zeros, which mean that no text is registered from that slot.
  if (by_slot_.size() < kSlotRoom) by_slot_.resize(kSlotRoom, 0);
}

void LocalizedTextRegistry::Start() {
  if (GameState::glyph_registry) GameState::glyph_registry->Add(engine::Ref<engine::Behaviour>(this));
  if (GameHooks::apply_input_context) GameHooks::apply_input_context();
  for (const auto& text : start_texts) Localization::Localize(text.As<engine::Component>(), {});
}

void LocalizedTextRegistry::Register(engine::Ref<engine::TMP_Text> text, int first_index, int second_index,
                                     std::span<const engine::Boxed> args, bool has_glyph_tag, bool raw_pattern,
                                     std::string_view pattern) {
  TextRegistration* found = Find(text);
  if (found == nullptr) {
    // At the limit a new text is still shown by the caller but not remembered, so it does not
    // follow later language or device changes. Texts already recorded can still be updated.
    if (static_cast<int>(order_.size()) >= kMaxRegistrations) return;
    const std::size_t slot = SlotOf(text);
    if (slot >= by_slot_.size()) by_slot_.resize(std::max(slot + 1, by_slot_.size() * 2), 0);
    // Links the new record to the slot's previous one before by_slot_ is overwritten below. If
    // slot 7 holds record 0 and a new text from it becomes record 5, earlier_in_slot_[5] is 1 and
    // by_slot_[7] becomes 6. This list must grow in step with order_.
    earlier_in_slot_.push_back(by_slot_[slot]);
    order_.push_back({text, {first_index, second_index, {args.begin(), args.end()}, raw_pattern,
                             raw_pattern ? std::string(pattern) : std::string()}});
    by_slot_[slot] = static_cast<uint32_t>(order_.size());
    if (has_glyph_tag) glyph_texts_.push_back(text);
    return;
  }
  // Keeps the list matched to the text's present content, without duplicates: a text that gains an
  // input tag joins it, and one that loses its tag leaves.
  auto pos = std::find(glyph_texts_.begin(), glyph_texts_.end(), text);
  if (has_glyph_tag) {
    if (pos == glyph_texts_.end()) glyph_texts_.push_back(text);
  } else if (pos != glyph_texts_.end()) {
    glyph_texts_.erase(pos);
  }
  // Written over in place: a text set again and again (the run clock) keeps its record's storage.
  TextRegistration& reg = *found;
  reg.first_index = first_index;
  reg.second_index = second_index;
  if (args.data() != reg.args.data()) reg.args.assign(args.begin(), args.end());  // not from itself
  reg.raw_pattern = raw_pattern;
  if (raw_pattern) {
    reg.pattern.assign(pattern);
  } else {
    reg.pattern.clear();
  }
}

// Uses the low 32 bits of the key. Different texts can share a slot over time, which is why Find
// compares the whole reference.
std::size_t LocalizedTextRegistry::SlotOf(engine::Ref<engine::TMP_Text> text) {
  return static_cast<std::size_t>(text.key() & 0xffffffffu);
}

const TextRegistration* LocalizedTextRegistry::Find(engine::Ref<engine::TMP_Text> text) const {
  const std::size_t slot = SlotOf(text);
  if (slot >= by_slot_.size()) return nullptr;
  // The live text of a slot is its last registration; only a freed one's lookup walks further.
  for (uint32_t at = by_slot_[slot]; at != 0; at = earlier_in_slot_[at - 1]) {
    const auto& [registered, reg] = order_[at - 1];
    if (registered == text) return &reg;
  }
  return nullptr;
}

// The pointer refers into order_, so registering another new text may invalidate it; use it before
// that and do not keep it.
TextRegistration* LocalizedTextRegistry::Find(engine::Ref<engine::TMP_Text> text) {
  return const_cast<TextRegistration*>(std::as_const(*this).Find(text));
}

// Destroyed texts are passed over, not removed, because by_slot_ and earlier_in_slot_ hold
// positions in order_ that an erase would shift.
void LocalizedTextRegistry::ApplyLanguageToAll() {
  for (auto& [text, reg] : order_) {
    if (!text) continue;
    // A raw pattern is expanded again from the pattern it was registered with: rebuilding it from
    // its arguments alone would drop its literal words, or blank it when it had no arguments.
    if (reg.raw_pattern) {
      if (reg.pattern.empty()) continue;
      text->set_text(reg.pattern);
      Localization::ApplyFont(text, true);
      Localization::ApplyPlaceholders(text, reg.args);
      continue;
    }
    Localization::Relocalize(text, reg.first_index, reg.second_index, reg.args);
  }
}

void LocalizedTextRegistry::RefreshAll() {
  // Loops over a copy, so a change to glyph_texts_ during the refresh cannot invalidate the
  // iteration.
  const auto snapshot = glyph_texts_;
  for (const auto& text : snapshot) {
    if (!text) continue;
    if (const TextRegistration* reg = Find(text)) Localization::Relocalize(text, reg->first_index, reg->second_index, reg->args);
  }
}

void LocalizedTextRegistry::ApplyDevice(const std::string& name) {
  // The device is set first because the refresh picks its glyphs from DeviceType.
  Localization::SetDeviceTypeFromName(name);
  RefreshAll();
}

void LocalizedTextRegistry::RefreshMenus() {
  if (GameHooks::refresh_menu_texts) GameHooks::refresh_menu_texts();
}

}  // namespace game
