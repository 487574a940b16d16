#pragma once

class c_game_state_logic;
class c_scene;
class c_scene_object_character;

// The sky's colours and the sun and moon at a time of day, around the camera, without a
// world tick: what a paused game and a photo with its own time of day still show.
void session_tick_hold_sky(const c_game_state_logic& logic, c_scene& world, float time_of_day);

// Photo mode: the sky at the photo's time of day (or, paused, the clock's), and the view at
// the player's eyes, turned with the player when the photo rolls with it.
void session_tick_photo_environment(c_game_state_logic& logic, c_scene& world, bool world_runs,
                                    const c_scene_object_character* character);
