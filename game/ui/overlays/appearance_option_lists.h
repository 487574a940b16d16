#pragma once

#include <cstdint>
#include <vector>

// What the character creator's rows offer: per row and gender the appearance values in
// display order with their label text ids. Seasonal hats and costumes are offered only
// while their season runs. The lists are also the pool a random look is drawn from, so a
// value missing from a list is neither selectable nor drawn.

enum e_appearance_row : uint32_t
{
    appearance_row_hair,
    appearance_row_eyebrows,
    appearance_row_moustache,
    appearance_row_beard,
    appearance_row_shirt,
    appearance_row_trousers,
    appearance_row_shoes,
    appearance_row_hat,
    appearance_row_glasses,
    appearance_row_mask,
    appearance_row_clothes,
    appearance_row_count,
};

// One line of a row's table: the label, the value in each gender's list (−1: not in that
// list) and the season flag bit that must be set for it to be offered (0: always).
struct appearance_option
{
    uint32_t text_id;
    int32_t male_value;
    int32_t female_value;
    uint8_t season;
};

// One entry of a built list.
struct appearance_option_entry
{
    uint32_t value;
    uint32_t text_id;
};

// A row's table in display order; an unknown row gives none.
const appearance_option* appearance_option_table(e_appearance_row row, uint32_t& count);

// The list one gender's row offers. The season flags are read through `season_flags`
// immediately before each run of seasonal entries, so a list reflects the seasons of the
// moment it is built.
std::vector<appearance_option_entry> appearance_options_build(e_appearance_row row, bool male,
                                                              uint8_t (*season_flags)());
