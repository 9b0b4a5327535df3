#pragma once
// Rebuilds the explicit navigation targets of one selectable from engine searches, from containers
// and from ordered candidate lists, skipping targets that are hidden.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/selectable.h"
#include "src/run/navigation_registry.h"

namespace game {

class SelectableNavigation : public NavigationNode {
 public:
  engine::Ref<engine::Selectable> target;
  std::vector<engine::Ref<engine::Selectable>> upCandidates;
  std::vector<engine::Ref<engine::Selectable>> downCandidates;
  std::vector<engine::Ref<engine::Selectable>> leftCandidates;
  std::vector<engine::Ref<engine::Selectable>> rightCandidates;
  bool applyCandidatesInAuto = false;
  bool autoNeighbours = false;
  bool findUp = false;
  bool findDown = false;
  bool findLeft = false;
  bool findRight = false;
  bool upFromContainer = false;
  bool downFromContainer = false;
  bool leftFromContainer = false;
  bool rightFromContainer = false;
  engine::Ref<engine::Transform> upContainer;
  engine::Ref<engine::Transform> downContainer;
  engine::Ref<engine::Transform> leftContainer;
  engine::Ref<engine::Transform> rightContainer;
  bool rebuiltForMenu = false;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void RebuildNavigation() override { RebuildFromRegistry(); }
  void RebuildFromRegistry() { Rebuild(); }
  void Rebuild();
  // The first entry whose object is active in the hierarchy, else the fallback.
  static engine::Ref<engine::Selectable> FirstActive(const std::vector<engine::Ref<engine::Selectable>>& candidates,
                                                     engine::Ref<engine::Selectable> fallback);

  static const engine::FieldTable<SelectableNavigation> fields;

 private:
  void Register();
  void Unregister();
};

}  // namespace game
