/*
 * Checks how the text table is parsed, how keys become shown texts, and how these follow a change
 * of language or input device. The fixture puts a small table straight into the static rows, loads
 * English and creates a registry. SetText then fills a text component and records it there, and
 * ChangeLanguage or ApplyDevice refills what was recorded. The tables and settings are static, so
 * set-up writes them before any text is made. Expected strings come from the table below, from
 * number formatting or from the glyph entries.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "src/core/localization.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// Covers the awkward row shapes: a comment, a blank line, an empty cell, a row that stops early,
// doubled quotes, a comma inside quotes, a line without an id column separator, and a row with no
// text at all. Column order matters, because the header names the language of each column and
// en-US serves as the fallback.
constexpr const char* kTable =
    "id,context,en-US,pt-BR,de-DE\r\n"
    "# comment row\r\n"
    "\r\n"
    "greet,,Hello,Olá,Hallo\r\n"
    "fallback_only,,Only English,,\r\n"
    "short_row,,Short\r\n"
    "quoted,,\"Say \"\"hi\"\", friend\",\"Diga \"\"oi\"\"\",Sag \"\"hallo\"\"\r\n"
    "count,,{0} left,{0} restam,{0} übrig\r\n"
    "word_new,,New,Novo,Neu\r\n"
    "word_record,,record,recorde,Rekord\r\n"
    "press,,Press {input=Jump},Aperte {input=Jump},Drücke {input=Jump}\r\n"
    "no_id_row\r\n"
    "both_empty,,,,\r\n";

// Only a complete CR LF pair is replaced; a lone CR or LF is copied as it is. The same table can
// thus be tested with both endings.
std::string WithLineEnds(std::string text, const char* ending) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += ending;
      // Steps onto the line feed, and the loop's own increment then passes it, so it is not copied
      // a second time.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

class LocalizationTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    Localization::Rows = Localization::SplitRows(kTable);
    // Marked as loaded so that the rows placed above are the ones LoadLanguage works from.
    Localization::rows_loaded = true;
    Localization::Registry = {};
    Localization::InputActions = {};
    // Device, glyph bindings and first-word wrapping all affect the expanded text, so they are
    // fixed before each test.
    Localization::DeviceType = 0;
    Localization::WrapFirstWord = true;
    Localization::LoadLanguage(GameLanguage::en_US);
    // Without a live registry SetText would show bare keys, so every test begins with one.
    registry = MakeWith<LocalizedTextRegistry>("registry");
  }
  void TearDown() override {
    Localization::Rows.clear();
    Localization::rows_loaded = false;
    // The index holds positions into Texts, so the two are emptied together; an index left alone
    // would point past the end.
    Localization::Texts.clear();
    Localization::TextIndex.clear();
    GameStateTest::TearDown();
  }
  engine::Ref<engine::TMP_Text> Text(const std::string& name) {
    return MakeWith<engine::TextMeshProUGUI>(name).As<engine::TMP_Text>();
  }
  // Gives a marker for an unknown id, which keeps a missing entry distinct from one whose text is
  // empty.
  std::string Of(const std::string& id) {
    auto it = Localization::TextIndex.find(id);
    return it == Localization::TextIndex.end() ? "<absent>" : Localization::Texts[it->second];
  }
  engine::Ref<LocalizedTextRegistry> registry;
};

struct LineEndCase {
  const char* name;
  const char* ending;
};
class LineEnds : public LocalizationTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEnds, TablesLoadWithEitherLineEnd) {
  // Replaces the rows from set-up, so the language has to be loaded again before the lookups see
  // them.
  Localization::Rows = Localization::SplitRows(WithLineEnds(kTable, GetParam().ending));
  Localization::LoadLanguage(GameLanguage::en_US);
  EXPECT_EQ(Of("greet"), "Hello");
  // Thirteen lines less the header, the comment, the blank line and the one without further cells
  // leave nine entries.
  EXPECT_EQ(Localization::TextIndex.size(), 9u);
}
// The lambda puts the case name into the test name, so a failure says which ending broke.
INSTANTIATE_TEST_SUITE_P(Table, LineEnds,
                         ::testing::Values(LineEndCase{"crlf", "\r\n"}, LineEndCase{"lf", "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, CellsFallBackAndUnquote) {
  Localization::LoadLanguage(GameLanguage::pt_BR);
  EXPECT_EQ(Of("greet"), "Olá");
  EXPECT_EQ(Of("fallback_only"), "Only English") << "an empty language cell takes the fallback column";
  EXPECT_EQ(Of("short_row"), "Short") << "a row ending before the language cell takes the fallback";
  EXPECT_EQ(Of("quoted"), "Diga \"oi\"");
  // Empty in both the language and the fallback column: the entry exists with an empty text.
  EXPECT_EQ(Of("both_empty"), "");
  EXPECT_EQ(Of("no_id_row"), "<absent>");
  Localization::LoadLanguage(GameLanguage::en_US);
  EXPECT_EQ(Of("quoted"), "Say \"hi\", friend") << "a quoted comma stays inside the cell";
  Localization::LoadLanguage(GameLanguage::ja_JP);
  EXPECT_EQ(Of("greet"), "Hello") << "a language without a column shows the fallback texts";
}

TEST_F(LocalizationTest, LanguageChangeRefillsRegisteredTexts) {
  auto label = Text("label");
  auto phrase = Text("phrase");
  auto missing = Text("missing");
  auto not_phrase = Text("not_phrase");
  Localization::SetText(label, "greet");
  // Two known ids separated by a space are translated word by word, and the first word is wrapped
  // in bold because set-up turned that on.
  Localization::SetText(phrase, "word_new word_record");
  Localization::SetText(missing, "no_such_id");
  Localization::SetText(not_phrase, "unknown word_record");
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(phrase->text(), "<b>New</b> record");
  EXPECT_EQ(missing->text(), "no_such_id");
  EXPECT_EQ(not_phrase->text(), "unknown word_record");
  // One unknown word is enough to treat the whole string as literal text. It gets no record, so a
  // language change has nothing to refill.
  EXPECT_EQ(registry->Find(not_phrase), nullptr);

  Localization::ChangeLanguage(GameLanguage::de_DE);
  EXPECT_EQ(label->text(), "Hallo");
  EXPECT_EQ(phrase->text(), "<b>Neu</b> Rekord");
  EXPECT_EQ(missing->text(), "no_such_id");
}

TEST_F(LocalizationTest, PatternsFormatNumbersInTheLanguagesCulture) {
  auto count = Text("count");
  auto raw = Text("raw");
  Localization::SetText(count, "count", {engine::Boxed{2.5f}});
  // The pattern itself is not a table key, yet its arguments are formatted and it is recorded:
  // after the change to German the separators swap while the slash stays.
  Localization::SetText(raw, "{0} / {1}", {engine::Boxed{1.5f}, engine::Boxed{int32_t{12000}}});
  EXPECT_EQ(count->text(), "2.5 left");
  EXPECT_EQ(raw->text(), "1.5 / 12,000");
  Localization::ChangeLanguage(GameLanguage::de_DE);
  EXPECT_EQ(count->text(), "2,5 übrig");
  EXPECT_EQ(raw->text(), "1,5 / 12.000") << "a raw pattern keeps its literal text";
}

// A text set again with the same key and new arguments (a HUD number refreshed every frame) shows
// the new ones, and a language change expands the last ones it was given.
TEST_F(LocalizationTest, ATextSetAgainWithNewArgumentsShowsThemInEveryLanguage) {
  auto count = Text("count");
  for (float n : {3.0f, 2.5f, 2.25f}) Localization::SetText(count, "count", {engine::Boxed{n}});
  EXPECT_EQ(count->text(), "2.25 left");
  // The argument changes from a number to a string under the same key, so the stored type must be
  // replaced along with the value.
  Localization::SetText(count, "count", {engine::Boxed{std::string("7")}});
  EXPECT_EQ(count->text(), "7 left");
  Localization::ChangeLanguage(GameLanguage::de_DE);
  EXPECT_EQ(count->text(), "7 übrig");
  // The table is still German here, and the new key brings no arguments; the old ones must not
  // linger.
  Localization::SetText(count, "greet");
  EXPECT_EQ(count->text(), "Hallo") << "another key replaces the text";
  Localization::ChangeLanguage(GameLanguage::en_US);
  EXPECT_EQ(count->text(), "Hello");
}

// Cards and rows are made and freed all run long, so a new text often takes a freed one's object
// slot: each keeps its own record, the freed one's still found by its own reference, and only the
// live one is refilled.
TEST_F(LocalizationTest, ATextMadeInAFreedTextsSlotKeepsItsOwnRecord) {
  // The low 32 bits of a key name the slot. Two objects that used the same slot in turn differ in
  // the rest of the key.
  auto slot_of = [](const engine::Ref<engine::TMP_Text>& t) { return t.key() & 0xffffffffu; };
  // These references are kept past the destruction on purpose: their keys are needed to recognise
  // a reused slot and to look up the old records.
  std::vector<engine::Ref<engine::TMP_Text>> freed_texts;
  for (int i = 0; i < 8; ++i) {
    freed_texts.push_back(Text("card"));
    Localization::SetText(freed_texts.back(), "count", {engine::Boxed{int32_t{i}}});
  }
  for (const auto& t : freed_texts) engine::Object::Destroy(t->game_object());
  // Carries out the destruction, so that the slots are free before new texts are made.
  Step();
  engine::Ref<engine::TMP_Text> freed, card;
  // A text's objects take the freed slots last-freed first; a plain object in between shifts which
  // slot the next text component lands in.
  for (int i = 0; i < 16 && !card; ++i) {
    engine::Ref<engine::TMP_Text> made = Text("card");
    for (const auto& t : freed_texts)
      if (slot_of(t) == slot_of(made)) freed = t, card = made;
    if (!card) MakeObject("pad");
  }
  // Without a reused slot the checks below would pass without testing anything, so the test fails
  // here instead.
  ASSERT_TRUE(card) << "the fixture needs a text made in a freed text's slot";
  const int before = registry->registration_count();
  ASSERT_EQ(registry->Find(card), nullptr);
  Localization::SetText(card, "word_record");
  // Exactly one record is added. An unchanged count would mean the new text had taken over the
  // freed one's record.
  EXPECT_EQ(registry->registration_count(), before + 1);
  // Looked up after the new registration, so the pointer cannot be made stale by the registry
  // growing.
  const TextRegistration* old = registry->Find(freed);
  ASSERT_NE(old, nullptr);
  // The freed text was set with one argument and the new one with none, so a size of 1 shows that
  // the old record was left alone.
  EXPECT_EQ(old->args.size(), 1u);
  ASSERT_NE(registry->Find(card), nullptr);
  EXPECT_NE(registry->Find(card), old);
  Localization::ChangeLanguage(GameLanguage::de_DE);
  EXPECT_EQ(card->text(), "Rekord");
}

// Appending a translation with arguments expands only what it appends.
TEST_F(LocalizationTest, AppendedTranslationsExpandTheirOwnArguments) {
  auto box = Text("box");
  // The placeholder already in the output must survive; expanding the whole string would turn it
  // into 3.
  std::string out = "{0}: ";
  const engine::Boxed args[] = {engine::Boxed{int32_t{3}}};
  Localization::AppendTranslation(out, box, "count", args);
  EXPECT_EQ(out, "{0}: 3 left");
  // The leading space makes this a key that is not in the table, so the result is compared with
  // what Translate gives for the same input.
  Localization::AppendTranslation(out, box, " word_new", args);
  EXPECT_EQ(out, "{0}: 3 left" + Localization::Translate(box, " word_new", {engine::Boxed{int32_t{3}}}))
      << "a key outside the table takes Translate's way";
}

TEST_F(LocalizationTest, NumberFormattingRules) {
  EXPECT_EQ(Localization::FormatNumber(2.5f, false), "2.5");
  // The flag forces two decimals. Without it 2.5 keeps one and 2 shows none.
  EXPECT_EQ(Localization::FormatNumber(2.5f, true), "2.50");
  EXPECT_EQ(Localization::FormatNumber(2.0f, false), "2");
  EXPECT_EQ(Localization::FormatNumber(2.0f, true), "2.00");
  // 3e9 exceeds 2147483647, the largest 32-bit int, so it cannot be tested for wholeness by a
  // round trip through int. Only the last character is pinned.
  EXPECT_EQ(Localization::FormatNumber(3e9f, false).back(), '0')
      << "a magnitude past the int range counts as fractional and keeps the fractional format";
  EXPECT_EQ(Localization::FormatInt(1234567), "1,234,567");
}

TEST_F(LocalizationTest, GlyphTagsFollowTheDevice) {
  std::string error;
  // Jump has two keyboard bindings, and the expected glyph below is J, from the second one.
  auto actions = engine::InputActionAsset::FromJson(
      R"({"name":"A","maps":[{"name":"Player","actions":[{"name":"Jump","type":"Button"}],
          "bindings":[{"path":"<Keyboard>/space","action":"Jump"},{"path":"<Keyboard>/j","action":"Jump"}]}]})",
      "glyphs.json", &error);
  ASSERT_TRUE(actions) << error;
  Localization::SetInputActions(actions);

  std::string s = "Press {input=Jump}";
  Localization::ExpandPlaceholders(s, {});
  EXPECT_NE(s.find("[J]"), std::string::npos) << s;

  Localization::SetDeviceTypeFromName("GamepadFamily2");
  EXPECT_EQ(Localization::DeviceType, 2);
  s = "Press {input=Jump}";
  Localization::ExpandPlaceholders(s, {});
  EXPECT_EQ(s, "Press <color=#FFD24A>Cross</color>");

  // An unknown name leaves the device as it was, so the 2 set before still holds.
  Localization::SetDeviceTypeFromName("NoSuchDevice");
  EXPECT_EQ(Localization::DeviceType, 2);

  s = "Press {input=Unknown}";
  Localization::ExpandPlaceholders(s, {});
  EXPECT_EQ(s, "Press {input=Unknown}") << "an unknown action stays as written";

  // A replacement that brings the tag back must not loop forever.
  Localization::GlyphTable["Loop"] = InputGlyphEntry{0, "{input=Loop}", "{input=Loop}", "{input=Loop}"};
  s = "{input=Loop}";
  Localization::ExpandPlaceholders(s, {});
  EXPECT_NE(s.find("{input=Loop}"), std::string::npos);
  // The glyph table is static, so the entry is taken out again to keep it from other tests.
  Localization::GlyphTable.erase("Loop");
}

TEST_F(LocalizationTest, DeviceChangeRefreshesGlyphTexts) {
  Localization::DeviceType = 1;
  // The asset has no maps, so the glyph for the gamepad cannot come from a binding found in it.
  Localization::InputActions = engine::InputActionAsset::FromJson(R"({"name":"A","maps":[]})", "empty.json");
  auto prompt = Text("prompt");
  Localization::SetText(prompt, "press");
  EXPECT_EQ(prompt->text(), "Press <color=#FFD24A>A</color>");
  // Only a text with an input tag is listed here, and this list is what lets a device change
  // refresh the prompt without setting it again.
  ASSERT_EQ(registry->glyph_texts().size(), 1u);
  registry->ApplyDevice("GamepadFamily3");
  EXPECT_EQ(prompt->text(), "Press <color=#FFD24A>B</color>");
}

TEST_F(LocalizationTest, NoRegistryLeavesKeysAndTranslateTouchesNothing) {
  // An empty text reference is accepted, so a translation can be had without any component to
  // fill.
  EXPECT_EQ(Localization::Translate({}, "greet"), "Hello");
  // The table stays loaded. Only the registry goes, and that alone makes both SetText and
  // Translate return the key.
  engine::Object::Destroy(registry->game_object());
  Step();
  auto label = Text("label");
  Localization::SetText(label, "greet");
  EXPECT_EQ(label->text(), "greet");
  EXPECT_EQ(Localization::Translate({}, "greet"), "greet");
}

TEST_F(LocalizationTest, SystemLanguageDetection) {
  engine::CultureInfo::set_current_culture("de-DE");
  EXPECT_EQ(Localization::DetectSystemLanguage(), GameLanguage::de_DE);
  // An empty culture name matches no language and falls back to English.
  engine::CultureInfo::set_current_culture("");
  EXPECT_EQ(Localization::DetectSystemLanguage(), GameLanguage::en_US);
  // A value outside the enumeration comes back as its digits, whereas a known language gives its
  // native name rather than a code.
  EXPECT_EQ(Localization::LanguageCode(static_cast<GameLanguage>(42)), "42");
  EXPECT_EQ(Localization::LanguageCode(GameLanguage::fr_FR), "Français");
}

}  // namespace
}  // namespace game
