#pragma once

class c_scene_object_character;
class mm_physics_scene;

// Stops a climb out of water that is running: the counter goes to 0 and the foot joint's
// pivot back to its rest point.
void character_cancel_climb(mm_physics_scene& scene, c_scene_object_character& character);
