/*
 * Draws a labelled button as a coloured quad with a text mesh over it, and turns hover, press and
 * release calls into colour changes, queued ids and a callback. The handlers and init share
 * `color`, which render only reads. The mesh is built in init and needs a style; until then only
 * the label is kept. The toggle reuses the mesh and drawing but replaces the input handlers.
 */
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"

#include "engine/ui/dev_ui/mm_dev_ui_style.h"

mm_dev_ui_item_button_press::mm_dev_ui_item_button_press(const char* text, uint32_t pressed_id,
                                                         uint32_t released_id)
    : mm_dev_ui_element(0, 0, 0, 0, 20), label(text), press_id(pressed_id), release_id(released_id)
{
}

mm_dev_ui_item_button_press::~mm_dev_ui_item_button_press()
{
    // A virtual call in a destructor stops at this class, so this runs the release below for
    // toggles too.
    release();
}

uint32_t mm_dev_ui_item_button_press::palette(uint32_t index) const
{
    return style != nullptr ? style->palette[index] : 0xffffffff;
}

void mm_dev_ui_item_button_press::set_label(const mm_string& text)
{
    label = text;
    if (style == nullptr)
        return;
    // The old text goes before init builds the new one; init also sets the colour back to rest.
    style->release_text(mesh);
    init();
}

void mm_dev_ui_item_button_press::init()
{
    if (style == nullptr)
        return;
    mesh.set_style(1, dev_ui_color8(dev_ui_grey), false);
    style->build_text(mesh, label, 4, width, height);
    color = palette(dev_ui_palette_rest);
}

void mm_dev_ui_item_button_press::release()
{
    if (style != nullptr)
        style->release_text(mesh);
}

void mm_dev_ui_item_button_press::on_hover_enter()
{
    // A held button keeps its held colour; on_release picks the next one.
    if (enabled && !pressed)
        color = palette(dev_ui_palette_hover);
}

void mm_dev_ui_item_button_press::on_hover_leave()
{
    if (enabled && !pressed)
        color = palette(dev_ui_palette_rest);
}

void mm_dev_ui_item_button_press::on_press(mm_dev_ui_event_queue& events)
{
    if (!enabled)
        return;
    color = palette(dev_ui_palette_held);
    if (press_id != 0)
        events.push_back(press_id);
}

void mm_dev_ui_item_button_press::on_release(mm_dev_ui_event_queue& events)
{
    if (!enabled)
        return;
    // `hovered` picks only the colour here; it does not hold back the id or the callback.
    color = palette(hovered ? dev_ui_palette_hover : dev_ui_palette_rest);
    if (release_id != 0)
        events.push_back(release_id);
    if (callback != nullptr)
        callback(user);
}

void mm_dev_ui_item_button_press::render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (style == nullptr)
        return;
    style->draw_quad(camera, ox, oy, width, height, color, 1.0f);
    if (mesh.geometry == nullptr)
        return;
    float tx = 0.0f;
    float ty = 0.0f;
    text_origin(4, ox, oy, width, height, mesh.measured_width, mesh.measured_height, tx, ty);
    style->draw_text(camera, mesh, tx, ty);
}

// The on id is stored as press_id and the off id as release_id, which on_press relies on.
mm_dev_ui_item_button_toggle::mm_dev_ui_item_button_toggle(const char* text, uint32_t on_id, uint32_t off_id)
    : mm_dev_ui_item_button_press(text, on_id, off_id)
{
}

void mm_dev_ui_item_button_toggle::on_hover_enter()
{
    if (!on)
        color = palette(dev_ui_palette_hover);
}

void mm_dev_ui_item_button_toggle::on_hover_leave()
{
    if (!on)
        color = palette(dev_ui_palette_rest);
}

void mm_dev_ui_item_button_toggle::on_press(mm_dev_ui_event_queue& events)
{
    on = on ? 0 : 1;
    if (on)
    {
        color = palette(dev_ui_palette_held);
        if (press_id != 0)
            events.push_back(press_id);
    }
    else
    {
        color = palette(hovered ? dev_ui_palette_hover : dev_ui_palette_rest);
        if (release_id != 0)
            events.push_back(release_id);
    }
    if (callback != nullptr)
        callback(user);
}

// Without this override the inherited release would queue the off id and call the callback a
// second time.
void mm_dev_ui_item_button_toggle::on_release(mm_dev_ui_event_queue&)
{
}

void mm_dev_ui_item_button_toggle::set_state(bool state)
{
    on = state ? 1 : 0;
    color = palette(on ? dev_ui_palette_held : (hovered ? dev_ui_palette_hover : dev_ui_palette_rest));
}
