#pragma once

class mm_file_system;
struct c_custom_game;

// The custom game's saved world copied into the user folder "working", replacing what was
// there: the benchmark's from the game's data, else the player's from "saves/". A name that
// could leave its folder (empty, ".", "..", or with a slash) copies nothing and logs one
// line. Whether the copy was made.
bool session_copy_save_to_working(mm_file_system& files, const c_custom_game& game);
