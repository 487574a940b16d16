#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

class c_event_logic_to_game_queue;
class c_inventory_item;
class c_scene;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_server_to_client_event;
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
    // The stored charge of a battery block; a value that is not a number is dropped.
    void apply_set_vehicle_battery_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                         float charge);

    // Health, death, respawn and teleports. A number from the event that is not finite
    // (an amount, health, oxygen, temperature, hit point, direction or position) would
    // spread into the record and every later check: such an event changes nothing.
    void apply_respawn_character(uint16_t peer_id, const mm_vec3_f64& position,
                                 const server_event_applier_context& context);
    void apply_kill_character(uint32_t character_id, const server_event_applier_context& context);
    void apply_recover_character(uint32_t character_id, float amount, bool revive,
                                 const server_event_applier_context& context);
    // The hit point is in the target's frame; `direct` takes the amount off the direct
    // damage input, `flag_b` and `flag_c` pick the worn outfit's multiplier of the rest.
    void apply_damage_character(uint32_t character_id, float amount, bool direct, bool flag_b, bool flag_c,
                                const mm_vec3& hit_point, const mm_vec3& hit_direction,
                                const server_event_applier_context& context);
    // Blood at a hit: nothing for direct damage, an amount too small for the scale or with
    // blood off in the settings.
    void spawn_hit_effect(const server_event_applier_context& context, float amount, float scale, bool direct,
                          bool submerged, const mm_vec3_f64& world_point, const mm_vec3& direction);
    // Never this peer's own record: its own vitals are the ones it reports.
    void apply_sync_character_health(uint32_t character_id, bool damaged, float health, int32_t incapacitated_ticks,
                                     float oxygen, float temperature);
    void apply_set_character_data(uint32_t character_id, float health, bool is_interactable, bool is_ai);
    void apply_teleport_player(uint16_t peer_id, const mm_vec3_f64& position, bool to_ground,
                               const server_event_applier_context& context);
    void apply_teleport_dynamic_object(uint32_t object_id, const mm_vec3_f64& position, bool to_ground,
                                       const server_event_applier_context& context);
    void apply_fast_travel(const mm_vec3_f64& position, bool to_ground, const server_event_applier_context& context);

    // Inventory, equipment, looks and emotes.
    void apply_set_inventory_item(uint32_t character_id, uint32_t slot_index, const c_inventory_item& item,
                                  bool play_equip_sound, const server_event_applier_context& context);
    void apply_set_active_inventory_slot(uint32_t character_id, uint32_t slot_index,
                                         const server_event_applier_context& context);
    void apply_on_use_inventory_equipment(uint32_t character_id, uint32_t slot_index, const c_inventory_item& item,
                                          const server_event_applier_context& context);
    void apply_reload_handheld_equipment(uint32_t character_id, uint32_t reload_ticks);
    void apply_set_parachute_open(uint16_t peer_id, bool is_open, const server_event_applier_context& context);
    void apply_transponder_locator_pulse(uint16_t peer_id, const server_event_applier_context& context);
    void apply_play_emote_index(uint16_t peer_id, int32_t emote_index, const server_event_applier_context& context);
    void apply_use_wardrobe(uint16_t peer_id, const server_event_applier_context& context);
    // The appearance arrives as the bytes of a binary document; one that does not read whole
    // leaves the record's look as it was.
    void apply_leave_wardrobe(uint16_t peer_id, const mm_byte_buffer& appearance,
                              const server_event_applier_context& context);

    // Starts the screen fade from one opacity of black to another over `ticks` logic ticks and
    // posts its first step; a running fade is replaced. The session tick posts the later steps.
    void start_fade(c_event_logic_to_game_queue& events, float from, float to, uint32_t ticks);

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
