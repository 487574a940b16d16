#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_xml_archive.h"

#include <cstdint>

// How one character looks: body shape, the region and mesh colours, and the mesh and
// style chosen for each slot. The numbers of the mesh and style fields select rows of the
// character content's tables; a number outside them is the owner's to ignore.
//
// Seven region colours (chest to feet) follow from the skin, the three base garment
// colours and the styles through update_region_colours; the base colours are not saved.
struct character_appearance
{
    // is_male 1, thirteen colours 4 each, twelve variants 4 each, is_generated 1,
    // hat_mesh_override 4.
    static constexpr uint32_t binary_size = 106;
    // Largest clothing and hat rows; larger values from a damaged file become 0.
    static constexpr int32_t max_clothing_mesh = 150;
    static constexpr int32_t max_hat_mesh = 96;

    bool is_male = true;
    mm_color8 color_skin{255, 255, 255, 255};
    mm_color8 color_chest{255, 255, 255, 255};
    mm_color8 color_shoulders{255, 255, 255, 255};
    mm_color8 color_arms{255, 255, 255, 255};
    mm_color8 color_belt{255, 255, 255, 255};
    mm_color8 color_legs_upper{255, 255, 255, 255};
    mm_color8 color_legs_lower{255, 255, 255, 255};
    mm_color8 color_feet{255, 255, 255, 255};
    mm_color8 color_base_top{255, 255, 255, 255};
    mm_color8 color_base_legs{255, 255, 255, 255};
    mm_color8 color_base_feet{255, 255, 255, 255};
    mm_color8 color_mesh_hat{255, 255, 255, 255};
    mm_color8 color_mesh_hair{255, 255, 255, 255};
    mm_color8 color_glasses{255, 255, 255, 255};
    mm_color8 color_mesh_mask{255, 255, 255, 255};
    mm_color8 color_mesh_clothing{255, 255, 255, 255};
    int32_t hair_mesh = 0;
    int32_t hat_mesh = 0;
    int32_t upper_mesh = 0;
    int32_t mid_mesh = 0;
    int32_t lower_mesh = 0;
    int32_t glasses_mesh = 0;
    int32_t mask_mesh = 0;
    int32_t clothing_mesh = 0;
    int32_t special_outfit_mesh = 0;
    // The look of a live character changed and must be applied again; not saved.
    bool is_changed = false;
    int32_t hat_mesh_override = 0;
    int32_t chest_style = 0;
    int32_t leg_style = 0;
    int32_t feet_style = 0;
    bool is_generated = false;

    // The default look of a male character (construct).
    character_appearance() { construct(); }

    // Male, every colour white, no outfit, override or generated look; then the defaults.
    void construct();
    // The default look for the current gender: the first skin and hair colours, plain
    // clothing colours, the gender's hair, eyebrows and top style and nothing else worn.
    // The override and the changed and generated flags are kept.
    void reset_to_defaults();
    // Recomputes the seven region colours from the skin, the base colours and the styles.
    // Style values outside their ranges, negative ones too, count as covering the region.
    void update_region_colours();

    // Generated looks of non-player characters, drawn from the calling thread's mm_rand in a
    // fixed order so that a seed always gives the same look (character_appearance_generate.cpp).
    // The worn rows of an outfit kind (0 to 11; others add nothing to the gender's base lists).
    void generate_outfit(int32_t outfit_kind);
    // The skin, region and worn-piece colours for the rows generate_outfit chose. A kind
    // outside 0 to 11 has no colour list: it draws nothing and changes nothing.
    void generate_colours(int32_t outfit_kind);
    // Variant 0 the Halloween look, 1 the Christmas look, chosen by number; others do nothing.
    void apply_seasonal_variant(int32_t variant, uint32_t number);

    // Copying, what a renderer draws of the look, and the seasonal filter.
    void assign(const character_appearance& other);
    bool is_hat_visible() const;
    bool is_hair_visible() const;
    bool is_eyebrows_visible() const;
    bool is_moustache_visible() const;
    bool is_beard_visible() const;
    bool is_glasses_visible() const;
    bool is_mask_visible() const;
    bool is_outfit_visible() const;
    bool is_clothing_visible() const;
    // False when the clothing or the outfit is a full-body mesh that replaces the body.
    bool is_body_visible() const;
    // Takes off the seasonal hats and costumes whose season (bit 0 Halloween, bit 1
    // Christmas) is not running; colours stay.
    void remove_out_of_season_items(uint8_t season_flags);

    // Through a document: a colour whose four components are 255 writes no element, and
    // an appearance of defaults leaves its child element empty (so it is dropped).
    void serialise(mm_document& document, mm_xml_node* node);
    // Through an archive alone (the settings file): the same keys in the same order, but
    // every colour element is written, holding only its components other than 255.
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node);

private:
    // After every pass: out-of-range clothing and hat rows become 0 (negative ones stay).
    void clamp_meshes();
};
