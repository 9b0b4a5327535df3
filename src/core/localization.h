#pragma once
// Fills every text the game shows in the current language: text ids, patterns and phrases made of
// ids, argument placeholders with numbers in the language's culture, and input-glyph tags that
// show the binding or button of the player's current device.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/component.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/object_memory.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/serializable_map.h"

namespace game {

// The eleven languages. Each member name is a culture name with '_' for '-'.
enum class GameLanguage : int {
  en_US = 0,
  pt_BR = 1,
  es_ES = 2,
  ru_RU = 3,
  ja_JP = 4,
  zh_CN = 5,
  zh_TW = 6,
  de_DE = 7,
  fr_FR = 8,
  it_IT = 9,
  ko_KR = 10,
};
ENGINE_ENUM(GameLanguage, en_US, pt_BR, es_ES, ru_RU, ja_JP, zh_CN, zh_TW, de_DE, fr_FR, it_IT, ko_KR);
inline constexpr int kLanguageCount = 11;

struct Language_Settings {
  engine::Ref<engine::TMP_FontAsset> font_asset;
  engine::Ref<engine::Material> font_material;
};

struct InputGlyphEntry {
  int binding_index = 0;  // binding whose display text is shown for the keyboard and mouse
  std::string glyph_1, glyph_2, glyph_3;  // glyph names for the three gamepad families
};

// How a registered text was made, so it can be made again in another language.
struct TextRegistration {
  int first_index = -1;
  int second_index = -1;
  // On object memory: the cards and rows a run makes and frees register new texts all along, and
  // their values take storage freed objects gave back.
  engine::detail::ObjectVector<engine::Boxed> args;
  bool raw_pattern = false;
  std::string pattern;  // the pattern a raw-pattern text was made from, re-expanded on a language change
};

class LocalizedTextRegistry;

class Localization {
 public:
  using Args = std::vector<engine::Boxed>;

  static inline std::unordered_map<std::string, InputGlyphEntry> GlyphTable;
  static inline std::unordered_map<std::string, int> TextIndex;
  static inline std::vector<std::string> Texts;
  static inline GameLanguage CurrentLanguage = GameLanguage::en_US;
  static inline engine::Ref<LocalizedTextRegistry> Registry;
  static inline engine::Ref<engine::InputActionAsset> InputActions;
  static inline int DeviceType = 0;
  static inline std::string Culture;  // culture name of the current language
  // Counts the changes of Culture (never reset), so that a number formatted before can be kept
  // while it is the same.
  static inline uint32_t CultureVersion = 0;
  static constexpr const char* kDefaultTextAssetPath = "text/texts";
  static inline std::string TextAssetPath = kDefaultTextAssetPath;
  static inline bool WrapFirstWord = true;
  static inline std::vector<std::string> Rows;
  static inline bool rows_loaded = false;
  // Every value above back to its start-of-process value: no table read, no registry, English.
  static void ResetStatics();

  // Fixed texts of the text kit's markup.
  static constexpr std::string_view kWordSeparator = " ";
  static constexpr std::string_view kFirstWordPrefix = "<b>";
  static constexpr std::string_view kFirstWordSuffix = "</b>";
  static constexpr std::string_view kTwoWordJoint = "</b> ";
  static constexpr std::string_view kDecoratedTail = ":c}";
  static constexpr std::string_view kDecorationPrefix = "<color=#FFD24A>";
  static constexpr std::string_view kDecorationSuffix = "</color>";
  static constexpr std::string_view kStyleEnd = "</>";
  static constexpr std::string_view kGlyphMarker = "{input=";
  static constexpr std::string_view kKeyboardGlyphPrefix = "<color=#FFD24A>[";
  static constexpr std::string_view kKeyboardGlyphSuffix = "]</color>";
  static constexpr std::string_view kDeviceGlyphPrefix = "<color=#FFD24A>";
  static constexpr std::string_view kWholeFormat = "N0";
  static constexpr std::string_view kFractionFormat = "N2";
  // Bounds tag expansion, so a table whose replacement brings back a tag cannot loop forever.
  static constexpr int kMaxGlyphExpansions = 64;

