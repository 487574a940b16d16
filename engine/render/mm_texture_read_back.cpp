#include "engine/render/mm_texture_read_back.h"

#include "engine/render/mm_gl.h"

bool texture_read_back(const mm_resource_texture& texture, mm_image& image, mm_color8 ground)
{
    return texture_read_back(texture.gl_name, texture.width, texture.height, image, ground);
}

bool texture_read_back(uint32_t gl_texture, uint32_t width, uint32_t height, mm_image& image, mm_color8 ground)
{
    if (gl_texture == 0 || width == 0 || height == 0 || width > texture_read_back_max_side ||
        height > texture_read_back_max_side)
        return false;
    image.allocate(mm_image_format_rgba, uint16_t(width), uint16_t(height));
    image.fill(ground);
    // RGBA rows are whole multiples of 4 bytes, as the image packs them; GL reads them bottom
    // row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, gl_texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}
