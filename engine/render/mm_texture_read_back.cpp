#include "engine/render/mm_texture_read_back.h"

#include "engine/render/mm_gl.h"

bool texture_read_back(const mm_resource_texture& texture, mm_image& image, mm_color8 ground)
{
    if (texture.gl_name == 0 || texture.width == 0 || texture.height == 0 ||
        texture.width > texture_read_back_max_side || texture.height > texture_read_back_max_side)
        return false;
    image.allocate(mm_image_format_rgba, uint16_t(texture.width), uint16_t(texture.height));
    image.fill(ground);
    // RGBA rows are whole multiples of 4 bytes, as the image packs them; GL reads them bottom
    // row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, texture.gl_name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}
