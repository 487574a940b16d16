/*
 * Builds the chat, session, character, input, inventory, weapon and vehicle events from plain
 * arguments. Each helper allocates its event class, fills it and gives it to push as the last
 * step, after which the list owns it. Everything is copied, since texts, buffers and records come
 * in by const reference: the caller may reuse or drop them once the call returns. Two groups of
 * values recur and are kept in the same order throughout: a 16-bit peer id for the player
 * concerned, and the vehicle id, body index and voxel position that together point at a part of a
 * vehicle. The helpers store values as given and check none of them.
 */
#include "engine/net/events/c_server_to_client_event_list.h"

#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"

// The message comes before its sender. Both are strings, so a call with the two reversed would
// compile and show the name as the text.
void c_server_to_client_event_list::push_chat_message(const mm_string& text, const mm_string& sender)
{
    auto* event = new c_server_to_client_event_chat_message();
    event->text = text;
    event->sender = sender;
    push(event);
}

// Text and sound travel in one event, so a receiver can match them without an id. Speaker, range,
// position, signal and the radio flag are sent for every message, whether or not it came by radio.
void c_server_to_client_event_list::push_voice_message(const mm_byte_buffer& voice_data, const mm_string& text,
                                                       uint32_t sample_rate, uint32_t speaker, float range,
                                                       const mm_vec3& position, float signal, bool is_radio)
{
    auto* event = new c_server_to_client_event_voice_message();
    // Copies the bytes through assign and not by a move, since the source is const and stays with
    // the caller, who may push the same recording to the lists of other peers.
    event->voice_data.assign(voice_data);
    event->text = text;
    event->sample_rate = sample_rate;
    event->speaker = speaker;
    event->range = range;
    event->position = position;
    event->signal = signal;
    event->is_radio = is_radio;
    push(event);
}

// Ties a peer to an object: the 16-bit id names the player and the 32-bit one the object spawned
// for it. The byte buffer goes along unread.
void c_server_to_client_event_list::push_spawn_player(uint16_t peer_id, uint32_t object_id, const mm_byte_buffer& data)
{
    auto* event = new c_server_to_client_event_spawn_player();
    event->peer_id = peer_id;
    event->object_id = object_id;
    event->data.assign(data);
    push(event);
}

void c_server_to_client_event_list::push_set_master_data(uint32_t peer_id, uint32_t mode)
{
    auto* event = new c_server_to_client_event_set_master_data();
    // Both numbers go into one two-value field and are matched by position, the peer id first and
    // the mode second. There are no member names here to show a swap.
    event->peer_and_mode = {peer_id, mode};
    push(event);
}

// Title and text are both strings and so can be swapped unnoticed; the title is first, the reverse
// of the chat helper, where the main text leads.
void c_server_to_client_event_list::push_add_hud_notification(const mm_string& title, const mm_string& text,
                                                              uint32_t notification_type)
{
    auto* event = new c_server_to_client_event_add_hud_notification();
    event->title = title;
    event->text = text;
    event->notification_type = notification_type;
    push(event);
}

// Sends the full settings record even if a single setting changed, so the receiver gets a
// consistent set and needs no earlier event to complete it.
void c_server_to_client_event_list::push_sync_creative_menu_settings(const c_creative_menu_settings& settings)
{
    auto* event = new c_server_to_client_event_sync_creative_menu_settings();
    event->settings = settings;
    push(event);
}

// Carries both rights at once. To change one of them, the caller has to pass the present state of
// the other, or it would be overwritten with whatever the call holds.
void c_server_to_client_event_list::push_update_peer_data(uint16_t peer_id, bool admin, bool authorised)
{
    auto* event = new c_server_to_client_event_update_peer_data();
    event->peer_id = peer_id;
    event->admin = admin;
    event->authorised = authorised;
    push(event);
}

