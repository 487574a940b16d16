#pragma once

class c_scene_object_character;
class mm_physics_scene;

// A player's character that another peer steers follows that peer's samples, not physics:
// kinematic, unturning. AI characters and the local character are left dynamic.
void character_apply_remote_physics_rule(mm_physics_scene& scene, c_scene_object_character& character);

// Both capsules stop turning and lose their spin (angular factor and velocity 0).
void character_stop_turning(mm_physics_scene& scene, c_scene_object_character& character);
