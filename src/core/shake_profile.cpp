#include "src/core/shake_profile.h"

namespace game {

const engine::FieldTable<ShakeProfile> ShakeProfile::fields{{"duration", &ShakeProfile::duration},
                                                            {"position_amplitude", &ShakeProfile::position_amplitude},
                                                            {"rotation_amplitude", &ShakeProfile::rotation_amplitude},
                                                            {"frequency", &ShakeProfile::frequency},
                                                            {"axes", &ShakeProfile::axes}};

}  // namespace game