// The arguments follow the event's payload and not their importance, which puts the ui_id after
// the texts, flags and place values. The vehicle and object ids are both sent on each call, also
// for a popup that needs neither.
void c_server_to_client_event_list::push_set_popup(const mm_string& name, bool is_show, bool in_world,
                                                   const mm_string& text, float place_a, float place_b, float place_c,
                                                   float place_d, uint32_t ui_id, uint32_t vehicle_id,
                                                   uint32_t object_id)
{
    auto* event = new c_server_to_client_event_set_popup();
    event->name = name;
    event->is_show = is_show;
    event->in_world = in_world;
    event->text = text;
    // The four place values arrive as separate floats and fill the array from 0 to 3 in the order
    // of the letters, so place_c ends up in place[2].
    event->place[0] = place_a;
    event->place[1] = place_b;
    event->place[2] = place_c;
    event->place[3] = place_d;
    event->ui_id = ui_id;
    event->vehicle_id = vehicle_id;
    event->object_id = object_id;
    push(event);
}

// Needs nothing but the ui_id that push_set_popup also carries. Pushed after a set with the same
// id in one update, it is also written after it.
void c_server_to_client_event_list::push_remove_popup(uint32_t ui_id)
{
    auto* event = new c_server_to_client_event_remove_popup();
    event->ui_id = ui_id;
    push(event);
}

// Copies the complete record, so later changes to the caller's input state do not reach an event
// that is already waiting in the list.
void c_server_to_client_event_list::push_set_input(uint16_t peer_id, const c_input_state& input)
{
    auto* event = new c_server_to_client_event_set_input();
    event->peer_id = peer_id;
    event->input = input;
    push(event);
}

void c_server_to_client_event_list::push_set_sleep(bool value)
{
    auto* event = new c_server_to_client_event_set_sleep();
    event->value = value;
    push(event);
}

// The two character ids have the same type and neutral names. They are kept apart as a and b, so
// the caller has to keep to the roles that the reader gives them.
void c_server_to_client_event_list::push_character_follow_character(uint16_t peer_id, uint32_t character_id_a,
                                                                    uint32_t character_id_b)
{
    auto* event = new c_server_to_client_event_character_follow_character();
    event->peer_id = peer_id;
    event->character_id_a = character_id_a;
    event->character_id_b = character_id_b;
    push(event);
}

// The one who carries comes before the one who is carried. With (7, 12, 30), peer 7 is the player
// concerned, character 12 carries and character 30 is carried.
void c_server_to_client_event_list::push_attach_character_to_character(uint16_t peer_id, uint32_t carrier_id,
                                                                       uint32_t carried_id)
{
    auto* event = new c_server_to_client_event_attach_character_to_character();
    event->peer_id = peer_id;
    event->carrier_id = carrier_id;
    event->carried_id = carried_id;
    push(event);
}

// The velocity goes along so that the receiver has the motion with which the character leaves the
// ladder and need not work it out.
void c_server_to_client_event_list::push_detach_character_from_ladder(uint16_t peer_id, uint32_t character_id,
                                                                      const mm_vec3& velocity)
{
    auto* event = new c_server_to_client_event_detach_character_from_ladder();
    event->peer_id = peer_id;
    event->character_id = character_id;
    event->velocity = velocity;
    push(event);
}

// Character first and peer second. With the two swapped the call still compiles, but the character
// id would be squeezed into 16 bits: 70000 would become 4464.
void c_server_to_client_event_list::push_attach_character_to_seat(uint32_t character_id, uint16_t peer_id,
                                                                  uint32_t vehicle_id, uint32_t body_index,
                                                                  const mm_vec3_s32& voxel_position)
{
    auto* event = new c_server_to_client_event_attach_character_to_seat();
    event->character_id = character_id;
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    push(event);
}

// Gives no vehicle, body or voxel: the seat is not named, so the receiver has to know which one
// the character is in.
void c_server_to_client_event_list::push_detach_character_from_seat(uint16_t peer_id, uint32_t character_id)
{
    auto* event = new c_server_to_client_event_detach_character_from_seat();
    event->peer_id = peer_id;
    event->character_id = character_id;
    push(event);
}

