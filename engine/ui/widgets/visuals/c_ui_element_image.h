#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class mm_resource_target;
class mm_resource_texture;

// A whole texture over the box, from the first source it has: a render target set by the
// screen, a texture, the texture in a holder shared with its owner, or (for thumbnails) a
// PNG file of exactly 512 x 512 pixels read at init, with a placeholder picture in place
// of a file that is missing, damaged or of another size. Children are not drawn.
class c_ui_element_image : public c_ui_element_composite_ext
{
public:
    // The side of a picture that a file may give, in pixels.
    static constexpr uint32_t file_picture_side = 512;

    mm_color8 color{};
    uint8_t alpha = 255;
    // Made by init from the file or the placeholder; given back by release.
    mm_resource_texture* owned_texture = nullptr;
    // Set by screens; not owned.
    mm_resource_target* render_texture = nullptr;
    // Not owned.
    mm_resource_texture* texture = nullptr;
    // A holder its owner fills and empties; not owned, and it may hold nothing.
    mm_resource_texture* const* shared_texture = nullptr;
    // The root of `path`, as mm_file_path counts roots.
    uint32_t root_kind = mm_file_root_rom;
    mm_string path;
    // Through which the file is read; not owned.
    mm_file_system* file_system = nullptr;

    // An image without a source, which screens give one later.
    c_ui_element_image(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind,
                       mm_color8 tint);

    // An image of a texture, placed by its top centre.
    static c_ui_element_image* make_with_texture(float x_offset, float y_offset, float box_width, float box_height,
                                                 mm_resource_texture* source, mm_color8 tint);
    // An image of a PNG file read at init, placed by its top centre.
    static c_ui_element_image* make_from_file(float x_offset, float y_offset, float box_width, float box_height,
                                              const mm_string& file, mm_file_system* files, uint32_t file_root,
                                              mm_color8 tint);
    // An image of the texture its owner keeps in `holder`.
    static c_ui_element_image* make_with_shared_texture(float x_offset, float y_offset, float box_width,
                                                        float box_height, uint32_t anchor_kind,
                                                        mm_resource_texture* const* holder, mm_color8 tint);

    // Without any other source, makes the texture of the file or the placeholder.
    void init(mm_ui_context& ctx) override;
    // Gives the texture init made back, then releases the children.
    void release(mm_ui_context& ctx) override;
    // Draws the first source there is over the box.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // A new alpha; alpha 0 hides the image.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Stores the size.
    void set_size(mm_ui_context& ctx, float new_width, float new_height) override;

private:
    // The texture of the first source after the render target, or null.
    const mm_resource_texture* texture_source() const;
};
