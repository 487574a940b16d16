/*
 * Implements the vehicle world's service interfaces with plain fields and recorders. A flat_world
 * owns one of each main part and a vehicle_world pointing at them, so code that calls through the
 * services lands in these structs. Queries answer from public fields that a test sets, mostly
 * without looking at the position. Requests that create something return a shared handle and keep
 * another in a list, so the object outlives its release by the caller and can be inspected
 * afterwards. Because the list is itself a holder, count_held and drop_released_transponders treat
 * a count of 1 as released. The drill rods are a separate part that flat_world does not contain.
 */
#pragma once

#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_drill_rods.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/c_vehicle_world_ladders.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_oil.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/world/c_vehicle_world_characters.h"
#include "game/vehicle/world/c_vehicle_world_radios.h"
#include "game/vehicle/world/c_vehicle_world_projectiles.h"
#include "game/vehicle/world/vehicle_world.h"

#include "game/vehicle/body/render/vehicle_water_effect_view.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <span>
#include <memory>
#include <vector>

// A calm world for vehicle tests: a flat sea at `sea_height`, a steady wind, fixed
// temperatures and a clock the test advances. The particle and source parts record what
// blocks ask of them so tests can read it back.
struct flat_world_ocean : c_vehicle_world_ocean
{
    double sea_height = 0.0;
    mm_vec3 motion{};
    // The position is ignored, so the height and motion are the same at every point.
    void sample_surface(double, double, double& out_height, mm_vec3& out_motion) const override
    {
        out_height = sea_height;
        out_motion = motion;
    }
};

// Each answer has a field of its own and none is derived from another: changing `rain` or
// `humidity` leaves `sample` as it was, and the air and water temperatures are independent.
struct flat_world_weather : c_vehicle_world_weather
{
    mm_vec3 wind{};
    float air_temperature = 20.0f;
    mm_vec3 sample_wind(const mm_vec3_f64&) const override { return wind; }
    float get_air_temperature(const mm_vec3_f64&) const override { return air_temperature; }
    void sample_noise_field(double, double, float& out_first, float& out_second) const override
    {
        out_first = 0.0f;
        out_second = 0.0f;
    }
    float rain = 0.0f;
    float humidity = 0.0f;
    void sample_rain_and_humidity(const mm_vec3_f64&, float& out_rain, float& out_humidity) const override
    {
        out_rain = rain;
        out_humidity = humidity;
    }
    // What every point samples, storm cells or not; the wind as above.
    c_weather_sample sample;
    void sample_at_position(c_weather_sample& out, const mm_vec3_f64&, bool) const override
    {
        // The copy comes first because it overwrites the whole output; the wind is then put on
        // top. A wind velocity set in `sample` therefore has no effect, and `wind` is the one to
        // change.
        out = sample;
        out.wind_velocity = wind;
    }
    float water_temperature = 10.0f;
    float get_water_temperature(const mm_vec3_f64&) const override { return water_temperature; }
};

// Time stands still until a test changes `ticks`. The rate is only reported and does not make the
// ticks run faster.
struct flat_world_clock : c_vehicle_world_clock
{
    uint32_t ticks = 0;
    uint32_t get_tick_total() const override { return ticks; }
    uint32_t ticks_per_day = 86400;
    // The day wraps by remainder: with 86400 ticks per day, tick 90000 is tick 3600 of its day. A
    // day length of 0 gives 0, which avoids dividing by zero.
    uint32_t get_tick_of_day() const override { return ticks_per_day != 0 ? ticks % ticks_per_day : 0; }
    uint32_t get_ticks_per_day() const override { return ticks_per_day; }
    uint32_t rate = 1;
    uint32_t get_rate() const override { return rate; }
};

struct flat_world_emitter : c_vehicle_world_emitter
{
    // Counts the calls only; where and how strongly something was emitted is not kept.
    uint32_t emit_count = 0;
    void emit(const mm_vec3_f64&, const mm_vec3&, const mm_vec3&, float, float, const mm_vec3[3], float) override
    {
        ++emit_count;
    }
};

