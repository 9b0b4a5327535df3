/*
 * Lists the music discs, plays the clicked one as the menu music and counts down its time. The
 * panel makes an entry for each disc in GameState::music_discs, marks the one already playing and
 * links the entries for navigation. A click starts or stops an entry, and the panel's
 * current_entry remembers which one runs so that the next click can switch it off. The random
 * entry takes the same path but draws a disc at each start and again when its countdown ends.
 * SwapIcon shows the state as a sprite.
 */
#include "src/menus/music_disc_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/other_tables.h"
#include "src/core/sound_player.h"
#include "src/hud/menu_list_navigator.h"
#include "src/menus/main_menu.h"
#include "src/menus/stage_select_menu.h"

namespace game {

const engine::FieldTable<SwapIcon> SwapIcon::fields{{"sprites", &SwapIcon::sprites}, {"image", &SwapIcon::image}};
const engine::MessageTable<SwapIcon> SwapIcon::messages{
    {"SetState", &SwapIcon::SetState}, {"Toggle", &SwapIcon::Toggle},
    {"Highlight", &SwapIcon::Highlight}, {"Unhighlight", &SwapIcon::Unhighlight}};
ENGINE_COMPONENT(SwapIcon);

const engine::FieldTable<MusicDiscEntry> MusicDiscEntry::fields{
    {"title_text", &MusicDiscEntry::title_text}, {"time_text", &MusicDiscEntry::time_text},
    {"clip", &MusicDiscEntry::clip},             {"panel", &MusicDiscEntry::panel},
    {"button", &MusicDiscEntry::button},         {"disc_index", &MusicDiscEntry::disc_index},
    {"is_random", &MusicDiscEntry::is_random},   {"playing_marker", &MusicDiscEntry::playing_marker},
    {"icon", &MusicDiscEntry::icon}};
const engine::MessageTable<MusicDiscEntry> MusicDiscEntry::messages{
    {"OnClick", &MusicDiscEntry::OnClickMessage}, {"MakeCurrent", &MusicDiscEntry::MakeCurrent}};
ENGINE_COMPONENT(MusicDiscEntry);

const engine::FieldTable<MusicDiscPanel> MusicDiscPanel::fields{
    {"entry_prefab", &MusicDiscPanel::entry_prefab}, {"entry_parent", &MusicDiscPanel::entry_parent},
    {"random_entry", &MusicDiscPanel::random_entry}, {"navigator", &MusicDiscPanel::navigator}};
const engine::MessageTable<MusicDiscPanel> MusicDiscPanel::messages{{"WireNavigation", &MusicDiscPanel::WireNavigation}};
ENGINE_COMPONENT(MusicDiscPanel);

namespace {

int DiscCount() { return GameState::music_discs != nullptr ? static_cast<int>(GameState::music_discs->size()) : 0; }

// An index outside the list gives an empty clip, whose Length is 0, so callers need no range
// check.
engine::Ref<engine::AudioClip> DiscClip(int i) {
  return i >= 0 && i < DiscCount() ? (*GameState::music_discs)[static_cast<std::size_t>(i)].music_clip
                                   : engine::Ref<engine::AudioClip>{};
}

float Length(const engine::Ref<engine::AudioClip>& clip) { return clip ? clip->length() : 0.0f; }

// The clip the menu music plays now: the mixer player's table when there is one.
engine::Ref<engine::AudioClip> MenuMusicClip() {
  FAudioSettings settings;
  // The test stops at the first hit, so the second player's table cannot overwrite settings found
  // in the mixer's.
  const bool found =
      (GameState::mixer_sound_player && GameState::mixer_sound_player->sounds.TryGetValue(kMenuMusicSoundName, settings)) ||
      (GameState::sound_player && GameState::sound_player->sounds.TryGetValue(kMenuMusicSoundName, settings));
  return found && !settings.clips.empty() ? settings.clips.front() : engine::Ref<engine::AudioClip>{};
}

// Works on a copy and writes it back, so directions that the edit leaves alone survive. An unset
// selectable is skipped.
void EditNavigation(const engine::Ref<engine::Selectable>& s, const std::function<void(engine::Navigation&)>& edit) {
  if (!s) return;
  engine::Navigation nav = s->navigation();
  edit(nav);
  s->set_navigation(nav);
}

engine::Ref<engine::Selectable> SelectableOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Selectable>() : engine::Ref<engine::Selectable>{};
}

// Looks up what was last selected on the page with this panel state. The result is empty without a
// menu or for a state beyond the list, and the link made from it then leads nowhere.
engine::Ref<engine::Selectable> MenuDefault(int panel_state) {
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr || panel_state >= static_cast<int>(menu->last_selected.size())) return {};
  return SelectableOf(menu->last_selected[static_cast<std::size_t>(panel_state)].m_game_object);
}

}  // namespace

