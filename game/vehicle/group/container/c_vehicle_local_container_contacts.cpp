/*
 * Turns the contacts that vehicle components gathered into effects on characters, and passes
 * impulses and bogie track joints to the vehicle they name. For each spawned vehicle,
 * apply_contacts waits for the tick tasks and then walks the phase lists of its bodies: impact
 * groups, two push lists, and last the strike list. The object on the other side of a contact is
 * resolved to an owner through the world's characters. A character record has its impact or push
 * value written directly, while the character behind a linked object takes impacts and strikes as
 * damage events, queued by the host alone.
 */
#include "engine/net/transport/network_messages.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/world/c_vehicle_world_characters.h"
#include "game/vehicle/body/physics/vehicle_contact_records.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

namespace
{

// The body's impulse limit, in units of its physics object's scale.
constexpr float impulse_maximum = 150.0f;

// 0 at 2 m/s and below, 1 at 10 m/s and above; a speed that is not a number hurts nobody.
float impact_factor(float speed)
{
    // The factor 0.125 is one over the 8 m/s between the two ends, so 6 m/s in either direction
    // gives (6 - 2) * 0.125 = 0.5.
    const float k = (std::fabs(speed) - 2.0f) * 0.125f;
    // Written as a negated comparison so that NaN returns 0 as well; a plain k <= 0 test would let
    // it through to the min.
    if (!(k > 0.0f))
        return 0.0f;
    return std::min(k, 1.0f);
}

// A character pushed or struck counts the contact when it names the character's second id,
// or its first id while the character is neither flagged nor seated.
bool counts_push(const vehicle_character_contact_record& c, uint32_t id)
{
    if (id != c.reference_ids[0] && id != c.reference_ids[1])
        return false;
    // When both ids are equal the second-id test decides, so the contact counts even for a flagged
    // or seated character.
    return id == c.reference_ids[1] || (c.flag == 0 && c.seat == nullptr);
}

// The impact rule is stricter: the first id only for a free character, the second only for
// a flagged one, and never when both ids are the same.
bool counts_impact(const vehicle_character_contact_record& c, uint32_t id)
{
    const uint32_t a = c.reference_ids[0];
    const uint32_t b = c.reference_ids[1];
    if (a == b)
        return false;
    return (id == a && c.flag == 0 && c.seat == nullptr) || (id == b && c.flag != 0);
}

// Borrows the characters and the peers for one pass and owns neither. The methods are const, yet
// they write into the character and link records that owner_of finds.
struct contact_effects
{
    c_vehicle_world_characters& characters;
    mm_queue_owned<c_network_peer>* peers;
    bool host;

    vehicle_contact_owner owner_of(const mm_physics_scene_object* object) const
    {
        // The object is dereferenced for the lookup, so a contact without one gets a default owner
        // here.
        if (object == nullptr)
            return {};
        return characters.find_contact_owner(*object);
    }

