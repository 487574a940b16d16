/*
 * Sorts a vehicle's components into per-kind lists, looks them up there by voxel or name, moves
 * the vehicle with its physics and sums its mass. index_components fills the lists from the
 * bodies, and each find method searches just one of them, so the lists must be filled before a
 * lookup can succeed. The entries hold plain component pointers and body indices, which stay right
 * only while the bodies and their components stay in place. set_transform and get_total_mass walk
 * the bodies directly and do not need the lists.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"
#include "game/vehicle/components/electric/c_scene_vehicle_component_electric.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"

namespace
{

// An electric component counts as a battery only if it has a definition and that definition's
// electric_type is 2. Other electric components fail here and go on to the later kind tests in
// index_components.
bool is_battery(c_scene_vehicle_component_dynamic_base& component)
{
    return component.as_electric() != nullptr && component.definition != nullptr &&
           component.definition->electric_type == 2;
}

// Binds the seat to every component of the kind whose custom name equals the seat's, so
// the last in body and component order stays bound.
template <class bound_t, class accessor_t>
void bind_by_name(const mm_queue_owned<c_scene_vehicle_body>& bodies, const mm_string& name, bound_t*& bound,
                  accessor_t&& accessor)
{
    // Goes through all the bodies, so a seat can bind to a component on a body other than its own.
    // Without a match, bound is left as it was and an earlier binding stays.
    for (const c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            if (bound_t* found = accessor(*component); found != nullptr && found->custom_name.equals(name))
                bound = found;
}

// Returns the first entry in list order that sits at the voxel and that the accessor accepts. The
// body is not part of the comparison: if two bodies each hold a listed component at 3, 0, 5, the
// one earlier in the list is returned and the other can't be reached this way.
template <class kind_t, class accessor_t>
kind_t* find_at_voxel(const mm_queue<vehicle_component_list_entry>& list, int32_t x, int32_t y, int32_t z,
                      uint32_t& out_body_index, accessor_t&& accessor)
{
    for (const vehicle_component_list_entry& entry : list)
    {
        const mm_vec3_s32& at = entry.component->voxel_position;
        if (at.x == x && at.y == y && at.z == z)
            if (kind_t* found = accessor(*entry.component))
            {
                // Written only on a match, so after a null result the caller's variable still
                // holds its old value.
                out_body_index = entry.body_index;
                return found;
            }
    }
    return nullptr;
}

// Works like the voxel search, but compares custom names and returns the first match in list
// order. There is no special case for an empty name here; it is compared like any other.
template <class kind_t, class accessor_t>
kind_t* find_by_name(const mm_queue<vehicle_component_list_entry>& list, const mm_string& name,
                     uint32_t& out_body_index, accessor_t&& accessor)
{
    for (const vehicle_component_list_entry& entry : list)
        if (entry.component->custom_name.equals(name))
            if (kind_t* found = accessor(*entry.component))
            {
                out_body_index = entry.body_index;
                return found;
            }
    return nullptr;
}

} // namespace

// Rebuilds the lists by walking the bodies in index order and each body's components in their own
// order. That order is also the order in which the searches and the script tables see the
// components. A component lands in one list at most, and one that answers none of the tested kinds
// lands in none.
void c_scene_vehicle_group::index_components()
{
    // Without this, a second call would append each component again beside its old entry.
    clear_component_lists();
    for (uint32_t i = 0; i < bodies.size(); ++i)
        for (c_scene_vehicle_component_dynamic_base* component : bodies.get(i)->dynamic_components)
        {
            // The index is the body's position in bodies, and it is what the find methods hand
            // back as out_body_index.
            const vehicle_component_list_entry entry = {i, component};
            c_scene_vehicle_component_seat* seat = component->as_seat();
            if (seat == nullptr)
            {
                // The first kind that answers wins, so the order of these tests matters: a
                // component that is both a button and an indicator is listed only as a button.
                // Moving a test changes which list such a component ends up in.
                if (component->as_button() != nullptr)
                    buttons.push_back(entry);
                else if (component->as_indicator() != nullptr)
                    indicators.push_back(entry);
                else if (component->as_water() != nullptr)
                    tanks.push_back(entry);
                else if (is_battery(*component))
                    batteries.push_back(entry);
                else if (component->as_sign() != nullptr)
                    signs.push_back(entry);
                else if (component->as_steam() != nullptr)
                    steam_components.push_back(entry);
                else if (component->as_nuclear() != nullptr)
                    nuclear_components.push_back(entry);
                else if (component->as_weapon() != nullptr)
                    weapons.push_back(entry);
                else if (component->as_rope_hook() != nullptr)
                    rope_hooks.push_back(entry);
                // Everything below is for seats only.
                continue;
            }
            // The seat takes a copy of the vehicle's id, so vehicle_id has to be set before the
            // components are indexed.
            seat->vehicle_id = vehicle_id;
            seats.push_back(entry);
            // An unnamed seat is left unbound; otherwise its empty name would be compared with
            // those of the weapons or cameras, and unnamed ones could match.
            if (seat->custom_name.empty())
                continue;
            // A gunner seat looks for a weapon of its own name and a designator seat for a camera;
            // other seat types bind nothing here. The search reads the bodies and not the weapons
            // list, which is still being filled at this point, so a weapon that comes after the
            // seat is found as well.
            if (seat->ai_type == c_scene_vehicle_component_seat::ai_type_gunner)
                bind_by_name(bodies, seat->custom_name, seat->bound_weapon,
                             [](c_scene_vehicle_component_dynamic_base& c) { return c.as_weapon(); });
            else if (seat->ai_type == c_scene_vehicle_component_seat::ai_type_designator)
                bind_by_name(bodies, seat->custom_name, seat->bound_camera,
                             [](c_scene_vehicle_component_dynamic_base& c) { return c.as_camera(); });
        }
}

// Moves the vehicle as one rigid whole by applying the same change to each part, so the parts keep
// their places relative to one another. Without rotation, going from x = 10 to x = 25 gives a
// change of 15, and a body at x = 12 ends up at 27. The change is returned so that the caller can
// apply it to other things that must follow.
mm_mat4_f64 c_scene_vehicle_group::set_transform(mm_physics_scene& scene, const mm_mat4_f64& new_transform)
{
    // This has to be taken before transform is overwritten, or the old place would be lost and the
    // change would come out as no movement.
    const mm_mat4_f64 change = math_mat4_f64_mul(new_transform, math_mat4_f64_inverse(transform));
    transform = new_transform;
    second_transform = new_transform;
    for (c_scene_vehicle_body* body : bodies)
    {
        // The change is applied to the object's own transform, since giving it new_transform
        // directly would pull every body to the vehicle's origin. A body without a physics object
        // is passed over.
        if (body->physics_object != nullptr)
            scene.set_transform(body->physics_object, math_mat4_f64_mul(change, body->physics_object->transform));
        // Runs even for a body without a physics object, because its components may have physics
        // of their own to move.
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->move_attached_physics(scene, change);
    }
    return change;
}

// The typed accessor turns the list's base pointer into a button pointer; the list itself already
// holds only buttons.
c_scene_vehicle_component_button* c_scene_vehicle_group::find_button_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                              uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_button>(
        buttons, x, y, z, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_button(); });
}

c_scene_vehicle_component_button* c_scene_vehicle_group::find_button_by_name(const mm_string& name,
                                                                             uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_button>(
        buttons, name, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_button(); });
}

// Seats are picked out before any other kind is tested, so a component that is a seat and
// something else too is found here and not by the other finders.
c_scene_vehicle_component_seat* c_scene_vehicle_group::find_seat_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                          uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_seat>(
        seats, x, y, z, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_seat(); });
}

c_scene_vehicle_component_seat* c_scene_vehicle_group::find_seat_by_name(const mm_string& name,
                                                                         uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_seat>(
        seats, name, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_seat(); });
}

// Finds what index_components listed as water, which leaves out a water component that also
// answers as a seat, button or indicator.
c_scene_vehicle_component_water* c_scene_vehicle_group::find_tank_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                           uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_water>(
        tanks, x, y, z, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_water(); });
}

c_scene_vehicle_component_water* c_scene_vehicle_group::find_tank_by_name(const mm_string& name,
                                                                          uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_water>(
        tanks, name, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_water(); });
}

// The accessor would accept any electric component. It is the list, filled through is_battery,
// that limits the result to batteries.
c_scene_vehicle_component_electric* c_scene_vehicle_group::find_battery_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                                 uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_electric>(
        batteries, x, y, z, out_body_index,
        [](c_scene_vehicle_component_dynamic_base& c) { return c.as_electric(); });
}

c_scene_vehicle_component_electric* c_scene_vehicle_group::find_battery_by_name(const mm_string& name,
                                                                                uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_electric>(
        batteries, name, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_electric(); });
}

// Searches the steam list, so any component listed there can come back, whatever its role.
c_scene_vehicle_component_steam* c_scene_vehicle_group::find_hopper_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                             uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_steam>(
        steam_components, x, y, z, out_body_index,
        [](c_scene_vehicle_component_dynamic_base& c) { return c.as_steam(); });
}

c_scene_vehicle_component_steam* c_scene_vehicle_group::find_hopper_by_name(const mm_string& name,
                                                                            uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_steam>(
        steam_components, name, out_body_index,
        [](c_scene_vehicle_component_dynamic_base& c) { return c.as_steam(); });
}

c_scene_vehicle_component_weapon* c_scene_vehicle_group::find_gun_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                           uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_weapon>(
        weapons, x, y, z, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_weapon(); });
}

// Of several guns with one name, this returns the first in the list, while a gunner seat of that
// name is bound to the last. The two can therefore be different weapons.
c_scene_vehicle_component_weapon* c_scene_vehicle_group::find_gun_by_name(const mm_string& name,
                                                                          uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_weapon>(
        weapons, name, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_weapon(); });
}

// Rope hooks are the last kind tested while indexing, so a hook that answers any earlier kind is
// not in this list.
c_scene_vehicle_component_rope_hook* c_scene_vehicle_group::find_rope_hook_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                                    uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_rope_hook>(
        rope_hooks, x, y, z, out_body_index,
        [](c_scene_vehicle_component_dynamic_base& c) { return c.as_rope_hook(); });
}

c_scene_vehicle_component_rope_hook* c_scene_vehicle_group::find_rope_hook_by_name(const mm_string& name,
                                                                                   uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_rope_hook>(
        rope_hooks, name, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_rope_hook(); });
}

c_scene_vehicle_component_sign* c_scene_vehicle_group::find_sign_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                          uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_sign>(
        signs, x, y, z, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_sign(); });
}

// A sign is found by its custom name, not by any text it shows.
c_scene_vehicle_component_sign* c_scene_vehicle_group::find_sign_by_name(const mm_string& name,
                                                                         uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_sign>(
        signs, name, out_body_index, [](c_scene_vehicle_component_dynamic_base& c) { return c.as_sign(); });
}

// Dials are the entries of the indicator list, the same one that scripts get under "dials".
c_scene_vehicle_component_indicator* c_scene_vehicle_group::find_dial_at_voxel(int32_t x, int32_t y, int32_t z,
                                                                               uint32_t& out_body_index) const
{
    return find_at_voxel<c_scene_vehicle_component_indicator>(
        indicators, x, y, z, out_body_index,
        [](c_scene_vehicle_component_dynamic_base& c) { return c.as_indicator(); });
}

c_scene_vehicle_component_indicator* c_scene_vehicle_group::find_dial_by_name(const mm_string& name,
                                                                              uint32_t& out_body_index) const
{
    return find_by_name<c_scene_vehicle_component_indicator>(
        indicators, name, out_body_index,
        [](c_scene_vehicle_component_dynamic_base& c) { return c.as_indicator(); });
}

// Adds up the bodies' masses afresh on each call, so a changed body mass shows at once. A vehicle
// without bodies gives 0, which a caller must rule out before dividing by the result.
float c_scene_vehicle_group::get_total_mass() const
{
    float mass = 0.0f;
    for (const c_scene_vehicle_body* body : bodies)
        mass += body->mass;
    return mass;
}
