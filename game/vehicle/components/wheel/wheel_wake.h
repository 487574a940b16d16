#pragma once

class mm_physics_scene;
class mm_physics_scene_object;

// What a wheel or track wheel takes from its inputs in a tick: its brake (the handbrake
// counts as full), its steering and the speed its shaft drives it at, as the wheel uses them.
struct wheel_wake_inputs
{
    float brake = 0.0f;
    float steering = 0.0f;
    float drive = 0.0f;
};

// A body asleep in the physics feels neither a new hinge motor nor a turned steering frame,
// so a wheel whose brake, steering or drive moved wakes its body and its own sphere, as a
// driven rail bogie does. `last` holds the inputs they were last woken for: changes below a
// thousandth (a shaft's speed settling in its last digits) add up until they count.
void wheel_wake_on_change(wheel_wake_inputs& last, const wheel_wake_inputs& now, mm_physics_scene& scene,
                          mm_physics_scene_object* body, mm_physics_scene_object* sphere);
