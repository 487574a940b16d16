/*
 * Takes a vehicle from a saved document into the world and out again. Loading restores pointers,
 * pairs jointed parts and builds the body data and networks without touching the physics scene's
 * bodies. add_to_world then creates the physics, render and sound side from that data, joins the
 * logic links and tells the callbacks. remove_from_world undoes this while the parts still exist
 * and finally empties the group. The build records tie the first two stages together: they are
 * matched to bodies by index, so the body list must not change in between.
 */
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/group/networks/solid_rocket_propellant.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"
#include "game/vehicle/group/spawning/vehicle_spawn_callbacks.h"
#include "game/vehicle/world/vehicle_world.h"

#include <limits>

namespace
{

bool is_parent_part(const c_scene_vehicle_component_base& component)
{
    return component.definition != nullptr &&
           (component.definition->flags & component_definition::flag_multibody_parent) != 0;
}

// The wire kinds whose ends are joined port to port; the others form networks.
bool is_direct_link(e_logic_node_type type)
{
    // These numbers must agree with the node types stored in the links: add_to_world gives slots
    // only to links of these types.
    return type == 0 || type == 1 || type == 5 || type == 6 || type == 7;
}

} // namespace

// Prepares a loaded vehicle and returns one build record per body, in body order. The steps depend
// on each other: the jointed pairs must be known before companions are linked, and the link
// networks are built before the bodies assemble their machines.
void c_scene_vehicle_group::load_from_buffer(const vehicle_load_args& args, const mm_byte_buffer& bytes,
                                             mm_queue_owned<vehicle_body_build>& builds)
{
    vehicle_serialise_context context;
    context.definition_library = args.library;
    context.physics_scene = args.scene;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    // A damaged document leaves load_failed set; what was read is still prepared, and the
    // owner removes the vehicle.
    read_document(context, args.format, bytes);
    // Either source can make the vehicle static, and a flag that is already set is never cleared
    // here.
    is_static = is_static || spawn_static;

    mm_queue_owned<c_scene_vehicle_component_base> dropped;
    repair_links(dropped);

    for (uint32_t i = 0; i < bodies.size();)
    {
        c_scene_vehicle_body* body = bodies.get(i);
        body->group = this;
        for (c_scene_vehicle_component_base* component : body->components)
            component->body = body;
        // Empty bodies go before the groups and build records are made, so neither gets an entry
        // for them. The index stays put after a removal, because the next body moves into its
        // place.
        if (body->components.empty())
            remove_body_at(i);
        else
            ++i;
    }

    link_jointed_parts();
    build_body_groups();

    builds.clear();
    for (c_scene_vehicle_body* body : bodies)
    {
        auto* build = new vehicle_body_build();
        // The queue owns the record from here on; the raw pointer is used only to fill it in.
        builds.push_back_owned(build);
        body->build_after_load(*build, vehicle_id);
    }

    pair_doorways();
    link_part_companions();
    balance_body_masses();
    build_link_networks();

    // A separate pass, so that doorways are paired, masses balanced and link networks built for
    // the whole vehicle before any body assembles its own networks.
    for (c_scene_vehicle_body* body : bodies)
    {
        body->build_transmission_networks(torque_networks, fluid_networks);
        body->fill_initial_contents();
        if (args.game_data != nullptr)
            body->load_initial_ammunition(tick_values, *args.game_data, args.is_first_spawn, args.player_created);
        body->match_couplings();
        body->assemble_modular_engines(manifold_networks, engine_networks);
        body->assemble_steam_machines(coal_networks, piston_networks);
        build_rocket_fuel_networks(*body, args.is_first_spawn);
        body->assemble_trains();
    }

    bool have_box = false;
    for (c_scene_vehicle_body* body : bodies)
    {
        mm_vec3_s32 min;
        mm_vec3_s32 max;
        if (!body->voxel_map.get_bounds(min, max))
            continue;
        // The first box is copied instead of being merged, so the old values do not stretch the
        // result. Boxes from (2, 0, 0) to (4, 1, 1) and from (-1, 0, 0) to (3, 2, 1) give (-1, 0,
        // 0) to (4, 2, 1). If no body has bounds, both corners keep their former values.
        if (!have_box)
        {
            voxel_min = min;
            voxel_max = max;
            have_box = true;
            continue;
        }
        voxel_min = {std::min(voxel_min.x, min.x), std::min(voxel_min.y, min.y), std::min(voxel_min.z, min.z)};
        voxel_max = {std::max(voxel_max.x, max.x), std::max(voxel_max.y, max.y), std::max(voxel_max.z, max.z)};
    }
}