// --- SwapIcon ---

void SwapIcon::Show(int sprite) {
  // Changes only the picture, not state. The number is a direct index, so sprites needs an entry
  // for every number shown, up to 5.
  if (image) image->set_sprite(sprites[static_cast<std::size_t>(sprite)]);
}

void SwapIcon::Init() {
  image = GetComponent<engine::Image>();
  state = kStopped;
  Show(kStopped);
}

// Numbers outside 0 to 5 are ignored and leave both picture and state as they were.
void SwapIcon::SetState(int n) {
  if (n < 0 || n > 5) return;
  Show(n);
  state = n;
}

// Flips only between playing and stopped; in another state it does nothing.
void SwapIcon::Toggle() {
  if (state == kPlaying) SetState(kStopped);
  else if (state == kStopped) SetState(kPlaying);
}

// The highlight goes through Show rather than SetState, so state still tells Toggle and
// Unhighlight whether the entry is playing.
void SwapIcon::Highlight() {
  if (state == kPlaying) Show(4);
  else if (state == kStopped) Show(0);
}

void SwapIcon::Unhighlight() {
  if (state == kPlaying) Show(kPlaying);
  else if (state == kStopped) Show(kStopped);
}

// --- MusicDiscEntry ---

void MusicDiscEntry::PlayClip(const engine::Ref<engine::AudioClip>& disc_clip) {
  SoundPlayer* sounds = GameState::sound_player.get();
  // The sound stops before its clip is swapped and starts afterwards, so playback begins with the
  // new disc. The clip is also stored under kMusicSoundName, which is not started here.
  if (sounds != nullptr) sounds->StopSound(kMenuMusicSoundName);
  GameState::SetFirstMusicClip(kMenuMusicSoundName, disc_clip);
  GameState::SetFirstMusicClip(kMusicSoundName, disc_clip);
  if (sounds != nullptr) sounds->PlaySound(kMenuMusicSoundName, 0, 1.0f);
}

void MusicDiscEntry::DrawRandomDisc() {
  // Any disc may come, the one just played included.
  disc_index = engine::Random::Range(0, DiscCount());
  // The clip must follow the index just drawn, since OnClick publishes the index and plays the
  // clip.
  clip = DiscClip(disc_index);
}

// Starts a stopped entry or stops a playing one and returns the new state. The playing flag keeps
// its old value until the end, and the steps between depend on that.
bool MusicDiscEntry::OnClick() {
  if (playing) {
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->StopSound(kMenuMusicSoundName);
    if (panel) panel->current_entry = {};
    if (is_random) GameState::music_player_choice = false;
    ShowStopped();
  } else {
    if (is_random) {
      DrawRandomDisc();
      GameState::music_player_choice = true;
    }
    GameState::music_player_flag = true;
    GameState::current_music_index = disc_index;
    PlayClip(clip);
    if (playing_marker) playing_marker->SetActive(true);
    if (icon) icon->Toggle();
    if (panel) {
      // Only one entry may run, so the previous one is shown as stopped. If that is the random
      // entry, its ShowStopped switches off every other disc marked as playing; this entry escapes
      // because its own flag is still false. Leaving the random entry also ends the random choice.
      if (MusicDiscEntry* previous = panel->current_entry.get(); previous != nullptr && previous != this) {
        previous->playing = false;
        previous->ShowStopped();
        if (previous->is_random) GameState::music_player_choice = false;
      }
      panel->current_entry = engine::Ref<MusicDiscEntry>(this);
    }
  }
  // The countdown restarts from the full length, and for the random entry from that of the disc
  // just drawn.
  remaining = Length(clip);
  playing = !playing;
  return playing;
}

