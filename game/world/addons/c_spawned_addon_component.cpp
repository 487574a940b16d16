#include "game/world/addons/c_spawned_addon_component.h"

#include "game/vehicle/group/c_vehicle_spawn_list.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_store.h"

void c_spawned_addon_component::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_enum(node, "component_type", component_type, 0);
    document.serialise_u32(node, "vehicle_parent_id", vehicle_parent_id, 0u);
    document.serialise_enum(node, "zone_type", zone_type, 0);
    document.serialise_u32(node, "dynamic_object_id", dynamic_object_id, 0u);
    document.serialise_u32(node, "global_vehicle_id", global_vehicle_id, 0u);
}

void c_spawned_addon_component::relink_after_load(dynamic_object_store& objects, const c_vehicle_spawn_list& vehicles)
{
    const auto link_parent = [&] {
        if (vehicle_parent_id != 0)
            parent_vehicle = vehicles.find(vehicle_parent_id);
    };
    switch (component_type)
    {
    case 0:
    case 7:
    case 10:
        link_parent();
        break;
    case 3:
        own_vehicle = vehicles.find(global_vehicle_id);
        break;
    case 5:
        spawned_object = objects.find(dynamic_object_id);
        if (spawned_object != nullptr)
            spawned_object->fire_vehicle_parent_id = vehicle_parent_id;
        link_parent();
        break;
    case 9:
    case 11:
        break;
    default:
        spawned_object = objects.find(dynamic_object_id);
        break;
    }
}

bool c_spawned_addon_component::has_tag(const char* text) const
{
    const mm_string wanted(text);
    for (const mm_string& tag : tag_list)
        if (tag == wanted)
            return true;
    return false;
}
