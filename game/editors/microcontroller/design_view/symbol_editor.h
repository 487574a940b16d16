#pragma once

#include "engine/render/mm_drawable_geometry.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/editors/microcontroller/design_view/tab_symbol.h"

#include <cstdint>

class c_ui_element_grid;

// The pixel editor of the symbol: 16 words, word j the pixel row j from the bottom and bit
// i the pixel of column i from the left. A press toggles the pixel under the pointer and a
// drag paints the same value along the pointer's path; the pixels are drawn as 256 quads
// rebuilt after every change, under a grid that outlines them.
class c_ui_vehicle_editor_microprocessor_design_view::tab_symbol::symbol_editor : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t side = 16;
    static constexpr mm_color8 lit_color{0x52, 0x51, 0x4f, 0xff};
    static constexpr mm_color8 dark_color{0x2a, 0x29, 0x27, 0xff};

    c_ui_element_grid* grid = nullptr;
    // Owned, 16 words once init ran.
    uint32_t* pixels = nullptr;
    uint32_t pixel_row_count = 0;
    mm_drawable_geometry_quads<mm_vf_pos_clr> mesh;
    // The pointer in the editor's own units while drawing.
    float pointer_x = 0.0f;
    float pointer_y = 0.0f;
    bool drawing = false;
    // What a drag paints: true lights, false clears.
    bool paint_value = false;
    // The mesh's opacity, 0 to 1.
    float alpha = 0.0f;

    symbol_editor(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);
    ~symbol_editor() override;
    symbol_editor(const symbol_editor&) = delete;
    symbol_editor& operator=(const symbol_editor&) = delete;

    void init(mm_ui_context& ctx) override;
    void release(mm_ui_context& ctx) override;
    // The pixels scaled onto the box, then the grid over them.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // The editor itself anywhere on its box, so the grid never takes the pointer.
    mm_ui_element* hit_test(float x, float y) override;
    void on_press(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    void on_release(mm_ui_context& ctx, float x, float y, mm_ui_command_queue& queue) override;
    void on_mouse_move(mm_ui_context& ctx, float x, float y, float dx, float dy, int32_t wheel) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The 256 quads from the words, uploaded again.
    void rebuild_mesh(mm_ui_context& ctx);
    // The cell under a point of the box, clamped into the grid.
    void cell_at(float x, float y, int32_t& column, int32_t& row) const;
    bool get_pixel(int32_t column, int32_t row) const;
    void set_pixel(int32_t column, int32_t row, bool lit);
    // Copies 16 words in, or zeroes them without a source; the mesh follows.
    void set_words(mm_ui_context& ctx, const uint32_t* words);
};
