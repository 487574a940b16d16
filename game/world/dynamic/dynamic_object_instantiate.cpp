/*
 * Builds a record's live objects from its stored values: a switch on the record's type decides
 * which slots of a fresh dynamic_object_instance are filled, and with what kind, scale and
 * parameters. The old instance is released before the new one is made, so the same call serves for
 * a first build and a rebuild. The extra steps some cases take, such as collision flags, a light
 * or the drill rod entry, come after the object exists because they work on its slot or its body.
 * A drill rod also shares a string entry with the registry, and a later change of length goes
 * through set_amount, which updates record, entry and live body together.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <algorithm>

namespace
{

// Index of the inventory slot whose item is handed to create_character as the outfit; it is read
// only after arrange_slots has run.
constexpr uint32_t dynamic_object_outfit_slot = 10;
// The item of a bulk resource; its `uses` names the resource.
constexpr uint32_t dynamic_object_resource_item = 28;
// All bits set means that the id names nothing. A new rod entry carries it until its record's own
// id is written.
constexpr uint32_t dynamic_object_no_id = 0xFFFFFFFFu;
// Collision flags of a charge stuck to something (kinematic until fixed) and of a free one.
constexpr int32_t dynamic_object_charge_stuck_flags = 4;
constexpr int32_t dynamic_object_charge_free_flags = 5;
// These bounds hold for creatures only; an animal's scale is made positive and finite but has no
// upper limit here.
constexpr float dynamic_object_creature_scale_min = 1.0f;
constexpr float dynamic_object_creature_scale_max = 5.0f;

// The size an animal or creature is built at from its record's scale: a scale that is not a
// positive number (a record from a peer or a damaged save can carry any bits) counts as 1.
float dynamic_object_live_scale(float scale)
{
    // Non-finite values go first because positive infinity would pass the comparison below. Scales
    // of 0 and -2 both become 1, while 0.25 stays 0.25.
    const float finite = math_finite_or(scale, 1.0f);
    return finite > 0.0f ? finite : 1.0f;
}

// Half the length of one drill rod segment, metres.
constexpr double dynamic_object_rod_half_segment = 5.0;

// The movable kind of a cartridge by its ammunition kind, live and spent.
e_movable_kind dynamic_object_cartridge_kind(int32_t cartridge, bool spent)
{
    // For 7 to 9 and 12 to 14 the spent kind is the live kind plus 6, so 8 gives 57 live and 63
    // spent; 6 has a pair of its own, one apart. An unlisted cartridge gives 56 even when spent,
    // the same kind as a live 7.
    switch (cartridge)
    {
    case 6: return spent ? 144 : 143;
    case 7: return spent ? 62 : 56;
    case 8: return spent ? 63 : 57;
    case 9: return spent ? 64 : 58;
    case 12: return spent ? 65 : 59;
    case 13: return spent ? 66 : 60;
    case 14: return spent ? 67 : 61;
    default: return 56;
    }
}

// The movable kind of an equipment item that is not a bulk resource.
e_movable_kind dynamic_object_item_kind(const c_inventory_item& item)
{
    const int32_t i = int32_t(item.item);
    // Items 14 and 15 are swapped against the 67 + i run on both sides of them, so they must be
    // tested before that range.
    if (i == 14)
        return 82;
    if (i == 15)
        return 81;
    // Item 33 takes two kinds, by whether it has uses left. That is why the offset grows by one
    // after it: 32 gives 100, 33 gives 101 or 102, and 34 gives 103.
    if (i == 33)
        return item.uses > 0 ? 101 : 102;
    // Item 1 gives 68 and item 30 gives 97. Item 28 lies in this range too, but instantiate sends
    // it through the resource table and does not ask here.
    if ((i >= 1 && i <= 13) || (i >= 16 && i <= 30))
        return 67 + i;
    if (i == 31 || i == 32)
        return 68 + i;
    if (i >= 34 && i <= 73)
        return 69 + i;
    // Item 73 ends the previous range at 142 and 74 starts this one at 147; between them lie 143
    // and 144 of cartridge 6 and 146 of the glowstick.
    if (i >= 74 && i <= 78)
        return 73 + i;
    // Item 0, negative numbers and anything above 78 end here, sharing the kind of item 6.
    return 73;
}

// A drill rod's two ends: 5 m per segment either way along its local z.
void dynamic_object_rod_ends(const mm_mat4_f64& transform, uint32_t segments, mm_vec3_f64& a, mm_vec3_f64& b)
{
    // Three segments give a half length of 15, so the ends lie at local z -15 and +15, 30 m apart.
    const double half = dynamic_object_rod_half_segment * double(segments);
    a = math_mat4_f64_transform_point(transform, {0.0, 0.0, -half});
    b = math_mat4_f64_transform_point(transform, {0.0, 0.0, half});
}

} // namespace

// Replaces the record's live objects with new ones made from its current values. The instance is
// non-null afterwards, even when a case builds nothing into it.
void dynamic_object_data::instantiate(const dynamic_object_instantiation_context& context)
{
    // A record built again leaves no body of its old objects in the world: their user data
    // would name freed memory to every contact, ray and blast.
    release_instance(context.resources, context.physics, context.radios);
    instance = new dynamic_object_instance();
    dynamic_object_instance& live = *instance;
    const bool host = network_is_server();
    // Builds the movable at the record's transform with its stored velocity; the amount stays 1
    // except for drill rods, which pass their segment count.
    const auto object = [&](e_movable_kind kind, float scale, uint32_t amount = 1) {
        live.create_object(context, *this, transform, kind, movable_velocity, scale, amount);
    };
    // Only the host adds a source to the registry; elsewhere resource_source keeps the value it
    // had.
    const auto add_loose_resource = [&](uint32_t resource_kind) {
        if (host && context.registry != nullptr)
            resource_source = context.registry->add_loose_resource(math_mat4_f64_translation(transform), this,
                                                                   resource_kind);
    };

    switch (type)
    {
    case dynamic_object_type_character:
    {
        inventory_data.arrange_slots();
        // The look is generated once and then kept in the record, so a rebuild does not change it.
        // Seeding comes directly before the two generators, and their order is part of the result,
        // since both follow the one seed. A char_type of 0 keeps the look it has.
        if (char_type != 0 && !visual_data.is_generated)
        {
            visual_data.is_generated = true;
            mm_srand(char_color_seed);
            visual_data.generate_outfit(char_outfit);
            visual_data.generate_colours(char_outfit);
        }
        const uint8_t season = game_settings_get_season_flags();
        character_appearance* look = &visual_data;
        // The seasonal variant goes onto a working copy, so visual_data keeps the plain look and a
        // later build without a season shows it again. Bit 0 wins over bit 1: flags 1 and 3 choose
        // variant 0, flags 2 choose variant 1, and flags 4 choose none.
        if (char_type != 0 && (season & 3u) != 0)
        {
            appearance_working = visual_data;
            appearance_working.apply_seasonal_variant((season & 1u) != 0 ? 0 : 1, id);
            look = &appearance_working;
        }
        live.create_character(context, *this, *look, transform, inventory_data.slots[dynamic_object_outfit_slot]);
        break;
    }
    case dynamic_object_type_fire:
    {
        dynamic_object_fire_params params;
        params.transform = transform;
        params.size = fire_size;
        params.magnitude = fire_magnitude;
        params.lit = is_fire_lit;
        params.parent_vehicle_id = fire_vehicle_parent_id;
        params.explosion = is_explosion;
        params.ignition_point = explosion_ignition_point;
        params.explosion_magnitude = explosion_magnitude;
        params.detonated = is_explosion_detonated;
        params.parent_relative_transform = parent_relative_transform;
        params.id = id;
        live.create_fire(context.registry, context.particles, params);
        break;
    }
    case dynamic_object_type_flare:
    case dynamic_object_type_gun_flare:
    case dynamic_object_type_vehicle_flare:
    {
        dynamic_object_flare_params params;
        // Kinds 51, 52 and 53 stand for the hand, gun and vehicle flare. Chaff below is also built
        // as 53, but as a bare movable without a flare effect.
        params.kind = type == dynamic_object_type_flare ? 51 : type == dynamic_object_type_gun_flare ? 52 : 53;
        params.velocity = movable_velocity;
        params.state = flare_state;
        params.colour = flare_color;
        // A hand flare always smokes and has neither parachute nor infrared.
        const bool hand = type == dynamic_object_type_flare;
        params.smoke = hand || flare_smoke;
        params.parachute = !hand && flare_parachute;
        params.infrared = !hand && flare_infrared;
        params.gun_flare = type == dynamic_object_type_gun_flare;
        live.create_flare(context, *this, transform, params);
        break;
    }
    case dynamic_object_type_chaff: object(53, 1.0f); break;
    case dynamic_object_type_animal:
    {
        // These two types get no animal: the record is marked for destruction and discard, and its
        // instance stays empty.
        if (animal_type == 2 || animal_type == 3)
        {
            destroy_pending = true;
            is_discard = true;
            break;
        }
        delete live.animal;
        live.animal = new c_scene_object_animal();
        c_scene_object_animal& made = *live.animal;
        // The corrected scale is used for this build only; unlike a creature's, it is not written
        // back to the record.
        made.construct(this, transform, animal_type, dynamic_object_live_scale(animal_scale));
        made.perched = is_animal_perch ? 1 : 0;
        // Health that is zero, negative or not a number builds the animal dead.
        made.alive = pseudo_health > 0.0f ? 1 : 0;
        made.setup_rig(context.resources, context.files, context.physics);
        // A wild animal is deleted, not parked, when its area unloads.
        if (!is_mission)
            is_discard = true;
        break;
    }
    case dynamic_object_type_creature:
    {
        // The scale must be made finite before the clamp, because std::clamp passes a NaN through.
        // A stored 0.5 becomes 1 and 9 becomes 5, and the record keeps the clamped value, so it
        // agrees with the creature built.
        creature_scale = std::clamp(dynamic_object_live_scale(creature_scale), dynamic_object_creature_scale_min,
                                    dynamic_object_creature_scale_max);
        delete live.creature;
        live.creature = new c_scene_object_creature();
        c_scene_object_creature& made = *live.creature;
        made.construct(this, transform, creature_type, creature_scale, id);
        made.init_runtime();
        if (context.physics != nullptr)
            made.create_physics(*context.physics);
        made.is_alive = pseudo_health > 0.0f;
        break;
    }
    case dynamic_object_type_loot: object(loot_type == 1 ? 55 : 18, movable_scale); break;
    case dynamic_object_type_ammo_shell:
        object(dynamic_object_cartridge_kind(weapon_cartridge_type, weapon_cartridge_spent), movable_scale);
        break;
    case dynamic_object_type_equipment:
        // For a bulk resource, uses holds the resource kind rather than a count, and it picks both
        // the registry source and the movable kind.
        if (item_data.item == dynamic_object_resource_item)
        {
            add_loose_resource(uint32_t(item_data.uses));
            object(resource_kind_to_movable_kind(uint32_t(item_data.uses)), movable_scale);
        }
        else
            object(dynamic_object_item_kind(item_data), 1.0f);
        break;
    case dynamic_object_type_c4:
    {
        object(99, movable_scale);
        // One id that is set is enough to count as stuck, whichever of the three it is.
        const bool stuck = bomb_vehicle_id != dynamic_object_no_id || bomb_body_id != dynamic_object_no_id ||
                           bomb_unique_id != dynamic_object_no_id;
        if (live.object->body != nullptr && context.physics != nullptr)
            context.physics->set_collision_flags(live.object->body, stuck ? dynamic_object_charge_stuck_flags
                                                                          : dynamic_object_charge_free_flags);
        break;
    }
    case dynamic_object_type_grenade: object(110, movable_scale); break;
    case dynamic_object_type_coal:
        add_loose_resource(uint32_t(item_data.uses));
        object(resource_kind_to_movable_kind(uint32_t(item_data.uses)), movable_scale);
        break;
    case dynamic_object_type_glowstick:
        object(146, 1.0f);
        delete live.glow;
        // The holder is made even without a flare registry; its handle is then empty. The body and
        // the light fill two separate slots.
        live.glow = new dynamic_object_glow_holder();
        if (context.flares != nullptr)
            live.glow->handle = context.flares->add_light(math_mat4_f64_translation(transform), flare_color);
        break;
    case dynamic_object_type_drill_rod:
        object(movable_kind_drill_rod, 1.0f, drill_segments);
        if (live.object->body != nullptr && context.physics != nullptr)
            context.physics->set_active(live.object->body);
        // This has to follow the object's creation, since the entry takes over the pointer to the
        // new body.
        instantiate_drill_rod_entry(context);
        break;
    default: object(dynamic_object_type_to_movable_kind(type), movable_scale); break;
    }
}

// Ties the record to its shared rod string entry. It prefers the handle it already has, then an
// entry in the registry with the same id, and only then adds a new one, so holders already listed
// in an entry outlast a rebuild of the rod.
void dynamic_object_data::instantiate_drill_rod_entry(const dynamic_object_instantiation_context& context)
{
    if (drill_rod_data == nullptr && context.registry != nullptr)
    {
        for (const std::shared_ptr<vehicle_drill_rod_string>& entry : context.registry->drill_rods)
            if (entry != nullptr && entry->string_id == id)
            {
                drill_rod_data = entry;
                break;
            }
        if (drill_rod_data == nullptr)
        {
            drill_rod_data = context.registry->add_drill_rod();
            // Both values are provisional; the common part below overwrites them with the record's
            // id and segment count.
            drill_rod_data->string_id = dynamic_object_no_id;
            drill_rod_data->rod_count = 1;
        }
    }
    if (drill_rod_data == nullptr)
        return;
    vehicle_drill_rod_string& entry = *drill_rod_data;
    entry.string_id = id;
    // The entry borrows this pointer and does not own the body; release_instance sets it to null
    // before the object is deleted.
    entry.body = instance != nullptr && instance->object != nullptr ? instance->object->body : nullptr;
    entry.rod_count = drill_segments;
    dynamic_object_rod_ends(transform, drill_segments, entry.end_a, entry.end_b);
    entry.removed = 0;
    if (!network_is_server() || context.peers == nullptr)
        return;
    // The host sends one event per holder, so peers hear of every component that grips this rod.
    for (const vehicle_drill_rod_holder& holder : entry.holders)
        context.peers->push_component_drill_rod_constraint(1, id, holder.vehicle_id, holder.body_id,
                                                           holder.voxel_position, holder.reversed);
}

// Changes the length of a drill rod and does nothing for other record types. The record and its
// entry take the new count even when no rod is live, so the next instantiate builds it at that
// length.
void dynamic_object_data::set_amount(mm_physics_scene* physics, uint32_t amount)
{
    if (type != dynamic_object_type_drill_rod)
        return;
    // Kept within what a saved record may hold.
    drill_segments = std::clamp(amount, 1u, max_drill_segments);
    if (drill_rod_data != nullptr)
        drill_rod_data->rod_count = drill_segments;
    if (instance == nullptr || instance->object == nullptr || instance->object->kind != movable_kind_drill_rod)
        return;
    c_scene_object_movable& rod = *instance->object;
    rod.amount = drill_segments;
    const mm_vec3 base = movable_kind_size(movable_kind_drill_rod);
    // The body takes the new length too, so the rod collides where it is drawn.
    rod.set_size(base.x, base.y, base.z * float(drill_segments));
    // The segment count does not enter the mass.
    rod.mass = movable_kind_mass(movable_kind_drill_rod) * rod.size_scale * rod.size_scale * rod.size_scale;
    if (rod.body != nullptr && physics != nullptr)
        physics->set_mass(rod.body, rod.mass);
}