// Marks an entry whose music is already running, without touching the sound. Time already played
// is taken off: at 65 seconds into a 180-second clip, 115 remain and the next tick shows 01:54.
// With no source the full length is used.
void MusicDiscEntry::MarkPlaying() {
  if (playing_marker) playing_marker->SetActive(true);
  if (icon) icon->Toggle();
  float position = 0.0f;
  if (SoundPlayer* sounds = GameState::sound_player.get())
    if (engine::Ref<engine::AudioSource> source = sounds->GetSource(kMenuMusicSoundName)) position = source->time();
  remaining = Length(clip) - position;
  // This flips the flag, as Toggle flips the icon, so the entry must be stopped when the call is
  // made.
  playing = !playing;
  if (panel) panel->current_entry = engine::Ref<MusicDiscEntry>(this);
}

// Makes this the panel's current entry and shows the previous one as stopped. It neither starts
// nor stops any sound and leaves this entry's own playing flag alone.
void MusicDiscEntry::MakeCurrent() {
  if (panel) {
    if (MusicDiscEntry* previous = panel->current_entry.get(); previous != nullptr && previous != this) {
      previous->playing = false;
      previous->ShowStopped();
    }
    panel->current_entry = engine::Ref<MusicDiscEntry>(this);
  }
}

void MusicDiscEntry::ShowStopped() {
  // After Build, a disc and the random entry can both be marked as playing, while current_entry
  // names only the random one. Stopping the random entry therefore sweeps the discs too. Each flag
  // is cleared before the nested call, so the recursion ends.
  if (is_random && panel) {
    for (const engine::Ref<MusicDiscEntry>& other : panel->entries) {
      if (!other || other.get() == this || !other->playing) continue;
      other->playing = false;
      other->ShowStopped();
    }
  }
  if (time_text) time_text->set_text(MusicDiscPanel::TimeText(Length(clip)));
  // Toggle expects the icon to be in its playing state here; on an icon already stopped it would
  // switch to playing.
  if (icon) icon->Toggle();
  if (playing_marker) playing_marker->SetActive(false);
}

void MusicDiscEntry::Update() {
  if (playing) Tick(playing);
}

void MusicDiscEntry::CountDownOneSecond() {
  remaining -= 1.0f;
  if (time_text) time_text->set_text(MusicDiscPanel::TimeText(remaining));
}

// Acts once the timer has run out, about once a second of frame time. A 3.5-second clip counts
// 2.5, 1.5, 0.5; the last is below 1, so remaining returns to 3.5.
void MusicDiscEntry::Tick(bool active) {
  if (!active) return;
  if (tick_timer <= 0.0f) {
    CountDownOneSecond();
    if (remaining < 1.0f) {
      // The random entry goes on with another draw; a disc starts its countdown again.
      if (is_random) {
        DrawRandomDisc();
        PlayClip(clip);
      }
      // This comes after the random draw, so the new countdown measures the new clip and not the
      // one that just ended.
      remaining = Length(clip);
    }
    tick_timer = 1.0f;
  }
  tick_timer -= engine::Time::delta_time();
}

// --- MusicDiscPanel ---

std::string MusicDiscPanel::TimeText(float seconds) {
  // Fractions are dropped and negative times become 0, so 185.7 gives 03:05. Minutes are not
  // capped: 6000 seconds give 100:00, and the buffer has room for that.
  const int whole = std::max(0, static_cast<int>(seconds));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

// Picks the target to the left of the list: the weapon page's last selection when game_variant is
// not 0, otherwise the first mode card's toggle.
engine::Ref<engine::Selectable> MusicDiscPanel::LeftNeighbour() const {
  if (GameState::stats.game_variant != 0) return MenuDefault(MainMenu::kWeaponPage);
  // Variant A: the mode page's first card leads across to the list.
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr || menu->mode_cards.empty() || !menu->mode_cards.front()) return {};
  return menu->mode_cards.front()->toggle;
}

// Joins two neighbours in both directions and gives both the same left target. If either is
// missing nothing changes, which lets callers pass empty entries.
void MusicDiscPanel::Link(const engine::Ref<MusicDiscEntry>& upper, const engine::Ref<MusicDiscEntry>& lower) const {
  if (!upper || !lower) return;
  const engine::Ref<engine::Selectable> left = LeftNeighbour();
  EditNavigation(lower->button, [&](engine::Navigation& nav) {
    nav.select_on_up = upper->button;
    nav.select_on_left = left;
  });
  EditNavigation(upper->button, [&](engine::Navigation& nav) {
    nav.select_on_down = lower->button;
    nav.select_on_left = left;
  });
}

