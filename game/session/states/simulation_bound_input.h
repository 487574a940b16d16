#pragma once

#include <cstdint>

class c_camera_controller;
class c_event_game_to_logic_queue;
class c_game_state_simulation;

// The simulation's bound inputs: one physical input (a key, a mouse button or a pad button)
// pressed (1) or released (0) goes through the actions it is bound to, in one fixed order,
// setting the state's held flags, posting the logic's events and toggling in-game UI. An
// input bound to several actions runs each of them. Repeats never come here.
void game_state_handle_bound_key(c_game_state_simulation& simulation, c_event_game_to_logic_queue& game_to_logic,
                                 uint32_t key, uint32_t state);
void game_state_handle_bound_mouse_button(c_game_state_simulation& simulation,
                                          c_event_game_to_logic_queue& game_to_logic, uint32_t button,
                                          uint32_t state);
void game_state_handle_bound_pad_button(c_game_state_simulation& simulation,
                                        c_event_game_to_logic_queue& game_to_logic, int32_t pad, uint32_t button,
                                        uint32_t state);
// The camera's part of a pad button: the pad-look keys, and the free and photo cameras'
// move and speed keys while either camera is on.
void game_state_camera_handle_bound_pad_button(c_camera_controller& camera, int32_t pad, uint32_t button,
                                               uint32_t state);
