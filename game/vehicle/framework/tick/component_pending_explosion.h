#pragma once

class c_scene_vehicle_component_base;
struct vehicle_component_post_update_args;

// Hands on an explosion a block armed when it was hit: the flag is cleared, and while the
// "vehicle_damage" setting is on and the entry is not suppressed the block goes on the
// tick's ignition list.
void component_hand_on_explosion(bool& pending, c_scene_vehicle_component_base& component,
                                 const vehicle_component_post_update_args& args);
