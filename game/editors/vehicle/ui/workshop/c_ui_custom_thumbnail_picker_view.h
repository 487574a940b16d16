#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_file_grid;
class mm_image;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_scroll_container;
class c_ui_element_text;

// The list of the player's own preview pictures for an upload, the PNG files of the user
// data folder's "thumbnails" folder, newest first; a click on one raises the choose command
// and leaves the tile in the grid's `clicked`. An empty folder is given the placeholder
// picture as "Default_Thumbnail.png", so there is always one to choose.
class c_ui_custom_thumbnail_picker_view : public c_ui_element_view_container
{
public:
    // The header and the scrolling grid of pictures.
    class tab : public c_ui_element_view_container
    {
    public:
        // Children made by init.
        c_ui_element_text* title = nullptr;
        c_ui_element_rectangle* separator = nullptr;
        c_ui_element_scroll_container* scroll = nullptr;
        c_ui_element_file_grid* grid = nullptr;
        // Not owned.
        mm_file_system* file_root = nullptr;
        uint32_t choose_command = 0;
        // The alpha the parts were last given.
        uint8_t applied_alpha = 255;

        tab(float x_offset, float y_offset, float box_width, float box_height, mm_file_system* files,
            uint32_t choose);

        // Header, separator and the grid in its scroll container.
        void init(mm_ui_context& ctx) override;
        // Loads the previews of the tiles in view, releasing the others.
        void update(mm_platform& platform, mm_ui_context& ctx) override;
        // The grid has taken the click already; nothing goes further.
        void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
        // Header, separator and scroll container, when the alpha changed.
        void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    };

    static constexpr float panel_width = 2.4f;
    static constexpr float panel_height = 1.8f;
    static constexpr const char* default_thumbnail_file = "thumbnails/Default_Thumbnail.png";

    // Not owned.
    mm_file_system* file_root = nullptr;
    uint32_t choose_command = 0;
    uint32_t back_command = 0;
    // Children made by init.
    tab* list_tab = nullptr;
    c_ui_element_point_button* back_button = nullptr;

    // Centred, 2.4 x 1.8; hidden until its owner shows it.
    c_ui_custom_thumbnail_picker_view(mm_file_system* files, uint32_t choose, uint32_t back);

    // The tab and Back, hidden at once.
    void init(mm_ui_context& ctx) override;
    // Every key stops here, so none reaches what lies behind the open picker.
    bool on_key(mm_platform& platform, mm_ui_context& ctx, mm_ui_command_queue& queue, e_key_code key,
                uint32_t action) override;
    // The tab at its own opacity, and Back.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The placeholder file texture read back as an RGBA picture of its size over the dark
    // backdrop; false without one. The GL context must be current.
    static bool placeholder_picture(mm_file_system& files, mm_image& image);

    // Lists the folder again into a new grid. Reads the placeholder texture back from the GPU
    // when the folder is empty, so the GL context must be current.
    void refresh_files(mm_ui_context& ctx);
};
