// Content types of the input module: action assets and action references.
#include "engine/core/component_registry.h"
#include "engine/core/serialization_internal.h"
#include "engine/input/input_action.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

// A deep copy: maps, actions, bindings (with their overrides) and schemes; nothing enabled.
void CloneInputAsset(Object& dst, const Object& src, detail::CloneContext&) {
  auto& to = static_cast<InputActionAsset&>(dst);
  const auto& from = static_cast<const InputActionAsset&>(src);
  InputStateAccess::Schemes(to).assign(from.control_schemes().begin(), from.control_schemes().end());
  for (const Ref<InputActionMap>& m : from.action_maps()) {
    // Null maps, and null actions below, are skipped, so the copy can hold fewer entries than its
    // source.
    if (!m) continue;
    Ref<InputActionMap> map = detail::NewObject<InputActionMap>(m->name());
    // The back links must name the new asset and the new map, or the copied objects would still
    // lead to the source.
    InputStateAccess::SetAsset(*map.get(), Ref<InputActionAsset>(&to));
    InputStateAccess::Maps(to).push_back(map);
    for (const Ref<InputAction>& a : m->actions()) {
      if (!a) continue;
      // The id is carried over, so a copied action and its source share one id while being
      // separate objects.
      Ref<InputAction> action = detail::NewObject<InputAction>(a->name(), a->type(), a->expected_control_type(), a->id());
      InputStateAccess::SetMap(*action.get(), map);
      InputStateAccess::Bindings(*action.get()).assign(a->bindings().begin(), a->bindings().end());
      InputStateAccess::Actions(*map.get()).push_back(action);
    }
  }
}

bool RegisterAssetType() {
  detail::ContentType t;
  t.name = "InputActionAsset";
  t.type = &typeid(InputActionAsset);
  t.create = +[]() -> Object* { return detail::NewObject<InputActionAsset>().get(); };
  // {"asset": "InputActionAsset", "fields": {"name", "maps", "control_schemes"}}
  t.load = +[](Object& o, const detail::Json& j, detail::LoadContext& c) {
    // A failed fill is reported through the load context; whatever was filled before the failure
    // is not undone here.
    std::string error;
    if (!detail::FillInputActionAsset(Ref<InputActionAsset>(&static_cast<InputActionAsset&>(o)), j, c.file, error))
      c.Error(error);
  };
  t.clone = &CloneInputAsset;
  // Gives a summary: a map named Player with three actions prints that name and the number 3, not
  // the actions.
  t.print = +[](const Object& o) -> detail::Json {
    const auto& asset = static_cast<const InputActionAsset&>(o);
    detail::Json maps = detail::Json::array();
    for (const Ref<InputActionMap>& m : asset.action_maps())
      if (m) maps.push_back(detail::Json{{"name", m->name()}, {"actions", m->actions().size()}});
    return detail::Json{{"name", asset.name()}, {"maps", maps}};
  };
  return detail::RegisterContentType(t);
}

// Registration happens as a side effect of initialising this constant, whose value is not read
// here.
[[maybe_unused]] const bool asset_registered = RegisterAssetType();

}  // namespace

void InputActionReference::OnAfterDeserialize() {
  action_ = asset_ ? asset_->FindAction(action_name_) : Ref<InputAction>{};
  // An empty name counts as an unset reference and stays quiet. A name without an asset is logged
  // too, since action_ is null then as well.
  if (!action_ && !action_name_.empty())
    InputLogError("input: action reference names \"" + action_name_ + "\", which its asset does not hold");
}

ENGINE_COMPONENT(InputActionReference);

}  // namespace engine
