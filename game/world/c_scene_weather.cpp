/*
 * Saves the weather's four overrides and its list of tornados, each tornado writing its own
 * record. Only values are passed here; nothing is blended or advanced.
 */
#include "game/world/c_scene_weather.h"

void c_scene_weather::tornado::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_f64 zero;
    // min_binary_size in the header is the sum of these eight fields, so adding, dropping or
    // widening one means changing that number too.
    document.serialise_vec3_f64(node, "base_pos", base_pos, zero);
    document.serialise_vec3_f64(node, "top_pos", top_pos, zero);
    document.serialise_float(node, "base_radius_inner", base_radius_inner, 0.0f);
    document.serialise_float(node, "base_radius_outer", base_radius_outer, 0.0f);
    document.serialise_bool(node, "is_active", is_active, false);
    document.serialise_float(node, "active_factor", active_factor, 0.0f);
    document.serialise_float(node, "lifespan", lifespan, 0.0f);
    document.serialise_float(node, "intensity", intensity, 0.0f);
}

void c_scene_weather::serialise(mm_document& document, mm_xml_node* node)
{
    // With a default of 0, an override set to 0 and one never set give the same record.
    document.serialise_float(node, "override_fog_factor", override_fog_factor, 0.0f);
    document.serialise_float(node, "override_rain_factor", override_rain_factor, 0.0f);
    document.serialise_float(node, "override_wind_factor", override_wind_factor, 0.0f);
    document.serialise_float(node, "override_wind_dir", override_wind_dir, 0.0f);
    document.serialise_queue(node, "tornados", "tornado", tornados);
}