void MusicDiscPanel::Build() {
  const int count = DiscCount();
  // The list has its full size from the start. If the prefab or parent is missing, the loop stops
  // and the other places stay empty, which is why users of entries test each one.
  entries.assign(static_cast<std::size_t>(count), {});
  engine::Ref<MusicDiscPanel> self(this);
  if (random_entry && count > 0) {
    if (random_entry->time_text) random_entry->time_text->set_text("");
    // A first disc is drawn now so that the random entry has a clip and index before it is ever
    // clicked.
    const int r = engine::Random::Range(0, count);
    random_entry->clip = DiscClip(r);
    random_entry->disc_index = r;
    random_entry->panel = self;
    random_entry->is_random = true;
  }
  const engine::Ref<engine::AudioClip> playing_clip = MenuMusicClip();
  for (int i = 0; i < count; ++i) {
    if (!entry_prefab || !entry_parent) break;
    engine::Ref<MusicDiscEntry> entry = engine::Object::Instantiate(entry_prefab, entry_parent, false);
    const VinylDiscData& disc = (*GameState::music_discs)[static_cast<std::size_t>(i)];
    if (entry->title_text) entry->title_text->set_text(disc.title);
    if (entry->time_text) entry->time_text->set_text(TimeText(Length(disc.music_clip)));
    entry->clip = disc.music_clip;
    entry->disc_index = i;
    entry->panel = self;
    // Clips are compared by name, not by reference. MarkPlaying uses the entry's clip and panel,
    // so both are assigned before this line.
    if (disc.music_clip && playing_clip && disc.music_clip->name() == playing_clip->name()) entry->MarkPlaying();
    // For the first disc last_entry is normally still empty and nothing is linked; its down and
    // left are set when the second disc arrives.
    Link(last_entry, entry);
    entries[static_cast<std::size_t>(i)] = entry;
    last_entry = entry;
  }
  if (random_entry && entries.size() >= 2 && entries.front()) {
    EditNavigation(entries.front()->button, [&](engine::Navigation& nav) { nav.select_on_up = random_entry->button; });
    EditNavigation(random_entry->button, [&](engine::Navigation& nav) {
      nav.select_on_up = MenuDefault(MainMenu::kModePage);
      nav.select_on_down = entries.front()->button;
      nav.select_on_left = MenuDefault(MainMenu::kWeaponPage);
    });
    // The random entry is marked after the discs, so it takes over current_entry from the disc
    // whose clip was recognised, and the next click stops the random entry.
    if (GameState::music_player_choice) {
      random_entry->MarkPlaying();
      GameState::music_player_flag = true;
    }
  }
  // The navigator rebuilds its list last, once all entries have been created.
  if (navigator) navigator->RebuildSelectableList();
}

// Repeats the links made in Build, because the left targets depend on menu state that may have
// changed since. The random entry's up link is not touched.
void MusicDiscPanel::WireNavigation() {
  for (std::size_t i = 1; i < entries.size(); ++i) Link(entries[i - 1], entries[i]);
  if (random_entry && entries.size() >= 2 && entries.front()) {
    EditNavigation(entries.front()->button, [&](engine::Navigation& nav) { nav.select_on_up = random_entry->button; });
    EditNavigation(random_entry->button, [&](engine::Navigation& nav) {
      nav.select_on_down = entries.front()->button;
      nav.select_on_left = MenuDefault(MainMenu::kWeaponPage);
    });
  }
}

void MusicDiscPanel::Start() {
  // The entries must exist before the menu is asked to wire itself, since both branches below test
  // for a filled list. The stage selection's panel has precedence; the mode cards are linked only
  // when it has no entries.
  Build();
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr) return;
  if (menu->stage_select && menu->stage_select->music_panel && !menu->stage_select->music_panel->entries.empty()) {
    menu->stage_select->WireRowNavigation();
    menu->stage_select->WireCardNavigation();
  } else if (menu->music_panel && !menu->music_panel->entries.empty()) {
    menu->LinkModeCardNavigation();
  }
}

}  // namespace game
