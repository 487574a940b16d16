#include "game/vehicle/components/wheel/wheel_wake.h"

#include "engine/physics/mm_physics_scene.h"

#include <cmath>

namespace
{

constexpr float wheel_wake_least_change = 0.001f;

// A value that is not a number never counts as a move, or it would wake the body every tick.
bool wheel_wake_moved(float last, float now)
{
    return std::isfinite(now) && !(std::fabs(now - last) < wheel_wake_least_change);
}

} // namespace

void wheel_wake_on_change(wheel_wake_inputs& last, const wheel_wake_inputs& now, mm_physics_scene& scene,
                          mm_physics_scene_object* body, mm_physics_scene_object* sphere)
{
    if (!wheel_wake_moved(last.brake, now.brake) && !wheel_wake_moved(last.steering, now.steering) &&
        !wheel_wake_moved(last.drive, now.drive))
        return;
    last = now;
    if (body != nullptr)
        scene.activate(body);
    if (sphere != nullptr)
        scene.activate(sphere);
}
