/*
 * Builds input action assets from JSON, finds their maps and actions by name or id, and saves,
 * loads and clears binding overrides. The parser works top down: schemes, then each map with its
 * actions before its bindings, because a binding is stored in an action that must already exist.
 * The first error ends the parse, and what was built so far is destroyed. Loading overrides,
 * changing the binding mask and changing the devices all end the same way: they raise the shared
 * resolution_generation and then call Reevaluate, in that order.
 */
#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/input/input_action.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using A = InputStateAccess;

// Compares byte by byte, ignoring case, so "Jump" equals "JUMP". The size test must come first:
// std::equal is given no end for b and would read past it if b were shorter.
bool AssetSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char can hold for non-ASCII
           // bytes, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Parses one asset; every error names the file and the object it is in.
class AssetParser {
 public:
  explicit AssetParser(std::string_view source) : source_(source) {}
  const std::string& error() const { return error_; }

  // Returns null on failure, with the reason left in error().
  Ref<InputActionAsset> Parse(std::string_view text) {
    // The false argument turns exceptions off; malformed text yields a discarded value instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      Fail("asset", "not valid JSON");
      return {};
    }
    Ref<InputActionAsset> asset = detail::NewObject<InputActionAsset>();
    if (!Fill(asset, doc)) {
      // Fill has already destroyed the maps and actions, so only the empty asset itself is left to
      // destroy.
      Object::Destroy(asset);
      return {};
    }
    return asset;
  }

  // Fills an empty asset; on failure whatever was built inside it is destroyed again.
  bool Fill(Ref<InputActionAsset> asset, const Json& doc) {
    asset_ = asset;
    if (ParseAsset(doc)) return true;
    // Actions go before their map, since they are reached through it. The lists are cleared only
    // after the walk, as action_maps() is a view of the same vector.
    for (const Ref<InputActionMap>& m : asset_->action_maps()) {
      for (const Ref<InputAction>& a : m->actions()) Object::Destroy(a);
      Object::Destroy(m);
    }
    A::Maps(*asset_.get()).clear();
    A::Schemes(*asset_.get()).clear();
    return false;
  }

 private:
  // Returns false so that a check can record its message and leave in one statement. A message
  // reads like "input/x: map 'Player': a second map of this name".
  bool Fail(const std::string& where, const std::string& what) {
    error_ = source_ + ": " + where + ": " + what;
    return false;
  }

  // Rejects unknown fields, so a misspelt optional key is reported instead of being ignored. It
  // also establishes that j is an object, which the key lookups of String, Bool and List rely on;
  // call it before them.
  bool Keys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : allowed) ok = ok || it.key() == k;
      if (!ok) return Fail(where, "unknown field \"" + it.key() + "\"");
    }
    return true;
  }

  // An absent optional key leaves `out` untouched, so whatever the caller put there beforehand is
  // the default. A required key must be present but may hold an empty string.
  bool String(const Json& j, const char* key, const std::string& where, std::string& out, bool required) {
    // The key must be tested first: operator[] on a const Json does not insert a missing key, and
    // using it for one is undefined.
    if (!j.contains(key)) return required ? Fail(where, std::string("missing \"") + key + "\"") : true;
    if (!j[key].is_string()) return Fail(where, std::string("\"") + key + "\" must be a string");
    out = j[key].get<std::string>();
    return true;
  }

  // An absent flag keeps the caller's initial value, as in String.
  bool Bool(const Json& j, const char* key, const std::string& where, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return Fail(where, std::string("\"") + key + "\" must be true or false");
    out = j[key].get<bool>();
    return true;
  }

  // Checks only the container; an absent list passes, and the elements are checked by whichever
  // method parses them.
  bool List(const Json& j, const char* key, const std::string& where) {
    if (j.contains(key) && !j[key].is_array()) return Fail(where, std::string("\"") + key + "\" must be a list");
    return true;
  }

  bool Path(const std::string& path, const std::string& where) {
    if (path.empty()) return true;  // an unbound slot
    ControlPath p = ParseControlPath(path);
    // A layout alone is not enough, the path must also name a control. The layout may be left out,
    // but one that is given has to be known.
    if (!p.valid || p.control.empty()) return Fail(where, "bad control path \"" + path + "\"");
    if (!p.layout.empty() && !IsKnownLayout(p.layout)) return Fail(where, "unknown layout in \"" + path + "\"");
    return true;
  }

  bool ParseAsset(const Json& doc) {
    if (!Keys(doc, "asset", {"name", "maps", "control_schemes"})) return false;
    std::string name;
    if (!String(doc, "name", "asset", name, false)) return false;
    asset_->set_name(name);
    // Both lists are checked before either is walked, because a range-for over a JSON object would
    // silently visit its values.
    if (!List(doc, "control_schemes", "asset") || !List(doc, "maps", "asset")) return false;
    if (doc.contains("control_schemes"))
      for (const Json& js : doc["control_schemes"])
        if (!Scheme(js)) return false;
    if (doc.contains("maps"))
      for (const Json& jm : doc["maps"])
        if (!Map(jm)) return false;
    return true;
  }

  bool Scheme(const Json& js) {
    InputControlScheme scheme;
    std::string where = "control scheme";
    if (!Keys(js, where, {"name", "binding_group", "devices"}) || !String(js, "name", where, scheme.name, true)) return false;
    where = "control scheme '" + scheme.name + "'";
    // Set before the optional field is read, so a scheme without "binding_group" uses its own name
    // as the group.
    scheme.binding_group = scheme.name;
    if (!String(js, "binding_group", where, scheme.binding_group, false) || !List(js, "devices", where)) return false;
    if (js.contains("devices")) {
      for (const Json& jd : js["devices"]) {
        InputControlScheme::DeviceRequirement req;
        if (!Keys(jd, where, {"layout", "optional"}) || !String(jd, "layout", where, req.layout, true) ||
            !Bool(jd, "optional", where, req.optional))
          return false;
        if (!IsKnownLayout(req.layout)) return Fail(where, "unknown layout \"" + req.layout + "\"");
        scheme.device_layouts.push_back(req);
      }
    }
    // Names are compared without case, so "Gamepad" and "gamepad" clash. The scheme is added only
    // once it is complete.
    for (const InputControlScheme& other : asset_->control_schemes())
      if (AssetSameText(other.name, scheme.name)) return Fail(where, "a second scheme of this name");
    A::Schemes(*asset_.get()).push_back(std::move(scheme));
    return true;
  }

  bool Map(const Json& jm) {
    std::string where = "map";
    std::string map_name;
    if (!Keys(jm, where, {"name", "actions", "bindings"}) || !String(jm, "name", where, map_name, true)) return false;
    where = "map '" + map_name + "'";
    // Tested before the map is created, so a duplicate leaves no object behind that the asset does
    // not hold.
    if (asset_->FindActionMap(map_name)) return Fail(where, "a second map of this name");
    Ref<InputActionMap> map = detail::NewObject<InputActionMap>(map_name);
    // The map joins the asset before its contents are parsed. That lets Fill find and destroy it
    // after a later error, and lets the id check in Action see the actions already added to this
    // map.
    A::Maps(*asset_.get()).push_back(map);
    A::SetAsset(*map.get(), asset_);
    if (!List(jm, "actions", where) || !List(jm, "bindings", where)) return false;
    if (jm.contains("actions"))
      for (const Json& ja : jm["actions"])
        if (!Action(map, ja, where)) return false;
    // Bindings come after all actions whatever the order of the keys in the text, since Binding
    // looks its action up in the map.
    if (jm.contains("bindings")) {
      // Counts from zero, so the first binding is reported as "map 'Player', binding 0".
      int n = 0;
      for (const Json& jb : jm["bindings"])
        if (!Binding(map, jb, where + ", binding " + std::to_string(n++))) return false;
    }
    return true;
  }

  bool Action(Ref<InputActionMap> map, const Json& ja, const std::string& map_where) {
    std::string where = map_where + ", action";
    // An action without a "type" is a Button, because String leaves this preset alone.
    std::string name, type = "Button", expected, id;
    if (!Keys(ja, where, {"name", "type", "expected_control_type", "id"}) || !String(ja, "name", where, name, true)) return false;
    where = map_where + ", action '" + name + "'";
    if (!String(ja, "type", where, type, false) || !String(ja, "expected_control_type", where, expected, false) ||
        !String(ja, "id", where, id, false))
      return false;
    InputActionType t;
    if (type == "Button") t = InputActionType::Button;
    else if (type == "Value") t = InputActionType::Value;
    else if (type == "PassThrough") t = InputActionType::PassThrough;
    else return Fail(where, "unknown type \"" + type + "\"");
    if (!expected.empty() && expected != "Button" && expected != "Vector2" && expected != "Axis")
      return Fail(where, "unknown expected_control_type \"" + expected + "\"");
    if (map->FindAction(name)) return Fail(where, "a second action of this name");
    // The default id is "Map/Action", such as "Player/Jump". It is filled in before the check
    // below, so a default can also clash with an id written out for another action.
    if (id.empty()) id = map->name() + "/" + name;
    // Ids find actions across the whole asset, so they must not repeat in it.
    for (const Ref<InputActionMap>& m : A::Maps(*asset_.get()))
      for (const Ref<InputAction>& other : m->actions())
        if (AssetSameText(other->id(), id)) return Fail(where, "a second action with id \"" + id + "\"");
    Ref<InputAction> action = detail::NewObject<InputAction>(name, t, expected, id);
    A::SetMap(*action.get(), map);
    A::Actions(*map.get()).push_back(action);
    return true;
  }

  bool Binding(Ref<InputActionMap> map, const Json& jb, const std::string& where) {
    if (!Keys(jb, where, {"name", "id", "path", "action", "groups", "interactions", "processors", "composite", "part_of_composite"}))
      return false;
    InputBinding b;
    // "path" is required but may be empty, which Path accepts for an unbound slot.
    if (!String(jb, "name", where, b.name, false) || !String(jb, "id", where, b.id, false) ||
        !String(jb, "path", where, b.path, true) || !String(jb, "action", where, b.action, true) ||
        !String(jb, "groups", where, b.groups, false) || !String(jb, "interactions", where, b.interactions, false) ||
        !String(jb, "processors", where, b.processors, false) || !Bool(jb, "composite", where, b.is_composite) ||
        !Bool(jb, "part_of_composite", where, b.is_part_of_composite))
      return false;
    Ref<InputAction> action = map->FindAction(b.action);
    if (!action) return Fail(where, "no action \"" + b.action + "\" in the map");
    // Bindings are kept per action, so one map-wide list in the text is split up here, keeping the
    // order within each action.
    std::vector<InputBinding>& bindings = A::Bindings(*action.get());
    if (b.is_composite && b.is_part_of_composite) return Fail(where, "a binding is a composite or a part, not both");
    if (b.is_composite) {
      if (CompositeModeOf(b.path) < 0) return Fail(where, "unknown composite \"" + b.path + "\"");
      // Opens a composite for this action; the parts that follow must name the same action.
      last_composite_ = action;
    } else if (b.is_part_of_composite) {
      // Compares with the composite still open. With Move's composite, Move "up", a plain Jump
      // binding and then Move "down", the last one fails, because the plain binding closed the
      // composite. Composites do not carry over into another map either, as the actions there are
      // different objects.
      if (!(last_composite_ == action)) return Fail(where, "a composite part must follow its composite");
      bool known = false;
      for (const char* r : {"up", "down", "left", "right"}) known = known || AssetSameText(b.name, r);
      if (!known) return Fail(where, "unknown composite part \"" + b.name + "\"");
      if (!Path(b.path, where)) return false;
    } else {
      // A plain binding of any action in the map closes the open composite.
      last_composite_ = {};
      if (!Path(b.path, where)) return false;
    }
    if (!ValidProcessors(b.processors)) return Fail(where, "unknown or malformed processors \"" + b.processors + "\"");
    // The default id is the action's id plus the position among that action's bindings, such as
    // "Player/Move#0". Saved overrides find bindings by id, so inserting a binding ahead of others
    // without ids shifts theirs and redirects overrides saved earlier.
    if (b.id.empty()) b.id = action->id() + "#" + std::to_string(bindings.size());
    // Ids need to be unique only within the action, since loading overrides finds the action first
    // and then searches its bindings, also by exact match.
    for (const InputBinding& other : bindings)
      if (other.id == b.id) return Fail(where, "a second binding with id \"" + b.id + "\"");
    // Stores the action's own name in place of the text's spelling.
    b.action = action->name();
    bindings.push_back(std::move(b));
    return true;
  }

  std::string source_;
  std::string error_;
  Ref<InputActionAsset> asset_;
  Ref<InputAction> last_composite_;
};

}  // namespace

