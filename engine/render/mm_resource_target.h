#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_resource.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Attachment format codes (0 = none): 1 depth texture, 2 shadow depth texture (compare
// mode), 3 depth-stencil, 4 RGBA8, 5 RGBA16F, 6 RGBA32F, 7 R8, 8 R16F, 9 RG8, 10 RG16F.
struct mm_target_attachment
{
    uint32_t gl_name = 0;
    uint32_t format = 0;
};

// A framebuffer with its attachments. Sizes of 0 become 1.
class mm_resource_target_base : public mm_resource
{
public:
    uint32_t gl_framebuffer = 0;
    uint32_t width = 1;
    uint32_t height = 1;
    mm_string name;

    mm_resource_target_base(uint32_t target_width, uint32_t target_height, const char* label);

    // Copies (0, 0, width, height) of this target into the same rectangle of `destination`,
    // or of the window when it is null.
    virtual void blit_to(mm_resource_target_base* destination, bool color, bool depth, bool stencil) = 0;

    // Opens the write mask of each buffer asked for, binds, sets the viewport to the target
    // and clears those buffers (stencil to 0).
    void bind_and_clear_buffers(bool color, bool depth, bool stencil);
    // Clears colour to `clear_color` (and depth when asked), then leaves the clear colour
    // at opaque black.
    void bind_and_clear(mm_color8 clear_color, bool depth);

protected:
    void blit(mm_resource_target_base* destination, uint32_t mask);
};

// One colour attachment (GL_COLOR_ATTACHMENT0) and one depth attachment, both textures.
class mm_resource_target : public mm_resource_target_base
{
public:
    mm_target_attachment color;
    mm_target_attachment depth;

    mm_resource_target(uint32_t target_width, uint32_t target_height, uint32_t color_format,
                       uint32_t depth_format, const char* label);

    void create(mm_file_system& files) override;
    void release_gl() override;
    void blit_to(mm_resource_target_base* destination, bool color, bool depth, bool stencil) override;
    // Copies the colour of the window's (0, 0, width, height) into this target's colour.
    void copy_window_color();
    // Copies only the stencil of `source` into this target.
    void blit_stencil_from(mm_resource_target_base* source);
    void generate_mipmaps();
};

// Up to five colour attachments, attachment i at GL_COLOR_ATTACHMENT0 + i, and one depth.
class mm_resource_target_multiple : public mm_resource_target_base
{
public:
    struct color_attachment
    {
        uint32_t gl_name = 0;
        uint32_t index = 0;
        uint32_t format = 0;
    };
    static constexpr uint32_t max_color_attachments = 5;

    mm_queue<color_attachment> colors;
    mm_target_attachment depth;

    mm_resource_target_multiple(uint32_t target_width, uint32_t target_height, uint32_t depth_format,
                                const char* label);

    // Before create. False, with nothing added, once five are there.
    bool add_color_attachment(uint32_t format);

    void create(mm_file_system& files) override;
    void release_gl() override;
    void blit_to(mm_resource_target_base* destination, bool color, bool depth, bool stencil) override;
};

// Multisampled renderbuffers, which the GPU statistics do not count. Colour codes 4 to 6;
// depth code 1 is a depth-stencil buffer.
class mm_resource_target_multisample : public mm_resource_target_base
{
public:
    mm_target_attachment color;
    mm_target_attachment depth;
    uint32_t samples = 0;

    mm_resource_target_multisample(uint32_t target_width, uint32_t target_height, uint32_t color_format,
                                   uint32_t depth_format, uint32_t sample_count, const char* label);

    void create(mm_file_system& files) override;
    void release_gl() override;
    void blit_to(mm_resource_target_base* destination, bool color, bool depth, bool stencil) override;
};

// One R16F colour texture with a mipmap chain, no depth.
class mm_resource_target_mipmapped : public mm_resource_target_base
{
public:
    mm_target_attachment color;
    uint32_t level_count = 0;

    mm_resource_target_mipmapped(uint32_t target_width, uint32_t target_height, uint32_t levels,
                                 const char* label);

    void create(mm_file_system& files) override;
    void release_gl() override;
    // Colour only.
    void blit_to(mm_resource_target_base* destination, bool color, bool depth, bool stencil) override;
    void generate_mipmaps();
};
