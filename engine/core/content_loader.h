#pragma once
// Content files: scenes, prefabs and assets as JSON under content/.
//
// A scene (content/scenes/NAME.json):  {"objects": [OBJECT, ...]}      roots in file order
// A prefab (content/PATH.json):        {"prefab": OBJECT}               one root, never awake
// An asset (content/PATH.json):        {"asset": "ClassName", "fields": {...}}   e.g. a ScriptableObject table
// Any other file (.txt .csv .tsv .json) loads as a TextAsset through Resources::Load<TextAsset>.
//
// OBJECT: {
//   "name": "Player",                 default "GameObject"
//   "id": "player",                   optional, unique in the file, for references
//   "tag": "Player", "layer": 8, "active": true,
//   "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//                 "scale": [x, y, z]},                                 local values
//   "components": [{"type": "ClassName", "fields": {"damage": 3, ...}}, ...],
//   "children": [OBJECT, ...]
// }
// An OBJECT with "prefab": "prefabs/x" is an instance of that prefab (named after it unless
// "name" is given); its "components" entries then set fields of the instance's component of that
// type, its other keys apply to the instance's root, "children" are added, and the file may refer
// to the instance's own children by path.
// "type" is the class's ENGINE_COMPONENT name; "fields" are its FieldTable names (see
// field_table.h for the value forms). Other modules extend the format by registering their
// components with a field table; nothing here needs to change.
//
// A reference (a Ref<T> field, an event call's target or argument) is null or one of
//   {"object": "Root/Child/Leaf"}   an object of this file by its name path from a root
//   {"id": "player"}                an object of this file by its id
//   {"asset": "prefabs/bullet"}     a prefab (its root) or asset by content path, no extension
// A reference to an object stands for its first component of the field's type.
//
// Loading is all or nothing: an unknown component type, an unknown field, a value of the wrong
// type or a dangling reference fails the file, and each error names the file, the object path and
// the field ("content/scenes/arena.json: object 'Arena/Gun': field 'Gunner.damage': expected a
// number, got a string"). OnAfterDeserialize runs after every value and reference is set.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/serialization.h"

namespace engine {

// The JSON form of an object's fields through its field table (debug printing).
std::string PrintFields(const Object& object);

// Checks content files as loading them would, without waking any object: a checked scene is built
// dormant, the prefabs and assets it refers to load through the runtime's cache, and every error
// the loader reports meanwhile is kept. Meant for a runtime of its own that is thrown away after
// the check, so that nothing it built meets the game.
class ContentCheck {
 public:
  using SceneReader = std::function<void(const std::vector<Ref<GameObject>>& roots)>;

  // Needs a running runtime; collects from here on.
  ContentCheck();
  ~ContentCheck();
  ContentCheck(const ContentCheck&) = delete;
  ContentCheck& operator=(const ContentCheck&) = delete;

  // Builds content/scenes/NAME.json dormant and, when it loads, hands its root objects to `read`
  // (the tables they refer to, the scenes they name), then destroys them; false when it does not
  // load. The prefabs and assets it loaded stay cached for the next scene.
  bool CheckScene(std::string_view name, const SceneReader& read = {});
  // An error found by the caller's own checks.
  void AddError(const std::string& error);
  // Every error reported since the check began, each once, in the order first reported.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  ListenerId listener_ = 0;
  std::vector<std::string> errors_;
  std::set<std::string, std::less<>> seen_;
};

namespace detail {

// What building one content file gave: dormant roots (scene, prefab) or an asset, or errors.
struct ContentBuild {
  std::vector<Ref<GameObject>> roots;
  Ref<Object> asset;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// The content folder: the running runtime's option, else the built-in content.
std::string ContentDir();
// A relative path of plain names: no "..", no leading '/', no '\\', no empty segment.
bool IsSafeContentPath(std::string_view path);
// Reads a file under the content folder; false when missing.
bool ReadContentFile(std::string_view relative, std::string& out);

// Builds a parsed content document. `file` names it in errors. on_created sees the prefab root or
// the asset as soon as it exists (the cache uses it, so that files may refer to each other).
// On failure everything built is destroyed and `errors` says why.
ContentBuild BuildDocument(const Json& doc, const std::string& file, std::string_view expected_kind,
                           const std::function<void(Ref<Object>)>& on_created = {});
// Parses and builds JSON text.
ContentBuild BuildText(std::string_view text, const std::string& file, std::string_view expected_kind);
// Reads and builds content/scenes/NAME.json (its document in `doc`, so that the scene's sections
// are read without parsing it again); a missing file is an error.
ContentBuild BuildSceneFile(std::string_view name, Json& doc);
// Logs each error of a failed build.
void LogBuildErrors(const ContentBuild& build);

// A top-level section of scene files that another engine module reads (the navigation settings):
// scene files may carry the key, and after each scene load has woken its objects `fn` gets the
// section's value (null when the file has none) and the file's name for its errors.
using SceneSectionFn = void (*)(std::string_view scene, const Json& section, const std::string& file);
bool RegisterSceneSection(std::string key, SceneSectionFn fn);
// Runs every registered section reader on a loaded scene document.
void RunSceneSections(std::string_view scene, const Json& doc, const std::string& file);

}  // namespace detail
}  // namespace engine
