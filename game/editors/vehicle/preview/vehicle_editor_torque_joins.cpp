/*
 * Sets the editor's connected flag on torque ports from the way pieces touch. For each component
 * of each body it looks for a torque end that port_face_meets reports as joined, and writes that
 * one answer to all of the component's torque ports that have a node. The flags are a snapshot, so
 * the refresh has to run again after pieces change.
 */
#include "game/editors/vehicle/preview/vehicle_editor_torque_joins.h"

#include "game/editors/vehicle/preview/port_faces.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{
constexpr int32_t kind_torque = 1;

// One joined end is enough. The component is passed as `self`, so its own cells cannot count as
// the partner.
bool torque_end_joined(const c_scene_vehicle_body& body, const c_scene_vehicle_component_base& component)
{
    mm_queue<port_face> ends;
    placed_port_faces(component, ends);
    for (const port_face& end : ends)
        if (end.kind == kind_torque &&
            port_face_meets(body, end.cell, end.direction, end.kind, &component) == port_face_joined)
            return true;
    return false;
}
} // namespace

void vehicle_editor_refresh_torque_joins(c_scene_vehicle_group& vehicle)
{
    for (c_scene_vehicle_body* body : vehicle.bodies)
        for (c_scene_vehicle_component_base* component : body->components)
        {
            component_required_ports ports;
            component->get_required_ports(ports);
            // -1 means not worked out yet. The search runs at the first torque port and is reused
            // for the rest, so a component without one skips it.
            int32_t joined = -1;
            for (uint32_t i = 0; i < ports.count; ++i)
            {
                c_vehicle_slot_base* port = ports.entries[i].port;
                if (port == nullptr || port->as_torque_slot() == nullptr || component_port_node(*port) == nullptr)
                    continue;
                if (joined < 0)
                    joined = torque_end_joined(*body, *component) ? 1 : 0;
                // Written for 0 as well as 1, so a flag left from an earlier refresh is cleared
                // once the shaft comes apart.
                port->editor_connected = uint32_t(joined);
            }
        }
}