// One event for the start and another for the end of a use, told apart by the flag; both need the
// same interactable id.
void c_server_to_client_event_list::push_use_interactable(uint16_t peer_id, uint32_t interactable_id, bool is_start)
{
    auto* event = new c_server_to_client_event_use_interactable();
    event->peer_id = peer_id;
    event->interactable_id = interactable_id;
    event->is_start = is_start;
    push(event);
}

// The hold point is stored also when is_hold is false, so a caller that lets go of an object still
// has to pass some vector.
void c_server_to_client_event_list::push_pickup_movable_object(uint32_t character_id, uint32_t object_id, bool is_hold,
                                                               const mm_vec3& hold_point)
{
    auto* event = new c_server_to_client_event_pickup_movable_object();
    event->character_id = character_id;
    event->object_id = object_id;
    event->is_hold = is_hold;
    event->hold_point = hold_point;
    push(event);
}

// Sends the new state and not a toggle, so pushing the same value twice describes the same
// situation.
void c_server_to_client_event_list::push_set_throwing(uint16_t peer_id, bool is_throwing)
{
    auto* event = new c_server_to_client_event_set_throwing();
    event->peer_id = peer_id;
    event->is_throwing = is_throwing;
    push(event);
}

void c_server_to_client_event_list::push_set_parachute_open(uint16_t peer_id, bool is_open)
{
    auto* event = new c_server_to_client_event_set_parachute_open();
    event->peer_id = peer_id;
    event->is_open = is_open;
    push(event);
}

// Whether the player is to be put on the ground is left to the receiver: the position is stored as
// given, and the flag goes next to it.
void c_server_to_client_event_list::push_teleport_player(uint16_t peer_id, const mm_vec3_f64& position, bool to_ground)
{
    auto* event = new c_server_to_client_event_teleport_player();
    event->peer_id = peer_id;
    event->position = position;
    event->to_ground = to_ground;
    push(event);
}

// Same payload as the teleport without the peer id, so the event does not say which player is
// meant; choosing the right peer's list matters all the more.
void c_server_to_client_event_list::push_fast_travel(const mm_vec3_f64& destination, bool to_ground)
{
    auto* event = new c_server_to_client_event_fast_travel();
    event->destination = destination;
    event->to_ground = to_ground;
    push(event);
}

void c_server_to_client_event_list::push_play_emote_index(uint16_t peer_id, uint32_t emote_index)
{
    auto* event = new c_server_to_client_event_play_emote_index();
    event->peer_id = peer_id;
    event->emote_index = emote_index;
    push(event);
}

// The peer id is the whole payload; no wardrobe object is named.
void c_server_to_client_event_list::push_use_wardrobe(uint16_t peer_id)
{
    auto* event = new c_server_to_client_event_use_wardrobe();
    event->peer_id = peer_id;
    push(event);
}

// Independent of damage: no amount and no cause are sent. A caller that wants the receiver to see
// the final hit as well pushes the damage event first.
void c_server_to_client_event_list::push_kill_character(uint32_t character_id)
{
    auto* event = new c_server_to_client_event_kill_character();
    event->character_id = character_id;
    push(event);
}

// The revive flag is separate from the amount, so the two cases, healing a living character and
// bringing one back, use the same event with a different flag.
void c_server_to_client_event_list::push_recover_character(uint32_t character_id, float amount, bool revive)
{
    auto* event = new c_server_to_client_event_recover_character();
    event->character_id = character_id;
    event->amount = amount;
    event->revive = revive;
    push(event);
}

// A float turns into true for any value but zero, and a bool into 0 or 1, so a shifted argument
// would compile: an amount passed in the place of flag_a would simply read as true.
void c_server_to_client_event_list::push_damage_character(uint32_t character_id, float amount, bool flag_a, bool flag_b,
                                                          bool flag_c, const mm_vec3& vector_a, const mm_vec3& vector_b)
{
    auto* event = new c_server_to_client_event_damage_character();
    event->character_id = character_id;
    event->amount = amount;
    event->flag_a = flag_a;
    event->flag_b = flag_b;
    event->flag_c = flag_c;
    event->vector_a = vector_a;
    event->vector_b = vector_b;
    push(event);
}

