#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/components/tool/c_world_tool_source.h"
#include "game/vehicle/world/c_button_contact.h"
#include "game/vehicle/world/c_heat_volume.h"
#include "game/vehicle/world/vehicle_world_voice_entries.h"
#include "game/vehicle/world/vehicle_world_sensor_entries.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"

// A block's noise that creatures and sensors hear this tick.
struct component_noise_source
{
    mm_vec3_f64 position;
    float loudness = 0.0f;
};

// A playing looped sound that listeners in the world can hear.
struct vehicle_world_sound_source
{
    mm_vec3_f64 position;
    float radius = 0.0f;
    float radius_squared = 0.0f;
    // Ticks listed; the world's upkeep drops a point older than 64.
    uint32_t age = 0;
};

// A sonar jammer's reach this tick.
struct vehicle_world_sonar_jammer
{
    mm_vec3_f64 position;
    float radius = 0.0f;
};

// The world's register of sources that blocks report each tick and of fields they read.
// The world's source registry implements it; the lists are emptied by the world.
class c_vehicle_world_sources
{
public:
    virtual ~c_vehicle_world_sources() = default;

    // The field intensity at a world position, 0 to 1, from the field sources listed.
    virtual float get_field_intensity(const mm_vec3_f64& position) const = 0;
    // Field sources of this tick; the vehicle container empties it before the blocks append.
    mm_queue<vehicle_world_field_source> field_sources;
    // Beacons of this tick, emptied and filled the same way.
    mm_queue<vehicle_world_beacon_source> beacon_sources;

    // A new heat volume (a sphere of heat 0 at the origin) that lives while a handle holds
    // it; an empty handle where the world has no such service.
    virtual mm_shared_data<c_heat_volume> add_heat_volume() { return {}; }
    // A new radiation source, likewise.
    virtual mm_shared_data<vehicle_world_radiation_source> add_radiation_source(const mm_vec3_f64& position,
                                                                               float strength,
                                                                               const c_vehicle_compartment* compartment)
    {
        (void)position, (void)strength, (void)compartment;
        return {};
    }
    // Adds to the nearest accumulation point within 100 m, or makes one there.
    virtual void add_to_accumulation_point(const mm_vec3_f64& point, float amount) = 0;

    // A playing looped sound heard up to `radius`; nothing while sound records are refused
    // (outside the world's noise phase).
    void add_sound_source(const mm_vec3_f64& position, float radius)
    {
        if (!refuse_sound_sources)
            add_noise_point(radius, position);
    }
    // A sound started by an event (a press), heard up to `radius`: recorded whatever the phase.
    void add_noise_point(float radius, const mm_vec3_f64& position)
    {
        vehicle_world_sound_source source;
        source.position = position;
        source.radius = radius;
        source.radius_squared = radius * radius;
        sound_sources.push_back(source);
    }
    // The same for a sound instance just started: at its position, heard up to its volume
    // times its definition's outer range; nothing while it has no definition or is idle.
    void add_sound_point_unconditional(const looped_sound_instance& sound)
    {
        if (sound.definition == nullptr || sound.state == looped_state_idle)
            return;
        add_noise_point(sound.definition->range_outer * sound.volume,
                        {sound.position[0], sound.position[1], sound.position[2]});
    }

    mm_queue<mm_shared_data<component_noise_source>> noise_sources;
    mm_queue<vehicle_world_sound_source> sound_sources;
    bool refuse_sound_sources = false;

    // A seat's voice and headset entries, made on request and kept alive by the handles
    // given out; an empty handle where the world has no voice service.
    virtual mm_shared_data<vehicle_world_voice_entry> create_voice_entry() { return {}; }
    virtual mm_shared_data<vehicle_world_headset_entry> create_headset_entry() { return {}; }

    // Sonar jammers that jam this tick; blocks append, the world empties it.
    mm_queue<vehicle_world_sonar_jammer> sonar_jammers;

    // Laser hits of this tick, read by light point sensors after every block's update; the
    // world empties it between ticks.
    mm_queue<vehicle_world_laser_point> laser_points;
    // What radars see besides physics objects; kept by the world.
    mm_queue<vehicle_world_radar_reflector> radar_reflectors;
    mm_queue<vehicle_world_radar_point_source> radar_point_sources;

