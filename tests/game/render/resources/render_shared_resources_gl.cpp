/*
 * Loads two holders of the shared render resources, as a menu and a session, and follows the
 * meshes through sharing and release. Loading and releasing go through the deferred manager, and
 * frame() must run before the results are checked. The mesh handles are reference counted, so the
 * first release may empty only its own holder, and the second must leave no mesh, rig, texture or
 * shape behind. Helpers list the handles and rigs, so both holders can be walked by the same
 * index.
 */
#include "game/render/resources/c_render_shared_resources.h"
#include "game/world/creatures/creature_types.h"

#include "support/gl/deferred_render_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using mesh_handle = c_render_shared_resources::mesh_handle;

// Every mesh handle of a holder, in member order.
std::vector<mesh_handle*> mesh_handles_of(c_render_shared_resources& h)
{
    // The fixed order matters: index i names the same member in every holder, which lets the test
    // compare two holders slot by slot. The pointers lead into `h`, so they see later changes to
    // its handles and must not outlive it.
    std::vector<mesh_handle*> handles = {&h.sky_sphere_mesh, &h.unit_cube_mesh, &h.smoke_particle_mesh};
    auto add = [&handles](mesh_handle* first, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            handles.push_back(first + i);
    };
    add(h.seabed_rock_meshes, c_render_shared_resources::seabed_rock_count);
    add(h.effect_meshes, c_render_shared_resources::effect_mesh_count);
    add(h.tree_meshes, c_render_shared_resources::tree_mesh_count);
    add(h.item_meshes, c_render_shared_resources::item_count);
    add(h.hand_item_meshes, c_render_shared_resources::item_count);
    add(h.detail_meshes, c_render_shared_resources::detail_mesh_count);
    add(h.ore_meshes, c_render_shared_resources::ore_count);
    add(h.deposit_meshes, c_render_shared_resources::deposit_mesh_count);
    return handles;
}

std::vector<c_anim_rig*> rigs_of(c_render_shared_resources& h)
{
    // The herring and hand rigs belong to the holder, but the creature rigs come from the global
    // type table, so two holders return the same pointers for those.
    std::vector<c_anim_rig*> rigs = {&h.herring_rig};
    for (uint32_t i = 0; i < c_render_shared_resources::item_count; ++i)
    {
        rigs.push_back(&h.male_hand_rigs[i]);
        rigs.push_back(&h.female_hand_rigs[i]);
    }
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
        rigs.push_back(&creature_types_get(kind)->rig);
    return rigs;
}

bool rig_cleared(const c_anim_rig& rig)
{
    // Cleared means the flag is down and no part keeps geometry. The part list itself may stay,
    // and a rig without parts passes.
    if (rig.is_loaded)
        return false;
    for (uint32_t p = 0; p < rig.parts.count; ++p)
        if (!rig.parts.at(p)->geometry.empty())
            return false;
    return true;
}

class render_shared_resources_gl : public deferred_render_fixture
{
};

} // namespace

TEST_F(render_shared_resources_gl, two_holders_share_each_mesh_file_and_release_leaves_everything_empty)
{
    // The build's data holds every file the holder names.
    const mm_queue<mm_string> missing = c_render_shared_resources::missing_files(files);
    // The names are gathered so that a failure prints which files are absent, not just how many.
    std::string missing_list;
    for (uint32_t i = 0; i < missing.size(); ++i)
        missing_list += std::string(missing.get(i).c_str()) + "\n";
    EXPECT_EQ(missing.size(), 0u) << missing_list;

    auto menu = std::make_unique<c_render_shared_resources>();
    auto session = std::make_unique<c_render_shared_resources>();
    // Both loads come before the first frame, so the second holder asks for files whose loading
    // may still be pending, and must still end up with the same records.
    menu->load(deferred, files);
    session->load(deferred, files);
    frame();

    // Each distinct mesh file was read once; both holders hold the same record.
    std::vector<std::string> distinct;
    const std::vector<mesh_handle*> menu_meshes = mesh_handles_of(*menu);
    const std::vector<mesh_handle*> session_meshes = mesh_handles_of(*session);
    for (size_t i = 0; i < menu_meshes.size(); ++i)
    {
        // A slot may have no mesh at all; then it has to be empty in both holders, and there is no
        // path to note.
        if (menu_meshes[i]->get() == nullptr)
        {
            EXPECT_EQ(session_meshes[i]->get(), nullptr) << i;
            continue;
        }
        // Equal control blocks prove one shared record; equal paths alone would also fit two
        // separate copies of the mesh.
        EXPECT_EQ(menu_meshes[i]->get_block(), session_meshes[i]->get_block()) << i;
        const std::string path = menu_meshes[i]->get()->path.c_str();
        if (std::find(distinct.begin(), distinct.end(), path) == distinct.end())
            distinct.push_back(path);
    }
    // Slots can repeat a path, so the manager's count is compared with the number of distinct
    // paths, not with the number of handles.
    EXPECT_EQ(deferred.mesh_count(), distinct.size());
    // The manager's list, the menu and the session: the same path in two slots of one holder
    // (an outfit's world and held mesh) adds a reference each.
    EXPECT_EQ(session->tree_meshes[0].get_block()->count.load(), 3u);
    EXPECT_TRUE(session->tree_meshes[0].get()->is_loaded());
    EXPECT_TRUE(session->herring_rig.is_loaded);
    EXPECT_TRUE(session->male_hand_rigs[23].is_loaded);

    menu->release(deferred);
    // A frame runs between the release and the checks, so that meshes given up too early would be
    // gone by the time the session is examined.
    frame();
    for (size_t i = 0; i < session_meshes.size(); ++i)
    {
        // The menu's handles are empty while the session's meshes stay loaded: for the first tree
        // mesh the count of 3 loses only the menu's reference.
        EXPECT_EQ(menu_meshes[i]->get(), nullptr) << i;
        if (session_meshes[i]->get() != nullptr)
        {
            EXPECT_TRUE(session_meshes[i]->get()->is_loaded()) << session_meshes[i]->get()->path.c_str();
        }
    }
    EXPECT_EQ(deferred.mesh_count(), distinct.size());
    EXPECT_TRUE(session->herring_rig.is_loaded);

    session->release(deferred);
    frame();
    // The manager's own list holds a reference to each mesh, so reaching zero shows that it also
    // lets go once no holder is left.
    EXPECT_EQ(deferred.mesh_count(), 0u);
    // The menu is walked again after the session's release, and the global creature rigs are
    // reached through both holders; by now they must be cleared too.
    for (c_render_shared_resources* holder : {menu.get(), session.get()})
    {
        for (mesh_handle* handle : mesh_handles_of(*holder))
            EXPECT_EQ(handle->get(), nullptr);
        for (c_anim_rig* rig : rigs_of(*holder))
            EXPECT_TRUE(rig_cleared(*rig));
        for (const c_resource_handle& texture : holder->textures)
            EXPECT_TRUE(texture.empty());
        for (const c_resource_handle* geometry : {&holder->jet_quad, &holder->spot_cone, &holder->unit_quad,
                                                  &holder->spiral})
            EXPECT_TRUE(geometry->empty());
        for (const c_resource_handle& shape : holder->block_shape_meshes)
            EXPECT_TRUE(shape.empty());
    }
}