namespace detail {
// Fills an asset the caller already holds from a parsed document. On failure the asset object
// survives, without maps or schemes, and `error` is set; on success `error` is not touched.
bool FillInputActionAsset(Ref<InputActionAsset> asset, const nlohmann::json& doc, std::string_view source, std::string& error) {
  AssetParser parser(source);
  if (parser.Fill(asset, doc)) return true;
  error = parser.error();
  return false;
}
}  // namespace detail

// `error` may be null and is written only on failure.
Ref<InputActionAsset> InputActionAsset::FromJson(std::string_view json, std::string_view source_name, std::string* error) {
  AssetParser parser(source_name);
  Ref<InputActionAsset> asset = parser.Parse(json);
  if (!asset && error) *error = parser.error();
  return asset;
}

Ref<InputActionMap> InputActionAsset::FindActionMap(std::string_view name) const {
  for (const Ref<InputActionMap>& m : maps_)
    if (m && AssetSameText(m->name(), name)) return m;
  return {};
}

// Names win over ids, so an action whose id equals another action's name is reached with the
// braced form. A name with a slash is split at the first one; if that finds nothing, the whole
// text is still tried as an id.
Ref<InputAction> InputActionAsset::FindAction(std::string_view name) const {
  // "{id}" names an id only; anything else is tried as a name first, then as an id.
  const bool braced = name.size() >= 2 && name.front() == '{' && name.back() == '}';
  if (!braced) {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
      Ref<InputActionMap> map = FindActionMap(name.substr(0, slash));
      if (map)
        if (Ref<InputAction> a = map->FindAction(name.substr(slash + 1))) return a;
    } else {
      for (const Ref<InputActionMap>& m : maps_)
        if (m)
          if (Ref<InputAction> a = m->FindAction(name)) return a;
    }
  }
  const std::string_view id = braced ? name.substr(1, name.size() - 2) : name;
  // "{}" and an empty name end here, so they cannot match an action by an empty id.
  if (id.empty()) return {};
  for (const Ref<InputActionMap>& m : maps_) {
    if (!m) continue;
    for (const Ref<InputAction>& a : m->actions())
      if (a && AssetSameText(a->id(), id)) return a;
  }
  return {};
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
  // ordered_json writes the fields in the order they are set below instead of sorting them.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Ref<InputActionMap>& m : maps_) {
    if (!m) continue;
    for (const Ref<InputAction>& a : m->actions()) {
      if (!a) continue;
      for (const InputBinding& b : a->bindings()) {
        if (!b.has_override()) continue;
        nlohmann::ordered_json entry;
        entry["action"] = m->name() + "/" + a->name();
        entry["id"] = b.id;
        // All three override strings are written even if only one is set; loading treats an empty
        // one as no override.
        entry["path"] = b.override_path;
        entry["interactions"] = b.override_interactions;
        entry["processors"] = b.override_processors;
        list.push_back(std::move(entry));
      }
    }
  }
  if (list.empty()) return "";
  nlohmann::ordered_json doc;
  doc["bindings"] = std::move(list);
  return doc.dump();
}

