/*
 * Finds what the focus character is looking at and sends it on as a tooltip event. One
 * interaction_choice is passed through three searches in a fixed order: vehicle blocks, then
 * movables, interactables and ladders, then hits from the physics world. A candidate must be
 * nearer than the best so far to take over, so each search builds on the ones before it. Distances
 * are squared metres throughout. The outcome is kept in hovered_component and hovered_object, and
 * the event's data is filled from those.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/templates/mm_queue.h"
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_update_interactable_tooltip.h"
#include "game/session/interaction/build_interactable_tooltip.h"
#include "game/session/interaction/session_component_usable_at.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/vehicle_raycast_hit.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/objects/scene_object_pick.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/scene/c_scene.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

// How far the player reaches, and the squared reach of blocks, objects and ladders.
constexpr double interaction_reach = 3.0;
// The square of the 3 m reach. Ladders need the character within 1 m.
constexpr float interaction_limit = 9.0f;
constexpr float interaction_ladder_limit = 1.0f;
// A terrain hit this much (m²) nearer than the object chosen hides the object.
constexpr float interaction_terrain_margin = 0.25f;
// The largest finite float, so the first candidate is nearer than "nothing chosen" without a
// special case.
constexpr float interaction_none = 3.4028235e38f;
// The warmth below which the warmth bar shows.
constexpr float interaction_cold_warmth = 5.0f;
// The seat pose in which a seated character may still grip handles.
constexpr int32_t interaction_handle_pose = 4;
// A button that stays down only while the key is held.
constexpr int32_t interaction_button_hold = 2;

// The running result of the searches. best is the distance to beat, whichever sort of target set
// it, while the two separate distances let the caller settle between a component and an object at
// the end. Points are stored in the target's own frame, so they stay valid when it moves.
struct interaction_choice
{
    c_scene_vehicle_component_base* component = nullptr;
    c_scene_object* object = nullptr;
    float component_distance = interaction_none;
    float object_distance = interaction_none;
    float best = interaction_none;
    mm_vec3_f64 aim_point;
    mm_vec3 component_point;
    mm_vec3 object_point;
    // True only when the block raycast chose the component. The caller then takes over aim_point,
    // which a hit on a moving part doesn't set.
    bool component_won = false;
};

mm_vec3_f64 interaction_along(const mm_ray& ray, float squared_distance)
{
    // The root is needed because the hit distances are squared: 4.0 gives the point 2 m along a
    // ray of unit direction.
    const double d = std::sqrt(double(squared_distance));
    return {ray.origin.x + double(ray.direction.x) * d, ray.origin.y + double(ray.direction.y) * d,
            ray.origin.z + double(ray.direction.z) * d};
}

mm_vec3 interaction_in_frame(const mm_mat4_f64& frame, const mm_vec3_f64& world_point)
{
    mm_vec3 out;
    math_vec3_from_vec3_f64(out, math_mat4_f64_inverse_transform_point(frame, world_point));
    return out;
}

// A seated character in third person looks at its vehicle from outside, so block picking is
// switched off and the physics scan stops at the first vehicle hit.
bool interaction_seated_outside(const c_scene_object_character& viewer)
{
    return viewer.attachment_state == character_attachment_seated && viewer.third_person_view;
}

// Step 3: the first accepted block hit of each spawned vehicle.
void interaction_pick_components(c_scene& world, const c_scene_object_character& viewer, const mm_segment_f64& segment,
                                 const mm_ray& ray, bool include_marked, interaction_choice& choice)
{
    // A ray can hit one component more than once. Each is examined only on its first hit, so a
    // component that was rejected isn't tried again.
    std::set<const c_scene_vehicle_component_base*> seen;
    for (c_vehicle_local_container_entry* entry : world.vehicles.entries)
    {
        if (entry == nullptr || !entry->is_spawned())
            continue;
        mm_queue<vehicle_raycast_hit> hits;
        entry->group->raycast(segment, hits, include_marked ? 1 : 0);
        for (const vehicle_raycast_hit& hit : hits)
        {
            c_scene_vehicle_component_base* component = hit.component;
            if (component == nullptr || component->body == nullptr || component->body->physics_object == nullptr)
                continue;
            const bool ladder = component->as_ladder() != nullptr;
            // While already on a ladder, ladder blocks are passed over so that the blocks behind
            // them can be chosen.
            if (ladder && viewer.ladder != nullptr)
                continue;
            if (!seen.insert(component).second)
                continue;
            const float limit = ladder ? interaction_ladder_limit : interaction_limit;
            // A sixteenth brings the hit's distance to the squared metres of the limits: 144
            // becomes 9, which the strict comparison below already rejects.
            const float distance = hit.distance * 0.0625f;
            const vehicle_hit_pick pick = vehicle_hit_examine(hit, ray, true);
            if (!pick.accepted)
                continue;
            if (distance < choice.best && distance < limit)
            {
                choice.best = choice.component_distance = distance;
                choice.component = component;
                // Some accepted hits come with an exact point. For the others the point is rebuilt
                // from the distance along the ray.
                choice.aim_point = pick.has_point ? pick.point : interaction_along(ray, distance);
                choice.component_point = interaction_in_frame(vehicle_component_world(*component), choice.aim_point);
                choice.component_won = true;
            }
            // The first accepted hit ends the search of this vehicle even when it was too far or
            // not the nearest, so an accepted block hides the hits listed after it. A rejected hit
            // doesn't get here and lets the next one be tried.
            break;
        }
    }
}

// The box a ladder is climbed from: 1 m wide, standing 0.5 m in front of it.
bool interaction_in_ladder_stance(const c_scene_object_ladder& ladder, const mm_vec3_f64& point)
{
    // The offset is rotated by the ladder's transform before it is added, so the box moves along
    // the ladder's own z axis. With bounds of -0.5 to 0.5 it then covers 0 to 1 m in front of the
    // ladder.
    mm_obb_f64 box;
    box.transform = ladder.transform;
    const mm_vec3_f64 forward = math_mat4_f64_rotate_vec3(ladder.transform, {0.0, 0.0, 0.5});
    math_vec3_f64_add_assign(math_mat4_f64_translation(box.transform), forward);
    box.bounds.min = {-0.5, 0.0, -0.5};
    box.bounds.max = {0.5, double(ladder.height), 0.5};
    return math_point_in_obb(point, box);
}

// Steps 4 and 5: movables while free, the tile's interactables and ladders.
void interaction_pick_boxes(c_scene& world, const c_scene_object_character& viewer, const mm_ray& ray,
                            interaction_choice& choice)
{
    mm_queue<scene_object_hit> candidates;
    // A character that is seated, carrying or otherwise attached gets no movables as candidates,
    // but the tile's interactables and ladders below are still gathered.
    if (viewer.attachment_state == character_attachment_none)
        for (dynamic_object_data* record : world.dynamic_objects.live_records)
        {
            if (record == nullptr || record->type == dynamic_object_type_character || record->instance == nullptr ||
                record->instance->object == nullptr)
                continue;
            c_scene_object_movable* movable = record->instance->object;
            mm_aabb_f64 box;
            // A movable's box is centred on its origin, so half the size goes to each side. The
            // ladder boxes further down start at height 0 instead, since a ladder's origin is at
            // its foot.
            box.min = {-0.5 * double(movable->size.x), -0.5 * double(movable->size.y), -0.5 * double(movable->size.z)};
            box.max = {0.5 * double(movable->size.x), 0.5 * double(movable->size.y), 0.5 * double(movable->size.z)};
            scene_object_pick_box_squared(movable, candidates, ray, box);
        }
    // Only the tile under the character is searched, so an interactable on a neighbouring tile
    // isn't found even when it is within reach.
    const c_pseudo_data_tile* tile =
        world.tile_layout.find_tile_at(viewer.transform.m[12], viewer.transform.m[14]);
    if (tile != nullptr && tile->is_live() && tile->tile != nullptr)
    {
        c_scene_tile_definition& definition = tile->tile->definition;
        for (c_scene_object_interactable* interactable : definition.interactables)
            interactable_ray_hit(interactable, candidates, ray);
        for (c_scene_object_ladder* ladder : definition.ladders)
        {
            mm_aabb_f64 box;
            box.min = {-0.375, 0.0, -0.125};
            box.max = {0.375, double(ladder->height), 0.125};
            scene_object_pick_box_squared(ladder, candidates, ray, box);
        }
    }

    for (const scene_object_hit& candidate : candidates)
    {
        float limit = interaction_limit;
        if (c_scene_object_ladder* ladder = candidate.object->as_ladder())
        {
            // A ladder counts only when the ray starts inside its stance box, so it can't be taken
            // from behind or from the side.
            if (viewer.ladder != nullptr || !interaction_in_ladder_stance(*ladder, ray.origin))
                continue;
            limit = interaction_ladder_limit;
        }
        if (const c_scene_object_interactable* use = candidate.object->as_interactable())
            if (use->use_case == c_scene_object_interactable::use_case_development_only || use->is_purchased)
                continue;
        // The comparison is strict, so a block at exactly the same distance stays chosen.
        if (candidate.distance < choice.best && candidate.distance < limit)
        {
            // The nearer object replaces the block outright, leaving a single choice for the
            // physics scan to compare with.
            choice.component = nullptr;
            choice.object = candidate.object;
            choice.best = choice.object_distance = candidate.distance;
            choice.object_point =
                interaction_in_frame(candidate.object->transform, interaction_along(ray, candidate.distance));
        }
    }
}

bool interaction_creature_skips(const c_scene_object_creature& creature, const mm_physics_scene_object* hit)
{
    // While a creature has ragdoll entries, its ordinary body, wheels and ground sensor are
    // ignored. The scan then goes on to later hits, where the ragdoll's own parts can still be
    // found.
    if (!creature.ragdoll.entries.empty() &&
        (hit == creature.body || hit == creature.wheel_front || hit == creature.wheel_rear ||
         static_cast<const void*>(hit) == static_cast<const void*>(creature.ground_sensor)))
        return true;
    return false;
}

// Step 6: what the physics world says along the segment.
void interaction_scan_physics(c_scene& world, c_scene_object_character& viewer, const mm_segment_f64& segment,
                              const mm_ray& ray, interaction_choice& choice)
{
    mm_queue<mm_physics_ray_hit> hits;
    world.physics.ray_cast_all(segment, hits, 127, 255);
    // The hits are walked in the order the ray cast returned them, and the first one that settles
    // the matter ends the scan. A hit passed over with continue leaves the choice as it was.
    for (const mm_physics_ray_hit& hit : hits)
    {
        const void* user = hit.object != nullptr ? hit.object->get_user_data() : nullptr;
        const physics_owner_head owner = physics_owner_of(user);
        // The cast by itself reads nothing. The record's fields are used only after a nonzero kind
        // has shown that there is an owner.
        const auto* record = static_cast<const physics_user_record*>(user);
        if (owner.kind == 0)
        {
            // With best at 4.0, terrain at 3.7 drops the object, because 4.0 is more than 3.95,
            // while terrain at 3.8 leaves it. With nothing chosen yet the test also holds, so a
            // character or creature listed after the terrain isn't picked through it. A chosen
            // component isn't cleared here.
            if (choice.best > hit.squared_distance + interaction_terrain_margin)
            {
                choice.object = nullptr;
                return;
            }
            continue;
        }
        if (owner.kind == physics_owner_character)
        {
            auto* character = static_cast<c_scene_object_character*>(record->extra);
            // The ray starts at the viewer's own head, so the viewer must be left out, and so must
            // a character it is carrying, who would otherwise block the view.
            if (character == nullptr || character == &viewer ||
                (viewer.attachment_state == character_attachment_carrying_character &&
                 viewer.carried == character))
                continue;
            if (hit.squared_distance < choice.best)
            {
                choice.object = character;
                choice.best = choice.object_distance = hit.squared_distance;
                choice.object_point = interaction_in_frame(character->transform, hit.point);
                return;
            }
            continue;
        }
        if (owner.kind == physics_owner_creature)
        {
            // The record's extra pointer is cast by the owner kind alone, so the kind test above
            // must match what was stored there.
            auto* creature = static_cast<c_scene_object_creature*>(record->extra);
            if (creature == nullptr || interaction_creature_skips(*creature, hit.object) ||
                (viewer.attachment_state == character_attachment_carrying_creature && viewer.carried == creature))
                continue;
            if (hit.squared_distance < choice.best)
            {
                choice.object = creature;
                choice.best = choice.object_distance = hit.squared_distance;
                choice.object_point = interaction_in_frame(creature->transform, hit.point);
                return;
            }
            continue;
        }
        if (owner.kind == physics_owner_vehicle && record->owner != nullptr)
        {
            if (interaction_seated_outside(viewer))
                return;
            auto* component = static_cast<c_scene_vehicle_component_base*>(record->owner);
            c_scene_vehicle_component_dynamic_base* dynamic = component->as_dynamic();
            // Ordinary blocks were handled by the vehicle raycast, so a vehicle hit matters here
            // only for a part that moves on its own. If none is picked, the scan goes on past the
            // vehicle.
            if (dynamic != nullptr && dynamic->pick_moving_part(ray) && hit.squared_distance < choice.best)
            {
                choice.component = component;
                choice.best = choice.component_distance = hit.squared_distance;
                // No point is worked out for a moving part, so the component's origin stands in
                // for it.
                choice.component_point = {0.0f, 0.0f, 0.0f};
                choice.component_won = false;
                return;
            }
        }
    }
}

// Ports can come from the definition or, for a microprocessor, from its own slots, so both places
// are looked at.
bool interaction_has_ports(c_scene_vehicle_component_base& component)
{
    if (component.definition != nullptr && !component.definition->logic_nodes.empty())
        return true;
    c_scene_vehicle_component_microprocessor* microprocessor = component.as_microprocessor();
    return microprocessor != nullptr && microprocessor->get_logic_slot_count() > 0;
}

int32_t interaction_seat_pose(const c_scene_vehicle_component_seat* seat)
{
    // -1 differs from the handle pose, so a character without a seat, such as one on a ladder,
    // can't pick handles in the filter below.
    return seat != nullptr && seat->definition != nullptr ? seat->definition->seat_pose : -1;
}

// Step 8's filter of a block chosen while seated or on a ladder.
bool interaction_seated_drops(const c_scene_object_character& viewer, c_scene_vehicle_component_base& component,
                              const mm_vec3& point)
{
    if (component.as_handle() != nullptr && interaction_seat_pose(viewer.seat) != interaction_handle_pose)
        return true;
    // The seat the character is sitting in would otherwise be offered as a target.
    if (viewer.seat != nullptr && component.as_seat() == viewer.seat)
        return true;
    c_scene_vehicle_component_dynamic_base* dynamic = component.as_dynamic();
    const bool named = dynamic != nullptr && dynamic->has_custom_name();
    // A block that can't be used from here is still kept if it has a custom name or logic ports,
    // since there is something to show about it.
    return !named && !session_component_usable_at(component, viewer, point) && !interaction_has_ports(component);
}

// Tells whether a button taken earlier is still in use: either its input at the touched point is
// on, or it is a hold button and the key is still down.
bool interaction_button_busy(c_scene_vehicle_component_base* held, const mm_vec3& point, bool key_held)
{
    if (held == nullptr)
        return false;
    c_scene_vehicle_component_dynamic_base* dynamic = held->as_dynamic();
    if (dynamic != nullptr && dynamic->get_input_value(point))
        return true;
    const c_scene_vehicle_component_button* button = held->as_button();
    return button != nullptr && key_held && button->definition != nullptr &&
           button->definition->button_type == interaction_button_hold;
}

// Fills in the health and warmth of the person or creature looked at. An object that is a
// character or creature comes first, and a seat with someone in it stands for its occupant.
// Without a record the data is left as it was, and has_health stays unset.
void interaction_health(interactable_tooltip_data& data, c_scene_object* object, c_scene_vehicle_component_base* component)
{
    const dynamic_object_data* record = nullptr;
    bool creature = false;
    if (object != nullptr && object->as_character() != nullptr)
        record = object->as_character()->owner_record;
    else if (object != nullptr && object->as_creature() != nullptr)
    {
        record = object->as_creature()->record;
        creature = true;
    }
    else if (component != nullptr && component->as_seat() != nullptr &&
             component->as_seat()->seated_character != nullptr)
        record = component->as_seat()->seated_character->owner_record;
    if (record == nullptr)
        return;
    data.has_health = 1;
    data.health = record->pseudo_health;
    data.health_max = record->pseudo_max_health;
    data.warmth = record->pseudo_temp;
    const bool hurt = data.health < data.health_max;
    // Creatures show health only when hurt. Characters with a nonzero char_type follow the NPC
    // damage setting whether hurt or not, and the rest need both player damage and an injury.
    if (creature)
        data.show_health = hurt ? 1 : 0;
    else if (record->char_type != 0)
        data.show_health = game_settings_get_difficulty_settings().npc_damage ? 1 : 0;
    else
        data.show_health = game_settings_get_difficulty_settings().player_damage && hurt ? 1 : 0;
    // Warmth depends on the line above having decided on health: it shows only beside a visible
    // health bar.
    data.show_warmth = data.show_health != 0 && data.warmth < interaction_cold_warmth ? 1 : 0;
}

} // namespace

// Runs the searches, stores what is hovered and queues one tooltip event. An event is sent even
// when nothing is hovered, so an old tooltip is replaced. While in bed, on the death screen or
// without a focus character, no event is sent.
void c_game_state_logic::update_interactable_tooltip(mm_network_api* network_session,
                                                     c_event_logic_to_game_queue& logic_to_game,
                                                     const c_application_data* application_data,
                                                     int32_t label_level, const int32_t* camera_mode)
{
    if (in_bed != 0 || death_screen_shown != 0)
    {
        // Both pointers are cleared so that no interaction can act on a target from before the bed
        // or death screen.
        hovered_component = nullptr;
        hovered_object = nullptr;
        return;
    }
    c_scene_object_character* viewer = scene->get_focus_character();
    if (viewer == nullptr)
        return;

    const mm_vec3& forward = math_mat3_column(camera_rotation, 2);
    mm_segment_f64 segment;
    // The ray starts at the character's view position but follows the camera's rotation, so the
    // target is what lies under the view.
    segment.start = viewer->get_view_position(viewer->first_person, true);
    segment.end = {segment.start.x + interaction_reach * double(forward.x),
                   segment.start.y + interaction_reach * double(forward.y),
                   segment.start.z + interaction_reach * double(forward.z)};
    mm_ray ray;
    math_ray_from_segment(ray, segment);

    interaction_choice choice;
    // With this search skipped, choice still holds its "nothing chosen" distances, and the two
    // searches below work unchanged.
    if (!interaction_seated_outside(*viewer))
        interaction_pick_components(*scene, *viewer, segment, ray, camera_mode != nullptr && *camera_mode == 1,
                                    choice);
    interaction_pick_boxes(*scene, *viewer, ray, choice);
    interaction_scan_physics(*scene, *viewer, segment, ray, choice);

    // Equal distances keep both: the input step decides between them.
    if (choice.object != nullptr && choice.component_distance > choice.object_distance)
        choice.component = nullptr;
    // Runs after the test of the object above, so at most the farther of the two is dropped.
    if (choice.component != nullptr && choice.object_distance > choice.component_distance)
        choice.object = nullptr;

    // The points are stored only when the target changes. While the view moves across the same
    // block, the point where it was first hit is kept.
    if (choice.component != hovered_component || choice.object != hovered_object)
    {
        hovered_component = choice.component;
        hovered_object = choice.object;
        if (choice.component != nullptr)
        {
            if (choice.component_won)
                aim_point = choice.aim_point;
            hovered_component_point = choice.component_point;
        }
        if (choice.object != nullptr)
            hovered_object_point = choice.object_point;
        // A component dropped here leaves hovered_component null while the next search can choose
        // it again. That counts as a change, so the filter runs again and a block that has become
        // usable is picked up.
        if ((viewer->attachment_state == character_attachment_seated || viewer->ladder != nullptr) &&
            hovered_component != nullptr && interaction_seated_drops(*viewer, *hovered_component, hovered_component_point))
            hovered_component = nullptr;
    }
    // Clears the point left from an earlier object, so it can't be paired with no object.
    if (hovered_object == nullptr)
        hovered_object_point = {0.0f, 0.0f, 0.0f};

    auto* event = new c_event_logic_to_game_update_interactable_tooltip();
    interactable_tooltip_data& data = event->data;
    // Busy covers hands that are full, climbing or gripping, and otherwise a button still in use
    // by either interact key.
    if (viewer->attachment_state == character_attachment_carrying_character ||
        viewer->attachment_state == character_attachment_carrying_object ||
        viewer->attachment_state == character_attachment_carrying_creature || viewer->ladder != nullptr ||
        viewer->right_handle != nullptr || viewer->left_handle != nullptr)
        data.busy = 1;
    else if (interaction_button_busy(held_button, held_button_point, interact_held != 0) ||
             interaction_button_busy(held_button_alt, held_button_alt_point, interact_alt_held != 0))
        data.busy = 1;
    // This must come before is_object is set, because a target with health is shown as a living
    // thing and not as an object.
    interaction_health(data, hovered_object, hovered_component);
    data.is_object = data.has_health == 0 && hovered_object != nullptr ? 1 : 0;
    data.is_component = hovered_component != nullptr ? 1 : 0;
    // The text is built from the hover fields stored above, so they must be final by now.
    build_interactable_tooltip(*this, data.text, logic_to_game, viewer, network_session, data.interactable,
                               data.hide_text, application_data, label_level);
    // The queue is given the pointer itself and the event isn't used here afterwards, so
    // everything in data has to be filled in before this.
    logic_to_game.push(event);
}
