/*
 * Ties text keys to the members of a recoil profile. A member added to the struct takes part in
 * its equality test at once, but has no key until it gets a pair here.
 */
#include "src/core/recoil_profile.h"

namespace game {

const engine::FieldTable<RecoilProfile> RecoilProfile::fields{
    {"cooldown", &RecoilProfile::cooldown},
    {"linear_falloff", &RecoilProfile::linear_falloff},
    {"position_amplitude", &RecoilProfile::position_amplitude},
    {"position_decay", &RecoilProfile::position_decay},
    {"position_frequency", &RecoilProfile::position_frequency},
    {"rotation_amplitude", &RecoilProfile::rotation_amplitude},
    {"rotation_decay", &RecoilProfile::rotation_decay},
    {"rotation_frequency", &RecoilProfile::rotation_frequency},
    {"shake", &RecoilProfile::shake}};

}  // namespace game
