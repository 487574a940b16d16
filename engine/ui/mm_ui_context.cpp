/*
 * Registers atlas pages and sprites, resolves sprite names to a texture and rectangle, and clears
 * the root's element pointers when an element goes. Pages start without a texture: init requests
 * one for each named page and release_resources gives them back. A sprite refers to its page by
 * index, which stays valid because pages are only appended here.
 */
#include "engine/ui/mm_ui_context.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/ui/draw/mm_ui_atlas.h"
#include "engine/ui/mm_ui_element.h"

#include <cmath>
#include <cstdio>

namespace
{

// Texture filter and wrap codes of the pages: linear when magnified, a linear mipmap chain
// when minified, clamped to the edge.
constexpr uint32_t page_mag_filter = 1;
constexpr uint32_t page_min_filter = 2;
constexpr uint32_t page_wrap = 1;

// floor(fraction x size + 0.5) as a pixel edge. Out-of-range values from a file saturate
// instead of overflowing the conversion.
uint32_t pixel_edge(float fraction, float size)
{
    // Rounds to the nearest pixel: 0.126 of 100 pixels is floor(12.6 + 0.5) = 13.
    return uint32_t(math_trunc_to_s32(std::floor(fraction * size + 0.5f)));
}

} // namespace

uint32_t mm_ui_context::add_atlas(const mm_string& path, uint32_t page_width, uint32_t page_height)
{
    mm_ui_atlas_texture* page = atlases.emplace_back();
    page->name = path;
    page->width = page_width;
    page->height = page_height;
    return atlases.size() - 1;
}

void mm_ui_context::add_sprite(const mm_string& name, uint32_t atlas, uint32_t left, uint32_t right,
                               uint32_t bottom, uint32_t top)
{
    if (atlas >= atlases.size())
        return;
    const mm_ui_atlas_texture& page = atlases.get(atlas);
    // A size of 0 would divide by zero below; with 1 the pixel edges pass through unchanged.
    const float w = float(page.width != 0 ? page.width : 1u);
    const float h = float(page.height != 0 ? page.height : 1u);
    mm_ui_sprite* sprite = sprites.emplace_back();
    sprite->name = name;
    sprite->atlas = atlas;
    // Pixel edges become fractions of the page: a left edge of 64 on a page 256 wide gives 0.25.
    sprite->u_left = float(left) / w;
    sprite->u_right = float(right) / w;
    sprite->v_bottom = float(bottom) / h;
    sprite->v_top = float(top) / h;
}

const mm_ui_sprite* mm_ui_context::find_sprite(const mm_string& name) const
{
    for (const mm_ui_sprite& sprite : sprites)
        if (sprite.name.equals(name))
            return &sprite;
    return nullptr;
}

mm_resource_texture* mm_ui_context::sprite_texture(const mm_ui_sprite& sprite) const
{
    return sprite.atlas < atlases.size() ? atlases.get(sprite.atlas).texture : nullptr;
}

bool mm_ui_context::take_sprite(const mm_string& name, mm_resource_texture*& texture, float uv[4])
{
    if (const mm_ui_sprite* sprite = find_sprite(name))
    {
        // May store null and still answer true, when the sprite exists but its page has no
        // texture.
        texture = sprite_texture(*sprite);
        sprite->texture_rectangle(uv);
        return true;
    }
    // Names already reported return here, so an element that asks again and again adds one log
    // line, not one for each call.
    for (const mm_string& missing : missing_sprites)
        if (missing.equals(name))
            return false;
    missing_sprites.push_back(name);
    char line[256];
    // The name is cut at 160 bytes so that the words after it still fit in the line.
    std::snprintf(line, sizeof(line), "ui: no sprite \"%.160s\"; what draws it shows nothing", name.c_str());
    log_output_write(log_level_file, line);
    return false;
}

void mm_ui_context::load_atlas(mm_file_system& files, const mm_string& path)
{
    mm_ui_atlas description = mm_ui_atlas::construct();
    description.load(files, path);
    const uint32_t index = add_atlas(description.name, description.width, description.height);
    // Region edges arrive as fractions, are rounded to whole pixels, and add_sprite divides them
    // by the same page size again: 0.126 on a page 100 wide ends as 0.13.
    const float w = float(description.width);
    const float h = float(description.height);
    for (const mm_ui_atlas_sprite& region : description.regions)
        add_sprite(region.name, index, pixel_edge(region.l, w), pixel_edge(region.r, w), pixel_edge(region.b, h),
                   pixel_edge(region.t, h));
}

void mm_ui_context::init(mm_resource_manager& manager, mm_audio* audio_system,
                         const mm_shared_data<mm_font>& main_font, mm_resource_texture* main_font_texture,
                         const mm_shared_data<mm_font>& fixed_width_font,
                         mm_resource_texture* fixed_width_font_texture)
{
    audio = audio_system;
    resources = &manager;
    font = main_font;
    font_texture = main_font_texture;
    fixed_font = fixed_width_font;
    fixed_font_texture = fixed_width_font_texture;

    basic.init(manager);
    basic_texture.init(manager);
    // Both quad materials below draw from this one buffer, so it has to exist before their init.
    quad_buffer = manager.buffers.add(new mm_ui_quad_buffer(4));
    ui_quad_buffer_write(*quad_buffer);
    quad.init(manager, quad_buffer);
    quad_texture.init(manager, quad_buffer);

    for (mm_ui_atlas_texture& page : atlases)
    {
        // A page without a name stands for a missing atlas file: there is no file to read.
        if (page.texture != nullptr || page.name.empty())
            continue;
        page.texture = manager.get_texture(
            {mm_file_path(mm_file_root_rom, page.name), page_mag_filter, page_min_filter, page_wrap});
    }
    initialised = true;
}

void mm_ui_context::release_resources()
{
    // Still null when init never ran, and then there is nothing to give back.
    if (resources == nullptr)
        return;
    for (mm_ui_atlas_texture& page : atlases)
    {
        if (page.texture == nullptr)
            continue;
        resources->textures.release(page.texture);
        // Keeps a second call from releasing the page twice, and lets a later init request it
        // again.
        page.texture = nullptr;
    }
    if (quad_buffer != nullptr)
        resources->release_buffer(quad_buffer);
    // The materials hold copies of the pointer, so all three are cleared together.
    quad_buffer = nullptr;
    quad.quad_buffer = nullptr;
    quad_texture.quad_buffer = nullptr;
}

// The context does not own these elements, so a pointer left set after the element's deletion
// would dangle. One element can fill several roles at once, hence the separate tests.
void mm_ui_context::forget_element(const mm_ui_element* element)
{
    if (element == nullptr)
        return;
    if (hovered == element)
        hovered = nullptr;
    if (captured == element)
        captured = nullptr;
    if (modal == element)
        modal = nullptr;
    if (hover_request == element)
        hover_request = nullptr;
}

void mm_ui_context::leave_hover()
{
    mm_ui_element* left = hovered;
    if (left == nullptr)
        return;
    // Both marks are cleared before the handler runs, so it sees a context without a hover, and a
    // nested leave_hover returns at once. The element is not touched after the handler.
    hovered = nullptr;
    left->is_hovered = 0;
    left->on_hover_leave(*this);
}