    // Hoppers' intake zones and drills' mining segments: blocks add one on their first tick
    // and hold it; the world drops the entries nobody else holds.
    mm_queue<mm_shared_data<vehicle_world_intake_zone>> intake_zones;
    mm_queue<mm_shared_data<vehicle_world_drill_segment>> drill_segments;
    mm_shared_data<vehicle_world_intake_zone> add_intake_zone()
    {
        mm_shared_data<vehicle_world_intake_zone> made;
        made.reset(new vehicle_world_intake_zone());
        intake_zones.push_back(made);
        return made;
    }
    mm_shared_data<vehicle_world_drill_segment> add_drill_segment()
    {
        mm_shared_data<vehicle_world_drill_segment> made;
        made.reset(new vehicle_world_drill_segment());
        drill_segments.push_back(made);
        return made;
    }

    // Parts' button contacts: a part adds its contact and holds it; the host's contact step
    // drops the entries nobody else holds.
    mm_queue<mm_shared_data<c_button_contact>> button_contacts;
    mm_shared_data<c_button_contact> add_button_contact()
    {
        mm_shared_data<c_button_contact> made;
        made.reset(new c_button_contact());
        button_contacts.push_back(made);
        return made;
    }

    // Tool blocks' working segments: a tool adds its record on its first tick and holds it;
    // the world drops the records nobody else holds.
    mm_queue<mm_shared_data<c_world_tool_source>> tool_sources;
    mm_shared_data<c_world_tool_source> add_tool_source()
    {
        mm_shared_data<c_world_tool_source> made;
        made.reset(new c_world_tool_source());
        tool_sources.push_back(made);
        return made;
    }

    // The deposit whose sphere holds the point, the fullest first; null for none.
    virtual vehicle_world_oil_deposit* find_oil_deposit(const mm_vec3_f64& point)
    {
        (void)point;
        return nullptr;
    }
    // Every transponder entry handed out; the world drops the entries nobody else holds,
    // and a slot may be empty.
    mm_queue<mm_shared_data<vehicle_world_transponder>> transponders;

    // Entries of the sensing blocks, made on request and kept alive by the handles given
    // out; an empty handle where the world has no such service.
    virtual mm_shared_data<vehicle_world_audio_listener> add_audio_listener() { return {}; }
    virtual mm_shared_data<vehicle_world_audio_source> add_audio_source() { return {}; }
    virtual mm_shared_data<vehicle_world_character_sensor> add_character_sensor() { return {}; }

    // The listed entry of the same vehicle, body and voxel; else the vehicle's entry saved
    // for the whole vehicle (body -1), taken over with this body and voxel; else a new
    // transmitting entry listed.
    mm_shared_data<vehicle_world_transponder> add_transponder(uint32_t vehicle_id, uint32_t body_index,
                                                              const mm_vec3_s32& voxel_position)
    {
        for (const mm_shared_data<vehicle_world_transponder>& listed : transponders)
        {
            vehicle_world_transponder* entry = listed.get();
            if (entry == nullptr || entry->vehicle_id != vehicle_id)
                continue;
            if (entry->body_index == body_index && entry->voxel_position.x == voxel_position.x &&
                entry->voxel_position.y == voxel_position.y && entry->voxel_position.z == voxel_position.z)
                return listed;
            if (entry->body_index == vehicle_world_transponder::whole_vehicle)
            {
                entry->body_index = body_index;
                entry->voxel_position = voxel_position;
                return listed;
            }
        }
        return add_new_transponder(vehicle_id, body_index, voxel_position);
    }
    // A carried item's transponder: the entry of vehicle 0 and body `owner_id` is shared.
    mm_shared_data<vehicle_world_transponder> add_item_transponder(uint32_t owner_id)
    {
        for (const mm_shared_data<vehicle_world_transponder>& listed : transponders)
        {
            const vehicle_world_transponder* entry = listed.get();
            if (entry != nullptr && entry->vehicle_id == 0 && entry->body_index == owner_id)
                return listed;
        }
        return add_new_transponder(0, owner_id, {});
    }

private:
    mm_shared_data<vehicle_world_transponder> add_new_transponder(uint32_t vehicle_id, uint32_t body_index,
                                                                  const mm_vec3_s32& voxel_position)
    {
        mm_shared_data<vehicle_world_transponder> made;
        made.reset(new vehicle_world_transponder());
        made.get()->vehicle_id = vehicle_id;
        made.get()->body_index = body_index;
        made.get()->voxel_position = voxel_position;
        made.get()->active = true;
        transponders.push_back(made);
        return made;
    }
};
