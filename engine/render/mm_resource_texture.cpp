/*
 * Turns pixel data into a 2D GL texture and records its size in the shared GPU counters. Pixels
 * either wait in `pending` after set_pixels or are read from the source file when create runs;
 * both routes end in upload, which makes the GL object and sets its sampling state. create,
 * upload, bind and release_gl issue GL calls and need a current context, while set_pixels touches
 * only memory. byte_total remembers what upload added to texture_bytes, so that release_gl can
 * take the same amount off.
 */
#include "engine/render/mm_resource_texture.h"

#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"

#include <cstring>

namespace
{

// Code 2 samples mip levels, so they must exist: upload generates them for kinds sent as one
// block, while DXT5 brings its own from the file.
GLint min_filter_of(uint32_t code)
{
    return code == 1 ? GL_LINEAR : code == 2 ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST;
}

// GL has no mipmap mode for magnification, so code 2 ends up as GL_NEAREST here, not as linear.
GLint mag_filter_of(uint32_t code)
{
    return code == 1 ? GL_LINEAR : GL_NEAREST;
}

// Bytes a texel takes in the pixel block of a kind that is uploaded from one block.
uint32_t block_texel_bytes(uint32_t kind)
{
    return kind == mm_texture_kind_r8 || kind == mm_texture_kind_coverage ? 1
           : kind == mm_texture_kind_rgba8                              ? 4
           : kind == mm_texture_kind_rgba32f                            ? 16
                                                                        : 0;
}

// Bytes GL reads for one level with rows aligned to 4 bytes.
uint64_t unpacked_bytes(uint32_t width, uint32_t height, uint32_t texel_bytes)
{
    // The early return also keeps height - 1 from wrapping when the height is 0.
    if (width == 0 || height == 0)
        return 0;
    uint64_t row = uint64_t(width) * texel_bytes;
    uint64_t aligned_row = (row + 3) & ~uint64_t(3);
    // The last row carries no padding: 5 x 2 one-byte texels need 8 + 5 = 13 bytes, not 16.
    return aligned_row * (height - 1) + row;
}

} // namespace

uint32_t gl_texture_unit(uint32_t unit)
{
    return unit >= 1 && unit <= 10 ? GL_TEXTURE0 + unit : GL_TEXTURE0;
}

mm_resource_texture::mm_resource_texture(const mm_texture_description& description)
    : source(description.file),
      mag_filter(description.mag_filter),
      min_filter(description.min_filter),
      wrap(description.wrap)
{
}

mm_resource_texture::~mm_resource_texture()
{
    if (gl_name != 0)
        glDeleteTextures(1, &gl_name);
}

void mm_resource_texture::set_pixels(uint32_t kind, uint32_t texture_width, uint32_t texture_height,
                                     const void* pixels)
{
    auto data = std::make_unique<mm_texture_data>();
    data->kind = kind;
    data->width = uint16_t(texture_width);
    data->height = uint16_t(texture_height);
    uint32_t texel = block_texel_bytes(kind);
    // Kinds without a fixed texel size leave `levels` empty, so upload finds no pixels to send for
    // them.
    if (texel != 0)
    {
        uint64_t size = uint64_t(data->width) * data->height * texel;
        mm_byte_buffer* level = data->levels.emplace_back();
        level->resize(uint32_t(size));
        if (size != 0)
            std::memcpy(level->data, pixels, size);
    }
    // Replaces pixels that an earlier call left waiting.
    pending = std::move(data);
}

// Leaves the chosen unit active. Without a GL object the name is 0, which unbinds whatever 2D
// texture the unit held.
void mm_resource_texture::bind(uint32_t unit) const
{
    glActiveTexture(gl_texture_unit(unit));
    glBindTexture(GL_TEXTURE_2D, gl_name);
}

void mm_resource_texture::create(mm_file_system& files)
{
    // The old object must go first: upload overwrites gl_name and adds to byte_total, and
    // release_gl resets both.
    if (gl_name != 0)
        release_gl();
    ++gpu_stats_instance()->texture_count;
    if (!source.path.empty())
    {
        mm_texture_data data;
        // load answers true on failure, hence the negation.
        if (!data.load(files, source))
            upload(data);
    }
    else if (pending)
    {
        upload(*pending);
        // The pixels are used once: another create without a new set_pixels in between leaves the
        // texture without a GL object.
        pending.reset();
    }
}

