#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_material.h"
#include "engine/render/mm_resource_manager.h"
#include "game/render/materials/c_material_gbuffer.h"
#include "game/services/settings/c_persistent_data_graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A table of the game's materials as their programs must see them, and the check of one
// row against a material built on the real resource manager.
namespace material_interface_table
{

using material_maker =
    std::function<std::unique_ptr<mm_material>(mm_resource_manager&, const c_persistent_data_graphics&)>;
using names = std::vector<std::string>;
using defines = std::vector<std::pair<std::string, std::string>>;

// One material. A name starting with '+' is there only with velocity; a define value "V"
// is "1" with velocity and "0" without.
struct interface_row
{
    const char* label;
    material_maker make;
    const char* program;
    names attributes;
    names uniforms;
    defines vertex_defines;
    defines fragment_defines;
    names outputs;
    // Registered names that the linked velocity variant may leave at -1, with the reason.
    std::map<std::string, std::string> unresolved;
};

// A g-buffer material is initialised with the settings before its own arguments; any other
// with its own arguments alone.
template <class M, class... A>
material_maker make_with(A... extra)
{
    return [=](mm_resource_manager& manager, const c_persistent_data_graphics& settings) {
        auto m = std::make_unique<M>();
        if constexpr (std::is_base_of_v<c_material_gbuffer, M>)
            m->init(manager, settings, extra...);
        else
            m->init(manager, extra...);
        return std::unique_ptr<mm_material>(std::move(m));
    };
}

inline names joined(std::initializer_list<names> parts)
{
    names out;
    for (const names& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The names as the variant has them: '+' names only with velocity, "V" as "0" or "1".
inline names for_variant(const names& list, bool velocity)
{
    names out;
    for (const std::string& n : list)
        if (n[0] != '+')
            out.push_back(n);
        else if (velocity)
            out.push_back(n.substr(1));
    return out;
}

inline defines for_variant(const defines& list, bool velocity)
{
    defines out = list;
    for (auto& [name, value] : out)
        if (value == "V")
            value = velocity ? "1" : "0";
    return out;
}

inline names slot_names(const mm_program_slot* slots, uint32_t count)
{
    names out;
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(slots[i].name);
    return out;
}

inline defines define_list(const mm_queue<mm_string_pair>& list)
{
    defines out;
    for (const mm_string_pair& p : list)
        out.emplace_back(p.name.c_str(), p.value.c_str());
    return out;
}

// The names the material registers, in order, equal the row; its program builds from the
// game's shader files without a logged failure; with velocity every name the row does not
// excuse resolves, and the outputs the program writes sit at their colour numbers.
inline void check_row(const interface_row& row, bool velocity, mm_resource_manager& manager, mm_file_system& files,
                      const c_persistent_data_graphics& graphics)
{
    SCOPED_TRACE(testing::Message() << row.label << (velocity ? ", velocity" : ""));
    std::unique_ptr<mm_material> material = row.make(manager, graphics);
    const mm_resource_program& p = *material->program;
    EXPECT_STREQ(p.source.path.c_str(), row.program);
    EXPECT_EQ(p.source.root, mm_file_root_rom);
    EXPECT_EQ(slot_names(p.attributes, p.attribute_count), for_variant(row.attributes, velocity));
    EXPECT_EQ(slot_names(p.uniforms, p.uniform_count), for_variant(row.uniforms, velocity));
    EXPECT_EQ(define_list(p.vertex_defines), for_variant(row.vertex_defines, velocity));
    EXPECT_EQ(define_list(p.fragment_defines), for_variant(row.fragment_defines, velocity));
    const names outputs = for_variant(row.outputs, velocity);
    ASSERT_EQ(p.output_count, outputs.size());
    for (uint32_t i = 0; i < p.output_count; ++i)
    {
        EXPECT_EQ(p.outputs[i].color_number, i);
        EXPECT_EQ(p.outputs[i].name.c_str(), outputs[i]);
    }

    testing::internal::CaptureStderr();
    manager.create_pending(files);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged, "");
    ASSERT_TRUE(p.usable());
    for (uint32_t i = 0; i < p.output_count; ++i)
    {
        if (row.unresolved.count(p.outputs[i].name.c_str()) == 0)
        {
            EXPECT_EQ(glGetFragDataLocation(p.gl_program, p.outputs[i].name.c_str()), GLint(i));
        }
    }
    if (velocity)
    {
        for (const mm_program_slot* list : {p.attributes, p.uniforms})
        {
            const uint32_t n = list == p.attributes ? p.attribute_count : p.uniform_count;
            for (uint32_t i = 0; i < n; ++i)
                EXPECT_EQ(list[i].location >= 0, row.unresolved.count(list[i].name) == 0) << list[i].name;
        }
    }
    material->release_program(manager);
}

} // namespace material_interface_table
