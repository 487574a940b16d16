#pragma once

#include "engine/platform/e_key_code.h"

#include <cstdint>

class c_application_data;
class c_audio_environment_manager;
class c_event_game_to_logic_queue;
class c_event_logic_to_game_queue;
class c_game_state_renderer;
class c_game_state_switch;
class c_scene;
class mm_platform;
class mm_resource_manager;
struct mm_platform_cursor;
struct mm_platform_pad;

// One of the screens of a running game (the world as played, the editors, the spawning
// screen). The running-game application state makes them all at load, shows one at a time
// and hands it the frame, its input and the UI commands of its screens; a state talks to
// the logic thread only through the two event queues. Every operation does nothing here
// (an input operation answers that it did not take the input); each state overrides what it
// needs.
class c_game_state
{
public:
    c_game_state() = default;
    virtual ~c_game_state() = default;
    c_game_state(const c_game_state&) = delete;
    c_game_state& operator=(const c_game_state&) = delete;

    // Once, on the loading worker, after every state exists.
    virtual void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                        c_audio_environment_manager& audio_environment, c_scene& scene,
                        c_event_logic_to_game_queue& logic_to_game)
    {
        (void)platform, (void)resources, (void)data, (void)audio_environment, (void)scene, (void)logic_to_game;
    }
    // When the game unloads, on the worker.
    virtual void destroy_ui(mm_platform& platform, c_application_data& data) { (void)platform, (void)data; }
    // The switch still names the state left while `enter` runs.
    virtual void enter(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch)
    {
        (void)platform, (void)data, (void)game_state_switch;
    }
    virtual void leave(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch)
    {
        (void)platform, (void)data, (void)game_state_switch;
    }
    virtual void update_after_logic(mm_platform& platform, c_application_data& data,
                                    c_game_state_switch& game_state_switch)
    {
        (void)platform, (void)data, (void)game_state_switch;
    }
    // Inside the logic tick, while no switch is pending.
    virtual void update(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                        c_event_game_to_logic_queue& game_to_logic, c_event_logic_to_game_queue& logic_to_game)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)logic_to_game;
    }
    // Null `renderer`: no renderer exists, nothing is drawn.
    virtual void render(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                        c_game_state_renderer* renderer, c_event_game_to_logic_queue& game_to_logic)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)renderer, (void)game_to_logic;
    }

    // Input, after the application state's own overlay passed it on. The two that answer
    // return true only when they took the input; false leaves it to the application
    // state's default handling.
    virtual bool on_text_input(mm_platform& platform, c_application_data& data,
                               c_game_state_switch& game_state_switch, c_event_game_to_logic_queue& game_to_logic,
                               uint32_t code_point)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)code_point;
        return false;
    }
    virtual bool on_key(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                        c_event_game_to_logic_queue& game_to_logic, e_key_code key, uint32_t action)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)key, (void)action;
        return false;
    }
    // A key held down repeats.
    virtual void on_key_ui(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                           c_event_game_to_logic_queue& game_to_logic, e_key_code key)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)key;
    }
    virtual void on_mouse_move(mm_platform& platform, c_application_data& data,
                               c_game_state_switch& game_state_switch, c_event_game_to_logic_queue& game_to_logic,
                               const mm_platform_cursor& mouse, float dx, float dy, int32_t wheel_steps)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)mouse, (void)dx, (void)dy,
            (void)wheel_steps;
    }
    virtual void on_mouse_button(mm_platform& platform, c_application_data& data,
                                 c_game_state_switch& game_state_switch, c_event_game_to_logic_queue& game_to_logic,
                                 const mm_platform_cursor& mouse, uint32_t button, uint32_t pressed)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)mouse, (void)button,
            (void)pressed;
    }
    // The pads' axes and buttons as they stand this frame.
    virtual void on_gamepad(mm_platform& platform, c_application_data& data, c_game_state_switch& game_state_switch,
                            c_event_game_to_logic_queue& game_to_logic, const mm_platform_pad& pad)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)pad;
    }
    // One gamepad button pressed or released.
    virtual void on_key_binding(mm_platform& platform, c_application_data& data,
                                c_game_state_switch& game_state_switch, c_event_game_to_logic_queue& game_to_logic,
                                const mm_platform_pad& pad, uint32_t button, uint32_t pressed)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)pad, (void)button,
            (void)pressed;
    }

    // One code a widget of the state's screens queued; unknown codes are ignored.
    virtual void handle_ui_command(mm_platform& platform, c_application_data& data,
                                   c_game_state_switch& game_state_switch, c_event_game_to_logic_queue& game_to_logic,
                                   uint32_t command)
    {
        (void)platform, (void)data, (void)game_state_switch, (void)game_to_logic, (void)command;
    }
    // Whether the platform captures the mouse for the world.
    virtual bool is_world_input_enabled() { return false; }
};
