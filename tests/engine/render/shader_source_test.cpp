#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_resource_program.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class shader_source : public test_data_files
{
protected:
    // The assembled text, or "<failed>".
    std::string assemble(uint8_t root, const char* path, const mm_queue<mm_string_pair>& defines = {})
    {
        mm_string out;
        if (program_assemble_stage(m_files, root, mm_string(path), defines, out))
            return "<failed>";
        return std::string(out.c_str(), out.length);
    }
};

TEST_F(shader_source, version_defines_and_an_included_file_in_the_stage_folder)
{
    put("rom/graphics/shaders/water.glslf", "a\n#include \"common.glsl\"\nb");
    put("rom/graphics/shaders/common.glsl", "float fog;\n");
    mm_queue<mm_string_pair> defines;
    mm_string_pair* fog = defines.emplace_back();
    fog->name.assign_c_string("USE_FOG");
    fog->value.assign_c_string("1");

    EXPECT_EQ(assemble(mm_file_root_rom, "graphics/shaders/water.glslf", defines),
              "#version 330\n\n#define USE_FOG 1\na\nfloat fog;\n\nb\n");
}

TEST_F(shader_source, line_ends_and_includes)
{
    struct
    {
        const char* file;
        const char* expected_body;
    } cases[] = {
        {"x", "x\n"},
        // A file that ends in a line feed ends in two.
        {"x\n", "x\n\n"},
        // The name starts at the tenth byte: here "e x", which does not exist.
        {"a\n  #include x\nb", "a\nb\n"},
        // A carriage return stays on ordinary lines and is dropped from include names.
        {"a\r\n#include \"inc.glsl\"\r\n", "a\r\nINC\n\n"},
        // Included text is not searched for further includes.
        {"#include nested.glsl\n", "#include inc.glsl\n\n"},
        // An include never leaves the data root.
        {"#include ../../escape.glsl\nz", "z\n"},
    };
    put("system/inc.glsl", "INC");
    put("system/nested.glsl", "#include inc.glsl");
    put("escape.glsl", "ESCAPED");
    for (const auto& c : cases)
    {
        put("system/stage.glslv", c.file);
        EXPECT_EQ(assemble(mm_file_root_system, "stage.glslv"), std::string("#version 330\n\n") + c.expected_body)
            << c.file;
    }
}

TEST_F(shader_source, a_missing_stage_file_fails)
{
    EXPECT_EQ(assemble(mm_file_root_system, "nothing.glslv"), "<failed>");
}

} // namespace
