#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_game_to_logic.h"
#include "game/session/events/event_queue.h"

#include <atomic>
#include <cstdint>

class game_settings;
struct mm_vec3;

// What the main thread posts for the logic thread, drained whole once a logic tick before
// anything else of the tick. Each post function builds its kind's event from the arguments
// (texts copied) and pushes it; kinds without one are built by their sender and pushed with
// `push`.
class c_event_game_to_logic_queue : public event_queue<c_event_game_to_logic>
{
public:
    void push_set_is_simulation_paused(bool paused);
    void push_set_is_photo_mode(bool on);
    void push_reset_photo_mode();
    void push_toggle_photo_mode_paused();
    void push_key_action(int32_t action, int32_t state);
    void push_clear_keypad_button();
    void push_set_map_minimised(bool minimised);
    // In the order of the settings "volume_master", "volume_sounds", "volume_environment",
    // "volume_music" and "volume_voice".
    void push_set_audio_volumes(float master, float effects, float ambience, float music, float voice);
    void push_play_sound_global(int32_t sound_id);
    void push_unlock_islands();
    // +1 or -1.
    void push_debug_add_damage_raycast(int32_t amount);
    void push_debug_spawn_creature(int32_t creature_kind, const mm_vec3& offset, float value);
    void push_debug_toggle_flying(bool flying);
    void push_spawn_test_location(const mm_string& name, int32_t store, int32_t location_id);
    void push_give_equipment(int32_t item_type, int32_t data, float value);
    void push_set_drill_speed(float speed);
    // A copy of the whole record, taken now; answers the post's serial (from 1).
    uint32_t push_set_game_settings(const game_settings& settings);

private:
    // The last serial given to a settings post; posts may come from any thread.
    std::atomic<uint32_t> settings_serial{0};
};
