#pragma once

#include <cstdint>

class c_scene_object_animal;
class c_scene_object_character;
class c_scene_vehicle_group;
class mm_physics_scene;

// A sea animal seizes a character (limp, by a ragdoll body in its jaws) or a whole vehicle
// (by its heaviest body with physics).

// The ninth ragdoll body is held, the last when there are fewer, none without bodies.
// Returns the animal's object id.
uint32_t animal_grab_character(mm_physics_scene& scene, c_scene_object_animal& animal,
                               c_scene_object_character& character);
// A released character gets up unless its health is gone, then it stays a ragdoll.
void animal_release_character(mm_physics_scene& scene, c_scene_object_animal& animal);
// Bodies without physics, or whose mass is not positive, are never chosen; with none left
// nothing is held.
void animal_grab_vehicle(mm_physics_scene& scene, c_scene_object_animal& animal, c_scene_vehicle_group& vehicle);
// Lets go of the vehicle body it holds; nothing when it holds none.
void animal_release_vehicle(mm_physics_scene& scene, c_scene_object_animal& animal);
