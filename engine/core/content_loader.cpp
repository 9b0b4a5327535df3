/*
 * Turns parsed JSON into dormant game objects or one asset, and records what is wrong with a
 * document as error texts. BuildSceneFile and BuildText parse and pass on to BuildDocument, which
 * runs one Builder per document. The Builder first creates objects and sets their plain values,
 * with references left queued in its LoadContext. If no error is recorded by then, the references
 * are bound, so an entry may refer to an object further down, and then the deserialization
 * callbacks run. Any error destroys what the document built instead. ContentCheck drives the same
 * path for scenes and also listens to the log, while PrintFields goes the other way, from object
 * to JSON.
 */
#include "engine/core/content_loader.h"

#include <cstddef>
#include <cstdio>
#include <map>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/lifecycle.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/serialization_internal.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"

namespace engine {
namespace detail {

// Asked on each call and not cached, so the folder follows whichever runtime is current. An empty
// option counts as unset.
std::string ContentDir() {
  if (Runtime* r = Runtime::current(); r != nullptr && !r->options().content_dir.empty()) {
    return r->options().content_dir;
  }
  return PROJECT_CONTENT_DIR;
}

// Judges the path piece by piece between slashes: "prefabs/x" passes as "prefabs" and "x", while
// "a//b" fails on its empty piece and "a/../b" on "..".
bool IsSafeContentPath(std::string_view path) {
  // A zero character would end the name early in the C string given to fopen, so the file opened
  // would not be the path that was checked.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The <= gives a trailing slash one more round: for "a/" start becomes 2, equal to the size, and
  // the empty piece is refused. Without a trailing slash start ends at size + 1 and the loop
  // stops.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool ReadContentFile(std::string_view relative, std::string& out) {
  if (!IsSafeContentPath(relative)) return false;
  // Straight into the string: a stream and its copy cost more than the read for the large scenes.
  std::FILE* in = std::fopen((ContentDir() + "/" + std::string(relative)).c_str(), "rb");
  if (in == nullptr) return false;
  // Cleared only once the file is open, so `out` keeps its old text when the result is false.
  out.clear();
  char block[1 << 16];
  // Appends the count actually read, not the block size: a file of 70000 bytes arrives as 65536
  // and then 4464.
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) out.append(block, n);
  std::fclose(in);
  return true;
}

namespace {

// The state of building one document. The path and id tables belong to that document alone, so a
// Builder must not be used for a second one.
class Builder {
 public:
  explicit Builder(const std::string& file) { c.file = file; }

  // Its `object` and `field` say where the next error is placed, so code that moves them must put
  // them back before reporting about something else.
  LoadContext c;
  // Filled by BuildDocument from what BuildObject returns, in file order.
  std::vector<Ref<GameObject>> roots;
  std::vector<Ref<Object>> created;  // roots and assets, destroyed when the file fails
  // The first object at a path keeps it, because emplace ignores a later one: with two roots named
  // "Gun", the path "Gun" means the first.
  std::map<std::string, Ref<GameObject>> by_path;
  // Unlike a path, an id used twice is an error.
  std::map<std::string, Ref<GameObject>> by_id;

