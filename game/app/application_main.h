#pragma once

#include "engine/platform/mm_platform.h"
#include "game/app/c_application.h"

// Called after each drawn frame of the main loop; false ends the loop as the window's close
// button does. A test driver plays the running game through it.
using application_frame_observer = bool (*)(mm_platform& platform, c_application& application);

// The whole program: start-up, the main loop and shutdown. Returns the exit code: 0 after
// the loop, 1 when the online service is not running or no window can be opened.
// `tick_observer` goes to every running game (c_application_state_game.h).
int application_main(int argc, char** argv, application_frame_observer observer = nullptr,
                     game_tick_observer tick_observer = nullptr);

// The pieces of the command line as one text, separated by blanks.
mm_string application_join_arguments(int argc, char** argv);

// The shutdown of a run whose window was open: saves the graphics settings with the
// crash marker cleared, stops the state machine and the network thread, closes the window and
// the audio device.
void application_shutdown(mm_platform& platform, c_application& application);
