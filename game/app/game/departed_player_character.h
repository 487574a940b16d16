#pragma once

class c_scene_object_character;
class mm_physics_scene;

// The character of a player who left stays in the world as a body nobody controls: released
// from seats, ladders and what it carried, its physics rebuilt with both bodies unable to
// turn, so it lies where it was.
void departed_player_character_release(mm_physics_scene& physics, c_scene_object_character& character);
