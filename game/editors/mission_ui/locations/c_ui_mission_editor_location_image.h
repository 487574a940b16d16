#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/editors/mission_ui/locations/mission_location_entry.h"
#include "game/editors/mission_ui/locations/mission_location_map_layers.h"

class c_ui_element_rectangle;
class mm_platform;

// The map picture of a location: the land, beaches, grass, rock, snow and shallows of its
// tile's map geometry as flat coloured areas on a sea-coloured box, the tile's x to the right
// and its z upwards, as the world map shows them.
class c_ui_mission_editor_location_image : public c_ui_element_composite_ext
{
public:
    static constexpr int layer_count = mission_location_map_layers::layer_count;

    // The sea, made by init.
    c_ui_element_rectangle* background = nullptr;
    // The entry shown (not owned; its list outlives the image); null for none. Owners
    // rebuild the geometry after they change it.
    const mission_location_entry* location_option = nullptr;
    // The drawn map layers of the entry's tile (shallows 3, fill, grass, sand, holes, snow,
    // gravel, rock), shared with every image showing that tile; null before they are made.
    mission_location_map_layers* map = nullptr;
    uint8_t alpha = 255;
    // Set by rebuild_geometry_when_shown: the layers are made at the next update, which an
    // element gets only while it is visible.
    uint8_t geometry_pending = 0;

    c_ui_mission_editor_location_image(float x_offset, float y_offset, float box_width, float box_height,
                                       uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // The children (the context forgets the image as hovered or pressed), then its hold on
    // the layers.
    void release(mm_ui_context& ctx) override;
    // Makes the layers asked for by rebuild_geometry_when_shown, then the children.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The sea, then the layers in their drawing order.
    void render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y) override;
    // The sea and the layers take the alpha.
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;
    // Takes the layers of the entry's map geometry from the read-only data, read and made
    // when no other image holds them. Without an entry, or with a file that cannot be
    // read, only the sea is drawn.
    void rebuild_geometry(mm_platform& platform, mm_ui_context& ctx);
    // As rebuild_geometry, but at the image's next update: an image never shown holds no
    // buffers and reads no file.
    void rebuild_geometry_when_shown() { geometry_pending = 1; }
    void release_geometry(mm_ui_context& ctx);
};
