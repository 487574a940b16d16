#pragma once

// For test programs that define build_path::physics_mesh_writer and build_path::mesh_writer.

#include "support/build_paths.h"
#include "support/data_folder.h"
#include "support/golden_file.h"
#include "support/run_tool.h"

#include "engine/foundation/files/mm_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A data folder holding collision meshes made by the physics mesh tool from the OBJ sources
// in tests/data/collision/ ("collision/box.phys", "collision/ramp.phys" with two parts,
// "collision/bowl.phys") and the render mesh "meshes/unit_cube.mesh" made by the mesh tool.
class test_collision_mesh_files : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder.file("rom/collision"));
        for (const char* name : {"box", "ramp", "bowl"})
        {
            std::string errors;
            ASSERT_TRUE(test_run_tool(build_path::physics_mesh_writer,
                                      {test_data_path(std::string("collision/") + name + ".obj"),
                                       m_folder.file(std::string("rom/collision/") + name + ".phys")},
                                      &errors))
                << errors;
        }
        ASSERT_TRUE(test_run_tool(build_path::mesh_writer, {m_folder.file("rom"), "unit_cube"}));
    }

    std::string put(const std::string& relative, const std::string& bytes) const
    {
        return m_folder.put(relative, bytes);
    }

    test_data_folder m_folder;
    mm_file_system m_files;
};
