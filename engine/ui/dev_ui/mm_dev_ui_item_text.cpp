/*
 * Keeps a string and the mesh built from it, and draws the mesh aligned in the element's box.
 * Changes of text, style or box go through `show`, which has the shared style rebuild the mesh;
 * render only places and draws the last one.
 */
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"

#include "engine/ui/dev_ui/mm_dev_ui_style.h"

mm_dev_ui_item_text::mm_dev_ui_item_text(const char* value) : mm_dev_ui_element(0, 0, 0, 0, 8), text(value)
{
}

mm_dev_ui_item_text::~mm_dev_ui_item_text()
{
    if (style != nullptr)
        style->release_text(mesh);
}

void mm_dev_ui_item_text::init()
{
    mesh.set_style(1, dev_ui_color8(dev_ui_grey), false);
    show(text);
}

void mm_dev_ui_item_text::layout()
{
    show(text);
}

void mm_dev_ui_item_text::set_style(uint32_t color, uint32_t kind)
{
    // Both the build and `text_origin` in render use the alignment, so a change needs a new mesh.
    alignment = kind;
    mesh.set_style(0, dev_ui_color8(color), false);
    show(text);
}

void mm_dev_ui_item_text::set_text(const mm_string& value)
{
    text = value;
    show(text);
}

void mm_dev_ui_item_text::show(const mm_string& value)
{
    // Before a style is set nothing is built; the stored text waits for the next init or layout.
    if (style != nullptr)
        style->build_text(mesh, value, alignment, dev_ui_round_even(width), dev_ui_round_even(height));
}

void mm_dev_ui_item_text::render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (mesh.geometry == nullptr || style == nullptr)
        return;
    float tx = 0.0f;
    float ty = 0.0f;
    text_origin(alignment, ox, oy, width, height, mesh.measured_width, mesh.measured_height, tx, ty);
    style->draw_text(camera, mesh, tx, ty);
}
