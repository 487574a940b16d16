#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class mm_ui_context;

// Registers the sprites every screen's context shares (circles, outlines, tooltip pointers,
// marks, the logo, logic icons, the highlight arrow), each a page of its own under "rom/",
// then loads the icon atlases. Called before the context's init.
void build_ui_sprite_registry(mm_file_system& files, mm_ui_context& ctx);

// A page of its own for one texture under "rom/", covered entirely by one sprite. The size
// in pixels matters only for the page's pixel arithmetic.
void ui_add_single_sprite(const mm_string& texture_path, const mm_string& sprite_name, uint32_t width,
                          uint32_t height, mm_ui_context& ctx);