  // Builds one object, then its own keys, its components and, by recursion, its children. Null
  // means that no object could be made; after that point errors are only recorded and the work
  // goes on, so one load can report several. A returned object therefore does not mean the file is
  // good.
  Ref<GameObject> BuildObject(const Json& j, Transform* parent, const std::string& parent_path,
                              const std::function<void(Ref<Object>)>* on_created) {
    c.field.clear();
    if (!j.is_object()) {
      // The object has no path of its own yet, so the error is placed at its parent.
      c.object = parent_path;
      c.Error("expected an object, got " + JsonKind(j));
      return {};
    }
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
      if (it->is_string()) {
        name = it->get<std::string>();
      } else {
        c.object = parent_path;
        FieldScope s(c, "name");
        c.Error("expected a string, got " + JsonKind(*it));
      }
    }
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    c.object = path;
    // {"prefab": "prefabs/x"}: an instance of a prefab, named after it unless "name" says otherwise.
    Ref<GameObject> prefab;
    if (auto it = j.find("prefab"); it != j.end()) {
      FieldScope s(c, "prefab");
      if (!it->is_string()) {
        c.Error("expected a prefab path, got " + JsonKind(*it));
        return {};
      }
      prefab = LoadAssetObject(it->get<std::string>()).As<GameObject>();
      if (!prefab) {
        c.Error("the prefab '" + it->get<std::string>() + "' could not be loaded");
        return {};
      }
    }
    Ref<GameObject> go;
    if (prefab) {
      CloneContext clone;
      go = CloneDormant(*prefab, clone);
      if (go) go->set_name(name);
      // The clone's queued callbacks join this file's queue, so they run in Finish, after the file
      // has set its own values and references on the instance.
      c.after.insert(c.after.end(), clone.after.begin(), clone.after.end());
    } else {
      go = CreateDormantGameObject(name);
    }
    if (!go) {
      c.Error("no runtime is running");
      return {};
    }
    // A root is recorded before anything inside it is read, so that a later error can still
    // destroy it. on_created also runs this early and so receives an object whose components and
    // children from the file are still to come.
    if (parent == nullptr) {
      created.push_back(go);
      if (on_created != nullptr && *on_created) (*on_created)(go);
    } else {
      go->transform()->SetParent(Ref<Transform>(parent), false);
    }
    by_path.emplace(path, go);
    // Done before the file's own children are built, so on a name clash the instance's child keeps
    // the path: if the prefab has "Barrel" and the file adds another, "Gun/Barrel" means the
    // prefab's.
    if (prefab) AddPaths(*go->transform(), path);

    for (const auto& [key, value] : j.items()) {
      // These four are handled outside the loop. A new object key needs a branch below or a place
      // in this list, otherwise it is reported as unknown.
      if (key == "name" || key == "prefab" || key == "components" || key == "children") continue;
      FieldScope s(c, key);
      if (key == "id") {
        if (!value.is_string()) {
          c.Error("expected a string, got " + JsonKind(value));
        } else if (!by_id.emplace(value.get<std::string>(), go).second) {
          c.Error("the id '" + value.get<std::string>() + "' is used twice in the file");
        }
      } else if (key == "tag") {
        if (!value.is_string()) {
          c.Error("expected a string, got " + JsonKind(value));
        } else if (!IsTagDefined(value.get<std::string>())) {
          c.Error("the tag '" + value.get<std::string>() + "' is not defined");
        } else {
          go->set_tag(value.get<std::string>());
        }
      } else if (key == "layer") {
        int layer = 0;
        // A grown error count is the sign that a value failed. The range check adds to the same
        // count: 32 reads as a number, is reported, and then the last test skips set_layer.
        size_t errors = c.errors.size();
        LoadValue(layer, value, c);
        if (c.errors.size() == errors && (layer < 0 || layer > 31)) c.Error("a layer is 0..31");
        if (c.errors.size() == errors) go->set_layer(layer);
      } else if (key == "active") {
        bool active = true;
        LoadValue(active, value, c);
        go->SetActive(active);
      } else if (key == "transform") {
        LoadTransform(*go->transform(), value);
      } else {
        c.Error("unknown key");
      }
    }

    if (auto it = j.find("components"); it != j.end()) {
      FieldScope s(c, "components");
      if (!it->is_array()) {
        c.Error("expected a list, got " + JsonKind(*it));
      } else {
        // With a prefab the entries look for existing components; without one they add new ones.
        for (size_t i = 0; i < it->size(); ++i) BuildComponent(*go, (*it)[i], i, static_cast<bool>(prefab));
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        FieldScope s(c, "children");
        c.Error("expected a list, got " + JsonKind(*it));
      } else {
        for (const Json& child : *it) {
          // The result is not needed: a child that fails has recorded its error, and that alone
          // fails the file. The null keeps on_created for the root.
          BuildObject(child, go->transform().get(), path, nullptr);
          // The child's build moved the error location to its own path.
          c.object = path;
          c.field.clear();
        }
      }
    }
    return go;
  }