// True means the text was readable, not that every entry was applied.
bool InputActionAsset::LoadBindingOverridesFromJson(std::string_view json, bool remove_existing) {
  Json doc = Json::parse(json, nullptr, false);
  // The outer shape is checked in full before anything is removed, so a false return leaves the
  // current overrides alone.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("bindings") || !doc["bindings"].is_array()) {
    InputLogWarning("input: binding overrides of " + name() + " are not readable; the bindings stay as they are");
    return false;
  }
  // When existing overrides are kept, an entry still replaces all three override strings of the
  // binding it names; other bindings keep theirs.
  if (remove_existing) RemoveAllBindingOverrides();
  // Missing or non-string values read as empty. For interactions and processors that means no
  // override, whereas a non-string path has the whole entry skipped below.
  auto text = [](const Json& e, const char* key) {
    return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string();
  };
  for (const Json& e : doc["bindings"]) {
    if (!e.is_object() || !e.contains("action") || !e["action"].is_string() || !e.contains("id") || !e["id"].is_string() ||
        (e.contains("path") && !e["path"].is_string())) {
      InputLogWarning("input: a malformed binding override of " + name() + " is skipped");
      continue;
    }
    std::string action_name = text(e, "action");
    Ref<InputAction> action = FindAction(action_name);
    if (!action) {
      InputLogWarning("input: override for unknown action \"" + action_name + "\" is skipped");
      continue;
    }
    std::string id = text(e, "id");
    std::vector<InputBinding>& bindings = A::Bindings(*action.get());
    auto it = std::find_if(bindings.begin(), bindings.end(), [&id](const InputBinding& b) { return b.id == id; });
    if (it == bindings.end()) {
      InputLogWarning("input: override for unknown binding \"" + id + "\" of " + action_name + " is skipped");
      continue;
    }
    std::string path = text(e, "path");
    std::string processors = text(e, "processors");
    ControlPath parsed = ParseControlPath(path);
    // An empty path is allowed, because an entry may override only the interactions or the
    // processors.
    if ((!path.empty() && (!parsed.valid || parsed.control.empty())) || !ValidProcessors(processors)) {
      InputLogWarning("input: override \"" + path + "\" of " + action_name + " is not usable and is skipped");
      continue;
    }
    // Written only after every check has passed, so an entry is applied whole or not at all.
    it->override_path = path;
    it->override_interactions = text(e, "interactions");
    it->override_processors = processors;
  }
  // Raised once after the loop, so a text with many entries causes a single re-evaluation.
  ++GetInputState().resolution_generation;
  A::Reevaluate(*this);
  return true;
}