// Sends all the action bits as one 128-bit set, which replaces the earlier set as a whole; a
// single button cannot be sent without the others.
void c_server_to_client_event_list::push_set_input_buttons(uint16_t peer_id, const mm_bits128& action_bits)
{
    auto* event = new c_server_to_client_event_set_input_buttons();
    event->peer_id = peer_id;
    event->action_bits = action_bits;
    push(event);
}

// The index says which axis the value is for. It is 8 bits wide, so 256 would be cut to 0 and
// change another axis.
void c_server_to_client_event_list::push_set_input_axis(uint16_t peer_id, uint8_t axis_index, float axis_value)
{
    auto* event = new c_server_to_client_event_set_input_axis();
    event->peer_id = peer_id;
    event->axis_index = axis_index;
    event->axis_value = axis_value;
    push(event);
}

// Movement and view angles are two vectors of the same type in one event, movement first. Sending
// them together keeps the direction of a step and the view it was made with in one update.
void c_server_to_client_event_list::push_set_input_move(uint16_t peer_id, const mm_vec2& move,
                                                        const mm_vec2& view_angles)
{
    auto* event = new c_server_to_client_event_set_input_move();
    event->peer_id = peer_id;
    event->move = move;
    event->view_angles = view_angles;
    push(event);
}

void c_server_to_client_event_list::push_use_rope_hook(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                       const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                                       const c_inventory_item& item, bool alternate_way)
{
    auto* event = new c_server_to_client_event_use_rope_hook();
    // The braced list fills the record by position, so its order has to match the record's own. A
    // new or moved member there needs the same change here and in the two helpers below. Braces
    // also refuse a narrowing conversion, so an argument of a wider type is an error and not a
    // silent cut.
    event->transfer = {peer_id, vehicle_id, body_index, voxel_position, slot_index, item, alternate_way};
    push(event);
}

// Shares the layout of the rope hook's transfer record: the player, the part of the vehicle, then
// the inventory slot and the item in it. Only the class differs.
void c_server_to_client_event_list::push_reload_ammo_belt(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                          const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                                          const c_inventory_item& item, bool alternate_way)
{
    auto* event = new c_server_to_client_event_reload_ammo_belt();
    event->transfer = {peer_id, vehicle_id, body_index, voxel_position, slot_index, item, alternate_way};
    push(event);
}

// The item is copied into the record together with its slot, so the event describes the item as it
// was when pushed, even if the slot changes later in the same tick.
void c_server_to_client_event_list::push_load_coal(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                   const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                                   const c_inventory_item& item, bool alternate_way)
{
    auto* event = new c_server_to_client_event_load_coal();
    event->transfer = {peer_id, vehicle_id, body_index, voxel_position, slot_index, item, alternate_way};
    push(event);
}

// The sound flag lets a caller fill a slot silently, for instance when many slots are set at once;
// the item is stored in the same way in both cases.
void c_server_to_client_event_list::push_set_inventory_item(uint32_t character_id, uint32_t slot_index,
                                                            const c_inventory_item& item, bool play_equip_sound)
{
    auto* event = new c_server_to_client_event_set_inventory_item();
    event->character_id = character_id;
    event->slot_index = slot_index;
    event->item = item;
    event->play_equip_sound = play_equip_sound;
    push(event);
}

// Sends only the number of the slot and not its item. If the item changes in the same update,
// push_set_inventory_item should be called before this.
void c_server_to_client_event_list::push_set_active_inventory_slot(uint32_t character_id, uint32_t slot_index)
{
    auto* event = new c_server_to_client_event_set_active_inventory_slot();
    event->character_id = character_id;
    event->slot_index = slot_index;
    push(event);
}

// Contains the item as well as its slot, so the receiver can act on what was used without looking
// the slot up. The vector's meaning depends on the item and is not looked at here.
void c_server_to_client_event_list::push_on_use_inventory_equipment(uint32_t character_id, uint32_t slot_index,
                                                                    const c_inventory_item& item,
                                                                    const mm_vec3& use_value)
{
    auto* event = new c_server_to_client_event_on_use_inventory_equipment();
    event->character_id = character_id;
    event->slot_index = slot_index;
    event->item = item;
    event->use_value = use_value;
    push(event);
}

