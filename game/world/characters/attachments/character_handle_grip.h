#pragma once

class c_scene_object_character;
class c_scene_vehicle_component_handle;
class mm_physics_scene;

// A character's hands on vehicle handles. Grip 1 is the right hand, grip 2 the left. Each
// hand grips at most one handle, and one handle takes at most one hand of a character: the
// other hand lets go. The handle lists the character once per gripping hand.
void character_grab_handle_grip_1(mm_physics_scene& scene, c_scene_object_character& character,
                                  c_scene_vehicle_component_handle& handle);
void character_grab_handle_grip_2(mm_physics_scene& scene, c_scene_object_character& character,
                                  c_scene_vehicle_component_handle& handle);
// Letting go of nothing only clears the hand's active flag.
void character_release_grip_1(c_scene_object_character& character);
void character_release_grip_2(c_scene_object_character& character);
