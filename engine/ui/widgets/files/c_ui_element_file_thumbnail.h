#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_ui_element_icon_rectangle;
class c_ui_element_image;
class c_ui_element_loading_icon;
class c_ui_element_point_button;
class c_ui_element_rectangle_button;
class c_ui_element_text_icon;
class mm_resource_texture;

// One tile of a file grid: a square preview of a file with its name and date beneath, an
// optional delete button in the top-right corner, an optional badge on the preview and a
// loading icon while the preview is awaited. The whole tile is a button. Previews are
// loaded and released on demand by the grid, so only tiles near the view hold a texture.
class c_ui_element_file_thumbnail : public c_ui_element_composite_ext
{
public:
    // Previews of any other size are shown as the placeholder.
    static constexpr uint32_t preview_side = 512;

    // Children.
    c_ui_element_rectangle_button* button = nullptr;
    c_ui_element_point_button* delete_button = nullptr;
    c_ui_element_text_icon* name_text = nullptr;
    c_ui_element_text_icon* date_text = nullptr;
    c_ui_element_icon_rectangle* badge = nullptr;
    c_ui_element_loading_icon* loading_icon = nullptr;
    // Through which the preview is read and the files are deleted.
    mm_file_system* file_system = nullptr;
    // 0: not deletable.
    uint32_t delete_event_id = 0;
    uint32_t click_event_id = 0;
    // The preview (or placeholder) this tile holds a reference to.
    mm_resource_texture* texture = nullptr;
    // File root of `thumbnail_path`.
    uint32_t root_kind = 0;
    // Seconds since 1970.
    uint64_t time = 0;
    mm_string name;
    // `time` as local "%d-%m-%y %H:%M".
    mm_string date;
    // The file or save folder the tile stands for.
    mm_string path;
    mm_string thumbnail_path;
    c_ui_element_image* image = nullptr;
    // The files were deleted; the grid removes the tile at its next layout.
    bool deleted = false;
    bool image_loaded = false;
    // In view and waiting for its preview.
    bool load_pending = false;

    c_ui_element_file_thumbnail(float x_offset, float y_offset, float box_width, float box_height,
                                uint32_t anchor_kind, mm_file_system* files, const mm_string& file_name,
                                uint64_t file_time, const mm_string& file_path, const mm_string& preview_path,
                                uint32_t delete_command, uint32_t click_command, uint32_t preview_root);

    void init(mm_ui_context& ctx) override;
    // Gives back the preview texture, then releases the children.
    void release(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    void set_name(mm_ui_context& ctx, const mm_string& value);
    void set_date(mm_ui_context& ctx, uint64_t value);
    // A new preview file; the preview is read again at once when one is loaded. The root
    // kind reaches only the image element: reads keep the tile's own `root_kind`.
    void set_thumbnail_file(mm_ui_context& ctx, const mm_string& preview_path, uint32_t preview_root);
    // A 0.075 square icon in the bottom-left corner of the preview.
    void add_badge(mm_ui_context& ctx, const mm_string& sprite);
    // Loads the preview (the placeholder when it is missing, unreadable or not exactly
    // 512 x 512) or gives it back.
    void set_image_loaded(mm_ui_context& ctx, bool loaded);
    // Deletes the file and its preview (each a file or a whole folder tree) and marks the
    // tile deleted. An empty path stands for nothing and deletes nothing: a tile without
    // preview must not take the whole user folder with it.
    void delete_files(mm_file_system& files);
    // Deletes the save folder "saves/" + `path` and marks the tile deleted; nothing at all
    // for an empty `path`, which would name every save.
    void delete_save_folder(mm_file_system& files);

private:
    float image_side() const { return width - 0.05f; }
    void add_background_button(mm_ui_context& ctx, bool at_front);
    // Puts an attached child at the front of the child list, so it is drawn first.
    void move_to_front(mm_ui_element* child);
    // The image shows the tile's texture only: what its own load took is given back.
    void hand_texture_to_image(mm_ui_context& ctx);
};
