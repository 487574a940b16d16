#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/dev_ui/mm_dev_ui_composite.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

#include <cstdint>

class mm_platform;

// The root of one developer overlay tree: the window-sized box at the bottom-left, its
// style, the camera it draws with, and the routing of pointer and keyboard input to its
// items. Main thread only.
class mm_dev_ui : public mm_dev_ui_composite
{
public:
    mm_dev_ui_style own_style;
    // Pixel units: 0 to width across, 0 to height up.
    mm_camera_orthographic camera;
    // 1 while the left button is held.
    uint8_t left_button = 0;
    // Ids the items reported; the owner handles and empties it once per frame.
    mm_dev_ui_event_queue events;

    mm_dev_ui();
    // Children go first: they clear the style's pointers to themselves.
    ~mm_dev_ui() override;

    // The style's GPU objects and font, and a provisional camera over the window.
    void init(mm_platform& platform, mm_resource_manager& manager);
    // Layout of every child, then init of every child (text meshes need the sizes).
    void layout_and_init();

    // Pointer position and motion in window units (-1 to 1, y down). Moves the hover, and
    // drags the active element while the left button is held; true when the motion was
    // used for a drag.
    bool update_hover(mm_platform& platform, float mx, float my, float dx, float dy);
    // Action 1 is a press, anything else a release. True when the overlay used the event.
    bool on_mouse_button(uint32_t button, uint32_t action);

    // Follows the window's size, then draws the tree over whatever is there.
    void render_to_window(mm_platform& platform);

private:
    // Hover in pixels for a window of w x h.
    void hover_pixel(int32_t px, int32_t py);
};
