#pragma once

class c_scene_object_character;

// The rope end the character holds is let go: the rope is marked to go with the next rope
// tick, held by no peer, and the character holds nothing. Nothing when it holds no end.
void character_let_go_of_rope(c_scene_object_character& character);
