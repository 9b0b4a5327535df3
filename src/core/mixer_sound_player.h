#pragma once
// The sound player's twin that routes each source into its category's mixer group and sets the
// master and category volumes as mixer parameters in decibels; pausing works on the listener.
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/core/sound_player.h"

namespace game {

class CategoryTemplateMap : public SerializableMap<SoundCategory, engine::Ref<engine::AudioSource>> {};

// Exposed parameter names of the game's mixer.
inline constexpr const char* kMixerMasterParameter = "master_volume";
inline constexpr const char* kMixerCategory1Parameters[3] = {"effects_volume", "weapons_volume", "ui_volume"};
inline constexpr const char* kMixerCategory2Parameter = "music_volume";

class MixerSoundPlayer : public SoundPoolBase {
 public:
  engine::Ref<engine::AudioMixer> mixer;
  int initial_pool_size = 20;
  int pool_size = 0;
  bool volumes_pushed = false;
  CategoryTemplateMap category_templates;

  void Awake() override;
  void Update() override;

  void PlaySound(std::string_view name, int clip_index = 0, float scale = 1) override;
  void StopSound(const std::string& name, bool flag = false);
  // Stores the volume in the options and writes the matching mixer parameters.
  void SetVolume(int category, float value);
  void PauseAll();
  void UnpauseAll();
  float GetEffectiveVolume(const FAudioBeingPlayed& entry) const override;
  // -80 dB for silence, else 20 log10.
  static float ToDecibels(float value);

  static const engine::FieldTable<MixerSoundPlayer> fields;

 private:
  void PlayOnEntry(std::string_view name, int i, int clip_index, float scale);
  void SetParameter(const char* name, float db);
};

}  // namespace game
