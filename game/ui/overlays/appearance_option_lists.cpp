#include "game/ui/overlays/appearance_option_lists.h"

#include <iterator>

namespace
{

// Male styles, then female ones.
constexpr appearance_option hair_options[] = {
    {1062, 0, -1, 0}, // Bald
    {1063, 1, -1, 0}, // Male Hair 1
    {1064, 2, -1, 0}, // Male Hair 2
    {1065, 3, -1, 0}, // Male Hair 3
    {1066, 4, -1, 0}, // Male Hair 4
    {1067, 5, -1, 0}, // Male Hair 5
    {1068, 6, -1, 0}, // Male Hair 6
    {1069, -1, 7, 0}, // Female Hair 1
    {1070, -1, 8, 0}, // Female Hair 2
    {1071, -1, 9, 0}, // Female Hair 3
    {1072, -1, 10, 0}, // Female Hair 4
    {1073, -1, 11, 0}, // Female Hair 5
    {1074, -1, 12, 0}, // Female Hair 6
    {1075, -1, 13, 0}, // Female Hair 7
};
// No "None": every male face has eyebrows.
constexpr appearance_option eyebrow_options[] = {
    {1076, 1, -1, 0}, // Eyebrows 1
    {1077, 2, -1, 0}, // Eyebrows 2
    {1078, 3, -1, 0}, // Eyebrows 3
    {1079, 4, -1, 0}, // Eyebrows 4
};
// Male only.
constexpr appearance_option moustache_options[] = {
    {491, 0, -1, 0}, // None
    {1080, 1, -1, 0}, // Moustache 1
    {1081, 2, -1, 0}, // Moustache 2
    {1082, 3, -1, 0}, // Moustache 3
    {1083, 4, -1, 0}, // Moustache 4
    {1084, 5, -1, 0}, // Moustache 5
};
// Male only.
constexpr appearance_option beard_options[] = {
    {491, 0, -1, 0}, // None
    {1085, 1, -1, 0}, // Beard 1
    {1086, 2, -1, 0}, // Beard 2
    {1087, 3, -1, 0}, // Beard 3
    {1088, 4, -1, 0}, // Beard 4
    {1089, 5, -1, 0}, // Beard 5
};
// The male list starts with "None", the female one with "Crop top".
constexpr appearance_option shirt_options[] = {
    {491, 0, -1, 0}, // None
    {1093, -1, 1, 0}, // Crop top
    {1090, 2, 2, 0}, // Tank top
    {1091, 3, 3, 0}, // T-shirt
    {1092, 4, 4, 0}, // Long Sleeves
};
// One list for both genders.
constexpr appearance_option trouser_options[] = {
    {1094, 0, 0, 0}, // Shorts
    {1044, 1, 1, 0}, // Trousers
    {1095, 2, 2, 0}, // High Waist
};
// One list for both genders.
constexpr appearance_option shoe_options[] = {
    {491, 0, 0, 0}, // None
    {1046, 1, 1, 0}, // Shoes
    {1096, 2, 2, 0}, // Boots
};
// Label, male value, female value, season.
constexpr appearance_option hat_options[] = {
    {491, 0, 0, 0}, // None
    {1097, 1, 14, 0}, // Beanie
    {1098, 3, 16, 0}, // Captain
    {1099, 5, 18, 0}, // Fisherman
    {1100, 6, 19, 0}, // Hard hat
    {1518, 8, 21, 0}, // Police Hat
    {1101, 11, 24, 0}, // Headset
    {1102, 10, 23, 0}, // Aviator
    {1103, 7, 20, 0}, // Pirate
    {1104, 9, 22, 0}, // Shark
    {1110, 2, 15, 0}, // Beer
    {1111, 12, 25, 0}, // Pilot
    {1112, 13, 26, 0}, // Umbrella
    {1113, 4, 17, 0}, // Diving Helmet
    {1114, 27, 28, 1}, // Witch (Halloween)
    {1115, 29, 30, 1}, // Pumpkin (Halloween)
    {1116, 33, 34, 2}, // Santa (Christmas)
    {1117, 31, 32, 2}, // Antlers (Christmas)
    {2052, 35, 36, 2}, // Xmas Winter Hat (Christmas)
    {2053, 37, 38, 2}, // Xmas Tree Hat (Christmas)
    {2054, 39, 40, 2}, // Xmas Tophat/Scarf (Christmas)
    {2055, 41, 42, 2}, // Xmas Pudding (Christmas)
    {2056, 43, 44, 2}, // Xmas Party Hat (Christmas)
    {2051, 45, 46, 2}, // Xmas Elf Hat (Christmas)
    {2050, 47, 48, 2}, // Xmas Nutcracker (Christmas)
    {2058, 49, 66, 0}, // Ushanka
    {2059, 50, 67, 0}, // Sheriff Hat
    {2060, 51, 68, 0}, // Raf Sidecap
    {2061, 52, 69, 0}, // Raf Officer Hat
    {2062, 53, 70, 0}, // Navy Sidecap
    {2063, 54, 71, 0}, // Navy Officer Hat
    {2067, 58, 75, 0}, // Heli Helmet
    {2068, 59, 76, 0}, // Helmet Headset
    {2069, 60, 77, 0}, // Cap
    {2070, 61, 78, 0}, // Boonie Hat
    {2072, 63, 80, 0}, // Beret
    {2073, 64, 81, 0}, // Army Sidecap
    {2074, 65, 82, 0}, // Army Officer
    {2365, 90, 83, 0}, // Adventure Hat
    {2366, 91, 84, 0}, // Chainsaw Helmet
    {2368, 92, 85, 0}, // Park Ranger Hat
    {2369, 93, 86, 0}, // Pilot Hat
    {2370, 94, 87, 0}, // Pith Helmet
    {2371, 95, 88, 0}, // Ski Headwear
    {2372, 96, 89, 0}, // Straw Hat
};
// Label, male value, female value, season.
constexpr appearance_option glasses_options[] = {
    {491, 0, 0, 0}, // None
    {1050, 1, 10, 0}, // Glasses
    {1118, 2, 6, 0}, // Aviators
    {1119, 4, 9, 0}, // Goggles
    {1120, 5, 7, 0}, // Eye patch
    {1121, 3, 8, 0}, // Snorkel
    {2367, 11, 13, 0}, // Head Mirror
    {2373, 12, 14, 0}, // Welding Goggles
};
// Label, male value, female value, season.
constexpr appearance_option mask_options[] = {
    {491, 0, 0, 0}, // None
    {1122, 1, 3, 0}, // Gas mask
    {1123, 2, 4, 0}, // Pilot mask
};
// Label, male value, female value, season.
constexpr appearance_option clothing_options[] = {
    {491, 0, 0, 0}, // None
    {1124, 4, 12, 0}, // Life Jacket
    {1125, 3, 11, 0}, // Lab Coat
    {1126, 7, 15, 0}, // Police Vest
    {1127, 1, 9, 0}, // Stethoscope
    {1128, 2, 10, 0}, // Straps
    {1130, 6, 14, 0}, // Aviator Jacket
    {1131, 8, 16, 0}, // Pilot Life Preserver
    {1132, 17, 18, 1}, // Zombie (Halloween)
    {1133, 19, 20, 1}, // Skeleton (Halloween)
    {1116, 21, 22, 2}, // Santa (Christmas)
    {2045, 23, 24, 2}, // Xmas Tree (Christmas)
    {2046, 25, 26, 2}, // Xmas Tidehollow (Christmas)
    {2047, 27, 28, 2}, // Xmas Tidehollow 2 (Christmas)
    {2048, 29, 30, 2}, // Xmas Reindeer (Christmas)
    {2049, 31, 32, 2}, // Xmas Elf (Christmas)
    {2057, 33, 34, 2}, // Xmas Elf Costume (Christmas)
    {2077, 39, 48, 0}, // Safety Vest
    {2078, 40, 49, 0}, // Raf Suit
    {2080, 41, 50, 0}, // Navy Uniform
    {2081, 42, 51, 0}, // Navy Suit
    {2082, 43, 52, 0}, // Messenger Bag
    {2086, 44, 53, 0}, // Backpack
    {2087, 45, 54, 0}, // Assault Pack
    {2088, 46, 55, 0}, // Army Uniform
    {2089, 47, 56, 0}, // Army Suit
    {2075, 35, 37, 0}, // Suit Bowtie
    {2076, 36, 38, 0}, // Suit
    {2350, 136, 121, 0}, // Airline Attendant
    {2351, 137, 122, 0}, // Fishing Overalls
    {2352, 138, 123, 0}, // Guard
    {2353, 139, 124, 0}, // Harness
    {2354, 140, 125, 0}, // Nurse
    {2355, 141, 126, 0}, // Overalls
    {2356, 142, 127, 0}, // Park Ranger
    {2357, 143, 128, 0}, // Pilot
    {2358, 144, 129, 0}, // Police Coat
    {2359, 145, 130, 0}, // Royal Guard
    {2360, 146, 131, 0}, // Safari
    {2361, 147, 132, 0}, // Sar Uniform
    {2362, 148, 133, 0}, // Surgeon
    {2363, 149, 134, 0}, // Submarine Sweater
    {2364, 150, 135, 0}, // Western
    {2115, 89, 57, 0}, // Body Warmer
    {2116, 90, 58, 0}, // Cardigan
    {2117, 91, 59, 0}, // Hoodie Down
    {2118, 92, 60, 0}, // Hoodie Up
    {2119, 93, 61, 0}, // Leggings
    {2120, 94, 62, 0}, // Puffer Jacket
    {2121, 95, 63, 0}, // Raincoat
    {2122, 96, 64, 0}, // Varsity Jacket
    {2123, 97, 65, 0}, // Shirt Quillip
    {2124, 98, 66, 0}, // Shirt Ovenlark
    {2125, 99, 67, 0}, // Shirt Tesselin
    {2126, 100, 68, 0}, // Shirt Marrowby
    {2127, 101, 69, 0}, // Shirt Pondrake
    {2128, 102, 70, 0}, // Shirt Wistmoor
    {2129, 103, 71, 0}, // Shirt Dapplen
    {2130, 104, 72, 0}, // Shirt Hobbleton
    {2131, 105, 73, 0}, // Shirt Gullaby
    {2132, 106, 74, 0}, // Shirt Ferncaddy
    {2133, 107, 75, 0}, // Shirt Corvanta
    {2134, 108, 76, 0}, // Shirt Tidehollow
    {2135, 109, 77, 0}, // Hoodie Quillip
    {2136, 110, 78, 0}, // Hoodie Ovenlark
    {2137, 111, 79, 0}, // Hoodie Tesselin
    {2138, 112, 80, 0}, // Hoodie Marrowby
    {2139, 113, 81, 0}, // Hoodie Pondrake
    {2140, 114, 82, 0}, // Hoodie Wistmoor
    {2141, 115, 83, 0}, // Hoodie Dapplen
    {2142, 116, 84, 0}, // Hoodie Hobbleton
    {2143, 117, 85, 0}, // Hoodie Gullaby
    {2144, 118, 86, 0}, // Hoodie Ferncaddy
    {2145, 119, 87, 0}, // Hoodie Corvanta
    {2146, 120, 88, 0}, // Hoodie Tidehollow
};

struct row_table
{
    const appearance_option* entries;
    uint32_t count;
};

const row_table tables[appearance_row_count] = {
    {hair_options, uint32_t(std::size(hair_options))},
    {eyebrow_options, uint32_t(std::size(eyebrow_options))},
    {moustache_options, uint32_t(std::size(moustache_options))},
    {beard_options, uint32_t(std::size(beard_options))},
    {shirt_options, uint32_t(std::size(shirt_options))},
    {trouser_options, uint32_t(std::size(trouser_options))},
    {shoe_options, uint32_t(std::size(shoe_options))},
    {hat_options, uint32_t(std::size(hat_options))},
    {glasses_options, uint32_t(std::size(glasses_options))},
    {mask_options, uint32_t(std::size(mask_options))},
    {clothing_options, uint32_t(std::size(clothing_options))},
};

} // namespace

const appearance_option* appearance_option_table(e_appearance_row row, uint32_t& count)
{
    if (row >= appearance_row_count)
    {
        count = 0;
        return nullptr;
    }
    count = tables[row].count;
    return tables[row].entries;
}

std::vector<appearance_option_entry> appearance_options_build(e_appearance_row row, bool male,
                                                              uint8_t (*season_flags)())
{
    std::vector<appearance_option_entry> list;
    uint32_t count = 0;
    const appearance_option* table = appearance_option_table(row, count);
    uint8_t previous_season = 0;
    uint8_t flags = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const appearance_option& option = table[i];
        if (option.season != 0 && option.season != previous_season)
            flags = season_flags != nullptr ? season_flags() : 0;
        previous_season = option.season;
        if (option.season != 0 && (flags & option.season) == 0)
            continue;
        const int32_t value = male ? option.male_value : option.female_value;
        if (value < 0)
            continue;
        list.push_back({uint32_t(value), option.text_id});
    }
    return list;
}