// Records a fire map's emissions and anchor.
struct flat_world_fire_effect : c_vehicle_world_fire_effect
{
    struct emission
    {
        mm_vec3_f64 position;
        mm_vec3 velocity;
        float magnitude;
    };
    std::vector<emission> emissions;
    bool anchored = false;
    mm_vec3_f64 anchor;
    void emit(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude) override
    {
        emissions.push_back({position, velocity, magnitude});
    }
    // Emissions do not age here, so this turns true with the first one and stays true until the
    // test clears the list.
    bool has_particles() const override { return !emissions.empty(); }
    void set_anchor(const mm_vec3_f64& position) override
    {
        // Only the latest anchor is kept. The flag tells an anchor that was set from one that was
        // never given, whatever its position.
        anchor = position;
        anchored = true;
    }
};

// Records every streak added to a list.
struct flat_world_streak_list : c_vehicle_world_streak_list
{
    struct streak
    {
        mm_vec3_f64 origin;
        mm_vec3 direction;
        float speed, width, fade;
    };
    std::vector<streak> streaks;
    void add_streak(const mm_vec3_f64& origin, const mm_vec3& direction, float speed, float width,
                    float fade) override
    {
        streaks.push_back({origin, direction, speed, width, fade});
    }
    // Set by a test: the world has dropped the list, as it does once a list empties.
    bool dropped = false;
    // The answer comes from `dropped` alone and not from `streaks`: a new list with nothing added
    // already reports true, and adding streaks does not change that.
    bool has_streaks() const override { return !dropped; }
};

// The handles are kept as the interface types, so a test casts the object to its flat_world type
// to read what was recorded. Entries stay in the order they were created, and nothing here removes
// them.
struct flat_world_particles : c_vehicle_world_particles
{
    struct spawned
    {
        uint32_t effect_index;
        mm_vec3_f64 position;
    };
    std::vector<spawned> effects;
    std::vector<mm_shared_data<c_vehicle_world_emitter>> emitters;
    std::vector<mm_shared_data<c_flash_light>> lights;
    std::vector<mm_shared_data<c_exhaust_link>> exhausts;
    struct explosion
    {
        float magnitude, pulse_strength;
        mm_vec3_f64 position;
        uint32_t duration_ticks;
    };
    std::vector<explosion> explosions;
    void queue_explosion(float magnitude, float pulse_strength, const mm_vec3_f64& position,
                         uint32_t duration_ticks) override
    {
        explosions.push_back({magnitude, pulse_strength, position, duration_ticks});
    }

    void spawn_effect(uint32_t effect_index, const mm_vec3_f64& position, const mm_vec3&, const mm_vec3&, float,
                      float, const mm_vec3[3], float) override
    {
        // The index and position are all that is kept; directions, sizes and the other arguments
        // are dropped.
        effects.push_back({effect_index, position});
    }
    mm_shared_data<c_vehicle_world_emitter> create_emitter(const mm_vec3&, uint32_t effect_index) override
    {
        mm_shared_data<c_vehicle_world_emitter> emitter;
        emitter.reset(new flat_world_emitter());
        // The index is stored on the emitter itself, so a test can tell from the list which effect
        // each one was made for.
        emitter.get()->effect_index = effect_index;
        emitters.push_back(emitter);
        return emitter;
    }
    std::vector<mm_shared_data<c_vehicle_world_streak_list>> streak_lists;
    // Every call makes a separate list. Streaks added to it are recorded there and do not count
    // towards `streak_count`.
    mm_shared_data<c_vehicle_world_streak_list> add_streak_list() override
    {
        mm_shared_data<c_vehicle_world_streak_list> list;
        list.reset(new flat_world_streak_list());
        streak_lists.push_back(list);
        return list;
    }
    // The light keeps the position, colour and range it was created with; the last argument is not
    // recorded. The caller shares the object with `lights`, so its later changes to the light can
    // be seen through the list.
    mm_shared_data<c_flash_light> add_flash_light(const mm_vec3_f64& position, const mm_vec3& colour, float range,
                                                  uint32_t) override
    {
        mm_shared_data<c_flash_light> light;
        light.reset(new c_flash_light());
        light.get()->position = position;
        light.get()->colour = colour;
        light.get()->range = range;
        lights.push_back(light);
        return light;
    }
    // The position and direction are recorded, the last argument is not.
    mm_shared_data<c_exhaust_link> add_exhaust_link(const mm_vec3_f64& position, const mm_vec3& direction,
                                                    float) override
    {
        mm_shared_data<c_exhaust_link> link;
        link.reset(new c_exhaust_link());
        link.get()->position = position;
        link.get()->direction = direction;
        exhausts.push_back(link);
        return link;
    }
    std::vector<mm_shared_data<c_vehicle_world_fire_effect>> fire_effects;
    mm_shared_data<c_vehicle_world_fire_effect> create_fire_effect() override
    {
        mm_shared_data<c_vehicle_world_fire_effect> effect;
        effect.reset(new flat_world_fire_effect());
        fire_effects.push_back(effect);
        return effect;
    }
    uint32_t streak_count = 0;
    // Streaks added straight to the world are only counted, unlike those added to a streak list.
    void add_streak(const mm_vec3_f64&, const mm_vec3&, float, float, float) override { ++streak_count; }
    std::vector<mm_shared_data<c_vehicle_world_foam>> foam_trails;
    std::vector<mm_shared_data<c_vehicle_world_foam>> foam_particles;
    std::vector<mm_shared_data<c_vehicle_world_spray_effect>> sprays;
    // These three are only declared here, since their bodies create foam and spray types that are
    // defined further down.
    mm_shared_data<c_vehicle_world_foam> create_foam_trail() override;
    mm_shared_data<c_vehicle_world_foam> create_foam_particles() override;
    mm_shared_data<c_vehicle_world_spray_effect> create_spray_effect() override;
};

