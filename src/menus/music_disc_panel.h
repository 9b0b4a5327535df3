#pragma once
// The music of the menu and of the next run, picked from the game's music discs: one entry per
// disc (and an optional random entry) with its title, a countdown while it plays, a play/stop icon
// and a playing marker. Picking a disc makes its clip the first clip of the menu-music and
// run-music sounds, so it plays in the menu at once and in the next run.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class MenuListNavigator;
class MusicDiscPanel;

// An image showing one of six sprites by a state number: the entry's play/stop icon.
class SwapIcon : public engine::Behaviour {
 public:
  static constexpr int kStopped = 5;  // sprite 5; sprite 0 is its highlight
  static constexpr int kPlaying = 2;  // sprite 2; sprite 4 is its highlight

  std::array<engine::Ref<engine::Sprite>, 6> sprites{};
  engine::Ref<engine::Image> image;  // taken from its own object when it wakes
  int state = kStopped;

  void Awake() override { Init(); }
  void Init();
  void SetState(int n);
  // Playing <-> stopped; other states stay.
  void Toggle();
  void Highlight();
  void Unhighlight();

  static const engine::FieldTable<SwapIcon> fields;
  static const engine::MessageTable<SwapIcon> messages;

 private:
  void Show(int sprite);
};

class MusicDiscEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::TMP_Text> time_text;  // the clip's length, or the time left while playing
  engine::Ref<engine::AudioClip> clip;
  engine::Ref<MusicDiscPanel> panel;
  engine::Ref<engine::Selectable> button;
  int disc_index = 0;
  bool is_random = false;
  bool playing = false;
  engine::Ref<engine::GameObject> playing_marker;
  engine::Ref<SwapIcon> icon;
  float remaining = 0;
  float tick_timer = 1.0f;

  // Plays the entry's disc, or stops it; the new playing state.
  bool OnClick();
  // The playing look for the disc that already plays when the panel is built.
  void MarkPlaying();
  // Stops the panel's current entry's look and takes its place, leaving the sound alone.
  void MakeCurrent();
  void ShowStopped();
  void Update() override;
  void Tick(bool active);
  void CountDownOneSecond();

  static const engine::FieldTable<MusicDiscEntry> fields;
  static const engine::MessageTable<MusicDiscEntry> messages;

 private:
  void OnClickMessage() { OnClick(); }
  // The random entry draws a disc; the clip plays from its start in the menu and goes to the run.
  void DrawRandomDisc();
  static void PlayClip(const engine::Ref<engine::AudioClip>& clip);
};

class MusicDiscPanel : public engine::Behaviour {
 public:
  engine::Ref<MusicDiscEntry> entry_prefab;
  std::vector<engine::Ref<MusicDiscEntry>> entries;
  engine::Ref<engine::Transform> entry_parent;
  engine::Ref<MusicDiscEntry> current_entry;  // the entry whose disc plays; none when nothing was started here
  engine::Ref<MusicDiscEntry> last_entry;
  engine::Ref<MusicDiscEntry> random_entry;   // optional
  engine::Ref<MenuListNavigator> navigator;   // optional

  void Start() override;
  void Build();
  // The navigation links between the entries as built, except the random entry's up link.
  void WireNavigation();

  // The clip length as text (minutes and seconds).
  static std::string TimeText(float seconds);

  static const engine::FieldTable<MusicDiscPanel> fields;
  static const engine::MessageTable<MusicDiscPanel> messages;

 private:
  void Link(const engine::Ref<MusicDiscEntry>& upper, const engine::Ref<MusicDiscEntry>& lower) const;
  engine::Ref<engine::Selectable> LeftNeighbour() const;
};

}  // namespace game