  // Sets only the parts that are given, so a prefab instance whose file names just "rotation"
  // keeps its position and scale.
  void LoadTransform(Transform& t, const Json& j) {
    if (!j.is_object()) return c.Error("expected an object, got " + JsonKind(j));
    for (const auto& [key, value] : j.items()) {
      FieldScope s(c, key);
      // Counted anew for each key, so a bad position does not stop a good rotation from being set.
      size_t errors = c.errors.size();
      if (key == "position") {
        Vector3 v = t.local_position();
        LoadValue(v, value, c);
        if (c.errors.size() == errors) t.set_local_position(v);
      } else if (key == "rotation") {
        Quaternion q = t.local_rotation();
        LoadValue(q, value, c);
        if (c.errors.size() == errors) t.set_local_rotation(q);
      } else if (key == "scale") {
        Vector3 v = t.local_scale();
        LoadValue(v, value, c);
        if (c.errors.size() == errors) t.set_local_scale(v);
      } else {
        c.Error("unknown key");
      }
    }
  }

  // The paths of an instance's descendants, so that the file can refer to them.
  void AddPaths(Transform& t, const std::string& path) {
    // Walks depth first: from "Gun" with a child "Barrel" that holds "Tip" it adds "Gun/Barrel"
    // and then "Gun/Barrel/Tip". Of siblings with the same name only the first can be reached.
    for (int i = 0; i < t.child_count(); ++i) {
      Ref<Transform> child = t.GetChild(i);
      std::string child_path = path + "/" + child->game_object()->name();
      by_path.emplace(child_path, child->game_object());
      AddPaths(*child, child_path);
    }
  }

  // On a prefab instance an entry sets fields of the instance's component of that type.
  void BuildComponent(GameObject& go, const Json& j, size_t index, bool on_instance) {
    FieldScope at(c, index);
    // The order matters: [] on a const Json needs an object that has the key, so both are tested
    // before it is used.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      return c.Error("expected {\"type\": \"ClassName\", \"fields\": {...}}, got " + JsonKind(j));
    }
    const std::string& type = j["type"].get_ref<const std::string&>();
    const ContentType* info = FindContentType(type);
    if (info == nullptr) return c.Error("unknown component type '" + type + "'");
    // RegisterType sets `add` for component classes only, so the call below relies on this test.
    if (!info->is_component) return c.Error("'" + type + "' is not a component");
    for (const auto& [key, value] : j.items()) {
      if (key != "type" && key != "fields" && key != "enabled") {
        FieldScope s(c, key);
        c.Error("unknown key");
      }
    }
    Component* comp = nullptr;
    if (on_instance) {
      for (Component* existing : ComponentsOf(go)) {
        // Compares the exact class, so a derived component does not match its base's name. The
        // first match is taken: two entries of one type both set the same component.
        if (typeid(*existing) == *info->type) {
          comp = existing;
          break;
        }
      }
      if (comp == nullptr) return c.Error("the prefab instance has no '" + type + "' to set");
    } else {
      comp = info->add(go);
    }
    if (comp == nullptr) return c.Error("could not add '" + type + "'");
    // Field paths read "Type.field" from here on.
    std::string saved = c.field;
    c.field = type;
    auto fields = j.find("fields");
    // An entry without "fields" still goes through LoadContent with an empty object, because that
    // is where OnAfterDeserialize is queued.
    LoadContent(*info, *comp, fields != j.end() ? *fields : Json::object(), c);
    // Errors about "enabled" name the entry in the list again, not the type.
    c.field = saved;
    // A behaviour the level leaves switched off: it wakes, but gets no OnEnable and no frame
    // messages until code enables it.
    if (auto enabled = j.find("enabled"); enabled != j.end()) {
      FieldScope s(c, "enabled");
      auto* behaviour = dynamic_cast<Behaviour*>(comp);
      if (!enabled->is_boolean()) return c.Error("expected true or false, got " + JsonKind(*enabled));
      if (behaviour == nullptr) return c.Error("'" + type + "' is not a behaviour: it has no enabled flag");
      behaviour->set_enabled(enabled->get<bool>());
    }
  }