// Records what a body asks of a foam trail or foam particles.
struct flat_world_foam : c_vehicle_world_foam
{
    // The trail's sizing; -1 until sized.
    float extent = -1.0f;
    // Stays 0 until create() is called, which sets it together with the extent.
    uint32_t max_count = 0;
    // The counters only go up, so a release does not lower the number created. With 2 created and
    // 1 released, one geometry is still out.
    uint32_t geometry_created = 0;
    uint32_t geometry_updates = 0;
    uint32_t geometry_released = 0;
    uint32_t steps = 0;
    vehicle_water_effect_view last_view;
    void release_geometry(c_resource_manager_deferred&) override { ++geometry_released; }
    void step(const c_vehicle_hull_model&) override { ++steps; }
    void create(float size, c_resource_manager_deferred&, uint32_t most) override
    {
        extent = size;
        max_count = most;
    }
    void create_geometry(c_resource_manager_deferred&) override { ++geometry_created; }
    void update_geometry(c_resource_manager_deferred&, const vehicle_water_effect_view& view) override
    {
        ++geometry_updates;
        // Each update replaces the view before it, so only the latest can be read back.
        last_view = view;
    }
};

// Counts a body's spray ticks; each tick reports `hit` when it is set.
struct flat_world_spray : c_vehicle_world_spray_effect
{
    uint32_t geometry_created = 0;
    uint32_t geometry_released = 0;
    uint32_t updates = 0;
    bool report_hit = false;
    water_spray_hit hit;
    void create_geometry(c_resource_manager_deferred&) override { ++geometry_created; }
    void release_geometry(c_resource_manager_deferred&) override { ++geometry_released; }
    void update(mm_physics_scene&, water_spray_hit_list& hits) override
    {
        ++updates;
        // The hit is appended to the caller's list, and what the list already held stays. The same
        // hit is reported on every update while the flag is set.
        if (report_hit)
            hits.push_back(hit);
    }
    // Strips as the test lays them out.
    std::vector<std::vector<spray_strip_point>> strips;
    // Jet strips handed out, and every point added to one, in order.
    struct jet_point
    {
        // Identifies the strip by address without owning it; the handles in `jet_strips` are what
        // keep it alive, so clear the points along with the strips.
        const c_jet_strip* strip;
        float value;
        mm_vec3_f64 position;
        mm_vec3 velocity;
        int32_t id_a, id_b;
    };
    std::vector<mm_shared_data<c_jet_strip>> jet_strips;
    std::vector<jet_point> jet_points;
    mm_shared_data<c_jet_strip> add_jet_strip() override
    {
        mm_shared_data<c_jet_strip> strip;
        strip.reset(new c_jet_strip());
        jet_strips.push_back(strip);
        return strip;
    }
    void jet_strip_add_point(c_jet_strip& strip, float value, const mm_vec3_f64& position,
                             const mm_vec3& velocity, int32_t id_a, int32_t id_b) override
    {
        // The strip itself is left untouched. All strips share this one list, which keeps the
        // order of points across strips; filter by the strip's address to get the points of one.
        jet_points.push_back({&strip, value, position, velocity, id_a, id_b});
    }
    uint32_t get_strip_count() const override { return uint32_t(strips.size()); }
    uint32_t get_strip_point_count(uint32_t strip) const override
    {
        // A strip index past the end counts as a strip without points.
        return strip < strips.size() ? uint32_t(strips[strip].size()) : 0;
    }
    spray_strip_point get_strip_point(uint32_t strip, uint32_t index) const override
    {
        // Both indices must be below the counts reported above, as there is no range check here.
        return strips[strip][index];
    }
};

