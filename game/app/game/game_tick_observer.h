#pragma once

class c_application_data;
class c_application_state_game;

// Called at the end of every session tick on the thread that ran it, under its lock: a test
// driver reads the world there, tick by tick.
using game_tick_observer = void (*)(c_application_state_game& game, c_application_data& data);
