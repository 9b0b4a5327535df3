/*
 * Ties the names that content uses to the agent's tunable data members, so that loading can fill
 * them in.
 */
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {

// Entries are pointers to members, so a write through them runs no setter such as set_speed or
// set_area_mask. Run-time state such as crowd_index_ and path_pending_ has no entry here.
const FieldTable<NavMeshAgent> NavMeshAgent::fields{
    {"speed", &NavMeshAgent::speed_},
    {"acceleration", &NavMeshAgent::acceleration_},
    {"angular_speed", &NavMeshAgent::angular_speed_},
    {"stopping_distance", &NavMeshAgent::stopping_distance_},
    {"radius", &NavMeshAgent::radius_},
    {"height", &NavMeshAgent::height_},
    {"auto_braking", &NavMeshAgent::auto_braking_},
    {"update_position", &NavMeshAgent::update_position_},
    {"update_rotation", &NavMeshAgent::update_rotation_},
    {"avoidance_priority", &NavMeshAgent::avoidance_priority_},
    {"area_mask", &NavMeshAgent::area_mask_},
    {"agent_type_id", &NavMeshAgent::agent_type_id_},
    {"obstacle_avoidance_type", &NavMeshAgent::obstacle_avoidance_type_},
    {"auto_traverse_off_mesh_link", &NavMeshAgent::auto_traverse_off_mesh_link_}};

}  // namespace engine
