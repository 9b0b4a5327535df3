/*
 * Binds the text names of the two navigation components' data members to pointers to those
 * members, one static table per class.
 */
#include "engine/navigation/off_mesh_link.h"

namespace engine {

// The strings are independent of the C++ identifiers: renaming a member forces an edit to its
// pointer here, but the compiler won't notice a name left behind.
const FieldTable<OffMeshLink> OffMeshLink::fields{{"start_transform", &OffMeshLink::start_transform},
                                                  {"end_transform", &OffMeshLink::end_transform},
                                                  {"bi_directional", &OffMeshLink::bi_directional},
                                                  {"area", &OffMeshLink::area},
                                                  {"activated", &OffMeshLink::activated}};

// Holds no values: defaults such as the 4 by 4 by 4 size come from the member initialisers in the
// class.
const FieldTable<NavMeshModifierVolume> NavMeshModifierVolume::fields{{"size", &NavMeshModifierVolume::size},
                                                                      {"center", &NavMeshModifierVolume::center},
                                                                      {"area", &NavMeshModifierVolume::area}};

}  // namespace engine
