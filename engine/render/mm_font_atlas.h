#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_image.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// The text font's two source files under "rom/": the main font, and the font that holds
// what the first lacks (CJK). Either may be a font collection; its first face is used.
constexpr const char* font_atlas_main_file = "graphics/fonts/noto.ttf";
constexpr const char* font_atlas_fallback_file = "graphics/fonts/noto_cjk.otf";
constexpr uint32_t font_atlas_size = 4096;

// Rasterises every code point of `character_set` (sorted, without repeats) that either
// font holds into one atlas: `font` gets a line height of 96, a base of 72, one glyph per
// placed character and no kerning pairs; `atlas` becomes a 4096 x 4096 grey image of the
// coverage. Memory row r of the pixels is texture row r (v = r / 4096), which is how the
// glyphs' coordinates address it. Tab, line feed and carriage return are
// never placed; characters that do not fit once the atlas is full are dropped.
//
// False when either file cannot be read (nothing changes) or is not a font (the font is
// left empty). The files are the game's own data: the font parser trusts their tables.
bool font_rasterise_atlas(mm_file_system& files, const mm_queue<uint32_t>& character_set, mm_font& font,
                          mm_image& atlas);

// A rasterised atlas as a new unshared texture of the manager (linear magnification, a
// mipmap chain, repeat) that samples as white with the coverage as alpha, uploaded when
// the manager next creates its pending resources; the caller holds the returned reference.
mm_resource_texture* font_register_atlas(mm_resource_manager& manager, const mm_image& atlas);

// The same, then the atlas becomes a new unshared texture of the manager (linear
// magnification, a mipmap chain, repeat) that is uploaded when the manager next creates
// its pending resources; `texture` is set to it with the caller's reference. When the
// atlas cannot be built `texture` is left as it was. The owner releases its previous atlas
// texture before rebuilding.
void font_build_atlas(mm_file_system& files, mm_resource_manager& manager, const mm_queue<uint32_t>& character_set,
                      mm_font& font, mm_resource_texture*& texture);