// Starts a fuel network at each rocket of type 0 that has no island yet. Rockets already reached
// from an earlier start are skipped, so a connected group gets one network and the first rocket
// found becomes its main nozzle.
void c_scene_vehicle_group::build_rocket_fuel_networks(c_scene_vehicle_body& body, bool is_first_spawn)
{
    for (c_scene_vehicle_component_dynamic_base* component : body.dynamic_components)
    {
        c_scene_vehicle_component_solid_rocket* rocket = component->as_solid_rocket();
        if (rocket == nullptr || rocket->definition == nullptr || rocket->definition->rocket_type != 0 ||
            rocket->rocket_island != nullptr)
            continue;
        auto* network = new rocket_fuel_network();
        rocket->main_nozzle = 1;
        // The starting rocket is counted here and again when the walk assigns it.
        if (is_first_spawn)
            network->fuel_capacity = solid_rocket_propellant(rocket->definition);
        rocket_fuel_networks.push_back_owned(network);
        c_scene_vehicle_body::join_rocket_group(rocket, network, is_first_spawn);
        network->fuel_factor = rocket->fuel_factor;
        // The factor is applied after the walk, once the capacity of the whole group is known.
        // 1000 with a factor of 0.5 gives 500. The product is clamped because converting a double
        // outside the range of uint32_t is undefined; negative and NaN results end up as 0.
        const double scaled = double(network->fuel_capacity) * double(network->fuel_factor);
        constexpr double most = double(std::numeric_limits<uint32_t>::max());
        network->fuel_capacity = scaled >= most ? std::numeric_limits<uint32_t>::max()
                                                : (scaled > 0.0 ? uint32_t(scaled) : 0u);
    }
}

