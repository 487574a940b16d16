/*
 * Wires one world's systems together, runs its physics on a worker thread and maps its state to
 * the saved record. Each step is a pair of calls from the logic thread: the start fills the shared
 * task and queues it, and the wait joins the worker, applies the queued physics events and copies
 * the results. The argument builders hand vehicles and objects plain pointers to this scene's own
 * members, so what they return must not outlive the scene. One serialising routine serves both
 * loading and saving.
 */
#include "game/world/scene/c_scene.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/system/mm_clock.h"
#include "engine/physics/mm_physics_world.h"
#include "engine/platform/mm_platform_base.h"
#include "game/vehicle/group/container/vehicle_container_tick_args.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/scene/logic_profiler_cell.h"
#include "game/world/scene/scene_vehicle_world.h"

c_scene::c_scene()
{
    scene_fill_vehicle_world(*this, vehicle_services);
    // A ladder that goes (its tile streams out, its block is lost) lets its climbers go
    // first, so no character keeps the freed record.
    character_ladder_register_release(ladders, physics);
    // Captures `this`, which stays valid because the scene can be neither copied nor assigned.
    // Playback in `interpolate_motion_state` places a replicated state through it by its parent's
    // body.
    object_transform_lookup = [this](uint32_t parent_id, uint32_t parent_sub_id, mm_mat4_f64& out) {
        return vehicles.get_body_transform(parent_id, parent_sub_id, out);
    };
}

// The leading `::` picks the free function; without it the name would find this member first.
void c_scene::interpolate_motion_state(motion_state_buffer& buffer, mm_physics_scene_object* object)
{
    ::interpolate_motion_state(physics, buffer, object, object_transform_lookup);
}

// The workers go first (reverse declaration order): a queued step is cancelled or finished
// before the task and the physics scene it steps.
c_scene::~c_scene() = default;

c_scene::update_thread_task::~update_thread_task()
{
    // Has to happen in this destructor: once it returns, the members `execute` reads are gone and
    // the base class can no longer dispatch to it.
    wait_until_idle();
}

void c_scene::update_thread_task::execute()
{
    mm_profiler_table* profiler = profiler_owner != nullptr ? &profiler_owner->profiler : nullptr;
    if (profiler != nullptr)
    {
        profiler->begin_row(1);
        profiler->begin_cell(1, 0);
    }
    // Both lengths in single precision first, as every peer computes them: the ratio then
    // lies just above a whole number of sub-steps, which the integration's accumulator
    // takes exactly.
    const float step_length = float(tick_count) / 60.0f;
    // With one tick and a rate of 180 the host takes three sub-steps of 1/180 s. A client's two
    // lengths are equal, which gives one sub-step of 1/60 s.
    const float substep_length = network_is_server() ? 1.0f / substep_rate : 1.0f / 60.0f;
    stepping.store(1);
    // The 1000 caps the sub-steps of one call; Bullet drops simulated time beyond the cap, and
    // three sub-steps are far below it.
    if (physics_scene != nullptr && physics_scene->world != nullptr)
        physics_scene->world->stepSimulation(double(step_length), 1000, double(substep_length));
    stepping.store(0);
    if (profiler != nullptr)
    {
        profiler->end_cell(1, 0);
        profiler->end_row(1);
    }
}

// Call it only when no step is in flight: the task is a single shared object, and the worker reads
// its fields without a lock. They are therefore all written before the enqueue.
void c_scene::start_physics_step(float substep_rate, mm_platform_base* profiler_owner)
{
    physics_step_in_flight = 1;
    update_task.substep_rate = substep_rate;
    update_task.physics_scene = &physics;
    update_task.profiler_owner = profiler_owner;
    update_task.tick_count = 1;
    physics_worker.enqueue(&update_task);
}

// Without a step in flight it returns 0, yet still applies the events and copies the results. The
// inner scopes end each profiler cell before the next one begins.
uint64_t c_scene::wait_physics_step(const physics_join_cells* cells)
{
    mm_platform_base* const platform = cells != nullptr ? cells->platform : nullptr;
    uint64_t waited = 0;
    {
        logic_profiler_cell cell(platform, cells != nullptr ? cells->wait : 0);
        if (physics_step_in_flight != 0)
        {
            const uint64_t before = get_time_ns();
            update_task.wait();
            waited = get_time_ns() - before;
        }
        physics_step_in_flight = 0;
    }
    {
        logic_profiler_cell cell(platform, cells != nullptr ? cells->events : 0);
        // Must follow the join, since the worker may be stepping the same physics world until
        // then. The copy comes afterwards, so it is taken from the world as these commands left
        // it.
        physics.apply_queued_events();
    }
    logic_profiler_cell cell(platform, cells != nullptr ? cells->copy : 0);
    physics.copy_results();
    return waited;
}

