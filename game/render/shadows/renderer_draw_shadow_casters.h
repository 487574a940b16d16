#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

class c_render_draw_lists;
class c_render_pipeline;
class c_render_shared_resources;
struct view_frustum;

// Draws the lists' shadow casters into whatever depth target and viewport are bound, seen
// through `view_projection`: rigid, instanced, tree and skinned casters, in that order. A
// caster whose box lies outside `frustum` is left out, and so is a rain-only caster unless
// the pass asks for them (the rain map does). Trees take the shared tree mesh at their level
// plus `lod_bias` (coarser for distant cascades); without shared resources none is drawn.
// Offsets are (factor, units) of the polygon offset, for rigid and for skinned casters.
void renderer_draw_shadow_casters(c_render_pipeline& pipeline, const c_render_shared_resources* shared_resources,
                                  const mm_mat4& view_projection, const view_frustum& frustum,
                                  const c_render_draw_lists& draw_lists, const mm_vec2& offset_static,
                                  const mm_vec2& offset_skinned, int32_t lod_bias, bool include_rain_only);
