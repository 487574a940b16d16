/*
 * Steps for the items that send, receive or sense, and the water jet shared by the items that
 * spray. The radio step copies the slot's state into the character's radio endpoint. The locator
 * and geiger steps add to a progress value and play a sound at the hand when it reaches a limit.
 * Those values live in the game state, so they carry over from tick to tick and do not belong to
 * one slot. The jet grows by a point a call on a strip that the character keeps.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_noise.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/equipment/held_equipment_context.h"
#include "game/session/equipment/item_charge_drain.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/environment_queries.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

// A pulse at 10 of progress, a click at 5.
constexpr float locator_pulse_at = 10.0f;
constexpr float geiger_click_at = 5.0f;
// Both sounds are heard from 1 to 5 m.
constexpr float hand_sound_inner = 1.0f;
constexpr float hand_sound_outer = 5.0f;

void play_at_hand(c_scene& world, const c_scene_object_character& character, uint32_t sound_id)
{
    const mm_vec3_f64& hand = math_mat4_f64_translation(character.aim_transform);
    const double at[3] = {hand.x, hand.y, hand.z};
    world.positional_audio.play_sound(world.audio.bank.get_slot(sound_id), at, hand_sound_inner, hand_sound_outer,
                                      1.0f, 1.0f, 1.0f, false, true);
}

// The compartment the character stands in, when the vehicle and body are still there.
const c_vehicle_compartment* character_compartment(const c_scene& world, const c_scene_object_character& character)
{
    if (!character.in_compartment)
        return nullptr;
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(character.compartment_vehicle_id);
    if (entry == nullptr || !entry->is_spawned())
        return nullptr;
    // The compartment is looked up at the view position, not at the feet.
    const mm_vec3_f64 view = character.get_view_position(character.first_person, true);
    for (c_scene_vehicle_body* body : entry->group->bodies)
    {
        // The first body with the right index ends the search, even if the view is in none of its
        // compartments.
        if (body == nullptr || body->user_record.index != character.compartment_body_id)
            continue;
        // The call needs these two outputs, but only its returned compartment is used.
        int32_t index = 0;
        float level = 0.0f;
        return body->get_compartment_at_position(view, index, level);
    }
    return nullptr;
}

} // namespace

void held_equipment_radio_step(held_equipment_context& context, held_slot_turn& turn)
{
    c_scene_object_character& character = context.character;
    c_inventory_item& slot = turn.slot;
    radio_endpoint& radio = character.radio_link;
    // Written as a negated comparison, so a charge that is not a number counts as empty too.
    if (slot.uses == -1 || !(slot.oxygen > 0.0f))
    {
        // Without a channel or a battery the radio neither sends nor hears.
        radio.power = 0.0f;
        radio.channel = -1;
        return;
    }
    radio.position = math_mat4_f64_translation(context.record.transform);
    radio.channel = slot.uses;
    radio.power = 1.0f;
    // The endpoint stays powered while the radio is only listening; just this flag follows the
    // slot's switch.
    radio.transmit = slot.is_active ? 1 : 0;
    // Talking always draws power; listening only while a signal comes in.
    const bool uses_power = slot.is_active || character.value_out.value > 0.0f;
    if (!uses_power)
        return;
    // The endpoint is already filled in, so a battery that runs out here silences the radio at the
    // next step, when the test at the top finds no charge.
    slot.oxygen = std::max(0.0f, slot.oxygen - turn.drain);
    if (slot.oxygen <= 0.0f)
        slot.is_active = false;
    context.changed = true;
}

void held_equipment_locator_step(held_equipment_context& context)
{
    c_scene& world = context.world;
    c_scene_object_character& character = context.character;
    const mm_vec3_f64& at = math_mat4_f64_translation(character.transform);
    // The nearest transponder decides, whether it sends or not.
    float rate = 0.0f;
    for (const mm_shared_data<vehicle_world_transponder>& listed : world.sources.transponders)
    {
        const vehicle_world_transponder* entry = listed.get();
        if (entry == nullptr)
            continue;
        const double distance = std::sqrt(math_vec3_f64_distance_squared(at, entry->position));
        // The rate falls with distance, so the largest is that of the nearest: 2 at 0 m, 1 at 50 m
        // and 0.5 at 150 m. With no transponder listed it stays 0 and the progress stands still.
        rate = std::max(rate, float(1.0 / (distance * 0.01 + 0.5)));
    }
    const float n = math_gradient_noise_2d(mm_noise_cell{128, 128}, float(world.clock.get_total_ticks()), 1.0f);
    float& progress = context.logic.locator_pulse_progress;
    // Noise varies the rate slightly, and the clamp limits a tick's gain to 1. At 150 m with noise
    // of 0 the gain is 0.5, so a pulse comes every 20 ticks; closer than 50 m it cannot come
    // faster than every 10.
    progress += std::clamp((n * 0.0078125f * 0.1f + 1.0f) * rate, 0.0f, 1.0f);
    if (progress < locator_pulse_at)
        return;
    // Subtracting keeps what went over the limit, so the average rhythm is not slowed by rounding
    // to whole ticks.
    progress -= locator_pulse_at;
    play_at_hand(world, character, world.locator_pulse_sound);
    // The holder's own peer heard it here already.
    for_each_joined_peer_update(context.session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
        // Each joined peer's list gets an event of its own.
        auto* pulse = new c_server_to_client_event_transponder_locator_pulse;
        pulse->peer_id = uint16_t(character.peer_id);
        events.push(pulse);
    });
}

void held_equipment_geiger_step(held_equipment_context& context, held_slot_turn& turn)
{
    c_scene& world = context.world;
    c_scene_object_character& character = context.character;
    // Outside a compartment, or when its vehicle or body is gone, the last argument is null.
    const float r = environment_get_radiation(math_mat4_f64_translation(character.transform), world.sources,
                                              character_compartment(world, character));
    // The slot shows the level rounded up and held to 5: 0.2 gives 1, 3.1 gives 4 and 7 gives 5.
    turn.slot.uses = r > 0.0f ? std::clamp(int32_t(std::ceil(r)), 0, 5) : 0;
    const float u1 = float(mm_rand()) / 32767.0f;
    const float u2 = float(mm_rand()) / 32767.0f;
    float& progress = context.logic.geiger_click_progress;
    // Two random draws make the clicks uneven. Without radiation only the second term counts, at
    // most 0.1 a call, so clicks are some 50 calls apart or more. Strong radiation counts as 4.5
    // at most, which keeps a call's gain below the limit of 5.
    progress += u1 * std::min(r, 4.5f) + u2 * 0.1f;
    if (progress < geiger_click_at)
        return;
    progress = std::fmod(progress, geiger_click_at);
    play_at_hand(world, character, world.geiger_click_sound);
}

void held_equipment_spray(held_equipment_context& context, double nozzle_x, double nozzle_y, double nozzle_z,
                          float speed)
{
    c_scene_object_character& character = context.character;
    const mm_mat4_f64& aim = character.aim_transform;
    const mm_vec3_f64 nozzle = math_mat4_f64_transform_point(aim, {nozzle_x, nozzle_y, nozzle_z});
    mm_vec3_f64 pointing = math_mat4_f64_rotate_vec3(aim, {0.0, 0.0, 1.0});
    const double length = std::sqrt(pointing.x * pointing.x + pointing.y * pointing.y + pointing.z * pointing.z);
    // A direction of no length would divide by zero, so a fixed axis stands in for it.
    pointing = length > 0.0 ? mm_vec3_f64{pointing.x / length, pointing.y / length, pointing.z / length}
                            : mm_vec3_f64{1.0, 0.0, 0.0};
    const mm_vec3 velocity{float(pointing.x) * speed, float(pointing.y) * speed, float(pointing.z) * speed};
    // Set before the strip is looked at, so the tick counts as sprayed even when no point is
    // added.
    context.sprayed = true;
    if (character.jet_strip.get() == nullptr)
        character.jet_strip = context.world.jet_effects.add_jet_strip();
    c_jet_strip* strip = character.jet_strip.get();
    // A strip that has been released takes no more points.
    if (strip != nullptr && strip->released == 0)
        context.world.jet_effects.jet_strip_add_point(*strip, 1.0f, nozzle, velocity, 0, -1);
}
