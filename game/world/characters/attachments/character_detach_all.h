#pragma once

class c_scene_object_character;
class c_scene_object_creature;
class mm_physics_scene;

// Undoes every link of the character, in order: grips (left, then right), seat, ladder,
// what it carries, its carrier, the animal or creature holding it, the rope it holds.
// Links that are not set are skipped; a second call changes nothing.
void character_detach_all(mm_physics_scene& scene, c_scene_object_character& character);

// Undoes the creature's seat, its carrier and what it holds in its mouth.
void creature_detach_all(mm_physics_scene& scene, c_scene_object_creature& creature);