// Clearing the name keeps the destructor from deleting it a second time, and clearing byte_total
// lets the next upload count from zero.
void mm_resource_texture::release_gl()
{
    glDeleteTextures(1, &gl_name);
    gl_name = 0;
    mm_gpu_stats* stats = gpu_stats_instance();
    --stats->texture_count;
    stats->texture_bytes -= byte_total;
    byte_total = 0;
}

// Makes the GL object before looking at the pixels, so a record with no usable level still yields
// a texture name, just without an image and with 0 bytes counted. Expects gl_name to be free, as
// create ensures.
void mm_resource_texture::upload(const mm_texture_data& data)
{
    width = data.width;
    height = data.height;
    glGenTextures(1, &gl_name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_name);
    // The other filters never leave level 0, so the texture is limited to it.
    if (min_filter != 2)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter_of(mag_filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter_of(min_filter));
    GLint wrap_mode = wrap == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap_mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap_mode);

    uint64_t counted = 0;
    uint32_t texel = block_texel_bytes(data.kind);
    if (texel != 0)
    {
        // A level block shorter than its size says is not uploaded: GL would read past it.
        const mm_byte_buffer* level = data.levels.empty() ? nullptr : data.levels.at(0);
        if (level != nullptr && level->size >= unpacked_bytes(width, height, texel))
        {
            // These defaults describe one-byte texels; the branches below change what differs for
            // the other kinds.
            GLint internal = GL_RED;
            GLenum format = GL_RED;
            GLenum type = GL_UNSIGNED_BYTE;
            uint32_t counted_texel = 1;
            if (data.kind == 2)
            {
                internal = data.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA;
                format = GL_RGBA;
                counted_texel = 4;
            }
            else if (data.kind == 5)
            {
                // Texels arrive as four floats (16 bytes) but are stored as half floats, hence the
                // 8 bytes counted.
                internal = GL_RGBA16F;
                format = GL_RGBA;
                type = GL_FLOAT;
                counted_texel = 8;
            }
            else if (data.kind == mm_texture_kind_coverage)
            {
                internal = GL_R8;
                // Red, green and blue read as one and alpha reads the stored byte, so a texel of
                // 128 samples as white at about half alpha.
                const GLint white_with_alpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
                glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_alpha);
            }
            // Must agree with the row alignment that unpacked_bytes assumed in the check above.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexImage2D(GL_TEXTURE_2D, 0, internal, GLsizei(width), GLsizei(height), 0, format, type, level->data);
            gl_drain_errors();
            counted = uint64_t(width) * height * counted_texel;
            if (min_filter == 2)
            {
                glGenerateMipmap(GL_TEXTURE_2D);
                // Each level is taken as a quarter of the one before: a 4 x 4 RGBA8 texture counts
                // 64 + 16 + 4 = 84 bytes. The loop follows the width alone, which suits square
                // textures.
                uint64_t level_bytes = counted;
                for (uint32_t w = width; w > 1; w /= 2)
                {
                    level_bytes /= 4;
                    counted += level_bytes;
                }
            }
        }
    }
    else if (data.kind == 3)
    {
        GLenum internal =
            data.srgb ? GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        // Sides halve per level but stop at 1, as GL expects: 4, 2, 1. The byte counts come from
        // the blocks themselves, which load has already matched to the kind and edge.
        uint32_t w = width;
        uint32_t h = height;
        for (uint32_t i = 0; i < data.levels.size(); ++i)
        {
            const mm_byte_buffer* level = data.levels.at(i);
            glCompressedTexImage2D(GL_TEXTURE_2D, GLint(i), internal, GLsizei(w), GLsizei(h), 0,
                                   GLsizei(level->size), level->data);
            counted += level->size;
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
        gl_drain_errors();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    byte_total += uint32_t(counted);
    gpu_stats_instance()->texture_bytes += uint32_t(counted);
}
