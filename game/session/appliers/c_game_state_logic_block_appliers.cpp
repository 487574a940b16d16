/*
 * Applies events aimed at one vehicle block to the local scene: repairs, button input, keypad
 * values, stored fluid, coal and ammunition, and manual doors. Each function takes a vehicle id, a
 * body index and a voxel position, asks scene->vehicles for the block there and, except for
 * repairs, narrows it with a cast to the kind it needs. If the block is missing or of another
 * kind, the event does nothing. Stored amounts are first cut to what the block can hold. The
 * keypad function also queues an event back to the game, for the screen that is open.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_scalar.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_keypad_input.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/vehicle/components/weapon/e_projectile_type.h"
#include "game/vehicle/components/weapon/weapon_class_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

// Repairs reach the blocks within half a metre of the repaired one.
constexpr float repair_radius = 0.5f;

// A button with no definition counts as no keypad, so a caller that got true may read
// button.definition without testing it again.
bool is_keypad(const c_scene_vehicle_component_button& button)
{
    return button.definition != nullptr && (button.definition->button_type == 5 || button.definition->button_type == 6);
}

} // namespace

void c_game_state_logic::apply_repair_vehicle(uint32_t vehicle_id, uint32_t body_index,
                                              const mm_vec3_s32& voxel_position, const mm_vec3_f64& repair_position,
                                              uint32_t amount, c_resource_manager_deferred* resources)
{
    if (resources == nullptr || !std::isfinite(repair_position.x) || !std::isfinite(repair_position.y) ||
        !std::isfinite(repair_position.z))
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_body* body = scene->vehicles.get_body(vehicle_id, body_index);
    if (block == nullptr || body == nullptr)
        return;
    // The damage news names the block's own body, which a multi-body block may not share
    // with the addressed one.
    uint32_t block_body_index = 0;
    // The lookup writes through its second argument. When it fails, or there is no body or group
    // to ask, the index is set back to 0 so that nothing a failed lookup left there is passed on.
    if (block->body == nullptr || block->body->group == nullptr ||
        !block->body->group->find_body_index(block->body, block_body_index))
        block_body_index = 0;
    // Every peer repairs its own copy: nothing is sent from here.
    body->repair_in_sphere(*resources, scene->vehicle_services, &scene->positional_audio, nullptr, repair_position,
                           block->voxel_position, amount, repair_radius, nullptr, vehicle_id, block_body_index);
}

// A press must have a finite point that the block accepts, whereas a release is applied without
// looking at the point. If a release had to pass the same tests, one that ended off the block
// would leave the input held.
void c_game_state_logic::apply_use_vehicle_button(uint32_t vehicle_id, uint32_t body_index,
                                                  const mm_vec3_s32& voxel_position, bool input_value,
                                                  const mm_vec3& press_point, bool is_release)
{
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_dynamic_base* dynamic = block != nullptr ? block->as_dynamic() : nullptr;
    if (dynamic == nullptr)
        return;
    if (is_release)
        dynamic->clear_input();
    else if (std::isfinite(press_point.x) && std::isfinite(press_point.y) && std::isfinite(press_point.z) &&
             dynamic->accepts_input_at(press_point))
        dynamic->set_input_value(input_value, press_point);
}

// Stores one keypad value, then queues a refresh if keypad_button is this same block. With a null
// logic_to_game the value is still stored and just the refresh is left out.
void c_game_state_logic::apply_set_vehicle_button_float_input(uint32_t vehicle_id, uint32_t body_index,
                                                              const mm_vec3_s32& voxel_position, float value,
                                                              uint32_t value_index,
                                                              c_event_logic_to_game_queue* logic_to_game)
{
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_button* button = block != nullptr ? block->as_button() : nullptr;
    if (button == nullptr || !is_keypad(*button))
        return;
    if (std::isfinite(value))
        button->set_keypad_value(value_index, value);
    // The open screen shows the block's values even when this event stored none.
    if (keypad_button != button || logic_to_game == nullptr)
        return;
    // The fields are read back from the button after the store, not copied from the event, so the
    // screen gets both values as the block now holds them.
    auto* refresh = new c_event_logic_to_game_update_keypad_input;
    refresh->value_1_name = button->val_1_name;
    refresh->value_2_name = button->val_2_name;
    refresh->value_1 = button->value_1;
    refresh->value_2 = button->value_2;
    refresh->button_type = button->definition->button_type;
    logic_to_game->push(refresh);
}

void c_game_state_logic::apply_set_vehicle_tank_level(uint32_t vehicle_id, uint32_t body_index,
                                                      const mm_vec3_s32& voxel_position, float amount,
                                                      uint32_t fluid_type)
{
    // The type is used as an index into volume.vol further down, so it is checked before anything
    // is changed.
    if (fluid_type >= fluid_volume::fluid_type_count)
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_water* water = block != nullptr ? block->as_water() : nullptr;
    if (water == nullptr || (water->get_kind() != c_scene_vehicle_component_water::water_tank &&
                             water->get_kind() != c_scene_vehicle_component_water::water_compressed_tank))
        return;
    // The tank's own capacity, a compressed tank's included, which holds a hundred times its
    // volume: every peer computes it from the same definition and stores the same number.
    const float capacity = water->get_tank_capacity();
    const float level = math_clamp_or_low(amount, 0.0f, capacity);
    fluid_volume& volume = water->contained_volume;
    // The event replaces the contents and does not add to them. Clearing everything first keeps
    // vol_total equal to the sum of vol: a tank with 30 of one fluid, set to 20 of another that
    // fits, ends with a total of 20 and not 50.
    volume.vol_total = 0.0f;
    std::fill(std::begin(volume.vol), std::end(volume.vol), 0.0f);
    volume.vol[fluid_type] += level;
    volume.vol_total += level;
}

void c_game_state_logic::apply_set_vehicle_hopper_level(uint32_t vehicle_id, uint32_t body_index,
                                                        const mm_vec3_s32& voxel_position, float amount,
                                                        uint32_t ore_type)
{
    // NaN must be refused here, because std::clamp would hand it back unchanged and casting it to
    // an integer is undefined.
    if (!std::isfinite(amount) || ore_type >= uint32_t(coal_network::kind_count))
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_steam* steam = block != nullptr ? block->as_steam() : nullptr;
    // The count lives in the coal network, not in the block, so setting it through one block
    // changes it for all that point to the same coal_island.
    if (steam == nullptr || steam->coal_island == nullptr)
        return;
    coal_network& store = *steam->coal_island;
    // Clamped while still a float: converting a value beyond the integer's range is undefined.
    const int64_t limit = std::min<int64_t>(store.capacity, std::numeric_limits<int32_t>::max());
    // The limit is applied again after the cast because a float cannot hold every integer. A limit
    // of 2147483647 becomes 2147483648 as a float, so a huge amount leaves the clamp one too high
    // and the integer min brings it back. Fractions are cut off: 12.9 stores 12.
    const float count = std::clamp(amount, 0.0f, float(limit));
    store.set_count(int32_t(ore_type), int32_t(std::min<int64_t>(int64_t(count), limit)));
}

void c_game_state_logic::apply_set_vehicle_gun(uint32_t vehicle_id, uint32_t body_index,
                                               const mm_vec3_s32& voxel_position, uint32_t ammo_count)
{
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_weapon* weapon = block != nullptr ? block->as_weapon() : nullptr;
    if (weapon == nullptr || weapon->definition == nullptr)
        return;
    // The faster calibres take more room a round.
    uint32_t capacity = weapon->definition->weapon_ammo_capacity;
    // Integer division rounds down: a capacity of 25 becomes 12 for the rotary type and 5 for the
    // heavy one.
    if (weapon->property_ammo_type == projectile_type_rotary_autocannon)
        capacity /= 2;
    else if (weapon->property_ammo_type == projectile_type_heavy_autocannon)
        capacity /= 5;
    const uint32_t count = std::min(ammo_count, capacity);
    switch (weapon->definition->weapon_type)
    {
    case weapon_type_ammo_box:
        // A box counts its rounds in slots indexed by damage type, so the type is tested before it
        // serves as an index. A box with any other type is left as it was.
        if (projectile_damage_is_round(weapon->ammo_damage))
            weapon->ammo_storage[weapon->ammo_damage] = count;
        break;
    case weapon_type_gun:
    case weapon_type_ammo_feed:
    case weapon_type_launcher:
        weapon->ammo_loaded = count;
        break;
    default:
        break;
    }
}

// The hinged cast hangs on the else of the sliding one, so it is tried when is_sliding is false
// and also when it is true but the block is not a sliding door.
void c_game_state_logic::apply_set_manual_door(uint32_t vehicle_id, uint32_t body_index,
                                               const mm_vec3_s32& voxel_position, bool is_sliding, bool is_open)
{
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    if (block == nullptr)
        return;
    // Setting the state wakes the leaf, which may have fallen asleep closed.
    if (c_scene_vehicle_component_door_manual_sliding* sliding = is_sliding ? block->as_door_manual_sliding() : nullptr)
        sliding->set_open(&scene->physics, is_open);
    else if (c_scene_vehicle_component_door_manual* hinged = block->as_door_manual())
        hinged->set_open(&scene->physics, is_open);
}
