/*
 * Keeps a chosen index into a list of options, mirrors its text in a caption and builds the popup
 * from fresh objects at each opening. A pick travels from an item's toggle event to OnSelectItem,
 * which stores the value through Set and then closes the list. The expanded_ flag gates this: Show
 * does nothing while it is set, OnSelectItem and Hide do nothing while it is clear. Hide and
 * OnDisable share DestroyList, but only Hide hands the selection back to the dropdown.
 */
#include "engine/ui/dropdown.h"

#include <string>

#include "engine/ui/canvas.h"

namespace engine {

// With three options, 7 is stored as 2 and -1 as 0. The value and caption are updated before the
// event goes out, so listeners read the new state.
void TMP_Dropdown::Set(int v, bool send_callback) {
  int count = static_cast<int>(options_.size());
  int c = count == 0 ? 0 : Mathf::Clamp(v, 0, count - 1);
  // The silent path goes on even for an equal value, so it still refreshes the caption.
  if (send_callback && c == value_) return;
  value_ = c;
  RefreshShownValue();
  if (send_callback) on_value_changed_.Invoke(value_);
}

void TMP_Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void TMP_Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back(OptionData{t, {}});
  RefreshShownValue();
}

void TMP_Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void TMP_Dropdown::RefreshShownValue() {
  if (!caption_text_) return;
  // value_ can be out of range here, since the field table exposes it without the clamping in Set.
  bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
  caption_text_->set_text(valid ? options_[static_cast<size_t>(value_)].text : std::string());
}

namespace {

// A rect under `parent` anchored from `anchor_min` to `anchor_max`, with this pivot, place and size delta.
Ref<RectTransform> MakeRect(const std::string& name, Ref<Transform> parent, int layer, Vector2 anchor_min,
                            Vector2 anchor_max, Vector2 pivot, Vector2 position, Vector2 size) {
  Ref<GameObject> go = GameObject::Create(name);
  go->set_layer(layer);
  go->transform()->SetParent(parent, false);
  Ref<RectTransform> rt = go->AddComponent<RectTransform>();
  rt->set_anchor_min(anchor_min);
  rt->set_anchor_max(anchor_max);
  rt->set_pivot(pivot);
  rt->set_anchored_position(position);
  rt->set_size_delta(size);
  return rt;
}

// Draws above the canvas it sits on, and takes the pointer there.
void DrawOnTop(GameObject& go, int order) {
  Ref<Canvas> canvas = go.AddComponent<Canvas>();
  // Without the override a nested canvas takes its parent's order, and the order set next would
  // have no effect.
  canvas->set_override_sorting(true);
  canvas->set_sorting_order(order);
  // RaycastTop looks for a raycaster on the nearest canvas, which is now this one, so the outer
  // canvas's raycaster no longer serves these graphics.
  go.AddComponent<GraphicRaycaster>();
}

Ref<Transform> RootCanvasOf(const GameObject& go) {
  Ref<Transform> root;
  // Each canvas met on the way up replaces the last, leaving the topmost one, or null if there is
  // none.
  for (Ref<Transform> t = go.transform(); t; t = t->parent())
    if (t->game_object()->GetComponent<Canvas>()) root = t;
  return root;
}

}  // namespace

void TMP_DropdownItem::OnCancel() {
  if (dropdown_) dropdown_->Hide();
}

