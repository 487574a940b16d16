#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_material.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/ui/draw/mm_material_ui_quad.h"
#include "engine/ui/draw/mm_ui_sprite.h"

#include <cstdint>

class c_audio_manager;
class mm_audio;
class mm_ui_element;

// What every element of one UI root shares, handed to every element operation: the GPU side
// of UI drawing (materials and the unit quad), the fonts, the sprites that elements look up
// by name, and the root's input state. Pages and sprites are registered before init, which
// requests the page textures. Main thread only.
class mm_ui_context
{
public:
    mm_audio* audio = nullptr;
    // The sound front through which widgets play their sounds: the owning state's own audio
    // manager, set by that state (not owned); null keeps the widgets silent.
    c_audio_manager* audio_player = nullptr;
    mm_resource_manager* resources = nullptr;
    mm_material_basic basic;
    // Glyph meshes and the progress pie.
    mm_material_basic_texture basic_texture;
    mm_material_ui_quad quad;
    mm_material_ui_quad_texture quad_texture;
    mm_shared_data<mm_font> font;
    mm_resource_texture* font_texture = nullptr;
    mm_shared_data<mm_font> fixed_font;
    mm_resource_texture* fixed_font_texture = nullptr;
    mm_queue<mm_ui_atlas_texture> atlases;
    mm_queue<mm_ui_sprite> sprites;
    mm_ui_quad_buffer* quad_buffer = nullptr;
    bool initialised = false;

    // The root's input state; the element pointers are never owning.
    mm_ui_element* hovered = nullptr;
    // The last pressed element, which also gets the keyboard.
    mm_ui_element* captured = nullptr;
    uint8_t gamepad_mode = 0;
    uint8_t text_entry_active = 0;
    // Bits of the UI actions matched by the current pad button event: 0 select, 1 back,
    // 2 context, 3 tab left, 4 tab right.
    uint32_t action_flags = 0;
    // Set again by a modal element in every update step; cleared before each step.
    mm_ui_element* modal = nullptr;
    // The real time the current update step stands for, in milliseconds: 16 while the frames
    // keep up, longer when they come slower (the tree still takes one step a frame), so that
    // what must last a time can count it.
    uint32_t step_ms = 16;
    // The 16 ms steps the current step stands for (at least 1): what an animation counted in
    // steps advances by, so that it takes its time at any frame rate.
    uint32_t elapsed_steps() const { return step_ms < 24 ? 1 : (step_ms + 8) / 16; }
    // The element the gamepad hover should move to at the next update.
    mm_ui_element* hover_request = nullptr;
    // Sprite names asked for and not found, each logged once.
    mm_queue<mm_string> missing_sprites;

    mm_ui_context() = default;
    mm_ui_context(const mm_ui_context&) = delete;
    mm_ui_context& operator=(const mm_ui_context&) = delete;

    // Appends a page without texture; its index.
    uint32_t add_atlas(const mm_string& path, uint32_t page_width, uint32_t page_height);
    // Appends a sprite from pixel edges on page `atlas`; nothing for a page that does not
    // exist. A page size of 0 counts as 1.
    void add_sprite(const mm_string& name, uint32_t atlas, uint32_t left, uint32_t right, uint32_t bottom,
                    uint32_t top);
    // The first sprite with exactly this name, or null.
    const mm_ui_sprite* find_sprite(const mm_string& name) const;
    // The texture of a sprite's page; null before init or for a page added after it.
    mm_resource_texture* sprite_texture(const mm_ui_sprite& sprite) const;
    // The named sprite's page texture and rectangle (u_left, u_right, v_bottom, v_top). False,
    // with both left as they are, when no sprite has the name; the name is then logged, the
    // first time this context is asked for it.
    bool take_sprite(const mm_string& name, mm_resource_texture*& texture, float uv[4]);
    // Reads an atlas description ("rom/" + path) and registers its page and its regions,
    // their edges rounded to whole pixels. A missing file registers an empty 1 x 1 page.
    void load_atlas(mm_file_system& files, const mm_string& path);

    // Keeps the services and fonts (the handles take a reference each), prepares the
    // materials and the unit quad, and requests the texture of every page registered so far.
    void init(mm_resource_manager& manager, mm_audio* audio_system, const mm_shared_data<mm_font>& main_font,
              mm_resource_texture* main_font_texture, const mm_shared_data<mm_font>& fixed_width_font,
              mm_resource_texture* fixed_width_font_texture);
    // Gives back the page textures and the unit quad (one reference each).
    void release_resources();

    // Clears every input pointer that names the element, which is leaving the tree.
    void forget_element(const mm_ui_element* element);
    // The hovered element hears that the hover ends (its tooltip goes) and is forgotten, as
    // when something opens over it under a pointer that has not moved.
    void leave_hover();
};