// Brings the prepared vehicle to life. Most services in args may be null, and the steps that need
// them are then skipped, so a vehicle can be added without rendering, sound or physics. The order
// matters: physics objects come before constraints, and logic slots are joined before their lists
// are shrunk.
void c_scene_vehicle_group::add_to_world(const vehicle_add_to_world_args& args)
{
    if (args.couplers != nullptr)
        register_couplers(*args.couplers);
    if (args.world != nullptr && args.world->radios != nullptr)
        for (c_scene_vehicle_body* body : bodies)
            for (c_scene_vehicle_component_base* component : body->components)
                if (c_scene_vehicle_component_rx* radio = component->as_rx())
                    args.world->radios->add(&radio->endpoint);

    const vehicle_world* world = args.world;
    if (args.pending != nullptr)
        vehicle_pending_records_release(*args.pending, vehicle_id);
    for (uint32_t i = 0; i < bodies.size(); ++i)
    {
        c_scene_vehicle_body* body = bodies.get(i);
        // A vehicle handed over without build records (or fewer than bodies) is built here.
        std::unique_ptr<vehicle_body_build> local;
        // Points either into the caller's list or at local, which lives until the end of this
        // pass; it must not be kept longer.
        vehicle_body_build* build = nullptr;
        if (args.builds != nullptr && i < args.builds->size())
            build = args.builds->get(i);
        else
        {
            local = std::make_unique<vehicle_body_build>();
            body->build_after_load(*local, vehicle_id);
            build = local.get();
        }
        // Only a first spawn takes its temperatures from the surroundings; a vehicle that comes
        // back is not reset.
        if (args.is_first_spawn && world != nullptr && world->ocean != nullptr && world->weather != nullptr)
            body->set_entry_temperatures(*world->ocean, *world->weather, transform, true);
        // Identifies the body by vehicle id and position in the list, so index is valid only while
        // the order of bodies stays the same.
        body->user_record.kind = 1;
        body->user_record.id = vehicle_id;
        body->user_record.index = i;
        if (args.resources != nullptr)
        {
            body->upload_render_geometry(*args.resources, build->surface_lists, build->damage_lists);
            body->hull.upload_meshes(*args.resources, body->door_seals);
        }
        // The foam and spray the world keeps for the body; the world's readers of its water
        // state know it by these ids.
        if (args.resources != nullptr && world != nullptr)
            body->create_water_effects(*args.resources, world->particles);
        body->hull.vehicle_id = vehicle_id;
        body->hull.body_unique_id = body->unique_id;
        if (args.scene != nullptr)
            body->create_physics(*args.scene, build->collision_voxels, transform);
        if (args.resources != nullptr)
            body->create_effect_geometry(*args.resources);
    }

    index_components();

    // A second pass over the bodies, because a child may be in a body later in the list and its
    // physics object has to exist before the constraint can refer to it.
    if (args.scene != nullptr)
        for (c_scene_vehicle_body* body : bodies)
            for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            {
                c_scene_vehicle_component_base* child = component->get_child_component();
                if (!is_parent_part(*component) || child == nullptr || child->body == nullptr)
                    continue;
                component->create_constraint(*args.scene, body->physics_object, child->body->physics_object,
                                             body->center_of_mass, child->body->center_of_mass);
            }

    // The group table is used only when it has an entry for each body; otherwise its indices could
    // not be relied on and links are not filtered by group.
    const bool grouped = body_group_of.count == bodies.size();
    for (vehicle_link& link : links)
    {
        uint32_t body_a = 0;
        uint32_t body_b = 0;
        const bool found_a = find_body_index_at_voxel(link.voxel_pos_0.x, link.voxel_pos_0.y, link.voxel_pos_0.z,
                                                      body_a);
        const bool found_b = find_body_index_at_voxel(link.voxel_pos_1.x, link.voxel_pos_1.y, link.voxel_pos_1.z,
                                                      body_b);
        // A link between two separate body groups is not connected. It stays in the list, and its
        // slots are left as they were.
        if (found_a && found_b && grouped && *body_group_of.at(body_a) != *body_group_of.at(body_b))
            continue;
        if (!is_direct_link(link.type))
            continue;
        c_vehicle_logic_slot* a =
            found_a ? find_logic_slot_at(body_a, link.voxel_pos_0.x, link.voxel_pos_0.y, link.voxel_pos_0.z, link.type)
                    : nullptr;
        c_vehicle_logic_slot* b =
            found_b ? find_logic_slot_at(body_b, link.voxel_pos_1.x, link.voxel_pos_1.y, link.voxel_pos_1.z, link.type)
                    : nullptr;
        // Both slots are stored even if one was not found, so a half-resolved link has one null
        // slot and is not connected.
        link.slot_0 = a;
        link.slot_1 = b;
        if (a != nullptr && b != nullptr)
            a->connect(b);
    }
    // An output's input list starts at 32 slots and most outputs have one or two inputs;
    // nothing adds to them until the vehicle is edited.
    for (c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            for (uint32_t i = 0; i < component->get_logic_slot_count(); ++i)
                if (c_vehicle_logic_slot* slot = component->get_logic_slot(i))
                    slot->shrink_connections();

    if (args.sound_bank != nullptr && args.files != nullptr)
        for (c_scene_vehicle_body* body : bodies)
            body->load_sounds(*args.sound_bank, *args.files);

    // Runs after the links are joined and the sounds loaded. Within a body, all parts are attached
    // and registered before tracks, ladders, engine parts and gun barrels are put together from
    // them.
    for (c_scene_vehicle_body* body : bodies)
    {
        body->reset_contacts();
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            if (args.audio != nullptr)
                component->attach_runtime(*args.audio);
            if (args.positional_audio != nullptr)
                component->attach_runtime(args.positional_audio);
            component->register_with_body(body->phase_lists);
        }
        body->link_slider_tracks();
        if (args.scene != nullptr)
            body->set_slider_limits(*args.scene);
        if (args.ladders != nullptr)
            body->build_ladders(*args.ladders);
        body->build_track_loops();
        body->link_jet_engine_parts();
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            if (c_scene_vehicle_component_camera* camera = component->as_camera())
            {
                // The camera's feed is named by vehicle id, body id and voxel, which together tell
                // it apart from the feeds of other cameras.
                camera->feed_vehicle_id = vehicle_id;
                camera->feed_body_id = body->unique_id;
                camera->feed_voxel = camera->voxel_position;
                camera->feed_registered = 1;
            }
        body->build_gun_barrels();
    }

    // Skipped for a vehicle that returns, so the state read from its document is not overwritten
    // by the initial one.
    if (args.is_first_spawn)
        for (c_scene_vehicle_body* body : bodies)
            for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
                component->apply_initial_state();

    if (args.resources != nullptr)
        for (c_scene_vehicle_body* body : bodies)
            for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
                component->create_render_resources(*args.resources, render_setting);

    tick_count = 0;

    // Called near the end, when bodies, links and render resources are in place. A first spawn
    // gets three calls, by id, by vehicle and then the general one; later additions get only the
    // last.
    if (args.callbacks != nullptr)
    {
        if (args.is_first_spawn)
        {
            args.callbacks->on_vehicle_id_first_spawn(args.resources, args.scene, vehicle_id);
            args.callbacks->on_vehicle_first_spawn(args.resources, args.scene, *this);
        }
        args.callbacks->on_vehicle_added(args.resources, args.scene, *this);
    }

    // The server asks for drill rod storage on a first spawn and is then done. Other machines go
    // on to rejoin the strings, which needs both the scene and the world's drill rods.
    if (network_is_server())
    {
        if (args.is_first_spawn && args.requests != nullptr)
            request_drill_rod_storage(*args.requests);
        return;
    }
    if (args.scene != nullptr && world != nullptr && world->drill_rods != nullptr)
        rejoin_drill_rod_strings(*args.scene, *world->drill_rods);
}

