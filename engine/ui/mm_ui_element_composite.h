#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/ui/mm_ui_element.h"

#include <cstdint>

// An element that owns a list of children, drawn and updated in order (later children on
// top), with an optional background and the ability to take its width or height from its
// parent. Screens, widgets and the root are composites.
class mm_ui_element_composite : public mm_ui_element
{
public:
    mm_queue_owned<mm_ui_element> children;
    // Set by a negative width or height at construction; the size then follows the
    // parent's from the first update on.
    uint8_t follow_parent_width = 0;
    uint8_t follow_parent_height = 0;
    // Drawn behind the children when its alpha is not 0.
    mm_color8 background{};

    mm_ui_element_composite(float x_offset, float y_offset, float box_width, float box_height,
                            uint32_t anchor_kind, mm_color8 background_color);

    void release(mm_ui_context& ctx) override;
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    void render_overlay(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    mm_ui_element* hit_test(float x, float y) override;
    mm_ui_element* hit_test_overlay(float x, float y) override;
    void collect_navigation_boxes(float x, float y, const mm_vec2& min, const mm_vec2& max,
                                  mm_ui_navigation_box_list& boxes) override;
    mm_ui_element* find_tab_receiver(float x, float y, const mm_vec2& min, const mm_vec2& max) override;
    void set_opacity(float value) override;

    // Added to every child's position; containers that scroll return their scroll offset.
    virtual mm_vec2 get_content_offset() const { return {}; }

    // Adds the child's anchored lower-left corner in a box of W x H to (x, y).
    void get_child_position(const mm_ui_element& child, float& x, float& y, float parent_width,
                            float parent_height) const;
    // Called on the root: adds the element's position relative to the root's lower-left
    // corner, walking up its parents.
    void get_screen_position(const mm_ui_element& element, float& x, float& y) const;

    // Whether a cursor in window units (-1 to 1 across the window, y down) lies strictly
    // inside this composite's box, its tree's topmost element taken to fill the window.
    bool contains_cursor(const mm_platform& platform, float cursor_x, float cursor_y) const;
    // The same cursor as a point from this composite's lower-left corner.
    mm_vec2 get_cursor_local_position(const mm_platform& platform, float cursor_x, float cursor_y) const;

    // Appends an engine element (with `front`, puts it first: drawn under the others and hit
    // last), runs its init and then makes this composite its parent, so init never sees it.
    mm_ui_element* add_leaf_child(mm_ui_context& ctx, mm_ui_element* child, bool front = false);
    // Releases and deletes the child; the last child takes its place. Nothing for an element
    // that is not a child.
    void remove_child(mm_ui_context& ctx, mm_ui_element* child);

private:
    // The cursor in UI units from the topmost element's lower-left corner, and this
    // composite's lower-left corner from the same point.
    void cursor_and_corner(const mm_platform& platform, float cursor_x, float cursor_y, mm_vec2& cursor,
                           mm_vec2& corner) const;
    // The child's lower-left corner for a composite whose lower-left corner is at (x, y).
    mm_vec2 child_origin(const mm_ui_element& child, float x, float y) const;
};
