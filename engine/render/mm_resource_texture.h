#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_resource.h"
#include "engine/render/mm_texture_data.h"

#include <cstdint>
#include <memory>

// Filter codes, one table for mag and min: 0 nearest; 1 linear; 2 a generated mipmap chain
// sampled GL_LINEAR_MIPMAP_LINEAR when minifying and GL_NEAREST when magnifying.
// Wrap codes: 1 clamp to edge, anything else repeat.
struct mm_texture_description
{
    mm_file_path file;
    uint32_t mag_filter = 0;
    uint32_t min_filter = 0;
    uint32_t wrap = 0;
};

// GL_TEXTURE0 + unit for units 1 to 10, GL_TEXTURE0 for any other value.
uint32_t gl_texture_unit(uint32_t unit);

// A 2D texture whose pixels come from its file when it has a path, else from set_pixels.
class mm_resource_texture : public mm_resource
{
public:
    uint32_t gl_name = 0;
    std::unique_ptr<mm_texture_data> pending;
    mm_file_path source;
    uint32_t mag_filter = 0;
    uint32_t min_filter = 0;
    uint32_t wrap = 0;
    uint32_t width = 1;
    uint32_t height = 1;

    mm_resource_texture() = default;
    explicit mm_resource_texture(const mm_texture_description& description);
    // Deletes the GL texture when it still has one.
    ~mm_resource_texture() override;

    // Pixels for the next create: width x height texels of 1 (kinds 1 and 6), 4 (kind 2)
    // or 16 (kind 5) bytes are copied; other kinds keep no pixels.
    void set_pixels(uint32_t kind, uint32_t texture_width, uint32_t texture_height, const void* pixels);
    void bind(uint32_t unit) const;

    // A file that cannot be read leaves the texture without a GL object. Creating a texture
    // that already has one replaces it.
    void create(mm_file_system& files) override;
    void release_gl() override;

private:
    void upload(const mm_texture_data& data);
};
