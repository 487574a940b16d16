/*
 * Fills the pipeline's list of profiler sections and points a named member at each record. Two
 * parallel tables drive it: entry i of one gives the member to set, entry i of the other the
 * label. The list's order is the tables' order.
 */
#include "game/render/resources/c_render_pipeline.h"

#include <iterator>

void profiler_build_sections(c_render_pipeline& p)
{
    // Addresses of the members, not their values, so that the loop can set them. Index 4, for
    // example, ties profiler_cascades to "shadow map cascade".
    c_gpu_profiler_section** const slots[] = {
        &p.profiler_rain,        &p.profiler_water_height, &p.profiler_water_surface,     &p.profiler_stencil,
        &p.profiler_cascades,    &p.profiler_spotlights,   &p.profiler_gbuffer,           &p.profiler_directional_light,
        &p.profiler_omni_lights, &p.profiler_tube_lights,  &p.profiler_spot_lights,       &p.profiler_ocean,
        &p.profiler_blended,     &p.profiler_omni_volumes, &p.profiler_spot_volumes,      &p.profiler_ssao,
        &p.profiler_motion_blur, &p.profiler_aa,           &p.profiler_bloom,             &p.profiler_tonemap};
    const char* const names[] = {"shadow map: rain",
                                 "shadow map: water height",
                                 "shadow map: water surface",
                                 "stencil",
                                 "shadow map cascade",
                                 "shadow map: spotlights",
                                 "gbuffer",
                                 "directional light",
                                 "omni lights",
                                 "tube lights",
                                 "spot lights",
                                 "ocean",
                                 "blended materials",
                                 "omni volumes",
                                 "spot volumes",
                                 "ssao",
                                 "motion blur",
                                 "aa",
                                 "bloom",
                                 "tonemap"};
    // Guards only the lengths; two swapped rows would still compile and show times under the wrong
    // label.
    static_assert(std::size(slots) == std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
    {
        auto* section = new c_gpu_profiler_section;
        section->name = mm_string(names[i]);
        // The list owns the record and the member is a second pointer to it, so the pipeline's
        // destructor deletes through the list alone.
        p.profiler_sections.push_back(section);
        *slots[i] = section;
    }
}
