/*
 * Turns calls from the main thread into events for the logic thread. Each function allocates one
 * event on the heap, copies its arguments into it and hands it to `push`, which takes ownership.
 * Nothing takes effect here: the logic thread applies the events in push order when
 * `apply_game_to_logic_events` drains the queue. Kinds that need no values from the caller are
 * pushed straight from `new`, and the settings post also returns a number by which its caller can
 * follow it.
 */
#include "game/session/events/c_event_game_to_logic_queue.h"

#include "game/session/events/game_to_logic/c_event_game_to_logic_clear_keypad_button.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_add_damage_raycast.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_spawn_creature.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_debug_toggle_flying.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_give_equipment.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_key_action.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_play_sound_global.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_reset_photo_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_audio_volumes.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_drill_speed.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_game_settings.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_photo_mode.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_is_simulation_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_set_map_minimised.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_spawn_test_location.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_toggle_photo_mode_paused.h"
#include "game/session/events/game_to_logic/c_event_game_to_logic_unlock_islands.h"

void c_event_game_to_logic_queue::push_set_is_simulation_paused(bool paused)
{
    // The event is filled before `push` and not touched after it: from then on the logic thread
    // may already have handled and deleted it.
    auto* e = new c_event_game_to_logic_set_is_simulation_paused;
    e->paused = paused ? 1 : 0;
    push(e);
}

void c_event_game_to_logic_queue::push_set_is_photo_mode(bool on)
{
    auto* e = new c_event_game_to_logic_set_is_photo_mode;
    e->on = on ? 1 : 0;
    push(e);
}

void c_event_game_to_logic_queue::push_reset_photo_mode()
{
    // `reset_values` keeps its default of 1, so this post resets the panel values along with the
    // camera.
    push(new c_event_game_to_logic_reset_photo_mode);
}

void c_event_game_to_logic_queue::push_toggle_photo_mode_paused()
{
    push(new c_event_game_to_logic_toggle_photo_mode_paused);
}

void c_event_game_to_logic_queue::push_key_action(int32_t action, int32_t state)
{
    auto* e = new c_event_game_to_logic_key_action;
    e->action = action;
    // Stored as given, without a range check: a state of 2 travels as 2 and counts as a release.
    e->state = state;
    push(e);
}

void c_event_game_to_logic_queue::push_clear_keypad_button()
{
    push(new c_event_game_to_logic_clear_keypad_button);
}

void c_event_game_to_logic_queue::push_set_map_minimised(bool minimised)
{
    auto* e = new c_event_game_to_logic_set_map_minimised;
    e->minimised = minimised ? 1 : 0;
    push(e);
}

void c_event_game_to_logic_queue::push_set_audio_volumes(float master,
                                                         float effects,
                                                         float ambience,
                                                         float music,
                                                         float voice)
{
    // All five volumes travel in one event, so the logic thread can't see a mix of old and new
    // ones. They aren't clamped here; keeping them within 0 to 1 is up to the caller.
    auto* e = new c_event_game_to_logic_set_audio_volumes;
    e->master = master;
    e->effects = effects;
    e->ambience = ambience;
    e->music = music;
    e->voice = voice;
    push(e);
}

void c_event_game_to_logic_queue::push_play_sound_global(int32_t sound_id)
{
    auto* e = new c_event_game_to_logic_play_sound_global;
    e->sound_id = sound_id;
    push(e);
}

void c_event_game_to_logic_queue::push_unlock_islands()
{
    push(new c_event_game_to_logic_unlock_islands);
}

void c_event_game_to_logic_queue::push_debug_add_damage_raycast(int32_t amount)
{
    auto* e = new c_event_game_to_logic_debug_add_damage_raycast;
    e->amount = amount;
    push(e);
}

void c_event_game_to_logic_queue::push_debug_spawn_creature(int32_t creature_kind, const mm_vec3& offset, float value)
{
    auto* e = new c_event_game_to_logic_debug_spawn_creature;
    e->creature_kind = creature_kind;
    e->offset = offset;
    e->value = value;
    push(e);
}

void c_event_game_to_logic_queue::push_debug_toggle_flying(bool flying)
{
    auto* e = new c_event_game_to_logic_debug_toggle_flying;
    e->flying = flying ? 1 : 0;
    push(e);
}

void c_event_game_to_logic_queue::push_spawn_test_location(const mm_string& name, int32_t store, int32_t location_id)
{
    auto* e = new c_event_game_to_logic_spawn_test_location;
    e->name = name;
    e->store = store;
    e->location_id = location_id;
    push(e);
}

void c_event_game_to_logic_queue::push_give_equipment(int32_t item_type, int32_t data, float value)
{
    auto* e = new c_event_game_to_logic_give_equipment;
    // Set by name because the orders differ: the parameters run type, data, value, the event's
    // fields type, value, data. A positional mix-up of the int and the float could convert
    // silently.
    e->item_type = item_type;
    e->value = value;
    e->data = data;
    push(e);
}

void c_event_game_to_logic_queue::push_set_drill_speed(float speed)
{
    auto* e = new c_event_game_to_logic_set_drill_speed;
    e->speed = speed;
    push(e);
}

uint32_t c_event_game_to_logic_queue::push_set_game_settings(const game_settings& settings)
{
    // The constructor copies the whole record, so later edits by the caller need a post of their
    // own.
    auto* e = new c_event_game_to_logic_set_game_settings(settings);
    // `fetch_add` returns the count before the addition, hence the + 1: with the counter at 4 this
    // post gets 5 and the counter then stands at 5. Relaxed order is enough, as the counter only
    // hands out distinct numbers; the lock inside `push` is what makes the event's contents
    // visible to the other thread.
    const uint32_t serial = settings_serial.fetch_add(1, std::memory_order_relaxed) + 1;
    e->serial = serial;
    push(e);
    // Returned from the local, since `e` may be gone by now.
    return serial;
}
