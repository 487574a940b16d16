/*
 * Sets the charge of one vehicle battery to the value the server sent. The component is looked up
 * by vehicle, body and voxel, and anything but a battery leaves the event without effect.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

void c_game_state_logic::apply_set_vehicle_battery_level(uint32_t vehicle_id, uint32_t body_index,
                                                         const mm_vec3_s32& voxel_position, float charge)
{
    // A charge that is not a number would spread through the battery's network.
    if (!std::isfinite(charge))
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_electric* electric = block != nullptr ? block->as_electric() : nullptr;
    // The type is read through the definition, so that pointer is tested first; the slot count is
    // tested because slot 0 is written below.
    if (electric == nullptr || electric->definition == nullptr ||
        electric->definition->electric_type != c_scene_vehicle_component_electric::electric_battery ||
        electric->get_electric_slot_count() == 0)
        return;
    electric->get_electric_slot(0)->charge = charge;
}
