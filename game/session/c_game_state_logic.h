#pragma once

#include "engine/foundation/mm_string.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

class c_client_to_server_request_begin_research;
class c_event_logic_to_game_queue;
class c_scene;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_server_to_client_event;
class c_server_to_client_event_add_local_research;
class c_server_to_client_event_remove_local_research;
class c_server_to_client_event_set_inventory;
class c_server_to_client_event_unlock_research;
class mm_network_api;
struct server_event_applier_context;

// The logic-thread half of the simulation game state: the session's link to its world and
// the state that lives between logic ticks. Every peer, the host included, applies the
// server's events through its appliers (`apply_` and the event's name), so host and clients
// reach the same world by the same code. An applier whose target this peer does not have
// (a player, a vehicle, a body, a block, an object) stops at the first failed lookup: it
// changes nothing, tells nobody and sends nothing, and the events after it still apply.
class c_game_state_logic
{
public:
    explicit c_game_state_logic(c_scene* world);
    c_game_state_logic(const c_game_state_logic&) = delete;
    c_game_state_logic& operator=(const c_game_state_logic&) = delete;

    // Hands an event of a kind the appliers own to its applier; false for any other kind,
    // which the caller applies itself.
    bool apply_routed_event(const c_server_to_client_event& event, const server_event_applier_context& context);

    // The world's money and research points.
    void apply_set_currency(int32_t currency, int32_t research_points);

    // This peer's copy of the research in progress and of the unlocks, as the host sends them.
    // A research started or advanced: the entry of that kind naming the same technology or
    // block type takes the ticks, or a new entry is made; the HUD is told.
    void apply_add_local_research(const c_server_to_client_event_add_local_research& event,
                                  c_event_logic_to_game_queue& logic_to_game);
    // A research ended: the HUD shows none, then the entry goes.
    void apply_remove_local_research(const c_server_to_client_event_remove_local_research& event,
                                     c_event_logic_to_game_queue& logic_to_game);
    // A research completed: a block type, or a technology with its visible block types, is
    // unlocked, the unlock state recomputed and the research view refreshed.
    void apply_unlock_research(const c_server_to_client_event_unlock_research& event,
                               c_event_logic_to_game_queue& logic_to_game);
    // The host's full list of unlocked block types, sent on joining.
    void apply_set_inventory(const c_server_to_client_event_set_inventory& event);

    // Every peer: the sound of the item a character holds, by the name its item's definition
    // gives it; a looping sound starts, or ends without `start`. A one-shot plays either way
    // (its end sound without `start`) and is heard by the world's creatures. An unknown item,
    // a pitch not above 0 or a volume that is negative or not a number plays nothing.
    void play_equipment_sfx(uint32_t object_id, uint32_t item_type, const mm_string& sound_name, bool start,
                            float volume_factor, float pitch);
    // The sound of a character's item, as the host relays it.
    void apply_play_equipment_sfx(uint32_t character_id, uint32_t item_type, const mm_string& sound_name,
                                  bool start, float volume_factor, float pitch);

    // Host: a player's character. It comes back at the nearest respawn point of the islands
    // the players own, or where it lies; with respawning off nothing is sent.
    void handle_respawn_player(mm_network_api& session, uint16_t peer_id);

    // Host: a player's items, loot and research, after the request passed the host's checks.
    // A research of an available node while none runs, paid from the research points; every
    // joined peer is told. Any refusal is silent.
    void handle_begin_research(mm_network_api& session, const c_client_to_server_request_begin_research& request);

    // The stored charge of a battery block; a value that is not a number is dropped.
    void apply_set_vehicle_battery_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                         float charge);

    c_scene* scene = nullptr;

    // The keypad block whose number entry is open on this peer; null when none.
    c_scene_vehicle_component_button* keypad_button = nullptr;
    // The blocks held down by the primary and the secondary interaction, and where on each
    // block the press was, in its own frame.
    c_scene_vehicle_component_base* held_button = nullptr;
    c_scene_vehicle_component_base* held_button_alt = nullptr;
    mm_vec3 held_button_point;
    mm_vec3 held_button_alt_point;
    // The local player's death screen is up: the character waits for revival or respawn.
    uint8_t death_screen_shown = 0;
    // A respawn was asked for during the present incapacitation.
    uint8_t respawn_requested = 0;
    // The screen fade: running, ticks gone and in all, and the opacities of black it runs
    // between (0 to 1).
    uint8_t fade_active = 0;
    uint32_t fade_elapsed = 0;
    uint32_t fade_duration = 0;
    float fade_to = 0.0f;
    float fade_from = 0.0f;
    // How strongly the local player feels the ground tremble.
    float continuous_shake = 0.0f;
};