// Defined outside the struct, now that flat_world_foam is complete. The inline lets several test
// sources include this header without clashing definitions.
inline mm_shared_data<c_vehicle_world_foam> flat_world_particles::create_foam_trail()
{
    mm_shared_data<c_vehicle_world_foam> foam;
    foam.reset(new flat_world_foam());
    foam_trails.push_back(foam);
    return foam;
}

inline mm_shared_data<c_vehicle_world_foam> flat_world_particles::create_foam_particles()
{
    mm_shared_data<c_vehicle_world_foam> foam;
    foam.reset(new flat_world_foam());
    foam_particles.push_back(foam);
    return foam;
}

// Strips and hits are empty on a new spray, so a test fills them in through `sprays` after the
// body has asked for it.
inline mm_shared_data<c_vehicle_world_spray_effect> flat_world_particles::create_spray_effect()
{
    mm_shared_data<c_vehicle_world_spray_effect> spray;
    spray.reset(new flat_world_spray());
    sprays.push_back(spray);
    return spray;
}

struct flat_world_sources : c_vehicle_world_sources
{
    float field_intensity = 0.0f;
    // One total for all points: 2 added at one place and 3 at another read as 5.
    float accumulated = 0.0f;
    float get_field_intensity(const mm_vec3_f64&) const override { return field_intensity; }
    void add_to_accumulation_point(const mm_vec3_f64&, float amount) override { accumulated += amount; }

    // The list and the caller hold the same entry, so a test can read what the caller writes to it
    // and also write values for the caller to read.
    std::vector<mm_shared_data<vehicle_world_voice_entry>> voice_entries;
    std::vector<mm_shared_data<vehicle_world_headset_entry>> headset_entries;
    mm_shared_data<vehicle_world_voice_entry> create_voice_entry() override
    {
        mm_shared_data<vehicle_world_voice_entry> entry;
        entry.reset(new vehicle_world_voice_entry());
        voice_entries.push_back(entry);
        return entry;
    }
    mm_shared_data<vehicle_world_headset_entry> create_headset_entry() override
    {
        mm_shared_data<vehicle_world_headset_entry> entry;
        entry.reset(new vehicle_world_headset_entry());
        headset_entries.push_back(entry);
        return entry;
    }

