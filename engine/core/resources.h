#pragma once
// Resources::Load<T>(path): content by path under content/, without the extension.
#include <string_view>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/text_asset.h"

namespace engine {

namespace detail {
// A prefab's dormant root or an asset, loaded once per runtime; null (with the errors logged) when
// the file is missing or invalid.
Ref<Object> LoadAssetObject(std::string_view path);
// The text of path.txt, .csv, .tsv or .json, loaded once per runtime.
Ref<TextAsset> LoadTextAsset(std::string_view path);
}  // namespace detail

class Resources {
 public:
  Resources() = delete;
  // A prefab (as its root GameObject, or the root's first T component), an asset or a TextAsset;
  // null when missing, invalid or of another type.
  template <class T>
  static Ref<T> Load(std::string_view path) {
    if constexpr (std::is_same_v<T, TextAsset>) {
      return detail::LoadTextAsset(path);
    } else {
      Ref<Object> o = detail::LoadAssetObject(path);
      if constexpr (std::is_base_of_v<Component, T>) {
        if (Ref<GameObject> go = o.As<GameObject>()) return go->GetComponent<T>();
      }
      return o.As<T>();
    }
  }
};

}  // namespace engine
