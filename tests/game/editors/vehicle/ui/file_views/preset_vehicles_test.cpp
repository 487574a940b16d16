/*
 * Loads each preset vehicle from the game data and checks its block counts, drive trains and
 * picture. The XML text is read directly from the folder named by an environment variable and goes
 * through the vehicle loader, while the picture is read through the file system's rom root. The
 * fixture must load the block definitions first, since the counts are taken from the definitions
 * and types of the loaded blocks.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_png_file.h"
#include "game/vehicle/framework/e_vehicle_component_type.h"
#include "game/vehicle/group/vehicle_lifecycle_args.h"

#include "support/vehicle_lifecycle_fixtures.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

class preset_vehicles : public vehicle_lifecycle_test
{
protected:
    void SetUp() override
    {
        load_definitions({"01_block", "battery_small", "trans_block_straight", "propeller_marine", "seat",
                          "seat_passenger", "rudder", "ladder_small", "wheel_advanced_5_sus", "motor_small",
                          "gate_float_invert"});
    }

    // A file that cannot be opened gives an empty string, which the caller has to check for.
    // Binary mode keeps the bytes unchanged.
    static std::string text_of(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    world_scene scene;
};

// Each preset the build writes loads through the vehicle loader with its working blocks, each
// engine or motor on a drive train of its own, and has its picture beside it: 512 x 512, the
// ground in the corners, blocks in the middle.
TEST_F(preset_vehicles, every_preset_loads_and_has_its_picture)
{
    struct case_t
    {
        const char* name;
        uint32_t seats;
        uint32_t drives;
        uint32_t wheels;
    };
    const case_t cases[] = {
        {"small_motor_boat", 2, 1, 0},
        {"field_buggy", 1, 4, 4},
        {"simple_raft", 1, 1, 0},
    };
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    // An unset variable fails the test rather than skipping it, and the check must come before
    // data is made into a string.
    ASSERT_NE(data, nullptr);
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One base serves both files: the XML path puts the data folder and /rom/ in front, while
        // the picture path stays relative to the rom root.
        const std::string base = std::string("data/preset_vehicles_advanced/") + c.name;
        const std::string text = text_of(std::string(data) + "/rom/" + base + ".xml");
        ASSERT_FALSE(text.empty());
        c_scene_vehicle_group vehicle;
        vehicle_load_args args;
        args.scene = &scene;
        args.library = &library;
        mm_queue_owned<vehicle_body_build> builds;
        vehicle.load_from_buffer(args, bytes_of_text(text), builds);
        // A failed ASSERT leaves the whole test, so later presets are not tried; the trace names
        // the one that failed.
        ASSERT_FALSE(vehicle.load_failed);
        ASSERT_EQ(vehicle.bodies.size(), 1u);
        uint32_t seats = 0, drives = 0, wheels = 0, blocks = 0;
        for (const c_scene_vehicle_component_base* block : vehicle.bodies.get(0)->components)
        {
            ASSERT_NE(block->definition, nullptr);
            const e_vehicle_component_type type = block->get_component_type();
            seats += type == vehicle_component_type_seat ? 1 : 0;
            wheels += type == vehicle_component_type_wheel_advanced ? 1 : 0;
            // Drives are recognised by definition file name, whereas seats and wheels go by
            // component type. Another kind of engine would have to be added here to be counted.
            drives += block->definition->file_name.equals_c_string("engine") ||
                              block->definition->file_name.equals_c_string("motor_small")
                          ? 1
                          : 0;
            blocks += block->definition->file_name.equals_c_string("01_block") ? 1 : 0;
        }
        EXPECT_EQ(seats, c.seats);
        EXPECT_EQ(drives, c.drives);
        // Equal counts show that no two drives share a network: field_buggy needs four motors and
        // four networks.
        EXPECT_EQ(vehicle.torque_networks.size(), c.drives);
        EXPECT_EQ(wheels, c.wheels);
        EXPECT_GE(blocks, 70u);

        mm_file_system files;
        mm_byte_buffer pixels;
        ASSERT_TRUE(user_file_read_png_of_size(files, mm_string((base + ".png").c_str()), pixels, 512, 512,
                                               mm_file_root_rom));
        // Rows are stored one after another at 4 bytes a pixel, so (511, 511) starts at byte
        // 1048572, the last pixel of the 1048576 bytes. The size check above keeps these reads in
        // range.
        auto pixel = [&](uint32_t x, uint32_t y) {
            const uint8_t* p = pixels.data + (size_t(y) * 512 + x) * 4;
            return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(pixel(0, 0), (std::array<uint8_t, 4>{16, 16, 16, 255}));
        EXPECT_EQ(pixel(511, 511), (std::array<uint8_t, 4>{16, 16, 16, 255}));
        EXPECT_NE(pixel(256, 256), (std::array<uint8_t, 4>{16, 16, 16, 255}));
    }
}

} // namespace
