#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_aabb_octree.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_heat_volume.h"
#include "game/vehicle/world/c_vehicle_world_drill_rods.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/world/environment/sources/env_data_records.h"
#include "game/world/environment/sources/world_fire_source.h"
#include "game/world/environment/sources/world_source_records.h"
#include "game/world/environment/sources/world_voice_relay.h"

#include <cstdint>
#include <memory>

class c_particle_system;
class c_tree_manager_base;
struct world_source_update_args;
struct lua_State;

// Only a registry list still holds the entry: its owner let it go.
template <typename T> bool registry_entry_released(const mm_shared_data<T>& handle)
{
    return handle.get_block() == nullptr || handle.get_block()->count.load(std::memory_order_acquire) == 1;
}

// Every position-based source of the world that other parts ask about. Owners register an
// entry and keep the handle the add operation returns; the list's own handle does not keep
// an entry registered (the world drops entries only the list holds). Fallout points and
// oil deposits have no handles: they sit in box indexes and live until cleared, reloaded
// or (deposits) found empty.
class c_world_source_registry : public c_vehicle_world_sources, public c_vehicle_world_drill_rods
{
public:
    // Half the edge of the squares the two box indexes cover; larger boxes still index.
    static constexpr float index_extent = 131072.0f;
    static constexpr float index_min_size = 16.0f;
    // An accumulation point gathers what lands within this distance.
    static constexpr double accumulation_reach = 100.0;

    c_world_source_registry();
    ~c_world_source_registry() override;
    c_world_source_registry(const c_world_source_registry&) = delete;
    c_world_source_registry& operator=(const c_world_source_registry&) = delete;

    // Gives the forest-fire heat the temperature query adds; null: none.
    const c_tree_manager_base* trees = nullptr;

    // Every fire of the world, the registry's handle to each.
    mm_queue<mm_shared_data<world_fire_source>> fires;
    // Every warm region handed out; a volume lives while its owner or this list holds it.
    mm_queue<mm_shared_data<c_heat_volume>> heat_volumes;
    mm_queue<mm_shared_data<world_presence_volume>> presence_volumes;
    mm_queue<mm_shared_data<world_transmitter>> transmitters;
    mm_queue<mm_shared_data<world_radar_entry>> radars;
    mm_queue<mm_shared_data<world_marker_point>> marker_points;
    mm_queue<mm_shared_data<world_oriented_box>> oriented_boxes;
    mm_queue<mm_shared_data<vehicle_world_radiation_source>> radiation_sources;

    // Each fallout point and oil deposit is the payload of an item of its index; the list
    // keeps the items in the order they were made.
    mm_queue<mm_aabb_octree_item*> fallout;
    mm_aabb_octree<fallout_point> fallout_index{index_extent, index_min_size};
    mm_queue<mm_aabb_octree_item*> oil_deposits;
    mm_aabb_octree<oil_spill_source> oil_index{index_extent, index_min_size};

    // Loose resource items, by shared handle; an entry no record holds is dropped.
    mm_queue<mm_shared_data<world_loose_resource>> loose_resources;

    mm_queue<meteor_state> meteors;
    mm_queue<world_flash_spot> flash_spots;
    // Left by hits for the creatures, which read them.
    mm_queue<world_attraction_point> attraction_points;
    // While non-zero held equipment leaves no attraction points; nothing sets it yet.
    uint32_t attraction_points_off = 0;
    // The blasts of the current tick.
    mm_queue<world_blast_point> blast_points;
    // Advanced by each update: 0 to 60 (water douses fires at 0) and 0 to 64 (the sound
    // sources, the drill points, are refused except at 0).
    uint32_t fire_cycle = 0;
    uint32_t drill_point_cycle = 0;
    mm_queue<std::shared_ptr<vehicle_drill_rod_string>> drill_rods;

    // The entries the sensing blocks and seats ask for, each kept listed.
    mm_queue<mm_shared_data<vehicle_world_audio_listener>> audio_listeners;
    mm_queue<mm_shared_data<vehicle_world_audio_source>> audio_sources;
    mm_queue<mm_shared_data<vehicle_world_character_sensor>> character_sensors;
    mm_queue<mm_shared_data<vehicle_world_voice_entry>> voice_entries;
    mm_queue<mm_shared_data<vehicle_world_headset_entry>> headset_entries;
    // Radios that carry players' voices, for the host's voice routing.
    mm_queue<mm_shared_data<world_voice_relay>> voice_relays;