  static void LoadLanguage(GameLanguage language);
  static void ChangeLanguage(GameLanguage language);
  static void SetText(engine::Ref<engine::TMP_Text> text, std::string_view key, const Args& args = {});
  // The same for arguments written in place (`{value}`): they become a list only when the text
  // takes the long way, so a HUD readout refreshed every frame builds none.
  static void SetText(engine::Ref<engine::TMP_Text> text, std::string_view key, std::initializer_list<engine::Boxed> args);
  // The arguments are read, not kept: a list written in place needs no vector of its own.
  static void Localize(engine::Ref<engine::TextMeshProUGUI> text, std::span<const engine::Boxed> args = {});
  static void Localize(engine::Ref<engine::Component> text, std::span<const engine::Boxed> args = {});
  static std::string Translate(engine::Ref<engine::TMP_Text> text, std::string_view key, const Args& args = {});
  // Translate's text appended to `out`: a text of the table that needs no expansion is appended
  // straight from the table, one that does is expanded in kept scratch first, so a caller building
  // into a kept string allocates nothing for either.
  static void AppendTranslation(std::string& out, engine::Ref<engine::TMP_Text> text, std::string_view key,
                                std::span<const engine::Boxed> args = {});
  static void Relocalize(engine::Ref<engine::TMP_Text> text, int first_index, int second_index,
                         std::span<const engine::Boxed> args);
  static void ApplyPlaceholders(engine::Ref<engine::TMP_Text> text, std::span<const engine::Boxed> args);
  static void ExpandPlaceholders(std::string& text, std::span<const engine::Boxed> args);
  // SetText's short way for a text already registered with the same key, which only takes new
  // arguments (a HUD number changing every frame): the same result without allocating. False when
  // it does not apply.
  static bool UpdateRegisteredText(engine::Ref<engine::TMP_Text> text, std::string_view key,
                                   std::span<const engine::Boxed> args);
  static void ApplyFont(engine::Ref<engine::TMP_Text> text, bool with_material);
  static std::string FormatNumber(float value, bool keep_trailing_zero);
  static std::string FormatInt(int value);
  static std::string FormatLong(int64_t value);
  static std::string LanguageCode(GameLanguage language);
  static GameLanguage DetectSystemLanguage();
  static void SetDeviceTypeFromName(std::string_view name);
  static void SetInputActions(engine::Ref<engine::InputActionAsset> asset) { InputActions = asset; }
  static void FillTexts();
  static void BuildCulture();

  // The culture name of a language ('_' written as '-').
  static std::string CultureName(GameLanguage language);
  // Splits the text table into rows and cells the way the table format defines.
  static std::vector<std::string> SplitRows(std::string_view text);
  static std::vector<std::string> SplitCells(std::string_view row, int max_cells = -1);

 private:
  static void EnsureRows();
  static std::string WordByWord(std::string_view key, bool wrap_first, int& first, int& last);
  // WordByWord's text appended to `r`, with no storage of its own.
  static void AppendWordByWord(std::string& r, std::string_view key, bool wrap_first, int& first, int& last);
  static const std::string* TextAt(int index);
};

// One per scene: remembers how each filled text was made and re-renders on language and device
// changes.
class LocalizedTextRegistry : public engine::Behaviour, public DeviceGlyphWidget {
 public:
  static constexpr int kMaxRegistrations = 8192;
  // Room taken at Awake, so that texts registered for the first time mid-run (a shop's rows, a
  // level-up's cards) grow no list: a long crowded run registers about 420 texts from object slots
  // up to about 100,000 (the slot table is 512 KiB, the records about 100 KiB).
  static constexpr std::size_t kRegistrationRoom = 1024;
  static constexpr std::size_t kSlotRoom = std::size_t{1} << 17;

  SerializableMap<GameLanguage, Language_Settings> language_settings;
  std::vector<engine::Ref<engine::TMP_Text>> start_texts;

  void Awake() override;
  void Start() override;
  void Register(engine::Ref<engine::TMP_Text> text, int first_index, int second_index,
                std::span<const engine::Boxed> args, bool has_glyph_tag, bool raw_pattern, std::string_view pattern = {});
  void ApplyLanguageToAll();
  void RefreshAll();
  void ApplyDevice(const std::string& name) override;
  void RefreshMenus();

  const TextRegistration* Find(engine::Ref<engine::TMP_Text> text) const;
  TextRegistration* Find(engine::Ref<engine::TMP_Text> text);
  int registration_count() const { return static_cast<int>(order_.size()); }
  const std::vector<engine::Ref<engine::TMP_Text>>& glyph_texts() const { return glyph_texts_; }

  // Scenes carry the registry with the texts they localise at start.
  static const engine::FieldTable<LocalizedTextRegistry> fields;

 private:
  static std::size_t SlotOf(engine::Ref<engine::TMP_Text> text);
  // Registration order is the re-render order.
  std::vector<std::pair<engine::Ref<engine::TMP_Text>, TextRegistration>> order_;
  // Looked up by the text's object slot: 1 + the order_ index of the last text registered from that
  // slot (0: none), and for each record the same for the text registered from its slot before it,
  // so a freed text's record stays findable by its own reference. No node per new text.
  std::vector<uint32_t> by_slot_;
  std::vector<uint32_t> earlier_in_slot_;
  std::vector<engine::Ref<engine::TMP_Text>> glyph_texts_;
};

}  // namespace game
