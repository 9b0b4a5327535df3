/*
 * Defines the table that ties each data member of a camera shake's profile to a text name.
 */
#include "src/core/shake_profile.h"

namespace game {

// The text name and the member pointer are independent: renaming a member means changing only the
// pointer here, while editing the text changes the name by which the field is known.
const engine::FieldTable<ShakeProfile> ShakeProfile::fields{{"duration", &ShakeProfile::duration},
                                                            {"settle_speed", &ShakeProfile::settle_speed},
                                                            {"shake_speed", &ShakeProfile::shake_speed},
                                                            {"position_amplitude", &ShakeProfile::position_amplitude},
                                                            {"position_rate", &ShakeProfile::position_rate},
                                                            {"position_axes", &ShakeProfile::position_axes},
                                                            {"rotation_amplitude", &ShakeProfile::rotation_amplitude},
                                                            {"rotation_rate", &ShakeProfile::rotation_rate},
                                                            {"rotation_axes", &ShakeProfile::rotation_axes}};

}  // namespace game
