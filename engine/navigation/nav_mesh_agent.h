#pragma once
// NavMeshAgent: a member of the scene's crowd that walks the navmesh towards its destination.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class OffMeshLink;

enum class ObstacleAvoidanceType {
  NoObstacleAvoidance = 0,
  LowQualityObstacleAvoidance = 1,
  MedQualityObstacleAvoidance = 2,
  GoodQualityObstacleAvoidance = 3,
  HighQualityObstacleAvoidance = 4,
};
ENGINE_ENUM(ObstacleAvoidanceType, NoObstacleAvoidance, LowQualityObstacleAvoidance, MedQualityObstacleAvoidance,
            GoodQualityObstacleAvoidance, HighQualityObstacleAvoidance);

// The off-mesh link an agent is standing on.
struct OffMeshLinkData {
  Vector3 start_pos;
  Vector3 end_pos;
  bool valid = false;
  bool activated = false;
};

namespace navigation_detail {
struct AgentAccess;
}

class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // Asks for a path to p (planned in the next navigation phase); false, with an error logged, when the
  // agent is not on the mesh or p has no mesh point near it.
  bool SetDestination(Vector3 p);
  Vector3 destination() const { return destination_; }
  void set_destination(Vector3 p) { SetDestination(p); }
  // The crowd's velocity; setting it replaces the current one (the crowd steers on from it).
  Vector3 velocity() const;
  void set_velocity(Vector3 v);

  // Stopped agents keep their path and stand still.
  bool is_stopped() const { return is_stopped_; }
  void set_is_stopped(bool stopped);

  float speed() const { return speed_; }
  void set_speed(float v);
  float acceleration() const { return acceleration_; }
  void set_acceleration(float v);
  float angular_speed() const { return angular_speed_; }  // degrees per second
  void set_angular_speed(float v) { angular_speed_ = v; }
  float stopping_distance() const { return stopping_distance_; }
  void set_stopping_distance(float v) { stopping_distance_ = v; }
  float radius() const { return radius_; }
  void set_radius(float v);
  float height() const { return height_; }
  void set_height(float v);
  bool auto_braking() const { return auto_braking_; }
  void set_auto_braking(bool on) { auto_braking_ = on; }
  // False: the agent moves on the mesh but the transform is left alone; back to true, the transform
  // jumps to the agent. While true, moving the transform moves the agent.
  bool update_position() const { return update_position_; }
  void set_update_position(bool on);
  // True: the transform yaws towards the velocity at angular_speed.
  bool update_rotation() const { return update_rotation_; }
  void set_update_rotation(bool on) { update_rotation_ = on; }
  // Stored only: the crowd has no priorities.
  int avoidance_priority() const { return avoidance_priority_; }
  void set_avoidance_priority(int v) { avoidance_priority_ = v; }
  // Areas the agent may walk (bit i = area i).
  int area_mask() const { return area_mask_; }
  void set_area_mask(int mask);
  // Only agent type 0 exists.
  int agent_type_id() const { return agent_type_id_; }
  void set_agent_type_id(int id) { agent_type_id_ = id; }
  ObstacleAvoidanceType obstacle_avoidance_type() const { return obstacle_avoidance_type_; }
  void set_obstacle_avoidance_type(ObstacleAvoidanceType type);
  // True (default): the crowd crosses links itself; false: the agent halts at a link for the game.
  bool auto_traverse_off_mesh_link() const { return auto_traverse_off_mesh_link_; }
  void set_auto_traverse_off_mesh_link(bool on) { auto_traverse_off_mesh_link_ = on; }

  // Distance along the path to its end; +Infinity while the path is pending, 0 without a path.
  float remaining_distance() const;
  // remaining_distance() < limit, without walking a path whose end is plainly farther than limit.
  bool IsRemainingDistanceBelow(float limit) const;
  // True from SetDestination until the next navigation phase has planned the path.
  bool path_pending() const { return path_pending_; }
  bool is_on_nav_mesh() const;
  bool is_on_off_mesh_link() const;
  // A hint for loops over many agents: asks the cache for the crowd's record of this agent (its
  // state, velocity and target), which the getters above and SetDestination read. Changes nothing.
  void PrefetchCrowdRecord() const;
  OffMeshLinkData current_off_mesh_link_data() const;

  // Ends a crossing made by hand: the agent re-enters at the link's end and plans to its destination.
  void CompleteOffMeshLink();
  // Moves the agent along the surface by offset, without following the path.
  void Move(Vector3 offset);
  // Snaps the agent onto the mesh at p; clears the path and link, keeps the destination (and plans to
  // it again when one was set). False, with a log line, when p has no mesh point near it.
  bool Warp(Vector3 p);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Content fields (loaded through the field table).
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angular_speed_ = 120.0f;
  float stopping_distance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool auto_braking_ = true;
  bool update_position_ = true;
  bool update_rotation_ = true;
  int avoidance_priority_ = 50;
  int area_mask_ = -1;
  int agent_type_id_ = 0;
  ObstacleAvoidanceType obstacle_avoidance_type_ = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  bool auto_traverse_off_mesh_link_ = true;

  static const FieldTable<NavMeshAgent> fields;

 private:
  friend struct navigation_detail::AgentAccess;

  // remaining_distance(), exact below limit; otherwise some value >= limit.
  float RemainingDistance(float limit) const;

  // What the crowd's loops and the game read of every agent each frame, next to the content
  // fields above; the destinations and the link's ends after them.
  int crowd_index_ = -1;          // index in the crowd, -1 when not in it
  // Manual crossing of an off-mesh link: the agent is out of the crowd until Warp/CompleteOffMeshLink.
  bool on_link_ = false;
  bool has_destination_ = false;  // a destination is kept (set and not lost)
  bool path_pending_ = false;
  bool is_stopped_ = false;
  bool arrived_ = false;          // within stopping distance: held still
  Vector3 position_;              // where the agent is (the crowd's position, or on the link)
  Vector3 destination_;
  Vector3 target_;                // the snapped destination the crowd walks to
  uint64_t mesh_version_ = 0;     // the navmesh build the crowd index belongs to
  OffMeshLinkData link_;
};

}  // namespace engine
