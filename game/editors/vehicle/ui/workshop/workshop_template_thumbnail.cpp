/*
 * Picks an overlay picture from an upload's tags and blends it onto the preview. Each known tag
 * adds its number to a sum, the sum selects a file, and that file is read and mixed in pixel by
 * pixel. The image is written only after every check and the read have succeeded.
 */
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"

#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

namespace
{

struct template_kind
{
    uint32_t sum;
    const char* file;
};

// Only these sums have a picture. Mission with Environment Mod gives 3 and has its own, while
// Mission with Vehicle gives 6 and has none.
constexpr template_kind templates[] = {
    {1, "template_env.png"},     {2, "template_mission.png"},    {3, "template_mission_env.png"},
    {4, "template_vehicle.png"}, {8, "template_controller.png"}, {16, "template_language.png"},
};

struct tag_kind
{
    const char* tag;
    uint32_t bit;
};

constexpr tag_kind tag_kinds[] = {
    {"Environment Mod", 1}, {"Mission", 2}, {"Vehicle", 4}, {"Microcontroller", 8}, {"Language", 16},
};

constexpr uint8_t game_data_root = uint8_t(mm_file_root_rom);

} // namespace

// Unknown tags add nothing. Each occurrence is counted, so a tag must appear at most once:
// "Mission" twice would reach 4, the vehicle's sum.
mm_string workshop_template_file(const mm_queue<mm_string>& tags)
{
    uint32_t sum = 0;
    for (const mm_string& tag : tags)
        for (const tag_kind& kind : tag_kinds)
            if (tag.equals_c_string(kind.tag))
                sum += kind.bit;
    for (const template_kind& kind : templates)
        if (kind.sum == sum)
            return mm_string(kind.file);
    return mm_string();
}

bool workshop_template_thumbnail_path(mm_file_system& files, mm_image& image, const mm_queue<mm_string>& tags)
{
    const mm_string file = workshop_template_file(tags);
    if (file.empty() || image.format != mm_image_format_rgba || image.width != workshop_template_side ||
        image.height != workshop_template_side)
        return false;
    mm_byte_buffer overlay;
    if (!user_file_read_png_of_size(files, mm_string("graphics/").concat(file), overlay, workshop_template_side,
                                    workshop_template_side, game_data_root))
        return false;
    const uint32_t side = workshop_template_side;
    for (uint32_t y = 0; y < side; ++y)
    {
        // The image's rows are stepped by its stride, while the overlay's are packed at side * 4
        // bytes.
        uint8_t* row = image.pixels.data + std::size_t(y) * image.stride;
        const uint8_t* over = overlay.data + std::size_t(y) * side * 4;
        for (uint32_t x = 0; x < side * 4; x += 4)
        {
            const int32_t a = over[x + 3];
            if (a == 0)
                continue;
            for (uint32_t c = 0; c < 4; ++c)
            {
                // Signed arithmetic is needed because the difference can be negative. With base
                // 200, overlay 100 and alpha 128, -12800 / 255 gives -50 and the result is 150.
                // The alpha channel is blended too: 255 under an overlay alpha of 128 becomes 192.
                const int32_t base = row[x + c];
                // Integer division truncates towards zero, as the blend is defined.
                row[x + c] = uint8_t(base + (int32_t(over[x + c]) - base) * a / 255);
            }
        }
    }
    return true;
}