// Takes the vehicle out in an order that keeps each step's data alive: parts and bodies are needed
// to find constraints, radios and slots, so clear comes near the end. Afterwards the group holds
// no bodies, links or authors.
void c_scene_vehicle_group::remove_from_world(const vehicle_remove_from_world_args& args)
{
    if (args.resources != nullptr)
        for (c_scene_vehicle_body* body : bodies)
            for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
                component->destroy_render_resources(*args.resources);

    if (args.scene != nullptr)
    {
        // Constraints refer to the physics objects of two bodies, so they are destroyed before any
        // body leaves the scene.
        for (c_scene_vehicle_body* body : bodies)
            for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
                if (is_parent_part(*component) && component->get_child_component() != nullptr)
                    component->destroy_constraint(*args.scene);
        if (args.couplers != nullptr)
            unregister_couplers(*args.scene, *args.couplers);
    }

    // The radio list holds pointers to endpoints inside the components, which would dangle once
    // clear has removed them.
    if (args.radios != nullptr)
        for (c_scene_vehicle_body* body : bodies)
            for (c_scene_vehicle_component_base* component : body->components)
                if (c_scene_vehicle_component_rx* radio = component->as_rx())
                    args.radios->remove(&radio->endpoint);

    // Listeners are told while the bodies are still there, but after render resources, constraints
    // and radio endpoints have gone.
    if (args.callbacks != nullptr)
        args.callbacks->on_vehicle_removed(args.resources, args.scene, vehicle_id);
    rail_bogies.clear();

    for (vehicle_link& link : links)
    {
        uint32_t body_a = 0;
        uint32_t body_b = 0;
        if (!find_body_index_at_voxel(link.voxel_pos_0.x, link.voxel_pos_0.y, link.voxel_pos_0.z, body_a) ||
            !find_body_index_at_voxel(link.voxel_pos_1.x, link.voxel_pos_1.y, link.voxel_pos_1.z, body_b))
            continue;
        // Slots are found again by voxel instead of being read from the link. Neither type nor
        // group is tested here, so disconnect must cope with a pair that add_to_world never
        // connected.
        c_vehicle_logic_slot* a =
            find_logic_slot_at(body_a, link.voxel_pos_0.x, link.voxel_pos_0.y, link.voxel_pos_0.z, link.type);
        c_vehicle_logic_slot* b =
            find_logic_slot_at(body_b, link.voxel_pos_1.x, link.voxel_pos_1.y, link.voxel_pos_1.z, link.type);
        if (a != nullptr && b != nullptr)
            a->disconnect(b);
    }

    // Stands in when the caller has no resource manager, since the calls below take a reference.
    // It must be declared before that reference and outlive the last use of it.
    c_resource_manager_deferred scratch;
    c_resource_manager_deferred& resources = args.resources != nullptr ? *args.resources : scratch;
    for (c_scene_vehicle_body* body : bodies)
        body->release_water_effects(resources);
    // With a scene, each body leaves it before clear deletes the bodies, so the scene is not left
    // with objects of bodies that are gone.
    if (args.scene != nullptr)
        for (c_scene_vehicle_body* body : bodies)
            body->remove_from_world(resources, *args.scene, args.ladders);
    clear(resources);
    links.clear();
    authors.clear();
    editor_placement_offset = {};
}