  // Creates the asset, records and names it, announces it through on_created and only then loads
  // its fields, so that a file loaded on the way can already refer back to it.
  void BuildAsset(const Json& doc, const std::function<void(Ref<Object>)>& on_created) {
    c.object.clear();
    c.field.clear();
    const Json& type_json = doc["asset"];
    if (!type_json.is_string()) return c.Error("\"asset\" must name the asset's class");
    const std::string& type = type_json.get_ref<const std::string&>();
    const ContentType* info = FindContentType(type);
    if (info == nullptr) return c.Error("unknown asset type '" + type + "'");
    // RegisterType leaves `create` null for components and for classes without a default
    // constructor.
    if (info->create == nullptr) return c.Error("'" + type + "' is not an asset class");
    Object* asset = info->create();
    if (asset == nullptr) return c.Error("no runtime is running");
    Ref<Object> ref(asset);
    created.push_back(ref);
    // Takes the file name without folder and extension: "content/tables/guns.json" gives "guns".
    // With no slash, npos + 1 wraps to 0 and the whole name is used.
    std::string stem = c.file.substr(c.file.find_last_of('/') + 1);
    if (size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
    asset->set_name(stem);
    if (on_created) on_created(ref);
    c.object = stem;
    auto fields = doc.find("fields");
    LoadContent(*info, *asset, fields != doc.end() ? *fields : Json::object(), c);
  }

  // Needs the path and id tables complete, so it runs after the whole document is built. A
  // reference that fails does not stop the others from being tried and reported.
  void Resolve() {
    for (LoadContext::PendingRef& r : c.refs) {
      // Puts the error location back to where the reference was read.
      c.object = r.object;
      c.field = r.field;
      Object* target = nullptr;
      std::string what;
      // Find has already recorded the error. A null reference is no failure and goes on to
      // BindReference with a null target.
      if (!Find(r.target, r.type_name, target, what)) continue;
      if (!BindReference(*r.shape, r.slot, target)) c.Error("the reference to " + what + " is not a " + r.type_name);
    }
  }

  // True with a null target means the file says null; false means an error was recorded. `what`
  // gets the wording for an error the caller may add.
  bool Find(const Json& reference, const std::string& type_name, Object*& target, std::string& what) {
    target = nullptr;
    if (reference.is_null()) return true;
    // Exactly one key with a string value is accepted, so {"object": "A", "id": "b"} is refused
    // instead of one key winning.
    if (!reference.is_object() || reference.size() != 1 || !reference.begin().value().is_string()) {
      c.Error("expected null, {\"object\": path}, {\"id\": id} or {\"asset\": path}, got " + reference.dump());
      return false;
    }
    const std::string& kind = reference.begin().key();
    const std::string& name = reference.begin().value().get_ref<const std::string&>();
    if (kind == "object" || kind == "id") {
      auto& table = kind == "object" ? by_path : by_id;
      auto it = table.find(name);
      // An entry whose object no longer exists counts as missing too.
      if (it == table.end() || !it->second) {
        c.Error("dangling reference: no object with " + kind + " '" + name + "' in the file");
        return false;
      }
      target = it->second.get();
      what = "'" + name + "'";
      return true;
    }
    if (kind == "asset") {
      // The field's type decides the loader, since the reference itself does not say whether the
      // path means a text file or a built asset.
      Ref<Object> asset = type_name == "TextAsset" ? Ref<Object>(LoadTextAsset(name)) : LoadAssetObject(name);
      if (!asset) {
        c.Error("dangling reference: the asset '" + name + "' could not be loaded");
        return false;
      }
      target = asset.get();
      what = "asset '" + name + "'";
      return true;
    }
    c.Error("expected null, {\"object\": path}, {\"id\": id} or {\"asset\": path}, got " + reference.dump());
    return false;
  }

  // Call it only after Resolve has left no errors: the callbacks may read any field, references
  // included.
  void Finish() {
    for (ISerializationCallbackReceiver* r : c.after) Deliver("OnAfterDeserialize", [&] { r->OnAfterDeserialize(); });
  }

  // Goes through `created` because `roots` never holds an asset. Prefabs and assets loaded for
  // references are not in the list and are left alone. The pending references point into the
  // destroyed objects, so Resolve must not run afterwards.
  void Abort() {
    for (const Ref<Object>& o : created) Object::Destroy(o);
    roots.clear();
  }
};

}  // namespace

