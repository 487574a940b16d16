#pragma once

#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/render/mm_camera.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/mm_ui_element_composite.h"

#include <cstdint>

class mm_platform;

// The root of one UI tree, covering the window: it holds the context handed to every
// element, the camera the tree is drawn with and the queue of UI command codes that elements
// push for the owner. It decides which element is hovered and which is captured (the last
// pressed one, which also gets the keyboard), turns gamepad sticks and buttons into hover
// moves and clicks, and runs the tree's update in steps of 16 ms.
//
// The root's units: the shorter window side is 2 long, and the tree is drawn with the
// root's lower-left corner at (-width / 2, -height / 2), so UI coordinates are centred on
// the window. Cursor positions come from the platform in window units (-1 to 1, y down).
// Each input operation answers whether the UI used the event. Main thread only.
class mm_ui : public mm_ui_element_composite
{
public:
    using clock_function = uint32_t (*)();

    mm_ui_context ctx;
    mm_camera_orthographic camera;
    // The select button or the left mouse button is down.
    uint8_t select_held = 0;
    // Where the last left press was, from the root's lower-left corner.
    mm_vec2 press_point{};
    // The stick came back near its centre since the last navigation move.
    uint8_t stick_rearmed = 1;
    // Drained by the owner once per frame.
    mm_ui_command_queue commands;
    // The millisecond clock time of the last update step.
    uint32_t last_update_ms = 0;
    // The clock when the last step ran (what it read, not its place on the 16 ms grid), and
    // whether one ran yet.
    uint32_t last_step_clock_ms = 0;
    bool stepped = false;
    // The millisecond clock of the update steps; tests put their own in its place.
    clock_function clock_ms;

    // A root of size 0 with an empty context; its camera spans -1 to 1 on both axes.
    explicit mm_ui(clock_function clock = get_time_ms);
    // Frees the command queue and the context, then the children.
    ~mm_ui() override = default;

    // Completes the context and places the camera.
    void init(mm_resource_manager& manager, mm_audio* audio, const mm_shared_data<mm_font>& font,
              mm_resource_texture* font_texture, const mm_shared_data<mm_font>& fixed_font,
              mm_resource_texture* fixed_font_texture);

    using mm_ui_element_composite::collect_navigation_boxes;
    using mm_ui_element_composite::on_mouse_button;
    using mm_ui_element_composite::on_gamepad_button;
    using mm_ui_element_composite::release;
    using mm_ui_element_composite::render;
    using mm_ui_element_composite::update;

    // Once per frame: keeps the gamepad hover on a reachable element, then runs one update
    // step of the tree when more than 16 ms passed since the last.
    void update(mm_platform& platform);
    // Sizes the root to the window and draws the tree, then its overlay, without depth.
    void render(mm_platform& platform);
    // Releases the tree (every child released and deleted), then the page textures and the
    // unit quad.
    void release(mm_ui_context& context) override;
    void release_resources() { release(ctx); }
    // The UI's sound volume: every element's opacity, at which the widgets play their sounds;
    // elements added later take it from their parent.
    void set_sound_volume(float volume) { set_opacity(volume); }

    // The root's size for the window's aspect ratio (width / height) and the camera over it.
    void fit_to_screen(float aspect);
    // The gamepad boxes of the modal element, or of the whole tree, on the visible screen.
    void collect_navigation_boxes(mm_platform& platform, mm_ui_navigation_box_list& boxes);

    // Moves the hover to the element under the cursor unless the select button is held,
    // and tells the hovered element. True during a drag of the captured element.
    bool on_cursor_move(mm_platform& platform, const mm_platform_cursor& cursor, float dx, float dy, int32_t wheel);
    // Any mouse button: the captured element hears of it; button 0 presses and releases,
    // other presses end the capture.
    bool on_mouse_button(mm_platform& platform, const mm_platform_cursor& cursor, uint32_t button, uint32_t action);
    bool on_left_mouse_button(mm_platform& platform, const mm_platform_cursor& cursor, uint32_t action);
    // The stick drags the captured element and moves the gamepad hover between boxes.
    bool on_gamepad_axis(mm_platform& platform, const mm_vec2& stick);
    // A pad button with the UI action bits it matched: tabs, the modal and captured
    // elements, then select as a press and release of the hovered element.
    bool on_gamepad_button(mm_platform& platform, uint32_t action_flags, uint32_t device, uint32_t button,
                           uint32_t action);
    // Ends capture and hover.
    void release_input();

private:
    // Half the root's width and height for an aspect ratio.
    static mm_vec2 half_screen(float aspect);
    // A cursor in window units as a point from the root's lower-left corner.
    mm_vec2 cursor_to_root(const mm_platform& platform, const mm_platform_cursor& cursor) const;
    // The element's lower-left corner from the root's lower-left corner.
    mm_vec2 screen_position(const mm_ui_element& element) const;
    // The overlay element under a root point, else the tree's.
    mm_ui_element* element_at(const mm_vec2& point);
    // The old hover hears that it ends and the new one that it begins.
    void set_hovered(mm_ui_element* target);
    // The gamepad hover stays on, or moves to, an element some box reaches.
    void keep_gamepad_hover(mm_platform& platform);
    // The box that a stick move from the hovered element's box goes to; null for none.
    mm_ui_navigation_box* navigation_target(const mm_ui_navigation_box_list& boxes, const mm_vec2& stick) const;
};
