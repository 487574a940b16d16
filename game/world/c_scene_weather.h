#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The world's weather as saved: the targets set by scripts and players, and the tornados.
class c_scene_weather
{
public:
    struct tornado
    {
        // Two positions 48, five floats 20, one flag 1.
        static constexpr uint32_t min_binary_size = 69;

        mm_vec3_f64 base_pos;
        mm_vec3_f64 top_pos;
        float base_radius_inner = 0.0f;
        float base_radius_outer = 0.0f;
        bool is_active = false;
        float active_factor = 0.0f;
        float lifespan = 0.0f;
        float intensity = 0.0f;

        // Keys in the order above, every default 0 or false.
        void serialise(mm_document& document, mm_xml_node* node);
    };

    float override_fog_factor = 0.0f;
    float override_rain_factor = 0.0f;
    float override_wind_factor = 0.0f;
    float override_wind_dir = 0.0f;
    mm_queue<tornado> tornados;

    // The four overrides (default 0), then the list "tornados"/"tornado".
    void serialise(mm_document& document, mm_xml_node* node);
};