    // Damage is the host's to decide; every peer with an update this tick hears of it.
    void damage(const vehicle_character_link_record& link, float amount) const
    {
        if (!host || link.ignore != 0 || peers == nullptr || !std::isfinite(amount))
            return;
        for (c_network_peer* peer : *peers)
            if (peer->current_update != nullptr)
                peer->current_update->events.push_damage_character(link.character_id, amount, false, false, false,
                                                                   {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    }

    void impacts(const vehicle_impact_group& group) const
    {
        // The speed belongs to the group, so its contacts share one factor, and both results below
        // scale with its square.
        const float k = impact_factor(group.speed);
        for (const vehicle_impact_contact& contact : group.contacts)
        {
            // The mask holds one bit per contact, and the range test must come before the shift
            // because shifting by the full width is undefined. With a mask of 5, contacts with bit
            // 0 or 2 pass and one with bit 1 is skipped.
            if (contact.bit >= 32 || (group.mask >> contact.bit & 1u) == 0)
                continue;
            // A linked character takes damage from the same curve, 250 at 6 m/s and 1000 from 10
            // m/s up, without a comparison of reference ids.
            const vehicle_contact_owner owner = owner_of(contact.other);
            if (owner.kind == c_vehicle_world_characters::kind_character && owner.character != nullptr)
            {
                // A harder impact is a lower number, so min keeps the worst of several contacts.
                // At 6 m/s the value is -10000 * 0.5 * 0.5 = -2500, and from 10 m/s up it is
                // -10000.
                if (counts_impact(*owner.character, contact.reference_id))
                    owner.character->impact_value = std::min(owner.character->impact_value, -10000.0f * k * k);
            }
            else if (owner.kind == c_vehicle_world_characters::kind_character_link && owner.link != nullptr)
                damage(*owner.link, k * k * 1000.0f);
        }
    }

    // A push sets the push value; a strike sets a character's impact value, or damages
    // the character behind a linked object.
    void values(const vehicle_value_contact_list& contacts, bool strike) const
    {
        for (const vehicle_value_contact& contact : contacts)
        {
            // Values go into the records unclamped, so NaN and infinity must be dropped before
            // that.
            if (!std::isfinite(contact.value))
                continue;
            const vehicle_contact_owner owner = owner_of(contact.other);
            if (owner.kind == c_vehicle_world_characters::kind_character && owner.character != nullptr)
            {
                // This is a plain assignment, so the last contact that counts wins, unlike the min
                // used for impacts.
                if (counts_push(*owner.character, contact.reference_id))
                    (strike ? owner.character->impact_value : owner.character->push_value) = -contact.value;
            }
            else if (owner.kind == c_vehicle_world_characters::kind_character_link && owner.link != nullptr)
            {
                // A strike value of 1000 becomes 16 damage. The ignore flag is tested inside
                // damage for strikes, but has to be tested here for pushes, which also need the
                // link's own reference id.
                if (strike)
                    damage(*owner.link, contact.value * 0.016f);
                else if (owner.link->ignore == 0 && contact.reference_id == owner.link->reference_id)
                    owner.link->push_value = -contact.value;
            }
        }
    }

    void body(c_scene_vehicle_body& body) const
    {
        component_phase_lists& lists = body.phase_lists;
        // Impacts run before strikes, so a strike that counts replaces the impact value stored
        // here for the same character.
        for (const c_scene_vehicle_component_dynamic_base* component : lists.impact_groups())
            if (const vehicle_impact_group* group = component->get_impact_group())
                impacts(*group);
        // Both push lists follow the same rule; where they touch the same character, the second
        // list's value stays.
        for (uint32_t i = 0; i < 2; ++i)
            for (const c_scene_vehicle_component_dynamic_base* component : lists.push_list(i))
                if (const vehicle_value_contact_list* contacts = component->get_value_contacts())
                    values(*contacts, false);
        for (const c_scene_vehicle_component_dynamic_base* component : lists.strike_list())
            if (const vehicle_value_contact_list* contacts = component->get_value_contacts())
                values(*contacts, true);
    }
};

} // namespace

// Works in every state except loading, so a vehicle need not be spawned to be pushed. An unknown
// vehicle, a body index out of range or a body without a physics object leaves the scene
// unchanged.
void c_vehicle_local_container::apply_body_impulse(mm_physics_scene& scene, uint32_t vehicle_id, uint32_t body_index,
                                                   const mm_vec3& impulse, const mm_vec3& relative_point)
{
    for (c_vehicle_local_container_entry* entry : entries)
    {
        if (entry->vehicle_id != vehicle_id || entry->group == nullptr)
            continue;
        // A loading vehicle belongs to the load worker.
        if (entry->state == c_vehicle_local_container_entry::state_loading ||
            body_index >= entry->group->bodies.size())
            return;
        mm_physics_scene_object* object = entry->group->bodies.get(body_index)->physics_object;
        if (object != nullptr)
            scene.apply_impulse_clamped(object, impulse, relative_point, true, impulse_maximum, object->gravity);
        return;
    }
}

// Unlike an impulse, this needs a spawned vehicle; for any other id the call does nothing.
void c_vehicle_local_container::set_bogie_track_joint(mm_physics_scene& scene, uint32_t vehicle_id,
                                                      const mm_vec3_s32& voxel, const mm_vec3_f64& position,
                                                      const mm_vec3& direction, bool attach, bool host)
{
    for (c_vehicle_local_container_entry* entry : entries)
        if (entry->vehicle_id == vehicle_id && entry->is_spawned())
        {
            entry->group->set_bogie_track_joint(scene, voxel, position, direction, attach, host);
            return;
        }
}

void c_vehicle_local_container::apply_contacts(mm_physics_scene& scene, const vehicle_world* world,
                                               mm_queue_owned<c_network_peer>* peers, bool host)
{
    c_vehicle_world_characters* characters = world != nullptr ? world->characters : nullptr;
    for (c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        // The tick tasks must be finished before the contact lists are read. The wait comes ahead
        // of the characters test so that it happens for spawned vehicles even when there is no
        // world or it has no characters.
        entry->group->wait_tick_tasks(scene);
        if (characters == nullptr)
            continue;
        const contact_effects effects{*characters, peers, host};
        for (c_scene_vehicle_body* body : entry->group->bodies)
            effects.body(*body);
    }
}
