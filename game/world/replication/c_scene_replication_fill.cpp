/*
 * Fills the tanks, hoppers and fuel rods of a vehicle on its first spawn and, when the spawn is
 * charged, draws the fuel from the stock of one workbench. c_scene::fill_first_spawn decides
 * whether to charge, then passes one fill_charge by reference to fill_component for each dynamic
 * component with a definition. The stock therefore runs down in component order, and the shortage
 * flags gathered on the way become warnings to the peers at the end.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/vehicle/group/vehicle_fill_fraction.h"
#include "game/world/scene/c_scene.h"
#include "game/world/scene/vehicle_load_warnings.h"

#include <cmath>

namespace
{

// Besides naming the fluid, these two values index the vol arrays of compartments and tanks
// directly, so they must match the slots there.
constexpr uint32_t fluid_diesel = 1;
constexpr uint32_t fluid_jet_fuel = 2;
constexpr int32_t steam_hopper = 5;
constexpr int32_t steam_duct = 7;
constexpr int32_t water_network_tank = 7;
constexpr int32_t water_own_tank = 8;

constexpr uint32_t text_warning = 2384;
constexpr uint32_t text_missing_coal = 2385;
constexpr uint32_t text_missing_diesel = 2386;
constexpr uint32_t text_missing_jet_fuel = 2387;
constexpr uint32_t text_missing_uranium = 2388;

float cell_count(const c_scene_vehicle_component_base& part)
{
    return float(part.definition->voxels.size());
}

// What the vehicle takes from the workbench's stock; nothing is taken when it is not charged.
struct fill_charge
{
    bool charged = false;
    tile_inventory* stock = nullptr;
    bool short_coal = false;
    bool short_uranium = false;
    bool short_diesel = false;
    bool short_jet_fuel = false;

    // Grants what the stock can cover and lowers held by it: wanting 10 with 4 held returns 4,
    // leaves 0 and raises the flag. A fill that is not charged gets the full amount and leaves
    // held alone.
    uint32_t take_count(uint32_t wanted, uint32_t& held, bool& short_flag) const
    {
        if (!charged)
            return wanted;
        if (wanted > held)
        {
            short_flag = true;
            wanted = held;
        }
        held -= wanted;
        return wanted;
    }

    float take_litres(uint32_t fluid, float wanted)
    {
        if (!charged)
            return wanted;
        // Whatever is not diesel counts as jet fuel here, which is why fill_component turns other
        // fluids away first.
        float& held = fluid == fluid_diesel ? stock->diesel : stock->jet_fuel;
        bool& short_flag = fluid == fluid_diesel ? short_diesel : short_jet_fuel;
        if (wanted > held)
        {
            short_flag = true;
            wanted = held > 0.0f ? held : 0.0f;
        }
        held -= wanted;
        return wanted;
    }
};

void fill_component(c_scene_vehicle_component_dynamic_base& component, fill_charge& charge)
{
    const component_definition& definition = *component.definition;
    if (c_scene_vehicle_component_steam* hopper = component.as_steam())
    {
        const int32_t type = definition.steam_component_type;
        if ((type == steam_hopper || type == steam_duct) && hopper->coal_island != nullptr)
        {
            // The cast drops the fraction: 10 cells at a fill of 0.25 give 2.5 and so ask for 2
            // coal.
            const uint32_t wanted = uint32_t(cell_count(component) * vehicle_fill_fraction(hopper->coal_fill));
            const uint32_t amount =
                charge.stock != nullptr ? charge.take_count(wanted, charge.stock->coal, charge.short_coal) : wanted;
            hopper->coal_island->content += int32_t(amount);
        }
    }
    if (c_scene_vehicle_component_nuclear* rod = component.as_nuclear())
    {
        if (definition.nuclear_component_type == c_scene_vehicle_component_nuclear::kind_fuel_rod)
        {
            const uint32_t capacity = uint32_t(cell_count(component));
            const uint32_t amount = charge.stock != nullptr
                                        ? charge.take_count(capacity, charge.stock->uranium, charge.short_uranium)
                                        : capacity;
            // The factor is the share that was granted: 3 uranium for 4 cells gives 0.75. The test
            // keeps a part without cells from dividing by zero.
            rod->fuel_factor = capacity > 0 ? float(amount) / float(capacity) : 0.0f;
        }
    }
    if (c_scene_vehicle_component_water* tank = component.as_water())
    {
        const uint32_t fluid = tank->fluid_type;
        if (fluid != fluid_diesel && fluid != fluid_jet_fuel)
            return;
        const float fraction = vehicle_fill_fraction(tank->fluid_fill);
        if (definition.water_component_type == water_network_tank && tank->compartment != nullptr)
        {
            c_vehicle_compartment& volume = *tank->compartment;
            // Only the space still free is filled, so tanks on one compartment build on each
            // other. With capacity 100 and 20 inside, a fraction of 0.5 adds 40; a second such
            // tank then sees 40 free and adds 20.
            const float room = volume.capacity() - volume.contents.vol_total;
            const float amount = charge.take_litres(fluid, room > 0.0f ? room * fraction : 0.0f);
            volume.contents.vol[fluid] += amount;
            volume.contents.vol_total += amount;
            volume.refresh_fill();
        }
        else if (definition.water_component_type == water_own_tank)
        {
            // The two factors make 1.5625 litres per cell, so 64 cells at a fraction of 1 ask for
            // 100.
            const float amount = charge.take_litres(fluid, cell_count(component) * 0.015625f * 100.0f * fraction);
            tank->contained_volume.vol[fluid] += amount;
            tank->contained_volume.vol_total += amount;
        }
    }
}

} // namespace

void c_scene::fill_first_spawn(const scene_replication_context& context, c_vehicle_local_container_entry& entry)
{
    c_scene_vehicle_group& group = *entry.group;
    fill_charge charge;
    // Every condition must hold, so infinite money, an empty edit grid id or a static vehicle is
    // each enough to make the fill free.
    charge.charged = !game_settings_get_game_mode_settings().infinite_money && !entry.edit_grid_id.empty() &&
                     entry.map_mode == 1 && !group.is_static && !group.spawn_static && entry.is_editable != 0;
    if (charge.charged)
    {
        int32_t cell_x = 0;
        int32_t cell_z = 0;
        world_to_tile_cell(entry.edit_grid_position, cell_x, cell_z);
        // The stock stays null for a free fill, and fill_component then passes the wanted amounts
        // straight through.
        charge.stock = &tile_layout.workbench_inventories.get_or_create(cell_x, cell_z);
    }
    for (c_scene_vehicle_body* body : group.bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            if (component->definition != nullptr)
                fill_component(*component, charge);

    if (context.peers == nullptr)
        return;
    const mm_string title = localisation_get_text(text_warning);
    const std::pair<bool, uint32_t> shortages[] = {{charge.short_diesel, text_missing_diesel},
                                                   {charge.short_jet_fuel, text_missing_jet_fuel},
                                                   {charge.short_coal, text_missing_coal},
                                                   {charge.short_uranium, text_missing_uranium}};
    // A flag stays set once raised, so ten tanks short of diesel still give one diesel notice. A
    // free fill raises none.
    for (const auto& [missing, text] : shortages)
        if (missing)
            broadcast_hud_notification(*context.peers, title, localisation_get_text(text),
                                       hud_notification_performance);
}