    // A new fire of the given radius, its flames and flare bound to the system's lists.
    mm_shared_data<world_fire_source> add_fire(c_particle_system& particles, float radius);
    // Drops the fires that no owner holds any more.
    void remove_released_fires();
    // A new loose resource entry for the record, listed and handed to the caller.
    mm_shared_data<world_loose_resource> add_loose_resource(const mm_vec3_f64& position, dynamic_object_data* record,
                                                            uint32_t resource_kind);
    // Drops the loose resource entries that no record holds any more.
    void remove_released_loose_resources();

    mm_shared_data<c_heat_volume> add_heat_volume() override;
    mm_shared_data<world_presence_volume> add_presence_volume();
    mm_shared_data<world_transmitter> add_transmitter();
    mm_shared_data<world_radar_entry> add_radar();
    mm_shared_data<world_marker_point> add_marker_point(const mm_vec3_f64& position, int32_t value);
    // The box is kept in the frame of `transform`, which is stored inverted.
    mm_shared_data<world_oriented_box> add_oriented_box(const mm_mat4_f64& transform, const mm_vec3_f64& box_min,
                                                        const mm_vec3_f64& box_max, int32_t value);
    // `compartment` is the owner the radiation query compares with.
    mm_shared_data<vehicle_world_radiation_source> add_radiation_source(
        const mm_vec3_f64& position, float strength, const c_vehicle_compartment* compartment) override;

    mm_shared_data<vehicle_world_audio_listener> add_audio_listener() override;
    mm_shared_data<vehicle_world_audio_source> add_audio_source() override;
    mm_shared_data<vehicle_world_character_sensor> add_character_sensor() override;
    mm_shared_data<vehicle_world_voice_entry> create_voice_entry() override;
    mm_shared_data<vehicle_world_headset_entry> create_headset_entry() override;

    // Adds the amount to the nearest fallout point within 100 m that holds the position in
    // its box, or makes a point of radius 200 there.
    void add_to_accumulation_point(const mm_vec3_f64& position, float amount) override;
    // The same for oil: the found deposit's oil and most both grow by the amount; a new one
    // starts full, its box as large as its radius.
    void add_oil_deposit(const mm_vec3_f64& position, float amount, float radius);
    // The deposit with the most oil whose sphere holds the point; empty deposits met on the
    // way are dropped. Null for none.
    oil_spill_source* find_richest_oil_deposit(const mm_vec3_f64& position);
    vehicle_world_oil_deposit* find_oil_deposit(const mm_vec3_f64& point) override
    {
        return find_richest_oil_deposit(point);
    }
    // Pushes an array of the deposits in list order: {x, y, z, r, oil × 10}.
    void push_oil_deposit_table(lua_State* state) const;
    // Empties the fallout list and its index.
    void clear_fallout();
    // Empties the oil-deposit list and its index.
    void clear_oil_deposits();

    // The strongest field at the position, 0 to 1; a source at the point itself gives 1.
    float get_field_intensity(const mm_vec3_f64& position) const override;

    // What a peer applies when the host says a fire was lit or put out.
    static void set_fire_lit(world_fire_source& fire, bool lit);
    // Sets up an explosive fire so that the peer's own upkeep explodes it; others stay.
    static void set_fire_explode(world_fire_source& fire);
    static void set_fire_magnitude(world_fire_source& fire, float magnitude);

    void add_flash_spot(const mm_vec3_f64& position, float count);
    // The reach's square is kept beside it.
    void add_attraction_point(const mm_vec3_f64& position, float reach);
    void add_blast_point(const mm_vec3_f64& position, float value);
    // Once per world tick: ages, grows, spreads, douses and drops the records.
    void update(const world_source_update_args& args);

    // A new string (no id, one rod) held by the list and the caller.
    std::shared_ptr<vehicle_drill_rod_string> add_drill_rod();
    uint32_t get_string_count() const override { return drill_rods.size(); }
    std::shared_ptr<vehicle_drill_rod_string> get_string(uint32_t index) const override
    {
        return index < drill_rods.size() ? drill_rods.get(index) : nullptr;
    }

    // The lists "meteors"/"m", "fallout_data"/"f", "oil_data"/"o", "drill_rod_data"/"d".
    // Reading replaces the three lists and their indexes with what was read.
    void serialise_env_data(mm_document& document, mm_xml_node* node);

    // Every fallout point whose box holds the position.
    void query_fallout(mm_queue<mm_aabb_octree_item*>& out, const mm_vec3_f64& position) const;

private:
    // Adds a point read or made to its index and list; false (nothing kept) for a point the
    // index cannot hold.
    bool insert_fallout(const fallout_point& point, double half_size);
    bool insert_oil_deposit(const oil_spill_source& deposit);
};