void InputActionAsset::RemoveAllBindingOverrides() {
  for (const Ref<InputActionMap>& m : maps_)
    if (m) m->RemoveAllBindingOverrides();
}

void InputActionAsset::Enable() {
  for (const Ref<InputActionMap>& m : maps_)
    if (m) m->Enable();
}

void InputActionAsset::Disable() {
  for (const Ref<InputActionMap>& m : maps_)
    if (m) m->Disable();
}

void InputActionAsset::set_binding_mask(std::string group) {
  // Setting the same group again changes nothing and skips the re-evaluation. The comparison is
  // exact, including case.
  if (group == binding_mask_) return;
  binding_mask_ = std::move(group);
  ++GetInputState().resolution_generation;
  A::Reevaluate(*this);
}

// Unlike the mask, the new list is not compared with the old one, so each call raises the
// generation and re-evaluates.
void InputActionAsset::set_devices(std::vector<Ref<InputDevice>> devices) {
  devices_ = std::move(devices);
  ++GetInputState().resolution_generation;
  A::Reevaluate(*this);
}

// The callers here raise resolution_generation first, so the evaluation runs under the new number.
// Actions that are disabled, waiting or canceled are passed over.
void InputStateAccess::Reevaluate(InputActionAsset& asset) {
  // In-progress actions whose controls moved away end now; waiting ones wait for their next input.
  for (const Ref<InputActionMap>& m : asset.action_maps()) {
    if (!m) continue;
    for (const Ref<InputAction>& a : m->actions())
      if (a && (a->phase() == InputActionPhase::Started || a->phase() == InputActionPhase::Performed))
        EvaluateAction(*a.get(), nullptr);
  }
}

}  // namespace engine
