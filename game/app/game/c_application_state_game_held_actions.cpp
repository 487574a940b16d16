/*
 * Turns key, mouse button and pad button events into the simulation's held-action bits, and
 * answers when photo mode and the creative menu may be used. The three update_held_actions_from_*
 * methods wrap their event in a held_action_event and hand it to update_held_actions. That
 * function matches the event against the bindings and changes simulation->input under input_lock,
 * the same state and lock that on_gamepad_update uses for the sticks and axes.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/app/game/c_application_state_game.h"
#include "game/app/game/session_input_bindings.h"
#include "game/services/input/c_input_bindings.h"
#include "game/session/map/c_mission_map_base.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"
#include "game/session/ui/c_ui_pause_menu_multiplayer_waiting.h"

#include <mutex>

namespace
{
// Which input an event came from, to match it with the bindings.
struct held_action_event
{
    enum e_kind
    {
        kind_key,
        kind_mouse_button,
        kind_pad_button,
    };
    e_kind kind = kind_key;
    // Read for pad buttons only; key and mouse button events leave it at -1.
    int32_t pad = -1;
    uint32_t code = 0;

    bool matches(const c_input_action& action) const
    {
        switch (kind)
        {
        case kind_key:
            return session_binding_matches_key(action, code);
        case kind_mouse_button:
            return session_binding_matches_mouse_button(action, code);
        case kind_pad_button:
            return session_binding_matches_pad_button(action, pad, code);
        }
        return false;
    }
};

constexpr uint32_t action_press = 1;

// One event into a held-action set: the bit table, then the hotkeys unless a text entry has
// the keyboard. True when the set changed.
bool apply_held_action(mm_bits128& bits, const held_action_event& event, uint32_t action, bool hotkeys)
{
    // Kept so that the end can tell a real change from a repeat: pressing a bit that is already
    // set returns false.
    const mm_bits128 before = bits;
    // Any action other than a press counts as a release.
    const auto apply = [&](uint32_t bit) {
        if (action == action_press)
            math_bits128_set(bits, bit, true);
        else if (math_bits128_test(bits, bit))
            math_bits128_set(bits, bit, false);
    };
    // The index is both the binding's role and the place in the table, so the table must follow
    // the order of e_session_binding from 0. The loop does not stop at a match: a key bound to two
    // roles sets both bits.
    for (uint32_t role = 0; role < sizeof(session_held_action_bits) / sizeof(session_held_action_bits[0]); ++role)
        if (event.matches(session_binding(e_session_binding(role))))
            apply(session_held_action_bits[role]);
    if (hotkeys)
    {
        const c_input_bindings& bindings = input_get_bindings();
        for (uint32_t n = 0; n < input_hotkey_count; ++n)
            if (event.matches(bindings.actions[input_hotkey_first + n]))
                apply(session_hotkey_first_bit + n);
    }
    return bits.low != before.low || bits.high != before.high;
}

// While a menu or a map panel takes the input the player holds nothing; otherwise the event
// changes the held set, and a changed set is marked for sending.
void update_held_actions(c_application_state_game& state, const held_action_event& event, uint32_t action)
{
    c_game_state_simulation* simulation = state.simulation;
    if (simulation == nullptr)
        return;
    const bool blocked =
        state.pause_screen() != 0 || (simulation->map != nullptr && simulation->map->blocks_input());
    // Without a map there is no text entry to protect, so the hotkeys count.
    const bool hotkeys = simulation->map == nullptr || !simulation->map->text_entry_focused();
    // Held to the end, so that reading, changing and writing back the bits is one step for others
    // that take this lock.
    std::lock_guard<mm_ticket_lock> lock(simulation->input_lock);
    if (blocked)
    {
        // This resets the whole input state, so the stick, the axis values and the change marks go
        // as well as the held bits.
        simulation->input = c_input_state{};
        return;
    }
    mm_bits128 bits = simulation->input.action_bits;
    if (apply_held_action(bits, event, action, hotkeys))
    {
        simulation->input.action_bits = bits;
        simulation->input.buttons_changed = 1;
    }
}
}

bool c_application_state_game::photo_mode_available() const
{
    if (simulation == nullptr || game_states.shared.current != game_state_index_simulation)
        return false;
    const bool waiting = simulation->multiplayer_waiting != nullptr && simulation->multiplayer_waiting->shown != 0;
    // Photo mode itself is not tested here, so the answer can stay true while it is on;
    // handle_game_action checks that separately.
    return simulation->creative_menu_open == 0 && !waiting && simulation->rogue_mode_ended == 0 &&
           simulation->death_screen == 0 && shown_settings.game_mode_settings.photo_mode;
}

bool c_application_state_game::creative_menu_available() const
{
    if (simulation == nullptr || game_states.shared.current != game_state_index_simulation)
        return false;
    const bool waiting = simulation->multiplayer_waiting != nullptr && simulation->multiplayer_waiting->shown != 0;
    // An open creative menu does not make this false, which lets the same binding close it again.
    return shown_settings.game_mode_settings.creative_menu && simulation->photo_mode == 0 && !waiting &&
           simulation->rogue_mode_ended == 0 && simulation->death_screen == 0;
}

bool c_application_state_game::creative_menu_available_to_user()
{
    // Tested first, so the logic lock is taken only on the server and in a state that offers the
    // menu.
    if (!creative_menu_available() || !network_is_server())
        return false;
    // The player records are the logic's; the main thread reads them under its lock.
    mm_ticket_lock_guard guard(&thread.logic_lock);
    // No thread data or no local player means no permission.
    const c_network_player* local = thread.data != nullptr ? thread.data->network.local_player : nullptr;
    return local != nullptr && (local->is_admin || local->is_authorised);
}

void c_application_state_game::update_held_actions_from_key(c_application_data&, uint32_t key, uint32_t action)
{
    held_action_event event;
    event.kind = held_action_event::kind_key;
    event.code = key;
    update_held_actions(*this, event, action);
}

void c_application_state_game::update_held_actions_from_mouse_button(c_application_data&, uint32_t button,
                                                                     uint32_t action)
{
    held_action_event event;
    event.kind = held_action_event::kind_mouse_button;
    event.code = button;
    update_held_actions(*this, event, action);
}

void c_application_state_game::update_held_actions_from_gamepad_button(c_application_data&, int32_t pad,
                                                                       uint32_t button, uint32_t action)
{
    held_action_event event;
    event.kind = held_action_event::kind_pad_button;
    event.pad = pad;
    event.code = button;
    update_held_actions(*this, event, action);
}