// Starting and stopping use the same event, so the stop has to repeat the sound name that the
// start used. The two factors are sent in both cases; the volume is first.
void c_server_to_client_event_list::push_play_equipment_sfx(uint32_t character_id, uint32_t item_type,
                                                            const mm_string& sound_name, bool is_start,
                                                            float volume_factor, float pitch_factor)
{
    auto* event = new c_server_to_client_event_play_equipment_sfx();
    event->character_id = character_id;
    event->item_type = item_type;
    event->sound_name = sound_name;
    event->is_start = is_start;
    event->volume_factor = volume_factor;
    event->pitch_factor = pitch_factor;
    push(event);
}

// The position has the f64 vector type and the velocity the plain one, a split that the
// projectile, meteor and fish helpers share.
void c_server_to_client_event_list::push_launch_flare(const mm_vec3_f64& position, const mm_vec3& velocity,
                                                      float strength)
{
    auto* event = new c_server_to_client_event_launch_flare();
    event->position = position;
    event->velocity = velocity;
    event->strength = strength;
    push(event);
}

// The owner value and the peer id are separate: the first is 32 bits wide and second in the list,
// the other 16 bits and last. Neither is derived from the other here.
void c_server_to_client_event_list::push_spawn_projectile(uint32_t projectile_kind, uint32_t owner_value,
                                                          const mm_vec3_f64& position, const mm_vec3& velocity,
                                                          uint16_t peer_id)
{
    auto* event = new c_server_to_client_event_spawn_projectile();
    event->projectile_kind = projectile_kind;
    event->owner_value = owner_value;
    event->position = position;
    event->velocity = velocity;
    event->peer_id = peer_id;
    push(event);
}

// Direction and surface normal are both plain vectors and next to each other. The direction is
// first; a swapped pair would compile and give the receiver a wrong angle of impact.
void c_server_to_client_event_list::push_spawn_impact(uint32_t impact_kind, uint32_t object_id,
                                                      const mm_vec3_f64& position, const mm_vec3& direction,
                                                      const mm_vec3& surface_normal, float amount, uint16_t value)
{
    auto* event = new c_server_to_client_event_spawn_impact();
    event->impact_kind = impact_kind;
    event->object_id = object_id;
    event->position = position;
    event->direction = direction;
    event->surface_normal = surface_normal;
    // The float amount and the 16-bit value are neighbours in the signature and convert both ways,
    // so a swapped 2.5 would be stored in value as 2.
    event->amount = amount;
    event->value = value;
    push(event);
}

// The duration is given in ticks and not in seconds, so a caller with a time in seconds has to
// convert it first.
void c_server_to_client_event_list::push_reload_handheld_equipment(uint32_t character_id, uint32_t reload_ticks)
{
    auto* event = new c_server_to_client_event_reload_handheld_equipment();
    event->character_id = character_id;
    event->reload_ticks = reload_ticks;
    push(event);
}

// The inner range goes before the outer one and they are not compared. The sound is fixed to a
// position: no object id is sent, so it cannot be tied to something that moves.
void c_server_to_client_event_list::push_play_sfx(uint32_t sound_id, const mm_vec3_f64& position, float inner_range,
                                                  float outer_range, float gain, float pitch, float priority)
{
    auto* event = new c_server_to_client_event_play_sfx();
    event->sound_id = sound_id;
    event->position = position;
    event->inner_range = inner_range;
    event->outer_range = outer_range;
    event->gain = gain;
    event->pitch = pitch;
    event->priority = priority;
    push(event);
}