Ref<TMP_DropdownItem> TMP_Dropdown::MakeItem(Ref<Transform> list, int index, float height) {
  const int layer = game_object()->layer();
  const OptionData& option = options_[static_cast<size_t>(index)];
  // Anchored to the list's top edge and stretched to its width: at height 40, item 2 sits at y =
  // -80.
  Ref<RectTransform> rt = MakeRect("Item " + std::to_string(index) + ": " + option.text, list, layer, {0, 1}, {1, 1},
                                   {0.5f, 1}, {0, -height * static_cast<float>(index)}, {0, height});
  rt->game_object()->AddComponent<Image>();
  Ref<RectTransform> label_rt = MakeRect("Item Label", rt, layer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Ref<TextMeshProUGUI> label = label_rt->game_object()->AddComponent<TextMeshProUGUI>();
  if (caption_text_) {
    if (caption_text_->font()) label->set_font(caption_text_->font());
    label->set_font_size(caption_text_->font_size());
    label->set_rich_text(caption_text_->rich_text());
  }
  label->set_text(option.text);
  Ref<TMP_DropdownItem> item = rt->game_object()->AddComponent<TMP_DropdownItem>();
  item->dropdown_ = Ref<TMP_Dropdown>(this);
  item->index_ = index;
  // Set silently and before the listener is added, so marking the current option does not count as
  // a pick.
  item->SetIsOnWithoutNotify(index == value_);
  Ref<TMP_Dropdown> self(this);
  // The toggle's new state is ignored: clicking the option that is already on turns it off, yet
  // still picks it and closes the list.
  item->on_value_changed().AddListener([self, index](bool) {
    if (self) self->OnSelectItem(index);
  });
  return item;
}

void TMP_Dropdown::Show() {
  if (!is_active_and_enabled() || !IsInteractable() || expanded_) return;
  expanded_ = true;
  const int layer = game_object()->layer();
  Ref<RectTransform> self = transform().As<RectTransform>();
  const float height = self && self->rect().height > 0 ? self->rect().height : 40.0f;
  const int count = static_cast<int>(options_.size());

  // With no canvas above, the list opens without a blocker.
  if (Ref<Transform> root = RootCanvasOf(*game_object())) {
    Ref<RectTransform> blocker = MakeRect("Blocker", root, layer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    blocker_ = blocker->game_object();
    // One below the list's order, so clicks on items reach them first.
    DrawOnTop(*blocker_, 29999);
    // Hit testing goes by rect and not by colour, so a fully clear image still catches the click.
    blocker_->AddComponent<Image>()->set_color(Color::clear());
    blocker_->AddComponent<Button>()->on_click().AddListener([self = Ref<TMP_Dropdown>(this)] {
      if (self) self->Hide();
    });
  }
  // Hangs from the dropdown's bottom edge by its own top: three options at height 40 make it 120
  // tall.
  Ref<RectTransform> list = MakeRect("Dropdown List", transform(), layer, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0},
                                     {0, height * static_cast<float>(count)});
  list_ = list->game_object();
  DrawOnTop(*list_, 30000);

  std::vector<Ref<TMP_DropdownItem>> items;
  for (int i = 0; i < count; ++i) items.push_back(MakeItem(list, i, height));
  // A second pass, because each item links to the next one, which must already exist.
  for (size_t i = 0; i < items.size(); ++i) {
    Navigation nav;
    nav.mode = Navigation::Mode::Explicit;
    if (i > 0) nav.select_on_up = items[i - 1];
    if (i + 1 < items.size()) nav.select_on_down = items[i + 1];
    items[i]->set_navigation(nav);
  }
  if (value_ >= 0 && value_ < count) items[static_cast<size_t>(value_)]->Select();
}

void TMP_Dropdown::OnSelectItem(int index) {
  if (!expanded_) return;
  // Picking the current value sends no event, but the list still closes.
  set_value(index);
  Hide();
}

void TMP_Dropdown::DestroyList() {
  for (Ref<GameObject>* go : {&list_, &blocker_}) {
    if (*go) {
      (*go)->SetActive(false);
      // Already switched off, the object is out of hit testing whenever the destruction takes
      // effect.
      Object::Destroy(*go);
    }
    *go = {};
  }
}

void TMP_Dropdown::Hide() {
  if (!expanded_) return;
  // Cleared first, so a nested Hide or pick during the teardown returns at once.
  expanded_ = false;
  DestroyList();
  if (is_active_and_enabled()) Select();
}

void TMP_Dropdown::OnPointerClick(PointerEventData& event_data) {
  // The event system delivers clicks of all three buttons.
  if (event_data.button != InputButton::Left) return;
  Show();
}

void TMP_Dropdown::OnSubmit(BaseEventData&) { Show(); }

void TMP_Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void TMP_Dropdown::OnDisable() {
  expanded_ = false;
  DestroyList();
  Selectable::OnDisable();
}

const FieldTable<TMP_Dropdown::OptionData> TMP_Dropdown::OptionData::fields{{"text", &OptionData::text},
                                                                            {"image", &OptionData::image}};

const FieldTable<TMP_Dropdown> TMP_Dropdown::fields{Selectable::fields,
                                                    {{"options", &TMP_Dropdown::options_},
                                                     {"value", &TMP_Dropdown::value_},
                                                     {"caption_text", &TMP_Dropdown::caption_text_},
                                                     {"on_value_changed", &TMP_Dropdown::on_value_changed_}}};

}  // namespace engine
