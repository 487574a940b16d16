#pragma once

class c_scene_object_character;

// The canopy is packed away: a character still in the parachute's fall pose drops into the
// plain fall with its clip.
void character_fold_parachute(c_scene_object_character& character);
