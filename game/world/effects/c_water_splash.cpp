#include "game/world/effects/c_water_splash.h"

#include <cmath>

c_water_splash* water_splash_create(c_resource_manager_deferred* resources, const mm_vec3_f64& position,
                                    c_water_splash_list& splashes, float strength)
{
    // The droplets' geometry comes with the splash drawing; nothing to request yet.
    (void)resources;
    if (!std::isfinite(strength) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
        return nullptr;
    auto* splash = new c_water_splash();
    splash->position = position;
    splash->strength = strength;
    splashes.push_back_owned(splash);
    return splash;
}
