#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_camera;
class mm_platform;
struct mm_dev_ui_style;

// The event ids that overlay items report, drained by the tree's owner once per frame.
using mm_dev_ui_event_queue = mm_queue<uint32_t>;

// One box of the developer overlay. Geometry is in whole pixels with the origin at the
// window's bottom-left corner and y up. The box sits in its parent by its anchor (0 to 8:
// rows top, middle, bottom; in each row left, centre, right) plus (x, y).
class mm_dev_ui_element
{
public:
    // Shared drawing context, given by the parent this element is appended to.
    mm_dev_ui_style* style = nullptr;
    uint32_t anchor = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t visible = 1;
    // Kept by the root: the pointer is over the element; the left button went down on it.
    uint8_t hovered = 0;
    uint8_t pressed = 0;

    mm_dev_ui_element() = default;
    mm_dev_ui_element(uint32_t anchor_kind, int32_t x_offset, int32_t y_offset, uint32_t box_width,
                      uint32_t box_height);
    mm_dev_ui_element(const mm_dev_ui_element&) = delete;
    mm_dev_ui_element& operator=(const mm_dev_ui_element&) = delete;
    // The style stops naming this element as hovered or active.
    virtual ~mm_dev_ui_element();

    // Items build their text meshes here, once sizes are known.
    virtual void init() {}
    // Items give their GPU geometry back.
    virtual void release() {}
    // Layouts size and place their children.
    virtual void layout() {}
    // The element under (px, py) for a box whose origin is (ox, oy); leaves answer themselves.
    virtual mm_dev_ui_element* find_element_at(int32_t ox, int32_t oy, int32_t px, int32_t py);
    virtual void on_focus(mm_dev_ui_event_queue&) {}
    virtual void on_focus_lost(mm_dev_ui_event_queue&) {}
    virtual void on_hover_enter() {}
    virtual void on_hover_leave() {}
    // True when the element used the event.
    virtual bool on_char(mm_dev_ui_event_queue&, uint32_t) { return false; }
    virtual bool on_key(mm_dev_ui_event_queue&, uint32_t, uint32_t) { return false; }
    virtual void on_press(mm_dev_ui_event_queue&) {}
    virtual void on_release(mm_dev_ui_event_queue&) {}
    virtual void on_drag(mm_dev_ui_event_queue&, int32_t, int32_t) {}
    // Once per frame.
    virtual void update() {}
    // Draws the box at origin (ox, oy).
    virtual void render(mm_platform&, mm_camera&, int32_t, int32_t) {}

    // Where a text mesh laid out in a box centred on its origin, with alignment `kind` and
    // measured size (tw, th), goes for a box at (ox, oy) of size w x h. Centred text lands
    // on whole pixels. Kinds above 8 leave (tx, ty) as they are.
    static void text_origin(uint32_t kind, int32_t ox, int32_t oy, uint32_t w, uint32_t h, float tw, float th,
                            float& tx, float& ty);
};

// A size rounded up to even: 2 x floor(v / 2 + 1/2).
inline uint32_t dev_ui_round_even(uint32_t v)
{
    return v + (v & 1);
}
