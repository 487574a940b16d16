/*
 * Puts a vehicle's coupling parts into shared lists and takes them out again. Registering sorts
 * the components of the group's bodies by kind; unregistering walks the same bodies, releases live
 * couplings first and then removes the list entries. A coupling is a pair of components pointing
 * at each other, sometimes with a joint both refer to, so a release has to clear both sides. The
 * far side may belong to another vehicle that stays in the world, which is why its body is woken
 * and its pointers are reset here.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"

namespace
{

// Registering and unregistering both test with this, so a component's definition must give the
// same answer both times or its list entry would stay behind.
bool is_belt_weapon(c_scene_vehicle_component_base& component)
{
    return component.as_weapon() != nullptr && component.definition != nullptr &&
           component.definition->weapon_type == 3 && component.definition->weapon_belt_type == 2;
}

// A null partner, a partner without a body and a body without a physics object are all skipped, so
// callers can pass a partner pointer unchecked.
void wake(mm_physics_scene& scene, const c_scene_vehicle_component_base* partner)
{
    if (partner != nullptr && partner->body != nullptr && partner->body->physics_object != nullptr)
        scene.activate(partner->body->physics_object);
}

// Both sides of a coupled pair let go of each other and of their shared joint.
template <class part_t>
void release_pair(mm_physics_scene& scene, part_t& part, mm_physics_constraint* part_t::*joint)
{
    // Kept in a local because part.partner is cleared before the partner's own fields are reset.
    part_t* partner = part.partner;
    wake(scene, partner);
    // A pair can be coupled without a joint, in which case only the pointers are cleared.
    if (part.*joint != nullptr)
        scene.destroy_constraint_fixed(part.*joint);
    part.*joint = nullptr;
    part.partner = nullptr;
    if (partner != nullptr)
    {
        // The partner's pointer names the constraint destroyed above, so it is only cleared;
        // destroying through it as well would free the joint twice.
        partner->*joint = nullptr;
        partner->partner = nullptr;
    }
}

} // namespace

// Each component lands in at most one list, by the first test that matches. Train parts go to the
// group's own rail_bogies rather than the shared lists.
void c_scene_vehicle_group::register_couplers(vehicle_coupling_lists& lists)
{
    for (c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            if (component->as_connector() != nullptr)
                lists.connectors.push_back(component);
            else if (is_belt_weapon(*component))
                lists.belt_weapons.push_back(component);
            else if (component->as_door_dock() != nullptr)
                lists.docking_doors.push_back(component);
            else if (component->as_nuclear() != nullptr)
                lists.nuclear_parts.push_back(component);
            else if (component->as_train() != nullptr)
                rail_bogies.push_back(component);
        }
}

void c_scene_vehicle_group::unregister_couplers(mm_physics_scene& scene, vehicle_coupling_lists& lists)
{
    for (c_scene_vehicle_body* body : bodies)
    {
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            if (c_scene_vehicle_component_connector* connector = component->as_connector())
            {
                // A rail head lets go of its carriages too, which would otherwise keep a
                // pointer to it after it is gone.
                if (connector->partner != nullptr || !connector->rail_carriages.empty())
                {
                    // Woken before decoupling, while the connector still names its partner.
                    wake(scene, connector->partner);
                    connector->decouple(scene);
                }
                lists.connectors.remove_value(component);
            }
            else if (is_belt_weapon(*component))
                lists.belt_weapons.remove_value(component);
            else if (c_scene_vehicle_component_door_dock* door = component->as_door_dock())
            {
                if (door->partner != nullptr)
                {
                    wake(scene, door->partner);
                    door->undock(scene);
                }
                lists.docking_doors.remove_value(component);
            }
            else if (c_scene_vehicle_component_nuclear* nuclear = component->as_nuclear())
            {
                // If both halves sit in this same group, the first visit clears both partners, so
                // the second finds null here and only leaves the list.
                if (nuclear->partner != nullptr)
                    release_pair(scene, *nuclear, &c_scene_vehicle_component_nuclear::joint);
                lists.nuclear_parts.remove_value(component);
            }
            else if (c_scene_vehicle_component_rope_hook* hook = component->as_rope_hook())
            {
                // Rope hooks are in none of the shared lists, so only the link and the flow side
                // are reset, on both hooks.
                if (c_scene_vehicle_component_rope_hook* other = hook->partner)
                {
                    wake(scene, other);
                    other->partner = nullptr;
                    other->is_flow_side = 0;
                }
                hook->partner = nullptr;
                hook->is_flow_side = 0;
            }
        }
        // A sealed doorway's joint exists only on the host, which made it.
        for (vehicle_door_seal* doorway : body->door_seals)
        {
            if (doorway->constraint != nullptr && network_is_server())
                scene.destroy_constraint_fixed(doorway->constraint);
            // Cleared on every peer, also where nothing was destroyed, so no doorway keeps a
            // pointer to a joint.
            doorway->constraint = nullptr;
        }
    }
}
