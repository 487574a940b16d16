/*
 * Groups torque and fluid ports that are joined by transmission lines, or that face each other
 * directly, into shared networks. Each kind goes through the same two steps. First its ports are
 * collected as endpoints, with their body cell and outward direction; then a search from each
 * remaining endpoint follows the lines from cell to cell and takes the endpoints it reaches out of
 * the list. Collection must be complete before the search starts, since a port missing from the
 * list cannot be found. Networks left with a single port are removed again.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/placement/component_axes.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

namespace
{

// Surfaces of this shape carry a transmission; their trans_type names the connection kind.
constexpr int32_t transmission_surface_shape = 3;
constexpr int32_t connection_torque = 1;
constexpr int32_t connection_fluid = 2;

// A port opening out of its component. Only the pointer of the collected kind is set, so readers
// must use the member that fits that kind.
struct transmission_endpoint
{
    c_vehicle_torque_slot* torque = nullptr;
    c_vehicle_fluid_slot* fluid = nullptr;
    mm_vec3_s32 position;
    mm_vec3_s32 direction;
};

// A step still to be taken: leave the cell at position through the face in direction.
struct search_item
{
    mm_vec3_s32 position;
    mm_vec3_s32 direction;
};

mm_vec3_s32 add(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {math_s32_wrap_add(a.x, b.x), math_s32_wrap_add(a.y, b.y), math_s32_wrap_add(a.z, b.z)};
}

bool is_transmission_surface(const component_surface_definition& surface)
{
    return surface.shape == transmission_surface_shape;
}

// A line carries only its surfaces' kind: a drive shaft passes no fluid, a pipe no torque.
bool carries(const component_surface_definition& surface, int32_t kind)
{
    return is_transmission_surface(surface) && surface.trans_type == kind;
}

// Whether the port's node sits at the (unrotated) surface cell and faces the surface's
// rotated direction.
bool node_matches(const c_scene_vehicle_component_base& component, const component_logic_node_definition* node,
                  const component_surface_definition& surface, const mm_vec3_s32& direction)
{
    // Both positions are in the component's own frame, so they compare without rotation. Refusing
    // a null node here lets collect_endpoints read node->type without a check of its own.
    if (node == nullptr || !same_vec3_s32(node->position, surface.position))
        return false;
    const mm_vec3_s32 node_direction =
        component_rotate(component, voxel_direction_from_index(uint32_t(node->orientation)));
    return same_vec3_s32(node_direction, direction);
}

// The component's endpoints of one connection kind, in surface order.
void collect_endpoints(c_scene_vehicle_component_dynamic_base& component, int32_t kind,
                       mm_queue<transmission_endpoint>& out)
{
    const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(component);
    if (surfaces == nullptr)
        return;
    for (const component_surface_definition* surface : *surfaces)
    {
        if (!carries(*surface, kind))
            continue;
        transmission_endpoint endpoint;
        // Rotated about the component's origin first, then moved to its place in the body, so a
        // large component yields the cell of the surface and not that of its origin.
        endpoint.position = add(component_rotate(component, surface->position), component.voxel_position);
        endpoint.direction = component_rotate(component, surface->get_normal());
        if (kind == connection_torque)
        {
            // There is no break: if several slots match, the last one wins, and the type check
            // below looks at that one alone.
            for (uint32_t i = 0, n = component.get_torque_slot_count(); i < n; ++i)
            {
                c_vehicle_torque_slot* slot = component.get_torque_slot(i);
                if (slot != nullptr && node_matches(component, slot->node, *surface, endpoint.direction))
                    endpoint.torque = slot;
            }
            if (endpoint.torque == nullptr || endpoint.torque->node->type != logic_node_type_torque)
                continue;
        }
        else
        {
            for (uint32_t i = 0, n = component.get_fluid_slot_count(); i < n; ++i)
            {
                c_vehicle_fluid_slot* slot = component.get_fluid_slot(i);
                if (slot != nullptr && node_matches(component, slot->node, *surface, endpoint.direction))
                    endpoint.fluid = slot;
            }
            if (endpoint.fluid == nullptr || endpoint.fluid->node->type != logic_node_type_fluid)
                continue;
        }
        out.push_back(endpoint);
    }
}

// Drains endpoints completely. The kind and the port member must agree, because the endpoint's
// other slot pointer is null.
template <class network_t, class slot_t>
void build_networks(c_scene_vehicle_body& body, int32_t kind, mm_queue<transmission_endpoint>& endpoints,
                    mm_queue_owned<network_t>& networks, slot_t* transmission_endpoint::*port)
{
    mm_queue<search_item> queue;
    mm_queue<const c_scene_vehicle_component_base*> visited;
    while (!endpoints.empty())
    {
        const transmission_endpoint first = endpoints.get(0);
        // Taken out before the search, so an endpoint cannot be found as its own partner.
        endpoints.erase(0);
        slot_t* slot = first.*port;
        // A slot that already belongs to a network extends that one instead of starting a second.
        network_t* network = slot->island;
        if (network == nullptr)
        {
            network = new network_t();
            networks.push_back_owned(network);
            network->add_slot(slot);
        }

        queue.clear();
        visited.clear();
        queue.push_back({first.position, first.direction});
        while (!queue.empty())
        {
            const search_item item = queue.get(0);
            queue.erase(0);
            // For an endpoint at (0,0,0) facing (1,0,0), q is (1,0,0) and back is (-1,0,0). A
            // straight line there is entered by its (-1,0,0) face and queues (1,0,0) again; at
            // (2,0,0) an endpoint facing (-1,0,0) joins the network.
            const mm_vec3_s32 q = add(item.position, item.direction);
            const mm_vec3_s32 back = negated_vec3_s32(item.direction);
            c_scene_vehicle_component_base* found = body.find_component_at_voxel(q);
            if (found == nullptr)
                continue;
            if (found->get_component_type() == vehicle_component_type_transmission)
            {
                // Each line is expanded at most once per search, so lines laid in a ring cannot
                // keep the search going for ever.
                bool seen = false;
                for (const c_scene_vehicle_component_base* v : visited)
                    seen = seen || v == found;
                if (seen)
                    continue;
                visited.push_back(found);
                const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*found);
                if (surfaces == nullptr)
                    continue;
                // The line is entered through its surface facing back; every other
                // transmission surface carries the search on.
                const component_surface_definition* entry = nullptr;
                for (const component_surface_definition* surface : *surfaces)
                {
                    if (carries(*surface, kind) &&
                        same_vec3_s32(component_rotate(*found, surface->get_normal()), back))
                    {
                        entry = surface;
                        break;
                    }
                }
                if (entry == nullptr)
                    continue;
                // Exits start from q and not from the surface's own position, so a line is treated
                // as filling a single cell.
                for (const component_surface_definition* surface : *surfaces)
                    if (surface != entry && carries(*surface, kind))
                        queue.push_back({q, component_rotate(*found, surface->get_normal())});
                continue;
            }
            // Any other component ends this branch: nothing passes through it, and its port joins
            // only if it faces straight back.
            for (uint32_t i = 0; i < endpoints.size(); ++i)
            {
                const transmission_endpoint& candidate = endpoints.get(i);
                if (same_vec3_s32(candidate.position, q) && same_vec3_s32(candidate.direction, back))
                {
                    // The candidate refers into endpoints, so its slot is added before the erase.
                    network->add_slot(candidate.*port);
                    endpoints.erase(i);
                    break;
                }
            }
        }

        // A network needs two ports. The island pointers are cleared before the network leaves its
        // owning list, so no member is left pointing at it.
        if (network->members.size() < 2)
        {
            for (slot_t* member : network->members)
                member->island = nullptr;
            network->members.clear();
            for (uint32_t i = 0; i < networks.size(); ++i)
            {
                if (networks.get(i) == network)
                {
                    networks.remove_at(i);
                    break;
                }
            }
        }
    }
}

} // namespace

// New networks are appended to the given lists, which are not cleared here.
void c_scene_vehicle_body::build_transmission_networks(mm_queue_owned<torque_network>& torque_networks,
                                                       mm_queue_owned<fluid_network>& fluid_networks)
{
    // Connection kinds 0 and 3 never match a port here.
    mm_queue<transmission_endpoint> endpoints;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        collect_endpoints(*component, connection_torque, endpoints);
    build_networks(*this, connection_torque, endpoints, torque_networks, &transmission_endpoint::torque);

    endpoints.clear();
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        collect_endpoints(*component, connection_fluid, endpoints);
    build_networks(*this, connection_fluid, endpoints, fluid_networks, &transmission_endpoint::fluid);
}
