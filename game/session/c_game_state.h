#pragma once

#include <cstdint>

class c_application_data;
class c_audio_environment_manager;
class c_event_game_to_logic_queue;
class c_event_logic_to_game_queue;
class c_game_state_switch;
class c_scene;
class mm_platform;
class mm_resource_manager;

// One of the screens of a running game (the world as played, the editors, the spawning
// screen). The running-game application state makes them all at load, shows one at a time
// and hands it the frame; a state talks to the logic thread only through the two event
// queues. Every operation does nothing here; each state overrides what it needs.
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
    // Whether the platform captures the mouse for the world.
    virtual bool is_world_input_enabled() { return false; }
};
