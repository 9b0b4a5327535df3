/*
 * Exercises the settings from both ends: what ReadSettings does when the file is absent, intact or
 * unreadable, and how ApplySettingsRecord converts a record according to its version. The file
 * tests let GameState write and then decode the result independently through OnDisk, while the
 * conversion tests build a record with Current and apply it in memory. Results are read from the
 * statics GameState::settings and GameState::options, so a test that must prove a reload has to
 * overwrite them first.
 */
#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "src/core/localization.h"
#include "tests/src/profile/profile_fixture.h"

namespace game::testing {
namespace {

using SettingsTest = ProfileTest;

std::string SettingsPath() { return SaveFiles::Names(SaveFileKind::Settings).main; }

// Decodes the file without going through GameState. A missing file, a failed parse and a record
// that SettingsFileFrom does not accept all give nullopt, so a value means that every step
// succeeded.
std::optional<SettingsRecord> OnDisk() {
  auto bytes = engine::File::ReadAllBytes(SettingsPath());
  if (!bytes) return std::nullopt;
  auto r = engine::nrbf::Read(*bytes, SaveSchema(), "SettingsFile");
  if (!std::holds_alternative<engine::nrbf::Record>(r)) return std::nullopt;
  auto f = SettingsFileFrom(std::get<engine::nrbf::Record>(r));
  return f ? std::optional(f->record) : std::nullopt;
}

// Starts from the defaults so that a test states only the fields it cares about. Calling it also
// resets GameState::settings.
SettingsRecord Current(int version) {
  GameState::ResetSettingsRecord();
  SettingsRecord r = GameState::settings;
  r.version = version;
  return r;
}

TEST_F(SettingsTest, NoFileGivesDefaultsAReloadRequestAndAWrittenFile) {
  GameState::ReadSettings(false);
  EXPECT_EQ(GameState::settings.current_slot, 1);
  EXPECT_EQ(GameState::settings.slot_count, 2);
  EXPECT_EQ(GameState::settings.slot_variant_b, 1);
  EXPECT_EQ(GameState::settings.collectible_flags.size(), 16u);
  EXPECT_TRUE(SaveRequests::profile_reload_requested);
  auto disk = OnDisk();
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->version, 27);
  EXPECT_EQ(disk->display.ui_text_scale, 9);
}

TEST_F(SettingsTest, RoundTripKeepsTheRecord) {
  GameState::ReadSettings(false);
  GameState::settings.current_slot = 7;
  GameState::settings.collectible_flags[3] = true;
  GameState::options.master_volume = 0.25f;
  ASSERT_TRUE(GameState::SaveSettings());
  // Both statics are blanked so that the values below can only come from the file. The volume
  // lives in options, so it survives only if saving copies options into the record and reading
  // copies them back.
  GameState::settings = SettingsRecord{};
  GameState::options = StoredOptions{};
  GameState::ReadSettings(false);
  EXPECT_EQ(GameState::settings.current_slot, 7);
  EXPECT_TRUE(GameState::settings.collectible_flags[3]);
  EXPECT_FLOAT_EQ(GameState::options.master_volume, 0.25f);
}

TEST_F(SettingsTest, DamagedOrForeignSettingsAreMovedAsideAndDefaultsWritten) {
  // A header is a well-formed stream of ours, but not a settings file.
  for (bool foreign : {false, true}) {
    if (foreign) WriteBytes(SettingsPath(), Stream(ToRecord(SaveHeader{})));
    else WriteText(SettingsPath(), "damaged");
    GameState::settings = SettingsRecord{};
    GameState::ReadSettings(true);
    EXPECT_TRUE(engine::File::Exists(SaveFiles::DamagedPath(SettingsPath())));
    EXPECT_EQ(GameState::settings.current_slot, 1);
    // OnDisk decodes the file in full, so a value means that a proper settings file has taken the
    // bad one's place.
    EXPECT_TRUE(OnDisk());
  }
}

TEST_F(SettingsTest, OldSlotNumberingMovesVariantBAfterEveryExistingSlot) {
  // The contents are not a readable save; the names alone decide. The highest number present is 4,
  // so variant B gets slot 5 and the gap from 1 to 3 is not filled.
  for (const char* n : {"profile.sav", "profile_4.sav"}) WriteText(InData(n), "x");
  SettingsRecord r = Current(16);
  r.current_slot = 0;
  GameState::ApplySettingsRecord(r);
  EXPECT_EQ(GameState::settings.slot_variant_a, 0);
  EXPECT_EQ(GameState::settings.slot_variant_b, 5);
  // The old current slot 0 follows variant B to its new slot, while variant A takes over 0.
  EXPECT_EQ(GameState::settings.current_slot, 5);
}

TEST_F(SettingsTest, OldSlotNumberingWithoutSaveFilesGivesVariantBItsOwnSlot) {
  SettingsRecord r = Current(16);
  r.current_slot = 0;
  GameState::ApplySettingsRecord(r);
  EXPECT_EQ(GameState::settings.slot_variant_a, 0);
  EXPECT_EQ(GameState::settings.slot_variant_b, 1);
  EXPECT_EQ(GameState::settings.current_slot, 1);
}

TEST_F(SettingsTest, LanguageComesFromThePlatformBelowVersion24) {
  const int system = static_cast<int>(Localization::DetectSystemLanguage());
  // Must differ from the system language on every machine, or both versions would give the same
  // answer: system 0 gives 1, system 3 gives 0.
  const int other = system == 0 ? 1 : 0;
  for (int version : {23, 24}) {
    SettingsRecord r = Current(version);
    r.display.language = other;
    GameState::ApplySettingsRecord(r);
    EXPECT_EQ(GameState::settings.display.language, version == 23 ? system : other) << version;
  }
}

TEST_F(SettingsTest, BelowVersion19OnlyTheScreenStateIsTaken) {
  GameState::options.master_volume = 0.7f;
  // Nonzero on purpose, so that the change to 0 below is visible.
  GameState::options.resolution_index = 3;
  SettingsRecord r = Current(18);
  r.display.master_volume = 0.1f;
  GameState::ApplySettingsRecord(r);
  EXPECT_FLOAT_EQ(GameState::options.master_volume, 0.7f);
  EXPECT_EQ(GameState::options.resolution_index, 0);
  EXPECT_EQ(GameState::options.fullscreen, engine::Screen::full_screen());
}

TEST_F(SettingsTest, CollectibleFlagsKeepTheirLengthWithAFloorOf16) {
  // 20 flags stay 20; 3 become 16 with only the first three set; 0 become 16, all false.
  for (size_t n : {size_t{20}, size_t{3}, size_t{0}}) {
    SettingsRecord r = Current(27);
    r.collectible_flags = BoolArray(n, true);
    GameState::ApplySettingsRecord(r);
    ASSERT_EQ(GameState::settings.collectible_flags.size(), std::max<size_t>(16, n));
    for (size_t i = 0; i < GameState::settings.collectible_flags.size(); ++i)
      EXPECT_EQ(GameState::settings.collectible_flags[i], i < n);
  }
}

TEST_F(SettingsTest, TextScaleIsCappedWhenTakenOverNotWhenWrittenBack) {
  SettingsRecord r = Current(27);
  r.display.ui_text_scale = 20;
  GameState::ApplySettingsRecord(r);
  EXPECT_EQ(GameState::options.ui_text_scale, 12);
  // The cap of 12 applies only from record to options. An oversized value can therefore reach the
  // record and is cut when that record is applied.
  GameState::options.ui_text_scale = 20;
  GameState::CopyOptionsToSettings();
  EXPECT_EQ(GameState::settings.display.ui_text_scale, 20);
}

}  // namespace
}  // namespace game::testing
