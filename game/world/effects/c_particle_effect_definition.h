#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class mm_file_system;

// How one effect's particles are born, move, change and die; read from its XML file.
class c_particle_effect_definition
{
public:
    // The folder of the definition files under the game data.
    static constexpr const char* folder = "graphics/particles/";
    // The root element of a definition file.
    static constexpr const char* root_name = "definition";
    // The largest wind factor for which a particle's velocity settles towards the wind.
    static constexpr float max_wind_factor = 2.0f;

    mm_string file_name;
    uint32_t effect_index = 0;
    float spawn_magnitude = 1.0f;
    float velocity_damping = 1.0f;
    float wind_factor = 1.0f;
    mm_vec3 velocity_base{0.0f, 1.0f, 0.0f};
    mm_vec3 velocity_variation{0.0f, 0.0f, 0.0f};
    mm_vec3 velocity_acceleration{0.0f, 0.0f, 0.0f};
    float scale_start = 0.0f;
    float scale_end = 1.0f;
    mm_color8 color_start{255, 255, 255, 255};
    mm_color8 color_end{255, 255, 255, 255};
    mm_color8 color_variation{0, 0, 0, 0};
    float lifetime = 1.0f;
    float lifetime_variation = 0.0f;
    bool is_dissolve = true;
    bool is_strip = false;
    bool is_fire = false;
    float strip_threshold = 1.0f;

    // Every value back to its default; the file name and index stay.
    void reset();
    // Back to the defaults, then the file's keys; a missing or bad file leaves the defaults.
    void load(mm_file_system& files);
    // The keys in their reading order, both directions, on the root element. A wind factor
    // read outside 0 to max_wind_factor is held to it (not a number to 0), with a log line.
    void serialise(mm_xml_archive& archive, mm_xml_node* root);
};