// Coal and uranium are whole numbers, diesel and jet fuel are floats. All four are sent each time,
// so a change in one stock means passing the current level of the other three. The cell tells the
// receiver which tile's workbench is meant.
void c_server_to_client_event_list::push_update_workbench_inventory(const mm_vec2_s32& tile_cell, uint32_t coal,
                                                                    uint32_t uranium, float diesel, float jet_fuel)
{
    auto* event = new c_server_to_client_event_update_workbench_inventory();
    event->tile_cell = tile_cell;
    event->coal = coal;
    event->uranium = uranium;
    event->diesel = diesel;
    event->jet_fuel = jet_fuel;
    push(event);
}

// The vehicle id comes fifth, after the transform, the two texts and the grid position. The grid
// id is before the tooltip, and both are strings that could be swapped unnoticed.
void c_server_to_client_event_list::push_add_vehicle(const mm_mat4_f64& transform, const mm_string& edit_grid_id,
                                                     const mm_string& custom_tooltip,
                                                     const mm_vec3_f64& edit_grid_position, uint32_t vehicle_id,
                                                     uint32_t on_map, bool is_static, bool is_render_vehicle,
                                                     bool is_first_spawn, bool is_editable, bool is_invulnerable)
{
    auto* event = new c_server_to_client_event_add_vehicle();
    event->transform = transform;
    event->edit_grid_id = edit_grid_id;
    event->custom_tooltip = custom_tooltip;
    event->edit_grid_position = edit_grid_position;
    event->vehicle_id = vehicle_id;
    // This is a 32-bit number although its name reads like a flag. It stands just before the five
    // bools, so a call that is one place off would put the first flag here as 0 or 1.
    event->on_map = on_map;
    event->is_static = is_static;
    event->is_render_vehicle = is_render_vehicle;
    event->is_first_spawn = is_first_spawn;
    event->is_editable = is_editable;
    event->is_invulnerable = is_invulnerable;
    push(event);
}

// The counterpart of push_add_vehicle, with the id alone. Events that still refer to the vehicle
// belong before it in the queue.
void c_server_to_client_event_list::push_remove_vehicle(uint32_t vehicle_id)
{
    auto* event = new c_server_to_client_event_remove_vehicle();
    event->vehicle_id = vehicle_id;
    push(event);
}

void c_server_to_client_event_list::push_set_initial_vehicle_state(uint32_t vehicle_id, const mm_byte_buffer& data)
{
    auto* event = new c_server_to_client_event_set_initial_vehicle_state();
    // The event keeps the vehicle id in a field with a shorter name than the neighbouring events
    // use, here and in push_sync_vehicle_physics.
    event->id = vehicle_id;
    event->data.assign(data);
    push(event);
}

// Takes the same arguments as the initial state. The bytes are copied, so the caller can fill one
// scratch buffer again for each vehicle it syncs.
void c_server_to_client_event_list::push_sync_vehicle_physics(uint32_t vehicle_id, const mm_byte_buffer& data)
{
    auto* event = new c_server_to_client_event_sync_vehicle_physics();
    event->id = vehicle_id;
    event->data.assign(data);
    push(event);
}

// The two ends are independent, so a connection inside one vehicle is expressed by giving the same
// id twice with two voxel positions.
void c_server_to_client_event_list::push_create_connection(uint32_t vehicle_id_a, const mm_vec3_s32& voxel_position_a,
                                                           uint32_t vehicle_id_b, const mm_vec3_s32& voxel_position_b)
{
    auto* event = new c_server_to_client_event_create_connection();
    event->vehicle_id_a = vehicle_id_a;
    event->voxel_position_a = voxel_position_a;
    event->vehicle_id_b = vehicle_id_b;
    event->voxel_position_b = voxel_position_b;
    push(event);
}

// Gives one end only, so the receiver has to find the other end from the connection it already
// knows.
void c_server_to_client_event_list::push_destroy_connection(uint32_t vehicle_id, const mm_vec3_s32& voxel_position)
{
    auto* event = new c_server_to_client_event_destroy_connection();
    event->vehicle_id = vehicle_id;
    event->voxel_position = voxel_position;
    push(event);
}