    std::vector<mm_shared_data<vehicle_world_audio_listener>> audio_listeners;
    std::vector<mm_shared_data<vehicle_world_audio_source>> audio_sources;
    std::vector<mm_shared_data<vehicle_world_character_sensor>> character_sensors;
    mm_shared_data<vehicle_world_audio_listener> add_audio_listener() override
    {
        mm_shared_data<vehicle_world_audio_listener> entry;
        entry.reset(new vehicle_world_audio_listener());
        audio_listeners.push_back(entry);
        return entry;
    }
    mm_shared_data<vehicle_world_audio_source> add_audio_source() override
    {
        mm_shared_data<vehicle_world_audio_source> entry;
        entry.reset(new vehicle_world_audio_source());
        audio_sources.push_back(entry);
        return entry;
    }
    mm_shared_data<vehicle_world_character_sensor> add_character_sensor() override
    {
        mm_shared_data<vehicle_world_character_sensor> entry;
        entry.reset(new vehicle_world_character_sensor());
        character_sensors.push_back(entry);
        return entry;
    }
    // Every heat volume and radiation source handed out, in order.
    std::vector<mm_shared_data<c_heat_volume>> heat_volumes;
    std::vector<mm_shared_data<vehicle_world_radiation_source>> radiation_sources;
    mm_shared_data<c_heat_volume> add_heat_volume() override
    {
        mm_shared_data<c_heat_volume> volume;
        volume.reset(new c_heat_volume());
        heat_volumes.push_back(volume);
        return volume;
    }
    mm_shared_data<vehicle_world_radiation_source> add_radiation_source(const mm_vec3_f64& position, float strength,
                                                                       const c_vehicle_compartment* compartment) override
    {
        mm_shared_data<vehicle_world_radiation_source> source;
        source.reset(new vehicle_world_radiation_source());
        source.get()->position = position;
        source.get()->strength = strength;
        // Kept as the plain pointer that was passed in; the source does not own the compartment,
        // so the pointer is good only while the compartment lives.
        source.get()->compartment = compartment;
        radiation_sources.push_back(source);
        return source;
    }
    // Oil deposits as spheres; the fullest holding the point is found, an empty one dropped.
    struct oil_deposit
    {
        mm_vec3_f64 position;
        double radius = 0.0;
        vehicle_world_oil_deposit deposit;
    };
    // Each deposit is allocated on its own, so a pointer given out by find_oil_deposit stays valid
    // when the vector grows or other deposits are erased. It ends when that deposit itself is
    // dropped.
    std::vector<std::unique_ptr<oil_deposit>> oil_deposits;
    vehicle_world_oil_deposit* find_oil_deposit(const mm_vec3_f64& point) override
    {
        vehicle_world_oil_deposit* found = nullptr;
        // Walks from the back so that erasing entry i shifts only entries already visited.
        for (size_t i = oil_deposits.size(); i-- > 0;)
        {
            oil_deposit& entry = *oil_deposits[i];
            const double dx = point.x - entry.position.x, dy = point.y - entry.position.y,
                         dz = point.z - entry.position.z;
            // Compares squares and so needs no root. A point exactly on the surface is inside:
            // with radius 5 and an offset of (3, 4, 0), 25 > 25 is false and the deposit is
            // considered.
            if (dx * dx + dy * dy + dz * dz > entry.radius * entry.radius)
                continue;
            // An empty deposit goes only when a search point lies within it; one elsewhere stays
            // in the list until it is reached that way.
            if (entry.deposit.amount <= 0.0f)
            {
                oil_deposits.erase(oil_deposits.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // On equal amounts the later comparison wins, and as the walk runs backwards that is
            // the lower index. With amounts 5, 8, 8 all holding the point, entry 1 is returned.
            if (found == nullptr || entry.deposit.amount >= found->amount)
                found = &entry.deposit;
        }
        return found;
    }
    // The handed-out entries still held by their owners.
    template <class T>
    static uint32_t count_held(const std::vector<mm_shared_data<T>>& entries)
    {
        // Counts entries and not holders. The list accounts for one reference, so counts of 1, 2
        // and 3 give 2 held entries. A handle the test keeps for itself counts as an owner too.
        uint32_t held = 0;
        for (const mm_shared_data<T>& entry : entries)
            if (entry.get_block() != nullptr && entry.get_block()->count.load() > 1)
                ++held;
        return held;
    }

    // As the world does between ticks: forgets the transponder entries that only the list holds.
    void drop_released_transponders()
    {
        // Runs backwards so that an erase does not make the loop skip an entry. Handles without a
        // block are removed as well.
        for (uint32_t i = transponders.size(); i-- > 0;)
        {
            auto* block = transponders.get(i).get_block();
            if (block == nullptr || block->count.load() == 1)
                transponders.erase(i);
        }
    }
};

// A single oil level stands for the whole world: oil added at one point is read at every other.
struct flat_world_oil : c_vehicle_world_oil
{
    float oil = 0.0f;
    float get_oil_at(const mm_vec3_f64&) const override { return oil; }
    void add_oil(const mm_vec3_f64&, uint32_t, float amount) override
    {
        oil += amount;
        // A negative amount removes oil, but the level stops at 0 and no debt is carried: 3 with
        // -5 added gives 0, and adding 2 after that gives 2.
        if (oil < 0.0f)
            oil = 0.0f;
    }
};

struct flat_world_environment : c_vehicle_world_environment
{
    // Separate from the weather's air temperature, although both start at 20; a test that changes
    // one has to change the other if it wants them to agree.
    float temperature = 20.0f;
    float tile_zone_influence = 0.0f;
    float get_temperature(const mm_vec3_f64&) const override { return temperature; }
    float get_tile_zone_influence(const mm_vec3_f64&) const override { return tile_zone_influence; }
    // The radiation every point reads, and the compartment last asked about.
    float radiation = 0.0f;
    // Mutable because the query that records it is const. Null can mean that nobody has asked yet
    // or that the last query passed no compartment.
    mutable const c_vehicle_compartment* radiation_compartment = nullptr;
    float get_radiation(const mm_vec3_f64&, const c_vehicle_compartment* compartment) const override
    {
        radiation_compartment = compartment;
        return radiation;
    }
};

// The world's drill rod strings, in the order the test adds them.
struct flat_world_drill_rods : c_vehicle_world_drill_rods
{
    std::vector<std::shared_ptr<vehicle_drill_rod_string>> strings;
    uint32_t get_string_count() const override { return uint32_t(strings.size()); }
    std::shared_ptr<vehicle_drill_rod_string> get_string(uint32_t index) const override
    {
        // An index past the end gives an empty pointer.
        return index < strings.size() ? strings[index] : nullptr;
    }
};

// Characters as the test places them: each physics object it names leads to its owner.
struct flat_world_characters : c_vehicle_world_characters
{
    // Objects are matched by address, so an entry is meaningful only while its object lives.
    std::vector<std::pair<const mm_physics_scene_object*, vehicle_contact_owner>> owners;
    void set_owner(const mm_physics_scene_object& object, const vehicle_contact_owner& owner)
    {
        owners.emplace_back(&object, owner);
    }
    vehicle_contact_owner find_contact_owner(const mm_physics_scene_object& object) override
    {
        // The first match wins: naming an object a second time with set_owner leaves its first
        // owner in effect. An object that was never named gets a default owner.
        for (const auto& entry : owners)
            if (entry.first == &object)
                return entry.second;
        return {};
    }
};

// Records every projectile a weapon adds.
struct flat_world_projectiles : c_vehicle_world_projectiles
{
    struct projectile
    {
        int32_t kind, damage;
        mm_vec3_f64 position;
        mm_vec3 velocity;
        uint32_t value;
    };
    // In firing order. The projectiles are not moved or removed, so position and velocity stay as
    // they were at launch.
    std::vector<projectile> added;
    void add_projectile(int32_t kind, int32_t damage, const mm_vec3_f64& position, const mm_vec3& velocity,
                        uint32_t value) override
    {
        added.push_back({kind, damage, position, velocity, value});
    }
};

// The services point into this very object, so it must stay where it is, and outlive whatever uses
// them.
struct flat_world
{
    flat_world_ocean ocean;
    flat_world_weather weather;
    flat_world_clock clock;
    flat_world_particles particles;
    flat_world_sources sources;
    flat_world_oil oil;
    flat_world_environment environment;
    // Takes the addresses of the seven parts declared above it, in the order vehicle_world expects
    // them.
    vehicle_world services{&ocean, &weather, &clock, &particles, &sources, &oil, &environment};
    // The world's own registry: it owns the records the bodies register.
    c_ladder_registry ladders;
    flat_world_characters characters;
    c_vehicle_world_radios radios;
    flat_world_projectiles projectiles;
    flat_world()
    {
        // These parts are not among the seven given to the initialiser, so they are connected
        // here. The ladder registry is not connected to the services by this constructor.
        services.characters = &characters;
        services.radios = &radios;
        services.projectiles = &projectiles;
    }
};
