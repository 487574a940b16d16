#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/foundation/system/mm_ticket_lock.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_font.h"
#include "engine/templates/mm_queue.h"
#include "game/script/c_script_operators.h"
#include "game/session/map/c_map_icon_set.h"
#include "game/vehicle/definitions/render/player_view_record.h"

#include <array>
#include <cstdint>
#include <optional>

class c_application_data;
class c_client_to_server_request_begin_research;
class c_client_to_server_request_collect_dynamic_item;
class c_client_to_server_request_collect_loot;
class c_client_to_server_request_edit_vehicle;
class c_client_to_server_request_extinguish_vehicle_body_fire;
class c_client_to_server_request_get_vehicle_data;
class c_client_to_server_request_map_vehicle_pressed;
class c_client_to_server_request_teleport_vehicle;
class c_client_to_server_request_use_workbench;
class c_event_game_to_logic;
class c_event_game_to_logic_queue;
class c_event_logic_to_game_queue;
class c_game_save_thread_task;
class c_inventory_item;
class c_network_message_client_to_server_request_spawn_vehicle;
class c_render_frame;
class c_game_state_hud;
class c_game_state_renderer;
class c_resource_manager_deferred;
class c_scene;
class c_scene_object;
class c_scene_object_animal;
class c_scene_object_character;
class c_scene_object_edit_grid;
class c_scene_object_ladder;
class c_scene_vehicle_component_base;
class c_scene_vehicle_component_button;
class c_scene_vehicle_component_handle;
class c_scene_vehicle_component_ladder;
class c_scene_vehicle_component_seat;
class c_scene_vehicle_group;
class c_server_to_client_event;
class c_server_to_client_event_add_local_research;
class c_server_to_client_event_damage_fish;
class c_server_to_client_event_despawn_fish;
class c_server_to_client_event_play_sfx;
class c_server_to_client_event_remove_local_research;
class c_server_to_client_event_set_inventory;
class c_server_to_client_event_spawn_fish;
class c_server_to_client_event_spawn_rogue_wave;
class c_server_to_client_event_sync_fish;
class c_server_to_client_event_unlock_research;
class dynamic_object_data;
struct follow_waypoint;
class game_settings;
class mm_file_system;
class mm_network_api;
class mm_platform_base;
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
    // The sizes of the draw lists of one frame, one per list.
    using draw_list_size_record = std::array<uint32_t, 51>;
    // How many physics steps' waits the sub-step rate is judged on.
    static constexpr uint32_t physics_wait_history_length = 120;

    explicit c_game_state_logic(c_scene* world);
    // A save still running is waited for first: the worker may not touch a freed task.
    ~c_game_state_logic();
    c_game_state_logic(const c_game_state_logic&) = delete;
    c_game_state_logic& operator=(const c_game_state_logic&) = delete;

    // Sets every size of one draw-list size record to zero.
    static void clear_draw_list_sizes(draw_list_size_record& sizes);
    // Once, before the first tick, on the thread that creates the game state: the scripts
    // pointed at the world and session and registered with the world; on the host "working"
    // emptied; the custom game's save copied into "working" and loaded (a name that could
    // leave its folder, or a save that does not load, gives a new world); the world started,
    // a new one saved at once on the host unless in rogue mode; then the unlocks, the
    // graphics settings, the monitors' font and a fade in from black.
    void setup(mm_platform_base& platform, mm_network_api& network, c_application_data& application,
               c_resource_manager_deferred& resources, c_event_logic_to_game_queue& events);
    // Every block type is unlocked but those flagged 0x80, 0x800 or 0x20000000.
    void unlock_all_components();
    // The career's unlocks applied to the block library; the visible block types of a
    // researched technology that the career lacks are added first.
    void apply_research_unlocks();
    // Snapshots the world into a new save task and queues it on the loading worker. A step in
    // flight is joined first, so the save holds the bodies' joined results. A save still
    // running is waited for and dropped unreported. With `wait` the call returns once the save
    // is written; the finished task stays for the next tick to report. In rogue mode only the
    // career's rogue-mode save is written, and nothing without one.
    void start_game_save(mm_platform_base& platform, bool wait, const mm_string& name);
    // The world is as the last save under a name (the player's, or a rogue run's) left it:
    // that save was written and the world's clock has not moved since, or it is the save that
    // took its snapshot at `covering_clock` (one the caller counts as covering what happened
    // since). A save still being written is waited for. Under the logic lock.
    bool progress_saved(std::optional<uint32_t> covering_clock = std::nullopt);
    // Takes note of a finished save: one under a name that succeeded is the world's latest.
    void note_save_finished(const c_game_save_thread_task& task);
    // The physics step in flight, if any, joined: its wait timed into the history, the queued
    // commands applied, the results copied, the host's motion states replicated and the
    // results read back into the world. Each phase is timed in its column of the platform's
    // logic profiler; a null platform times nothing.
    void join_physics_step(mm_platform_base* platform);
    // The sub-step rate of the step about to start: a fixed rate when set (not 0); otherwise
    // every 900 steps (the first time after 1800) the mean wait of the history moves it one
    // stage between 180, 120 and 60 a second: down beyond 1 ms, up below 0.5 ms.
    float choose_physics_substep_rate(float fixed_rate);

    // Motion-state replication: on the host, once per game tick after the tick's physics
    // results are in and in this order, each appends to every joined peer's current update
    // (the host's own player excepted) what that peer must hear of this tick: the vehicles'
    // bodies and wheels, then the animals, creatures and drill rods, then the fish. The
    // farther from the peer, the rarer; a vehicle goes only once it moved beyond a tolerance
    // that grows with the distance. A peer that does not host does nothing here.
    void replicate_vehicle_body_motion_states(mm_network_api& session);
    void replicate_dynamic_motion_states(mm_network_api& session);
    void replicate_wildlife_motion_states(mm_network_api& session);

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
    // Host: before a respawn, a player's character that is down leaves its items where it
    // lies (slots 0 to 9) and loses its outfit, on every peer.
    void drop_items_for_respawn(mm_network_api& session, uint16_t peer_id, c_resource_manager_deferred* resources);
    // Host: a character died, a player's as its peer reports it or one the session's own
    // logic killed. The scripts hear of a player's death; every joined peer is told of any.
    void kill_character(mm_network_api& session, const dynamic_object_data* record);

    // Host: a player's items, loot and research, after the request passed the host's checks.
    // A loot box opened: paid once, and only by a live loot box (a forged id would otherwise
    // remove any object and pay for it).
    void handle_collect_loot(mm_network_api& session, const c_client_to_server_request_collect_loot& request);
    // A research of an available node while none runs, paid from the research points; every
    // joined peer is told. Any refusal is silent.
    void handle_begin_research(mm_network_api& session, const c_client_to_server_request_begin_research& request);
    // An item lying in the world taken into the sender's slot: whole into an empty slot, or
    // its charges onto the same type up to the type's most. The items are the sender's as
    // sent: only its own peer drains them.
    void handle_collect_dynamic_item(mm_network_api& session, uint16_t peer_id,
                                     const c_client_to_server_request_collect_dynamic_item& request);
    // A character's item put into the world at the transform, thrown with the velocity, and
    // its slot emptied; a loose resource lies for less time than equipment. Returns the
    // character's record, or null when nothing was dropped.
    dynamic_object_data* handle_discard_inventory_item(mm_network_api& session, uint32_t character_id,
                                                       uint32_t slot_index, const c_inventory_item& item,
                                                       const mm_mat4_f64& transform, const mm_vec3& velocity,
                                                       c_resource_manager_deferred* resources);

    // Lowers the damage of the blocks around the addressed one; a position that is not a
    // number repairs nothing.
    void apply_repair_vehicle(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                              const mm_vec3_f64& repair_position, uint32_t amount,
                              c_resource_manager_deferred* resources);
    // A press or release at a point of the block in its own frame, or all its presses ended.
    void apply_use_vehicle_button(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                  bool input_value, const mm_vec3& press_point, bool is_release);
    // A value typed into a keypad (index 0 or 1); the keypad screen open on this block is
    // refreshed whatever was stored.
    void apply_set_vehicle_button_float_input(uint32_t vehicle_id, uint32_t body_index,
                                              const mm_vec3_s32& voxel_position, float value, uint32_t value_index,
                                              c_event_logic_to_game_queue* logic_to_game);
    // A tank filled with one fluid to the amount held to 0 .. its capacity.
    void apply_set_vehicle_tank_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                      float amount, uint32_t fluid_type);
    // One resource count of a hopper's store, held to 0 .. the store's capacity.
    void apply_set_vehicle_hopper_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                        float amount, uint32_t ore_type);
    // The stored charge of a battery block; a value that is not a number is dropped.
    void apply_set_vehicle_battery_level(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                                         float charge);
    // The rounds of a gun, feed, launcher or ammunition box, held to what its calibre fits.
    void apply_set_vehicle_gun(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                               uint32_t ammo_count);
    // The player's slot and an inventory block exchange their items: the hand's own item, not
    // the event's copy of it, goes in (switched off first); one taken out is selected on its
    // own peer, and only that peer asks for the "equip" sound.
    void apply_use_vehicle_inventory(uint16_t peer_id, uint32_t slot_index, uint32_t vehicle_id, uint32_t body_index,
                                     const mm_vec3_s32& voxel_position, const server_event_applier_context& context);
    // A rope, hose or cable from the player's hand fixed to a hook (`attach`, the free end the
    // player holds to a second hook), or the rope on the hook taken off into the slot.
    void apply_use_rope_hook(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                             const mm_vec3_s32& voxel_position, uint32_t slot_index, const c_inventory_item& item,
                             bool attach, const server_event_applier_context& context);
    // Rounds from the player's belt into a gun or box, or out with `unload`; the belt as it
    // is then goes into the slot.
    void apply_reload_ammo_belt(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                const mm_vec3_s32& voxel_position, uint32_t slot_index, const c_inventory_item& item,
                                bool unload, const server_event_applier_context& context);
    // A lump of the scarcest resource out of a hopper's store into an empty hand
    // (`take_out`), or the held lump in; the slot is stored whether or not anything moved.
    void apply_load_coal(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                         const mm_vec3_s32& voxel_position, uint32_t slot_index, const c_inventory_item& item,
                         bool take_out, const server_event_applier_context& context);
    // A manual door, sliding or hinged, opened or closed.
    void apply_set_manual_door(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_s32& voxel_position,
                               bool is_sliding, bool is_open);
    // Fluid bought (or sold, a negative amount) at a fuel point into the body's tank of that
    // index, paid from the world's money unless money is unlimited.
    void apply_purchase_fuel_from_vehicle(uint32_t vehicle_id, uint32_t body_index, uint32_t tank_index,
                                          float amount, int32_t price, uint32_t fluid_type);
    // The transponder locator block on the body of that unique id gives its pulse.
    void apply_update_transponder_locator(const mm_vec3_s32& voxel_position, uint32_t vehicle_id, uint32_t body_id);
    // Every radar detector of the vehicle notices the sweep that touched it.
    void apply_activate_radar_detector(uint32_t vehicle_id);
    // The fires of the vehicle's body of that unique id go out.
    void apply_extinguish_vehicle_body_fire(uint32_t vehicle_id, uint32_t body_id);
    // A drill rod's size and mass from its record's amount, and the joints of every rig block
    // still holding it made again.
    void apply_update_drill_rod_constraints(dynamic_object_data& record);
    // A rig block takes hold of a rod (kind 0 or 1) or lets go (kind 2) at once when both are
    // present here; otherwise only the rod's list of links changes.
    void apply_component_drill_rod_constraint(uint32_t kind, uint32_t object_id, uint32_t vehicle_id,
                                              uint32_t body_id, const mm_vec3_s32& voxel_position, bool flag);
    // A rod's string marked for the world update to delete, in its record and the world's list.
    void apply_remove_drill_rod_data(uint32_t object_id);
    // Another player presses or lets go of an interactable object of the tile they stand in.
    void apply_use_interactable(mm_network_api* session, uint16_t peer_id, uint32_t interactable_id, bool is_start);

    // The host's handlers of the requests about whole vehicles. The request dispatch calls
    // each for a request that `c_host_request_checks::admit` let through (the spawn for each
    // spawn message, after the tick's requests), inside the server tick while every joined
    // peer's update is open. A request they refuse changes nothing and is answered with
    // nothing. `peer_id` is the sender's.
    //
    // The sender's workbench, by its number in the tile the sender stands in: the one
    // editable vehicle on it leaves the world, refunded, and comes to the sender's editor;
    // the editor opens empty when the workbench holds none or an occupied one. Two editable
    // vehicles on it, or a loose vehicle on a static workbench, refuse it.
    void handle_use_workbench(mm_network_api& session, uint16_t peer_id,
                              const c_client_to_server_request_use_workbench& request,
                              c_resource_manager_deferred& resources);
    // What a vehicle taken to the workbench gives back: the value of its blocks to the
    // world's money, its fuel, coal and uranium to the workbench's stock and its ammunition
    // as money. Nothing under "infinite_money".
    void refund_vehicle(c_scene_vehicle_group& vehicle, const c_scene_object_edit_grid& grid);
    // A vehicle spawned from the sender's editor: read from the message's block, priced
    // block by block as the editor counts them (the message's own counts are not trusted),
    // paid for, written as its vehicle file and handed to the spawn list. At a workbench
    // the grid must stand at the message's grid position and the sender and the spawn
    // within reach of it.
    void handle_spawn_vehicle(mm_file_system& files, mm_network_api& session, uint16_t peer_id,
                              const c_network_message_client_to_server_request_spawn_vehicle& message);
    // The vehicle goes back to its workbench's editor and the sender to the workbench's
    // arrival zone, when every condition holds.
    void handle_edit_vehicle(mm_network_api& session, uint16_t peer_id,
                             const c_client_to_server_request_edit_vehicle& request,
                             c_event_logic_to_game_queue& logic_to_game, c_resource_manager_deferred& resources);
    // A workbench vehicle put back where it was first spawned, rebuilt afresh; the sender
    // travels beside the workbench, or with the despawn flag the vehicle leaves the world.
    void handle_teleport_vehicle(mm_network_api& session, uint16_t peer_id,
                                 const c_client_to_server_request_teleport_vehicle& request,
                                 c_resource_manager_deferred& resources, mm_file_system& files);
    // The vehicle's definition and state to the sender, whose baseline for the vehicle's
    // state deltas it becomes; nothing for a peer without a baseline record.
    void handle_get_vehicle_data(mm_network_api& session, uint16_t peer_id,
                                 const c_client_to_server_request_get_vehicle_data& request);
    // The map's popup of a workbench vehicle: how many other vehicles stand on its
    // workbench.
    void handle_map_vehicle_pressed(mm_network_api& session, uint16_t peer_id,
                                    const c_client_to_server_request_map_vehicle_pressed& request);
    // A body whose last fire went out on a peer: put out here when the vehicle is spawned,
    // and told to every joined peer, once per vehicle and body a tick however many ask.
    void handle_extinguish_vehicle_body_fire(mm_network_api& session,
                                             const c_client_to_server_request_extinguish_vehicle_body_fire& request);
    // Every character held by the vehicle (its seat, ladder or handles) lets go of it.
    void release_characters_from_vehicle(uint32_t vehicle_id);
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
    // Photo mode on (the world frozen, which a multiplayer game ignores) or off; the main
    // thread's panel is told, and the photo camera when there is a local character. The pause
    // outlives leaving photo mode.
    void set_photo_mode(bool on, c_event_logic_to_game_queue& events);
    // The panel's field of view and time of day back to their starting values (with
    // `reset_values`), and the photo camera back to the player's.
    void reset_photo_mode(c_event_logic_to_game_queue& events, bool reset_values);
    // Once a tick: where the local player's record stands and how the map turns with the
    // camera's heading, for the map screen; the tick is counted even without a record.
    void post_map_camera_transforms(c_event_logic_to_game_queue& events);
    // Whether the world advances this tick: not while paused, nor in single player's paused
    // photo mode, nor in the debug pause between single steps.
    bool is_world_running() const;

    // Once a tick while the world runs and the map is closed: the block and the scene object
    // the local character looks at within reach become the hovered targets, and their
    // tooltip goes to the main thread. In bed or behind the death screen both targets clear
    // and nothing is posted; without a local character nothing changes. `camera_mode` 1 lets
    // the vehicle cast see marked voxels.
    void update_interactable_tooltip(mm_network_api* network_session, c_event_logic_to_game_queue& logic_to_game,
                                     const c_application_data* application_data, int32_t label_level,
                                     const int32_t* camera_mode);

    // The main thread's events, all of them in the order posted, each deleted after it was
    // handled; the tick's first step. The platform gives the save and the files; without it
    // the events that need them do nothing.
    void apply_game_to_logic_events(c_event_game_to_logic_queue& events, const server_event_applier_context& context,
                                    mm_platform_base* platform = nullptr);
    // One event by its kind; a kind without a rule here changes nothing.
    void handle_game_to_logic_event(const c_event_game_to_logic& event, const server_event_applier_context& context,
                                    mm_platform_base* platform = nullptr);
    // The local player's bound input action, pressed (state 1) or released, turned into the
    // requests, events and interaction state it means where the player stands and looks.
    // Nothing without a local character.
    void local_input_to_requests(const server_event_applier_context& context, int32_t action, int32_t state);
    // The one writer of the game's rules while the logic runs: the record whole, then the
    // world clock's day length and the sky's keys of the day, which depend on it.
    void set_game_settings(const game_settings& settings);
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
    // does them. The local player's character, once seated, wears the seat's headgear (its
    // look sent to the host) and sees the seat's control labels; getting up takes both off
    // and, on a seat that keeps the look, turns the view back unless an emote plays.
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

    // The character's live links brought in line with its record: what the record no longer
    // names is let go, then what it names and the character lacks is taken. A lookup that
    // fails (a vehicle still loading, a body or block not there) is tried again next tick.
    void character_reconcile_attachments(mm_network_api* session, c_scene_object_character& character,
                                         c_event_logic_to_game_queue* logic_to_game);
    // The local player's bed and death screen, told to the main thread on a change only.
    // Leaving the bed asks the host to end the sleep. The death screen, on the host,
    // shortens a player's wait to about 5 s and in rogue mode deletes the run's save.
    void character_set_in_bed(mm_network_api* session, bool lies_in_bed, c_scene_object_character* character,
                              c_event_logic_to_game_queue& logic_to_game);
    void character_set_death_screen(mm_platform_base& platform, mm_network_api* session,
                                    c_scene_object_character* character, bool show,
                                    c_event_logic_to_game_queue& logic_to_game);
    // Following: the point's world position from the vehicle body or placed ladder it
    // belongs to (unchanged when that is not found), and the follower's rule of the tick.
    void trail_point_update(follow_waypoint& point, int32_t tile_x, int32_t tile_z);
    void follower_steer(c_scene_object_character& character);
    // Host: every follower that lost its leader stops following, and the other peers are
    // told so that theirs stops too.
    void end_lost_follows(mm_network_api& session);

    // Once a tick per live character, after its character tick: the carried movable pulled
    // towards the point the character holds it at (dropped beyond 5 m), then each gripped
    // handle. Every peer moves its copy of the character; only the world's authority pushes
    // the vehicle back and tells the other peers (`handle_force`). A grip beyond 3.5 m lets go.
    void character_apply_hold_forces(mm_network_api* session, c_scene_object_character& character);
    void character_apply_grip_force(mm_network_api* session, c_scene_object_character& character,
                                    c_scene_vehicle_component_handle& handle, bool pulled);
    // The per-tick rules of one live character, on every peer: ladder ends, attachments,
    // smoothing of other players, trails and following, presence zones, the vitals of the
    // characters this peer decides for (sharing one sync countdown), incapacitation and the
    // parachute. `application` gives the blood setting (null: full blood).
    void character_tick(const c_application_data* application, mm_platform_base& platform, mm_network_api& session,
                        c_scene_object_character& character, c_event_logic_to_game_queue& logic_to_game);
    // The survival model of one character (the local player's, or on the authority an NPC's):
    // health, breath, warmth, dryness, radiation and the debuffs, death and revival, the
    // sync of the values, blood and the local player's hurt feedback. Nothing in the first
    // 60 ticks of a character's life.
    void character_vitals_update(const c_application_data* application, mm_platform_base& platform,
                                 mm_network_api& session, c_scene_object_character& character,
                                 c_event_logic_to_game_queue& logic_to_game);

    // The world's living and violent parts as the host starts, corrects and ends them.
    // Numbers that are not finite change nothing.
    void apply_spawn_fish(const c_server_to_client_event_spawn_fish& event);
    void apply_despawn_fish(const c_server_to_client_event_despawn_fish& event);
    void apply_sync_fish(const c_server_to_client_event_sync_fish& event);
    // Blood unless the application's "blood_level" is 2 (null application: full blood); the
    // fish dies, and a lethal hit removes it.
    void apply_damage_fish(const c_server_to_client_event_damage_fish& event, const c_application_data* application);
    void apply_spawn_rogue_wave(const c_server_to_client_event_spawn_rogue_wave& event);
    // A tornado standing on the ground (or the sea) below x, z.
    void apply_spawn_tornado(const mm_vec3_f64& position, c_resource_manager_deferred& resources);
    void apply_despawn_tornado();
    void apply_spawn_meteor(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude, bool tsunami);
    // The blast, its light and, for a tsunami meteor, the shake, the splash and the tsunami
    // at sea (the scripts are told).
    void apply_meteor_impact(const mm_vec3_f64& position, float magnitude, bool tsunami);
    void apply_spawn_volcanic_eruption(int32_t tile_x, int32_t tile_z);
    // The thunder is heard from this peer's own player.
    void apply_strike_lightning(const mm_vec3_f64& position, mm_network_api* session);

    // A blast record (magnitude capped at 10) and its area of the full magnitude.
    void apply_spawn_explosion(const mm_vec3_f64& position, float magnitude, float second_value);
    // Disrupts the electric blocks of every spawned vehicle and the equipment of every live
    // character, fully inside the inner radius and not at all beyond the outer one.
    void apply_spawn_emp(const mm_vec3_f64& position, uint32_t duration, float inner_radius, float outer_radius);
    void apply_launch_flare(const mm_vec3_f64& position, const mm_vec3& velocity, float launch_speed);
    // Values above 3 are ignored.
    void apply_set_master_data(mm_network_api* session, uint16_t peer_id, uint32_t value);
    void apply_purchase_island(int32_t cell_x, int32_t cell_z);
    // The bank's sound at a place; values a peer could use to hold a channel for ever play
    // nothing.
    void apply_play_sfx(const c_server_to_client_event_play_sfx& event);

    // The host's mining: drill tips inside mineral rocks wear their cooldown down and take a
    // unit each time it runs out, into the drill's hopper or, when that is full, as a chunk
    // thrown from the hole. Drill records only the world's list still holds are dropped first.
    // Nothing on a client.
    void mineral_drilling_tick(mm_network_api& network);
    // The host's rules of a sea animal by its kind, one tick: where it swims and looks, whom
    // it hunts, bites and drags; every decision goes to the peers. Nothing on a client.
    void run_animal_rules(mm_network_api& network, c_scene_object_animal& animal);
    void update_shark(mm_network_api& network, c_scene_object_animal& animal);
    void update_whale(mm_network_api& network, c_scene_object_animal& animal);
    void update_kraken(mm_network_api& network, c_scene_object_animal& animal);
    // An animal close to an island's centre and heading for it turns toward the nearest open
    // sea and gives up its prey.
    void steer_animal_from_island(c_scene_object_animal& animal);
    // The host's driver of a non-player character's seat: the seat's axes, engine hotkeys and
    // trigger by the seat's AI type and the record's AI state and target. The peers hear of
    // the buttons only when they change. Debug flag 0x200 draws the rays and aim points.
    void compute_ai_input(c_scene_object_character& character, mm_network_api& network, uint32_t debug_flags);

    // The reverb of the indoor tile zones around the listener, and how far inside one the
    // listener is for the ambient loops.
    void update_reverb(double x, double y, double z);
    // Whether the view point is under water, for the frame, the weather's underwater tint
    // and the muffle of the world's sounds; inside a flooded compartment the sea's tint
    // stays off.
    void update_view_water_state();

    c_scene* scene = nullptr;
    // The game state's resource manager, from setup on.
    c_resource_manager_deferred* resource_manager = nullptr;
    // The scripts' way into this world and session; setup points it at both.
    c_script_operators script_operators;
    c_map_icon_set map_icons;
    // Clock (ns) of the last live render frame.
    uint64_t render_frame_time = 0;
    // The network tick at the end of the previous session tick; 0 before the first.
    uint64_t last_tick = 0;
    uint8_t photo_mode = 0;
    uint8_t photo_mode_paused = 0;
    uint8_t photo_roll_with_player = 0;
    uint8_t photo_time_override = 0;
    // The time of day shown while `photo_time_override` is set, as a fraction of a day.
    float photo_time_of_day = 0.0f;
    // The world does not advance.
    uint8_t simulation_paused = 0;
    uint8_t debug_scene_paused = 0;
    uint8_t debug_scene_step = 0;
    // Draw the player's character in photo mode.
    uint8_t photo_render_player = 1;
    uint32_t debug_vehicle_render_mode = 0;
    // The save that runs, or finished and not yet collected by a tick. Owned.
    c_game_save_thread_task* save_task = nullptr;
    // The world's clock when save_task took its snapshot, whether it was given a name (an
    // autosave is not: its task only defaults to the autosave folder), and the clock when the
    // latest save under a name that succeeded took its own (none yet: the world has no such save).
    uint32_t save_task_clock = 0;
    bool save_task_named = false;
    std::optional<uint32_t> named_save_clock;
    // A save is to start as soon as the world allows.
    uint8_t save_requested = 0;
    // No save when the simulation state is entered this time.
    uint8_t no_save_on_entry = 0;
    // Ticks before the selected item can be used again.
    int32_t equipment_use_cooldown = 0;
    // Ticks left of the local player's damage effect.
    uint32_t damage_effect_ticks = 0;
    // The local player's death screen is up: the character waits for revival or respawn.
    uint8_t death_screen_shown = 0;
    // The local character lies in a bed.
    uint8_t in_bed = 0;
    // A respawn was asked for during the present incapacitation.
    uint8_t respawn_requested = 0;
    // The primary and secondary interaction and the use input are held.
    uint8_t interact_held = 0;
    uint8_t interact_alt_held = 0;
    uint8_t use_held = 0;
    // For the present hold, the request to carry a character or creature, or to grab a handle
    // with either interaction, already went out.
    uint8_t character_attach_sent = 0;
    uint8_t handle_attach_sent = 0;
    uint8_t handle_attach_alt_sent = 0;
    // Ticks the matching input has been held; 0 while released.
    uint32_t use_held_ticks = 0;
    uint32_t interact_held_ticks = 0;
    uint32_t interact_alt_held_ticks = 0;
    // Red and orange damage indicators, 0 to 1.
    float hurt_flash = 0.0f;
    float burn_overlay = 0.0f;
    // Water level at the view point and at the camera feed, a tick ago and now.
    float view_water_level_previous = 0.0f;
    float view_water_level = 0.0f;
    float feed_water_level_previous = 0.0f;
    float feed_water_level = 0.0f;
    uint8_t view_underwater = 0;
    uint8_t view_below_surface = 0;
    uint8_t view_in_compartment = 0;
    uint32_t view_compartment_index = 0;
    // The keypad block whose number entry is open on this peer; null when none.
    c_scene_vehicle_component_button* keypad_button = nullptr;
    // The world point the player aims at.
    mm_vec3_f64 aim_point;
    // The block and the scene object under the player's aim, and the aim point in its own frame.
    c_scene_vehicle_component_base* hovered_component = nullptr;
    mm_vec3 hovered_component_point;
    c_scene_object* hovered_object = nullptr;
    mm_vec3 hovered_object_point;
    // The blocks held down by the primary and the secondary interaction, and where on each
    // block the press was, in its own frame.
    c_scene_vehicle_component_base* held_button = nullptr;
    c_scene_vehicle_component_base* held_button_alt = nullptr;
    mm_vec3 held_button_point;
    mm_vec3 held_button_alt_point;

    // A press of an interactable object that its release ends, and the object's id.
    uint8_t pending_interactable = 0;
    uint32_t pending_interactable_id = 0;

    // The latest render frame the main thread has not taken yet, under `frame_lock`.
    c_render_frame* published_frame = nullptr;
    mm_ticket_lock frame_lock;
    // Sizes of the last main and camera-feed draw lists.
    draw_list_size_record draw_list_sizes{};
    draw_list_size_record feed_draw_list_sizes{};
    // The millisecond clock of the monitors' feed times; tests put their own clock.
    uint32_t (*feed_clock)() = get_time_ms;
    // Input comes from a pad.
    uint8_t is_controller = 0;
    // The map screen is closed; tooltips are built only then.
    uint8_t map_minimised = 1;
    mm_camera_orthographic map_camera;
    mm_vec4 map_view_rect;
    // Setup has finished; the addon scripts tick only from then on.
    uint8_t world_ready = 0;
    // The player's camera as the main thread last reported it: forward is the third column.
    mm_vec3_f64 camera_position;
    mm_mat3 camera_rotation;
    float camera_look_yaw = 0.0f;
    float camera_look_pitch = 0.0f;
    // The camera's distance, its target distance and the zoom's progress, as the event names
    // them: from a distance of 0.5 the character is seen from outside.
    mm_vec3 camera_extra;
    player_view_record player_view;
    uint8_t look_limited_previous = 0;
    // Eased toward the camera in vehicle views.
    mm_mat3 view_rotation_smoothed;
    // In metres, from the graphics settings.
    uint32_t view_distance = 0;
    // The small font of script-drawn monitors.
    mm_font monitor_font;
    // The screen fade: running, ticks gone and in all, and the opacities of black it runs
    // between (0 to 1).
    uint8_t fade_active = 0;
    uint32_t fade_elapsed = 0;
    uint32_t fade_duration = 0;
    float fade_to = 0.0f;
    float fade_from = 0.0f;
    // What held equipment does to the view.
    uint8_t binoculars_zoom = 0;
    float binoculars_zoom_blend = 0.0f;
    uint8_t night_vision = 0;
    float night_vision_level = 0.0f;
    uint8_t saved_third_person_view = 0;
    // A locator pulse at 10, a geiger click at 5.
    float locator_pulse_progress = 0.0f;
    float geiger_click_progress = 0.0f;
    // Ticks until the local character's vitals are sent again, 0 to 60.
    int32_t vitals_sync_countdown = 0;
    // How strongly the local player feels the ground tremble.
    float continuous_shake = 0.0f;
    // Nanoseconds spent waiting for each of the last physics steps, at most
    // `physics_wait_history_length` of them.
    mm_queue<uint64_t> physics_wait_history;
    // Sub-steps a second of the physics step: 180, 120 or 60.
    float physics_substep_rate = 180.0f;
    // Steps until the sub-step rate is reconsidered.
    uint32_t physics_rate_countdown = 1800;
    // The last session tick ran the world tick, and with it the tile layout's update.
    uint8_t world_ticked = 0;

    // The bodies whose fire the host put out this network tick, so a body is announced
    // once however many peers ask.
    struct extinguished_body
    {
        uint32_t vehicle_id = 0;
        uint32_t body_id = 0;
    };
    uint32_t extinguished_tick = 0;
    mm_queue<extinguished_body> extinguished_bodies;

    // The game state's renderer and HUD; null draws nothing.
    c_game_state_renderer* renderer = nullptr;
    c_game_state_hud* hud = nullptr;
    // The renderer's own data for its submission (its shared meshes and textures), passed
    // through untouched; null gives a submission without them.
    void* render_extra = nullptr;

    // The serial of the last settings post from the main thread applied; published with each frame.
    uint32_t applied_settings_serial = 0;

private:
    // "onPlayerSit" (players only, by peer id), then "onCharacterSit"; the same pair for
    // getting up.
    void raise_character_sit(const c_scene_object_character& character, uint32_t vehicle_id,
                             const mm_string& seat_name);
    void raise_character_unsit(const c_scene_object_character& character, uint32_t vehicle_id,
                               const mm_string& seat_name);
    // The getting-up pair for a character about to be moved out of its seat; nothing when it
    // sits nowhere.
    void raise_character_unsit_if_seated(const c_scene_object_character& character);
};