// The position splits the numbered values into a group of four and a group of three. All seven are
// 32-bit integers, so only their place in the call tells them apart.
void c_server_to_client_event_list::push_set_train_connector_state(uint32_t value_a, uint32_t value_b, uint32_t value_c,
                                                                   uint32_t value_d, const mm_vec3_f64& position,
                                                                   uint32_t value_e, uint32_t value_f, uint32_t value_g,
                                                                   bool flag)
{
    auto* event = new c_server_to_client_event_set_train_connector_state();
    event->value_a = value_a;
    event->value_b = value_b;
    event->value_c = value_c;
    event->value_d = value_d;
    event->position = position;
    event->value_e = value_e;
    event->value_f = value_f;
    event->value_g = value_g;
    event->flag = flag;
    push(event);
}

// The force comes before the point at which it acts. Both are plain vectors, and a swap would
// compile and push the body with the coordinates of the point.
void c_server_to_client_event_list::push_handle_force(uint32_t vehicle_id, uint32_t body_index, const mm_vec3& force,
                                                      const mm_vec3& point)
{
    auto* event = new c_server_to_client_event_handle_force();
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->force = force;
    event->point = point;
    push(event);
}

// The flag stands between two floats. A float passed for it becomes true unless it is zero, so
// (0.5, true, 2) and (0.5, 2, true) both compile, but the second stores value_b as 1.
void c_server_to_client_event_list::push_add_vehicle_physics_contact(uint32_t contact_value, uint32_t vehicle_id,
                                                                     uint32_t body_index, const mm_vec3& vector_a,
                                                                     const mm_vec3& vector_b, float value_a, bool flag,
                                                                     float value_b)
{
    auto* event = new c_server_to_client_event_add_vehicle_physics_contact();
    event->contact_value = contact_value;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->vector_a = vector_a;
    event->vector_b = vector_b;
    event->value_a = value_a;
    event->flag = flag;
    event->value_b = value_b;
    push(event);
}

// Uses a body_id, where other vehicle events use a body_index. The two names are kept apart in the
// events, so do not assume that one can be passed for the other.
void c_server_to_client_event_list::push_extinguish_vehicle_body_fire(uint32_t vehicle_id, uint32_t body_id)
{
    auto* event = new c_server_to_client_event_extinguish_vehicle_body_fire();
    event->vehicle_id = vehicle_id;
    event->body_id = body_id;
    push(event);
}

// Sends a full transform for one object, so the receiver can place it without knowing the previous
// one.
void c_server_to_client_event_list::push_update_drill_rod_constraints(uint32_t object_id, const mm_mat4_f64& transform)
{
    auto* event = new c_server_to_client_event_update_drill_rod_constraints();
    event->object_id = object_id;
    event->transform = transform;
    push(event);
}

// Four integers without telling names, then a voxel position and a flag. The order a, b, c, d is
// the only guide, so compare it with the reader before changing a call.
void c_server_to_client_event_list::push_component_drill_rod_constraint(uint32_t value_a, uint32_t value_b,
                                                                        uint32_t value_c, uint32_t value_d,
                                                                        const mm_vec3_s32& voxel_position, bool flag)
{
    auto* event = new c_server_to_client_event_component_drill_rod_constraint();
    event->value_a = value_a;
    event->value_b = value_b;
    event->value_c = value_c;
    event->value_d = value_d;
    event->voxel_position = voxel_position;
    event->flag = flag;
    push(event);
}

// Has two positions of different kinds: the voxel position is made of integers and names the part,
// while the repair position is an f64 vector and is passed on beside it.
void c_server_to_client_event_list::push_repair_vehicle(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                        const mm_vec3_s32& voxel_position,
                                                        const mm_vec3_f64& repair_position, uint32_t value)
{
    auto* event = new c_server_to_client_event_repair_vehicle();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->repair_position = repair_position;
    event->value = value;
    push(event);
}

// The two bools are separated by the press point: input_value is the state for the button, and
// is_release says whether this is the end of a press.
void c_server_to_client_event_list::push_use_vehicle_button(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                            const mm_vec3_s32& voxel_position, bool input_value,
                                                            const mm_vec3& press_point, bool is_release)
{
    auto* event = new c_server_to_client_event_use_vehicle_button();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->input_value = input_value;
    event->press_point = press_point;
    event->is_release = is_release;
    push(event);
}

