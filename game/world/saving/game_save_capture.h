#pragma once

class c_game_save_thread_task;
class c_scene;
class mm_file_system;

// What a save needs of the world at one instant, taken on the logic thread into the task
// (before it is queued): the scene record as a binary snapshot, the tree and oil-spill
// state files' bytes, and per vehicle of the container its group as a binary snapshot and
// its state file text. The addon scripts' saved data is added by the scripting layer,
// which holds it.
void game_save_capture_world(c_scene& scene, mm_file_system& files, c_game_save_thread_task& task);
