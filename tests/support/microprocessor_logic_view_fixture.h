#pragma once

#include "game/editors/microcontroller/c_microprocessor_editor.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle/e_vehicle_editor_mode.h"
#include "game/editors/microcontroller/microprocessor_node_geometry.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/microprocessor_node_catalogue_get.h"

#include "tests/support/microprocessor_editor_fixture.h"

// The sub-editor in its logic view with the camera settled at the origin, and the mouse
// and keys driven through the sub-editor's input slots at points of the grid.
class microprocessor_logic_view_test : public microprocessor_editor_test
{
protected:
    static constexpr uint32_t node_not = 0;
    static constexpr uint32_t node_add = 6;
    static constexpr uint32_t node_constant_number = 15;
    static constexpr uint32_t node_lua = 56;

    void SetUp() override
    {
        microprocessor_editor_test::SetUp();
        // The workbench's own bars make way for the sub-editor in its mode.
        editor->vehicle_editor_set_mode(mode_microcontroller);
        sub_editor.set_view(c_microprocessor_editor::view_logic);
        // The UI's steps, so that the closed chooser has faded out of the way.
        editor->ui.fit_to_screen(platform().aspect);
        editor->ui.clock_ms = [] { return fake_ms += 20; };
        for (int i = 0; i < 40; ++i)
            sub_editor.ui->update(platform());
        sub_editor.update_camera(platform());
    }

    mm_platform& platform() { return world().platform; }

    // A node of the type placed directly (not recorded), with the next free id.
    c_microprocessor_component_base* add_node(uint32_t type, mm_vec2 position)
    {
        c_microprocessor_component_base* node = create_microprocessor_node(type);
        node->id = sub_editor.take_node_id();
        node->pos = position;
        sub_editor.definition.group.nodes.push_back_owned(node);
        return node;
    }

    // Input `input` of `to` reading output `output` of `from`.
    void wire(c_microprocessor_component_base& from, uint32_t output, c_microprocessor_component_base& to,
              uint32_t input)
    {
        to.inputs.get(input)->component_id = from.id;
        to.inputs.get(input)->node_index = output;
        sub_editor.definition.resolve_links();
    }

    // The window point over a grid point, y down as the platform gives it.
    mm_platform_cursor cursor_at(mm_vec2 point, bool left = false) const
    {
        const mm_camera_orthographic& camera = sub_editor.camera;
        mm_platform_cursor cursor;
        const float u = point.x - float(camera.transform.m[12]);
        const float v = point.y - float(camera.transform.m[13]);
        cursor.x = (u - camera.extent_left) / (camera.extent_right - camera.extent_left) * 2.0f - 1.0f;
        cursor.y = -((v - camera.extent_bottom) / (camera.extent_top - camera.extent_bottom) * 2.0f - 1.0f);
        cursor.held[0] = left ? 1 : 0;
        return cursor;
    }

    // The cursor to the point, then the hover found there, as a frame does it.
    void move_to(mm_vec2 point, bool left = false)
    {
        const mm_platform_cursor cursor = cursor_at(point, left);
        const float dx = cursor.x - last.x;
        const float dy = cursor.y - last.y;
        last = cursor;
        sub_editor.on_mouse_move(platform(), cursor, dx, dy, 0);
        sub_editor.update_hover(platform());
    }

    void press(mm_vec2 point)
    {
        move_to(point);
        last.held[0] = 1;
        sub_editor.on_mouse_button(platform(), last, 0, 1);
    }

    void release()
    {
        last.held[0] = 0;
        sub_editor.on_mouse_button(platform(), last, 0, 0);
        sub_editor.update_hover(platform());
    }

    void click(mm_vec2 point)
    {
        press(point);
        release();
    }

    // Press at `from`, move to `to` with the button held, release.
    void drag(mm_vec2 from, mm_vec2 to)
    {
        press(from);
        move_to(to, true);
        release();
    }

    void key(e_key_code code, bool pressed = true) { sub_editor.on_key(platform(), code, pressed ? 1 : 0); }

    void tap(e_key_code code)
    {
        key(code, true);
        key(code, false);
    }

    const microprocessor_node_description* type(uint32_t id) { return &microprocessor_node_catalogue_get().data[id]; }

    // Where a node's port sits.
    static mm_vec2 input_point(const c_microprocessor_component_base& node, uint32_t index)
    {
        return microprocessor_node_input_point(node, index);
    }
    static mm_vec2 output_point(const c_microprocessor_component_base& node, uint32_t index)
    {
        return microprocessor_node_output_point(node, index);
    }

    mm_platform_cursor last{};
    static inline uint32_t fake_ms = 0;
};