// The value comes before its index. In a swapped call (3, 0.75) the value would become 3 and the
// index 0, as the fraction is cut.
void c_server_to_client_event_list::push_set_vehicle_button_float_input(uint16_t peer_id, uint32_t vehicle_id,
                                                                        uint32_t body_index,
                                                                        const mm_vec3_s32& voxel_position, float value,
                                                                        uint32_t value_index)
{
    auto* event = new c_server_to_client_event_set_vehicle_button_float_input();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->value = value;
    event->value_index = value_index;
    push(event);
}

// Amount and fluid type travel together, so a caller that only changes the level still has to name
// the fluid. The amount is first, and a level swapped with the type would lose its fraction.
void c_server_to_client_event_list::push_set_vehicle_tank_level(uint16_t peer_id, uint32_t vehicle_id,
                                                                uint32_t body_index, const mm_vec3_s32& voxel_position,
                                                                float amount, uint32_t fluid_type)
{
    auto* event = new c_server_to_client_event_set_vehicle_tank_level();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->amount = amount;
    event->fluid_type = fluid_type;
    push(event);
}

// Built like the tank event, with an ore type in place of the fluid type. Both are plain 32-bit
// numbers, so the compiler does not notice when one is used for the other.
void c_server_to_client_event_list::push_set_vehicle_hopper_level(uint16_t peer_id, uint32_t vehicle_id,
                                                                  uint32_t body_index,
                                                                  const mm_vec3_s32& voxel_position, float amount,
                                                                  uint32_t ore_type)
{
    auto* event = new c_server_to_client_event_set_vehicle_hopper_level();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->amount = amount;
    event->ore_type = ore_type;
    push(event);
}

// A battery has no type of content, so this has one value fewer than the tank and hopper helpers;
// the charge is stored without being limited to a range.
void c_server_to_client_event_list::push_set_vehicle_battery_level(uint16_t peer_id, uint32_t vehicle_id,
                                                                   uint32_t body_index,
                                                                   const mm_vec3_s32& voxel_position, float charge)
{
    auto* event = new c_server_to_client_event_set_vehicle_battery_level();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->charge = charge;
    push(event);
}

// Sends the count that the gun is to have, and not a difference, so the receiver needs no earlier
// value.
void c_server_to_client_event_list::push_set_vehicle_gun(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                         const mm_vec3_s32& voxel_position, uint32_t ammo_count)
{
    auto* event = new c_server_to_client_event_set_vehicle_gun();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->ammo_count = ammo_count;
    push(event);
}

// Two bools end the list: is_sliding tells which sort of door it is, is_open the state it should
// take. For a hinged door that opens the call ends in (false, true), and the reverse would
// describe a closed sliding one.
void c_server_to_client_event_list::push_set_manual_door(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                         const mm_vec3_s32& voxel_position, bool is_sliding,
                                                         bool is_open)
{
    auto* event = new c_server_to_client_event_set_manual_door();
    event->peer_id = peer_id;
    event->vehicle_id = vehicle_id;
    event->body_index = body_index;
    event->voxel_position = voxel_position;
    event->is_sliding = is_sliding;
    event->is_open = is_open;
    push(event);
}

// Names the vehicle only; no body or voxel is given, so a single detector on it cannot be picked.
void c_server_to_client_event_list::push_activate_radar_detector(uint32_t vehicle_id)
{
    auto* event = new c_server_to_client_event_activate_radar_detector();
    event->vehicle_id = vehicle_id;
    push(event);
}

// Each call changes one setting: to set two flags of a vehicle, push two events with different
// data types.
void c_server_to_client_event_list::push_set_vehicle_data(uint32_t vehicle_id, uint32_t data_type, bool value)
{
    auto* event = new c_server_to_client_event_set_vehicle_data();
    event->vehicle_id = vehicle_id;
    event->data_type = data_type;
    event->value = value;
    push(event);
}