namespace {
struct SceneSection {
  std::string key;
  SceneSectionFn fn;
};
// Function-local: registrations run from other modules' static initialisers.
std::vector<SceneSection>& SceneSections() {
  static std::vector<SceneSection> sections;
  return sections;
}
// Serves two checks: it refuses a second reader for a key, and it lets a registered key pass as
// known in a scene document.
bool IsSceneSection(std::string_view key) {
  for (const SceneSection& s : SceneSections()) {
    if (s.key == key) return true;
  }
  return false;
}
}  // namespace

// False for a null reader or a taken key; the first reader stays. Registration has to come before
// a scene with the key is built, or that scene fails on an unknown key.
bool RegisterSceneSection(std::string key, SceneSectionFn fn) {
  if (fn == nullptr || IsSceneSection(key)) return false;
  SceneSections().push_back({std::move(key), fn});
  return true;
}

// Calls the readers in the order they were registered, and also those whose key the scene lacks,
// so a reader must handle null.
void RunSceneSections(std::string_view scene, const Json& doc, const std::string& file) {
  static const Json kNone;
  for (const SceneSection& s : SceneSections()) {
    const bool present = doc.is_object() && doc.contains(s.key);
    // The presence test guards the const [], which must not be used with a missing key.
    s.fn(scene, present ? doc[s.key] : kNone, file);
  }
}

ContentBuild BuildDocument(const Json& doc, const std::string& file, std::string_view expected_kind,
                           const std::function<void(Ref<Object>)>& on_created) {
  Builder b(file);
  ContentBuild out;
  const char* kind = nullptr;
  if (doc.is_object()) {
    for (const char* k : {"objects", "prefab", "asset"}) {
      // Null stands for no kind found and "" for more than one: with both "prefab" and "asset",
      // kind becomes "prefab" and then "". Both cases end in the same error below.
      if (doc.contains(k)) kind = kind == nullptr ? k : "";
    }
  }
  if (kind == nullptr || *kind == '\0') {
    // Callers ask for "scene" while the file's key is "objects", so the name is mapped before
    // comparing. A scene where a prefab is expected reports "this file holds a scene, not a
    // prefab"; an empty expected_kind accepts all three.
    b.c.Error("expected one of {\"objects\": [...]}, {\"prefab\": {...}} or {\"asset\": \"ClassName\", ...}");
  } else if (std::string_view k = std::string_view(kind) == "objects" ? "scene" : kind;
             !expected_kind.empty() && k != expected_kind) {
    b.c.Error("this file holds a " + std::string(k) + ", not a " + std::string(expected_kind));
  } else {
    for (const auto& [key, value] : doc.items()) {
      // Besides the kind's own key, only an asset may carry "fields" and only a scene may carry
      // registered sections. An unknown key does not stop the build, so its error appears together
      // with those found inside.
      if (key != kind && !(std::string_view(kind) == "asset" && key == "fields") &&
          !(std::string_view(kind) == "objects" && IsSceneSection(key))) {
        FieldScope s(b.c, key);
        b.c.Error("unknown key");
      }
    }
    if (std::string_view(kind) == "objects") {
      const Json& objects = doc["objects"];
      if (!objects.is_array()) {
        b.c.Error("\"objects\" must be a list");
      } else {
        for (const Json& o : objects) {
          if (Ref<GameObject> root = b.BuildObject(o, nullptr, "", nullptr)) b.roots.push_back(root);
        }
      }
    } else if (std::string_view(kind) == "prefab") {
      if (Ref<GameObject> root = b.BuildObject(doc["prefab"], nullptr, "", &on_created)) b.roots.push_back(root);
    } else {
      b.BuildAsset(doc, on_created);
    }
    // Skipped after an error, since objects that could not be built would also show up as dangling
    // references and hide the real cause.
    if (b.c.errors.empty()) b.Resolve();
  }
  // Tested again because Resolve may have added errors.
  if (!b.c.errors.empty()) {
    b.Abort();
    out.errors = std::move(b.c.errors);
    return out;
  }
  b.Finish();
  out.roots = std::move(b.roots);
  // BuildAsset records exactly one object, so the front is the asset. For the other kinds
  // `created` holds the roots, hence the test of the kind.
  if (std::string_view(kind) == "asset" && !b.created.empty()) out.asset = b.created.front();
  return out;
}

