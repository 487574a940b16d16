#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/platform/e_key_code.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/mm_ui_navigation_box.h"

#include <cstdint>

class mm_camera;
class mm_platform;
class mm_ui_context;
class mm_ui_element_composite;

// The UI command codes that elements push for the root's owner (0 = none).
using mm_ui_command_queue = mm_queue<uint32_t>;

// One box of a UI tree, in UI units (the shorter screen side is 2 long, y up). (x, y) is the
// offset of the box's lower-left corner from the point that `anchor` selects in the parent:
// anchor = row * 3 + column, rows top, middle, bottom, columns left, centre, right. Input
// coordinates are local to the box's lower-left corner; `action` is 1 for a press and 0 for
// a release. Every operation does nothing, or answers null or false, unless a kind of
// element says otherwise. Main thread only.
class mm_ui_element
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    uint32_t anchor = 0;
    // Invisible elements are skipped by every walk of their parent.
    uint8_t visible = 1;
    // Kept by the root.
    uint8_t is_hovered = 0;
    uint8_t is_pressed = 0;
    mm_ui_element_composite* parent = nullptr;
    // Stored by set_opacity; the engine's own drawing does not use it.
    float opacity = 1.0f;

    mm_ui_element() = default;
    mm_ui_element(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);
    mm_ui_element(const mm_ui_element&) = delete;
    mm_ui_element& operator=(const mm_ui_element&) = delete;
    // Called after release; composites delete their children.
    virtual ~mm_ui_element() = default;

    // Makes the GPU resources and children the element needs, once it is in the tree.
    virtual void init(mm_ui_context&) {}
    // Gives back what init made; always before the element is deleted.
    virtual void release(mm_ui_context&) {}
    // Once per 16 ms UI step.
    virtual void update(mm_platform&, mm_ui_context&) {}
    // Draws the element with its lower-left corner at (x, y) in the root's centred units.
    virtual void render(mm_platform&, mm_ui_context&, mm_camera&, float, float) {}
    // Draws what goes over the whole tree (open lists, tooltips).
    virtual void render_overlay(mm_platform&, mm_ui_context&, mm_camera&, float, float) {}
    // The element under a local point, or null.
    virtual mm_ui_element* hit_test(float, float) { return nullptr; }
    // The overlay element under a local point, or null; asked before hit_test.
    virtual mm_ui_element* hit_test_overlay(float, float) { return nullptr; }
    // Appends the gamepad boxes of the subtree at (x, y) that overlap [min, max].
    virtual void collect_navigation_boxes(float, float, const mm_vec2&, const mm_vec2&, mm_ui_navigation_box_list&) {}
    // Opens a navigation box of its own.
    virtual bool is_navigation_box() { return false; }
    // Takes the last navigation box opened, which the gamepad hover can then reach.
    virtual bool is_navigation_target() { return false; }
    // The element of the subtree at (x, y) overlapping [min, max] that takes tab input.
    virtual mm_ui_element* find_tab_receiver(float, float, const mm_vec2&, const mm_vec2&) { return nullptr; }
    // Takes the tab-left and tab-right buttons.
    virtual bool is_tab_receiver() { return false; }
    // The pointer or the gamepad hover came onto the element.
    virtual void on_hover_enter(mm_ui_context&) {}
    // The hover left the element.
    virtual void on_hover_leave(mm_ui_context&) {}
    // The element became the captured one, which also gets the keyboard.
    virtual void on_capture(mm_ui_context&) {}
    // Another element, or nothing, took the capture.
    virtual void on_capture_lost(mm_ui_context&, mm_ui_command_queue&) {}
    // The left button or the select button went down on the element.
    virtual void on_press(mm_ui_context&, float, float, mm_ui_command_queue&) {}
    // The button that pressed the element came up.
    virtual void on_release(mm_ui_context&, float, float, mm_ui_command_queue&) {}
    // A typed code point reached the captured element; true when it used it.
    virtual bool on_char(mm_ui_context&, mm_ui_command_queue&, uint32_t) { return false; }
    // A key event reached the captured element; true when it used it.
    virtual bool on_key(mm_platform&, mm_ui_context&, mm_ui_command_queue&, e_key_code, uint32_t) { return false; }
    // A pad button event (device, button, action) for the modal or captured element.
    virtual bool on_gamepad_button(mm_ui_context&, mm_ui_command_queue&, uint32_t, uint32_t, uint32_t)
    {
        return false;
    }
    // Any mouse button event (button, action) while the element is captured.
    virtual bool on_mouse_button(mm_ui_context&, mm_ui_command_queue&, uint32_t, uint32_t) { return false; }
    // A repeated key reached the captured element; true when it used it.
    virtual bool on_key_repeat(mm_ui_context&, mm_ui_command_queue&, e_key_code) { return false; }
    // The pointer moved over the element (local x, y, motion dx, dy, wheel steps).
    virtual void on_mouse_move(mm_ui_context&, float, float, float, float, int32_t) {}
    // The tab-left button reached the tab receiver; true when it used it.
    virtual bool on_tab_left(mm_ui_context&, mm_ui_command_queue&) { return false; }
    // The tab-right button reached the tab receiver; true when it used it.
    virtual bool on_tab_right(mm_ui_context&, mm_ui_command_queue&) { return false; }
    // Stores the opacity; composites pass it to their children.
    virtual void set_opacity(float value) { opacity = value; }

    void set_visible(bool value) { visible = value ? 1 : 0; }
};