dynamic_object_instantiation_context c_scene::object_instantiation_context(mm_file_system* files,
                                                                           c_resource_manager_deferred* resources,
                                                                           c_network_message_sink* peers)
{
    dynamic_object_instantiation_context made;
    made.files = files;
    made.resources = resources;
    made.peers = peers;
    made.physics = &physics;
    made.audio = &positional_audio;
    made.registry = &sources;
    made.particles = &particles;
    made.flares = &flares;
    made.radios = &radios;
    return made;
}

vehicle_add_to_world_args c_scene::add_to_world_args()
{
    vehicle_add_to_world_args args;
    args.scene = &physics;
    args.world = &vehicle_services;
    args.couplers = &couplers;
    args.callbacks = &spawn_callbacks;
    args.ladders = &ladders;
    args.audio = &audio;
    args.positional_audio = &positional_audio;
    args.pending = &pending_vehicle_records;
    return args;
}

vehicle_remove_from_world_args c_scene::remove_from_world_args()
{
    vehicle_remove_from_world_args args;
    args.scene = &physics;
    args.couplers = &couplers;
    args.callbacks = &spawn_callbacks;
    args.ladders = &ladders;
    args.radios = &radios;
    args.characters = &vehicle_characters;
    return args;
}

// The career record travels as `game_data`, and `host` is passed through as given rather than
// looked up here.
vehicle_container_tick_args c_scene::container_tick_args(c_resource_manager_deferred* resources, bool host)
{
    vehicle_container_tick_args args;
    args.scene = &physics;
    args.resources = resources;
    args.world = &vehicle_services;
    args.game_data = &career;
    args.audio = &positional_audio;
    args.host = host;
    return args;
}

void c_scene::serialise_record(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "version", version, 0u);
    // Another version, say 3, leaves every other member untouched and stays in `version`, which is
    // how the caller can tell that the load was refused.
    if (version != current_version)
        return;

    // The order from here down is the binary layout. Adding, removing or moving a section makes
    // existing binary records misread unless `current_version` changes too.
    document.serialise_child(node, "game_data", career);
    document.serialise_child_with(node, "tiles", true, [this](mm_document& d, mm_xml_node* n) {
        tile_layout.serialise_state(d, n);
    });
    document.serialise_child(node, "vehicles", vehicle_spawns);
    document.serialise_child(node, "dynamics", dynamic_objects);
    document.serialise_child(node, "weather", weather);
    document.serialise_child(node, "missions_global", addon_library.mission_globals);
    document.serialise_child_with(node, "ocean", true, [this](mm_document& d, mm_xml_node* n) {
        ocean.serialise_rogue_wave(d, n);
    });
    // Of the component library only the research queue is saved, just as the ocean saves only its
    // rogue wave.
    document.serialise_child_with(node, "tech_tree", true, [this](mm_document& d, mm_xml_node* n) {
        d.serialise_queue(n, "active_research", "r", components.active_research);
    });
    document.serialise_queue(node, "cargo", "zone", spawned_addon_components);
    // Comes after the queue is serialised because it works from the ids just read. It runs on
    // saving as well, so it must be harmless to repeat.
    relink_spawned_components();
    document.serialise_child(node, "ropes", ropes);
    document.serialise_child_with(node, "env_data", true, [this](mm_document& d, mm_xml_node* n) {
        sources.serialise_env_data(d, n);
    });
    document.serialise_child_with(node, "volcano_manager", true, [this](mm_document& d, mm_xml_node* n) {
        volcanoes.serialise(d, n);
    });
    document.serialise_child(node, "mineral_manager", minerals);
    document.serialise_child(node, "wildlife", wildlife);
    document.serialise_child_with(node, "oil_spill", true, [this](mm_document& d, mm_xml_node* n) {
        oil_spill.serialise_state(d, n);
    });
    document.serialise_child(node, "test_location", test_location);
    document.serialise_child(node, "scripts", playlist_scripts);
    // Belongs to `playlist_scripts` but is stored beside the "scripts" section, as a value of the
    // record itself.
    document.serialise_u32(node, "script_ui_id_counter", playlist_scripts.script_ui_id_counter, 0u);
    // A bit mask: 3 means that both the weapons and the arid-region content are active.
    document.serialise_u32(node, "dlc", active_content, 0u);
}

// Returns nothing about success; after a load, compare `scene.version` with `current_version`.
void serialise_scene(mm_document& document, mm_xml_node* parent, const char* name, c_scene& scene)
{
    document.serialise_child_with(parent, name, true, [&scene](mm_document& d, mm_xml_node* n) {
        scene.serialise_record(d, n);
    });
}
