/*
 * Draws fading warning lines from a small set that is reused instead of allocated per message. The
 * list creates its lines on its first init; add_warning then takes the front of the rotation,
 * refills it and puts it at the back. Each line counts its age in update and derives its alpha
 * from it, and render applies that alpha to the strip and the icon, while the text already carries
 * it in its vertices.
 */
#include "engine/ui/application/mm_application_kernel_warnings.h"

#include "engine/templates/mm_geometry_data.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

mm_application_kernel::ui_warning::ui_warning() : mm_dev_ui_element(6, 10, 0, 500, 32)
{
}

mm_application_kernel::ui_warning::~ui_warning()
{
    release();
}

void mm_application_kernel::ui_warning::pick_icon()
{
    // The level doubles as the sprite index, so the range check also guards the array access.
    icon = style != nullptr && level >= 1 && level <= 3 ? &style->sprites[level] : nullptr;
    if (icon != nullptr)
        icon->texture_rectangle(uv);
}

void mm_application_kernel::ui_warning::build_mesh()
{
    if (style != nullptr)
        style->build_text(mesh, text, anchor, width, height);
}

void mm_application_kernel::ui_warning::init()
{
    mesh.set_style(1, dev_ui_color8(dev_ui_grey), false);
    pick_icon();
    build_mesh();
}

void mm_application_kernel::ui_warning::release()
{
    if (style != nullptr)
        style->release_text(mesh);
}

void mm_application_kernel::ui_warning::set_alpha(uint8_t value)
{
    // Stored before the early return, so the strip and icon fade even when there is no text mesh.
    alpha = value;
    if (mesh.geometry == nullptr || style == nullptr || style->resources == nullptr)
        return;
    mm_geometry_data<24> data(0, 0);
    mesh.build_geometry_data(text, data);
    // Vertices are 24 bytes each and the alpha is the byte at offset 15: bytes 15, 39, 63 and so
    // on are overwritten.
    for (uint64_t offset = 15; offset < data.vertices.size; offset += 24)
        data.vertices.data[offset] = value;
    mesh.geometry->set_pending_vertices(std::move(data.vertices), 24, data.vertex_count);
    style->resources->geometry.watch(mesh.geometry);
}

void mm_application_kernel::ui_warning::update()
{
    // A new line starts at age 420 with alpha 0, so it stays invisible until add_warning sets its
    // age to 0.
    if (age > hidden_age)
        return;
    ++age;
    if (age < shown_frames)
    {
        if (alpha != 255)
            set_alpha(255);
    }
    else if (age <= hidden_age)
    {
        // Runs from 1 at age 300 to 0 at age 420; at age 360 it is 0.5, which gives alpha 127.
        float fraction = 1.0f - float(age - shown_frames) / float(hidden_age - shown_frames);
        uint8_t faded = uint8_t(uint32_t(fraction * 255.0f) & 0xff);
        if (faded != alpha)
            set_alpha(faded);
    }
}

void mm_application_kernel::ui_warning::render(mm_platform&, mm_camera& camera, int32_t ox, int32_t oy)
{
    if (alpha == 0 || style == nullptr)
        return;
    const float opacity = float(alpha) / 255.0f;
    style->draw_quad(camera, ox, oy, width, height, 0xff000000, opacity);
    style->draw_text(camera, mesh, float(ox) + float(width / 2) + 32.0f, float(oy) + float(height / 2) + 12.0f);
    if (icon != nullptr)
        style->draw_sprite(camera, *icon, uv, ox + 10, oy + 11, icon->x1 - icon->x0, icon->y1 - icon->y0, 0xffffffff,
                           opacity);
}

mm_application_kernel::ui_warning_list::ui_warning_list() : mm_dev_ui_composite(6, 0, 0, 500, 0)
{
}

void mm_application_kernel::ui_warning_list::place_lines()
{
    const uint32_t count = rotation.size();
    // With four lines the oldest gets y = 109 and the newest y = 10, each 33 apart.
    for (uint32_t i = 0; i < count; ++i)
        rotation.get(i)->y = int32_t(count * line_pitch - i * line_pitch) - 23;
}

void mm_application_kernel::ui_warning_list::init()
{
    if (rotation.empty())
    {
        for (uint32_t i = 0; i < line_count; ++i)
        {
            ui_warning* line = add_child(new ui_warning());
            rotation.push_back(line);
            line->init();
            place_lines();
        }
        return;
    }
    mm_dev_ui_composite::init();
}

void mm_application_kernel::ui_warning_list::add_warning(const mm_string& value, uint32_t warning_level)
{
    if (rotation.empty())
        return;
    ui_warning* line = rotation.pop_front();
    rotation.push_back(line);
    place_lines();
    line->text = value;
    line->level = warning_level;
    // Must follow the new text and level, from which it builds the mesh and picks the icon, and
    // precede set_alpha, which writes into that mesh's geometry.
    line->init();
    line->set_alpha(255);
    line->age = 0;
}
