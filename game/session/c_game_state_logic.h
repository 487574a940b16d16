#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

class c_application_data;
class c_event_logic_to_game_queue;
class c_scene;
class c_scene_object_character;
class c_scene_object_ladder;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_scene_vehicle_component_ladder;
class c_scene_vehicle_component_seat;
class c_server_to_client_event;
class mm_network_api;
class mm_string;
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

    // Attachments of characters, creatures and animals. A seat, ladder or grip named by an
    // event is kept in the record before the vehicle is looked up: a block this peer has not
    // loaded yet is taken up when its vehicle is. Seats and ladders tell the scripts.
    void apply_attach_character_to_seat(mm_network_api* session, c_event_logic_to_game_queue* logic_to_game,
                                        uint32_t character_id, uint32_t vehicle_id, uint32_t body_index,
                                        const mm_vec3_s32& voxel_position);
    // The record's seat is cleared also when its character or creature sits nowhere here.
    void apply_detach_character_from_seat(mm_network_api* session, c_event_logic_to_game_queue* logic_to_game,
                                          uint32_t character_id);
    // `ladder_object_id` -1: the ladder block at the address; otherwise the tile ladder with
    // that id in the tile the character stands in.
    void apply_attach_character_to_ladder(uint32_t character_id, uint32_t vehicle_id, uint32_t body_index,
                                          const mm_vec3_s32& voxel_position, int32_t ladder_object_id);
    // Both ladder references of the record are cleared whether or not it climbs here; a push
    // that is not a number lets go without one.
    void apply_detach_character_from_ladder(uint32_t character_id, const mm_vec3& exit_push);
    // The player's hand on a handle: grip 1 (right) when `grip_selector` is set, else grip 2.
    void apply_attach_to_handle(mm_network_api* session, uint16_t peer_id, uint32_t vehicle_id,
                                uint32_t body_index, const mm_vec3_s32& voxel_position, bool grip_selector,
                                bool attach, bool grip_mode);
    // A character takes up another character or a creature.
    void apply_attach_character_to_character(uint32_t carrier_id, uint32_t carried_id);
    // The follower starts or stops following the leader; the label of what the player looks
    // at is rebuilt and sent to the main thread. A link that would close a ring of followers
    // is refused.
    void apply_character_follow_character(c_event_logic_to_game_queue* logic_to_game, mm_network_api* session,
                                          const c_application_data* application, int32_t label_level,
                                          uint32_t leader_id, uint32_t follower_id);
    // A character or creature takes hold of a movable (held at its grab point) or lets go.
    void apply_pickup_movable_object(uint32_t holder_id, uint32_t object_id, bool pick_up,
                                     const mm_vec3& grab_point);
    void apply_set_throwing(mm_network_api* session, uint16_t peer_id, bool throwing);
    // A kraken or a giant shark seizes a vehicle (`target_id` a vehicle id); another sea
    // animal or a creature seizes a character (`target_id` an object id).
    void apply_set_animal_dragging(uint32_t animal_id, uint32_t target_id, bool dragging);

    // A character sitting down, getting up and getting onto or off a ladder, as the session
    // does them. The local player's seat outfit and labels are still to come.
    bool session_sit_in_seat(mm_network_api* session, c_scene_object_character& character,
                             c_scene_vehicle_component_seat& seat, c_event_logic_to_game_queue* logic_to_game);
    void session_leave_seat(mm_network_api* session, c_scene_object_character& character,
                            c_event_logic_to_game_queue* logic_to_game);
    // The scripts hear of it (with an empty seat name) only when the character got on.
    void session_attach_to_ladder(c_scene_object_character& character, c_scene_vehicle_component_ladder* ladder,
                                  c_scene_object_ladder* tile_ladder, uint32_t vehicle_id);
    // The scripts hear of it with the vehicle its record names as its vehicle ladder, only
    // when the character was on a ladder.
    void session_leave_ladder(c_scene_object_character& character, const mm_vec3& exit_push);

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

private:
    // "onPlayerSit" (players only, by peer id), then "onCharacterSit"; the same pair for
    // getting up.
    void raise_character_sit(const c_scene_object_character& character, uint32_t vehicle_id,
                             const mm_string& seat_name);
    void raise_character_unsit(const c_scene_object_character& character, uint32_t vehicle_id,
                               const mm_string& seat_name);
};
