#pragma once
// Named sound effects on a pool of audio sources: the sound player computes each source's loudness
// itself; its mixer twin (mixer_sound_player.h) routes through the audio mixer instead.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/core/data_table.h"
#include "src/core/ids.h"

namespace game {

class MixerSoundPlayer;

// How PlaySound picks the clip of a sound.
enum class ClipSelection : int { ByIndex = 0, RandomClip = 1, IndexAndFollowing = 2, FirstClip = 3 };

// One sound of the table, described once and copied whole.
struct FAudioSettings {
  bool loop = false;
  float cooldown = 0;  // seconds before the same source restarts the sound; loops ignore it
  bool allow_overlap = false;
  float volume = 1;
  SoundCategory category{};
  bool ignore_listener_pause = false;  // mixer player only
  ClipSelection clip_selection = ClipSelection::ByIndex;
  std::vector<engine::Ref<engine::AudioClip>> clips;
  float spatial_blend = 0;  // mixer player only
  float pitch_min = 1;
  float pitch_max = 1;

  static const engine::FieldTable<FAudioSettings> fields;
};

// What one pooled source is bound to.
struct FAudioBeingPlayed {
  engine::Ref<engine::AudioSource> source;
  std::string sound_name;  // empty: free; reserved to SoundPoolBase::kSoundNameRoom
  int clip_index = -1;
  int play_count = 0;  // requesters sharing a looping sound
  SoundCategory category{};
  float volume = 0;  // the sound's volume times the caller's scale
  bool paused = false;
};

class SoundTable : public TableMap<std::string, FAudioSettings> {};

// Sound names the code itself treats specially.
inline constexpr const char* kMusicSoundName = "music";
inline constexpr const char* kWeaponLoopSoundName = "weapon_loop";

// The pool and table shared by both players; each supplies its start and loudness rules.
class SoundPoolBase : public engine::Behaviour {
 public:
  // Room of an entry's sound name: the table's names are at most 21 characters.
  static constexpr std::size_t kSoundNameRoom = 48;
  std::vector<FAudioBeingPlayed> entries;
  std::vector<float> cooldowns;  // parallel to entries
  SoundTable sounds;

  // Plays a sound by name; clip_index selects the clip; scale multiplies the sound's volume.
  virtual void PlaySound(std::string_view name, int clip_index = 0, float scale = 1) = 0;
  // Loudness of an entry before the caller's scale is known (the scale is inside entry.volume).
  virtual float GetEffectiveVolume(const FAudioBeingPlayed& entry) const = 0;

  // Releases one requester of the first entry bound to the name.
  void StopSoundOnEntries(const std::string& name);
  // Releases entry i (decrement_only: one requester only).
  void ReleaseEntry(int i, bool decrement_only);
  void StopAllExceptOnEntries(SoundCategory category);
  void UnpauseCategory(SoundCategory category);
  // Mute silences every source; otherwise each gets its effective volume again.
  void ApplyVolumesOnEntries(bool mute);
  bool IsPlayingOnEntries(const std::string& name) const;
  // The source bound to the name; when none is bound, the idle source the next start would take.
  engine::Ref<engine::AudioSource> GetSourceOnEntries(const std::string& name) const;
  // Adds count entries with fresh sources; returns the old pool length.
  int GrowPool(int count);
  int pool_length() const { return static_cast<int>(entries.size()); }

  void Update() override;

 protected:
  // Binds entry i and sets clip, loop, volume and pitch; does not start the source. The sound's
  // settings as the table holds them, or nullptr (nothing bound) for an unknown sound or clip.
  const FAudioSettings* PrepareEntry(std::string_view name, int i, int clip_index, float scale);
  // Starts the next clip when the sound plays its clips one after another.
  void ContinueFollowing(std::string_view name, int clip_index, float scale, const FAudioSettings& settings);
  // Loudness factor for the player's equipped weapons (1 up to one weapon).
  static float WeaponCountFactor();
  // The table's settings of a sound, looked up through a kept key, so that a name passed as a
  // literal or a view builds no string on every sound played.
  const FAudioSettings* FindSound(std::string_view name) const;
};

class SoundPlayer : public SoundPoolBase {
 public:
  int pool_size = 40;      // sources built at start
  bool use_mixer = false;  // hand every public operation to the mixer twin
  engine::Ref<engine::GameObject> mixer_player_prefab;  // made at start when no twin exists

  void Awake() override;
  void Start() override;

  void PlaySound(std::string_view name, int clip_index = 0, float scale = 1) override;
  void StopSound(const std::string& name, bool flag = false);
  void StopAllExcept(SoundCategory category);
  void PauseAllExcept(SoundCategory category);
  void UnpauseAll();
  // Stores the volume and applies it to every entry at once (and to the player's own source).
  void SetVolume(int category, float value);
  void ApplyVolumes(bool mute);
  bool IsPlaying(const std::string& name) const;
  engine::Ref<engine::AudioSource> GetSource(const std::string& name) const;
  float GetEffectiveVolume(const FAudioBeingPlayed& entry) const override;

  static const engine::FieldTable<SoundPlayer> fields;

 private:
  void PlayOnEntry(std::string_view name, int i, int clip_index, float scale);
  // The twin when forwarding applies, else null.
  MixerSoundPlayer* Twin() const;
};

}  // namespace game