ContentBuild BuildText(std::string_view text, const std::string& file, std::string_view expected_kind) {
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested next.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    ContentBuild out;
    out.errors.push_back(file + ": not valid JSON");
    return out;
  }
  return BuildDocument(doc, file, expected_kind);
}

ContentBuild BuildSceneFile(std::string_view name, Json& doc) {
  const std::string file = "scenes/" + std::string(name) + ".json";
  std::string text;
  // The name is checked by itself because the joined path can hide a fault: an empty name gives
  // "scenes/.json", which would pass.
  if (!IsSafeContentPath(name) || !ReadContentFile(file, text)) {
    ContentBuild out;
    out.errors.push_back("Scene '" + std::string(name) + "' couldn't be loaded: there is no content/" + file);
    return out;
  }
  doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    ContentBuild out;
    out.errors.push_back("content/" + file + ": not valid JSON");
    return out;
  }
  // "content/" is only a label for the errors; the file was read from ContentDir(), which may be
  // another folder.
  return BuildDocument(doc, "content/" + file, "scene");
}

void LogBuildErrors(const ContentBuild& build) {
  for (const std::string& e : build.errors) EngineLog(LogType::Error, e);
}

}  // namespace detail

ContentCheck::ContentCheck() {
  // The loader reports what fails inside the files a file refers to only through the log, and the
  // game's own table checks log too: the log is where every error of the check shows.
  listener_ = Application::log_message_received().AddListener(
      [this](const std::string& condition, const std::string&, LogType type) {
        // Keeps only the message text, and lets warnings and plain log lines pass.
        if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception) AddError(condition);
      });
}

// The listener holds `this`, so it must be gone before the object is.
ContentCheck::~ContentCheck() { Application::log_message_received().RemoveListener(listener_); }

// True means only that the scene was built. Errors that `read` adds, or that reached the log
// meanwhile, do not change the result, so a caller must look at errors() as well.
bool ContentCheck::CheckScene(std::string_view name, const SceneReader& read) {
  detail::Json doc;
  detail::ContentBuild build = detail::BuildSceneFile(name, doc);
  for (const std::string& e : build.errors) AddError(e);
  if (!build.ok()) return false;
  if (read) read(build.roots);
  // One scene at a time: the arenas' pools are large, and nothing of a dormant scene receives a
  // message on the way out.
  for (const Ref<GameObject>& root : build.roots) Object::Destroy(root);
  detail::RunDestructionPass();
  return true;
}

// The set tells whether a text is new and the vector keeps the order. Texts must match exactly to
// count as the same error.
void ContentCheck::AddError(const std::string& error) {
  // A prefab that fails is tried again by each file that refers to it, and says the same each time.
  if (seen_.insert(error).second) errors_.push_back(error);
}

std::string PrintFields(const Object& object) {
  using detail::Json;
  // typeid on the reference gives the object's actual class, so a component held as a Component*
  // is printed with its own fields. A class that is not registered prints its type name alone.
  auto print_one = [](const Object& o) -> Json {
    const detail::ContentType* t = detail::FindContentType(typeid(o));
    if (t == nullptr) return Json{{"type", detail::ContentTypeName(typeid(o))}};
    return Json{{"type", t->name}, {"fields", detail::PrintContent(*t, o)}};
  };
  if (const auto* go = dynamic_cast<const GameObject*>(&object)) {
    Json comps = Json::array();
    for (const Component* c : detail::ComponentsOf(*go)) {
      // An unregistered Transform would print nothing but its type name, so it is left out; other
      // unregistered components still show theirs.
      if (dynamic_cast<const Transform*>(c) != nullptr && detail::FindContentType(typeid(*c)) == nullptr) continue;
      comps.push_back(print_one(*c));
    }
    return Json{{"name", go->name()}, {"tag", go->tag()}, {"layer", go->layer()}, {"active", go->active_self()},
                {"components", comps}}
        .dump();
  }
  return print_one(object).dump();
}

}  // namespace engine
