#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/logic/lua/c_screen_draw_list.h"

#include <cstdint>

class mm_resource_manager;
class mm_resource_program;
class mm_resource_texture;
struct mm_program_slot;

// Draws the map image that a script's drawMap prepared, over the ocean colour of its batch.
using c_screen_map_renderer = void (*)(void* context, const mm_color8& ocean);

// Replays monitors' draw lists with OpenGL onto the bound target, which holds colour
// premultiplied by its alpha: the caller blends colour by (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
// and alpha by (ONE, ONE_MINUS_SRC_ALPHA), so a half-transparent stroke on a clear screen
// keeps its own alpha, and clears are stored premultiplied. Main thread, with the context
// current.
class c_screen_renderer
{
public:
    static constexpr uint32_t buffer_vertices = 4096;

    mm_resource_buffer_vertex_type<screen_vertex>* vertex_buffer = nullptr;
    mm_resource_buffer_vertex_type<screen_glyph_vertex>* glyph_vertex_buffer = nullptr;
    // Solid colour and text; both take a view-projection and a world matrix, a float and a
    // colour, and the text program a sampler.
    mm_resource_program* solid_program = nullptr;
    mm_resource_program* text_program = nullptr;
    // Not owned.
    const mm_resource_texture* font_texture = nullptr;
    // The monitor's camera.
    c_render_camera camera;

    // Requests the buffers and programs; they exist once the manager has created its
    // pending resources.
    void create(mm_resource_manager& manager);
    void release(mm_resource_manager& manager);

    // Every batch in order: lines and triangles with the solid program, glyphs with the
    // text program and the font texture, map batches through `map_renderer` (when given),
    // clear batches by clearing colour and depth.
    void draw(const c_screen_draw_list& list, c_screen_map_renderer map_renderer = nullptr,
              void* map_context = nullptr);
    void draw_glyph_batch(const c_screen_draw_batch& batch);

private:
    void draw_shape_batch(const c_screen_draw_batch& batch);
    void set_common_uniforms(const mm_program_slot* const* slots);

    // Per program: view-projection, world, float, colour (and the text program's sampler).
    mm_program_slot* solid_uniforms_[4] = {};
    mm_program_slot* solid_position_ = nullptr;
    mm_program_slot* solid_color_ = nullptr;
    mm_program_slot* text_uniforms_[5] = {};
    mm_program_slot* text_position_ = nullptr;
    mm_program_slot* text_coord_ = nullptr;
    mm_program_slot* text_color_ = nullptr;
};
