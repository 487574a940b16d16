#include "engine/foundation/serialise/mm_xml_archive.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{

using node_cell_key = std::array<int, 4>;

int node_table_attribute(mm_xml_node* node, const char* key)
{
    const auto* found = node->first_attribute(key);
    return found != nullptr ? std::atoi(found->value()) : 0;
}

// The cell an entry names, (0, 0, 0) when it names none.
std::array<int, 3> node_table_cell(mm_xml_node* node)
{
    mm_xml_node* position = node->first_node("position");
    if (position == nullptr)
        return {0, 0, 0};
    return {node_table_attribute(position, "x"), node_table_attribute(position, "y"),
            node_table_attribute(position, "z")};
}

} // namespace

// A link reaches a block's port through the cell it ends at and its node type (the first
// node of that type at that cell), so every generated definition gives each of its nodes a
// cell of the block of its own for its type: no two nodes share both cell and type, and
// every node sits on a cell of the block.
TEST(generated_definition_nodes, no_two_nodes_of_a_block_share_both_cell_and_type)
{
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    ASSERT_NE(data, nullptr);
    const std::filesystem::path folder = std::filesystem::path(data) / "rom" / "data" / "definitions";
    uint32_t files = 0;
    uint32_t with_nodes = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder))
    {
        if (file.path().extension() != ".xml")
            continue;
        ++files;
        const std::string name = file.path().stem().string();
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        mm_xml_archive archive(false);
        ASSERT_TRUE(archive.parse(mm_string(text.str().c_str()))) << name;
        mm_xml_node* root = archive.first_node("definition");
        ASSERT_NE(root, nullptr) << name;

        std::set<std::array<int, 3>> cells;
        if (mm_xml_node* voxels = root->first_node("voxels"))
            for (mm_xml_node* voxel = voxels->first_node("voxel"); voxel != nullptr;
                 voxel = voxel->next_sibling("voxel"))
                cells.insert(node_table_cell(voxel));
        if (cells.empty())
            cells.insert({0, 0, 0});

        mm_xml_node* nodes = root->first_node("logic_nodes");
        if (nodes == nullptr || nodes->first_node("logic_node") == nullptr)
            continue;
        ++with_nodes;
        std::set<node_cell_key> taken;
        uint32_t index = 0;
        for (mm_xml_node* node = nodes->first_node("logic_node"); node != nullptr;
             node = node->next_sibling("logic_node"), ++index)
        {
            const std::array<int, 3> cell = node_table_cell(node);
            const int type = node_table_attribute(node, "type");
            EXPECT_TRUE(taken.insert({cell[0], cell[1], cell[2], type}).second)
                << name << ": node " << index << " of type " << type << " shares cell " << cell[0] << ","
                << cell[1] << "," << cell[2] << " with an earlier node of its type";
            EXPECT_EQ(cells.count(cell), 1u) << name << ": node " << index << " lies outside the block";
        }
    }
    EXPECT_GT(files, 700u);
    EXPECT_GT(with_nodes, 500u);
}
