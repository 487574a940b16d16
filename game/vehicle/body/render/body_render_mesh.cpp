/*
 * Turns the body's voxel map into vertex and index lists, one per 16-voxel cube, and keeps the
 * uploaded chunks in step with it. The surface mesh and the damage mesh come from the same
 * builder, build_mesh_chunk, and each has its own key list and chunk list. A full build has two
 * steps: build_render_geometry makes the lists without touching resources, then
 * upload_render_geometry replaces the chunks with them. After an edit, rebuild_mesh_chunk does
 * both for one cube. Dynamic components and track links are not baked but submitted by draw.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/block_rotation.h"
#include "game/vehicle/body/render/body_mesh_geometry.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/placement/component_cells.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/c_scene_vehicle_component_sign.h"

namespace
{

// Rounds down to a multiple of 16 for negative values too, where plain division would round
// towards zero: 17 gives 16, -1 gives -16, -16 stays -16 and -17 gives -32. The 64-bit step keeps
// the negation of the lowest int32_t from overflowing.
int32_t floor_to_chunk(int32_t v)
{
    return int32_t(v >= 0 ? v / body_mesh_chunk_size * body_mesh_chunk_size
                          : -((-int64_t(v) + body_mesh_chunk_size - 1) / body_mesh_chunk_size) *
                                body_mesh_chunk_size);
}

bool same_key(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The upper limit is excluded, so a voxel on a border has exactly one chunk: x = 16 belongs to the
// chunk that starts at 16, not to the one at 0.
bool in_chunk(const mm_vec3_s32& q, const body_mesh_chunk_key& key)
{
    return q.x >= key.min.x && q.x < key.max.x && q.y >= key.min.y && q.y < key.max.y && q.z >= key.min.z &&
           q.z < key.max.z;
}

// Matrices are stored by column, with the translation in elements 12 to 14.
mm_vec3 transform_point(const mm_mat4& m, float x, float y, float z)
{
    return {m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12], m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13],
            m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14]};
}

// Leaves out the translation, as normals need. The result is not normalised, so its length is kept
// only if the matrix does not scale.
mm_vec3 transform_direction(const mm_mat4& m, float x, float y, float z)
{
    return {m.m[0] * x + m.m[4] * y + m.m[8] * z, m.m[1] * x + m.m[5] * y + m.m[9] * z,
            m.m[2] * x + m.m[6] * y + m.m[10] * z};
}

// The product applies b first and then a.
mm_mat4 multiply(const mm_mat4& a, const mm_mat4& b)
{
    mm_mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + r] * b.m[c * 4 + k];
            out.m[c * 4 + r] = sum;
        }
    return out;
}

// Kinds whose first six vertices keep their own colour under the outlined look; the
// other kinds above 8 keep their first eight.
bool keeps_six(int32_t kind)
{
    switch (kind)
    {
    case 2: case 7: case 8: case 10: case 12: case 16: case 20: case 28: case 32: case 34: case 38: case 42:
    case 46: case 47: case 49: case 50: case 51: case 54: case 58: case 62: case 66:
        return true;
    default:
        return false;
    }
}

// Whether vertex i of a surface of this kind keeps the colour its mesh carries (else it
// takes the component's paint).
bool keeps_own_colour(int32_t kind, uint32_t i, uint32_t variant)
{
    // Kind 3 keeps its colours under either variant.
    if (kind == 3)
        return true;
    // For kinds 4 and 5 the variants differ from vertex 12 on: variant 1 keeps the mesh colour
    // from 8 to the end, any other variant only from 8 to 11.
    if (kind == 4 || kind == 5)
        return variant == 1 ? i > 7 : (i >= 8 && i <= 11);
    if (variant != 1)
        return false;
    // Reached only for variant 1. Kind 2 keeps vertices 0 to 5 and paints from 6 on; a kind not
    // listed in keeps_six, such as 9, keeps 0 to 7.
    return keeps_six(kind) ? i <= 5 : i <= 7;
}

// Needs at least one entry, since size() - 1 would wrap on an empty list. build_mesh_chunk starts
// an entry before anything is appended.
body_mesh_geometry_entry& current_entry(body_mesh_built_chunk& built)
{
    return *built.entries.get(built.entries.size() - 1);
}

// Later geometry goes to the new entry, because current_entry looks at the last one only; room
// left in earlier entries stays unused.
body_mesh_geometry_entry& start_entry(body_mesh_built_chunk& built)
{
    built.entries.push_back_owned(new body_mesh_geometry_entry());
    return current_entry(built);
}

// The block's own mesh (beside its surfaces), in one entry; a mesh that could never fit
// an entry is left out.
void append_component_mesh(body_mesh_built_chunk& built, c_scene_vehicle_component_base& component,
                           const mm_mat4& transform, bool use_alternative)
{
    const uint32_t count = component.get_mesh_vertex_count(use_alternative);
    if (count == 0 || count > body_mesh_max_vertices)
        return;
    body_mesh_geometry_entry* entry = &current_entry(built);
    // The sum over all three sets is tested, which is stricter than the indices need, since each
    // set counts its vertices from zero.
    if (entry->total_vertex_count() + count > body_mesh_max_vertices)
        entry = &start_entry(built);
    body_mesh_geometry written;
    component.write_mesh_vertices(written, transform, use_alternative);
    const mm_queue<mm_vf_pos_clr_normal>* vertices[3] = {&written.opaque_vertices, &written.glass_vertices,
                                                         &written.additive_vertices};
    const mm_queue<uint16_t>* indices[3] = {&written.opaque_indices, &written.glass_indices,
                                            &written.additive_indices};
    for (int set = 0; set < 3; ++set)
    {
        // The component numbers its vertices from 0 in each set, so indices are shifted by what
        // the set already holds: with 100 vertices present, index 2 becomes 102. The base must be
        // read before the new vertices are added.
        const uint32_t base = entry->vertices[set].size();
        for (uint16_t index : *indices[set])
            entry->indices[set].push_back(uint16_t(base + index));
        for (const mm_vf_pos_clr_normal& vertex : *vertices[set])
            *entry->vertices[set].emplace_back() = vertex;
    }
}

// Draws a sign's face as 9 by 9 coloured quads, 324 vertices and 486 indices in the opaque set,
// baked into body space like the other surfaces.
void append_sign_pixels(body_mesh_built_chunk& built, const c_scene_vehicle_component_sign& sign,
                        const mm_mat4& transform, bool damage)
{
    const component_definition& definition = *sign.definition;
    const mm_vec3_s32 signs = definition.get_mirror_signs();
    const mm_vec3 normal = transform_direction(transform, 0.0f, float(signs.y), 0.0f);
    static const uint16_t straight[6] = {0, 2, 1, 2, 0, 3};
    static const uint16_t flipped[6] = {0, 1, 2, 2, 3, 0};
    // Mirroring an odd number of axes turns a triangle's facing round, so a definition with mirror
    // parity uses the reverse index order to keep the quads facing outwards.
    const uint16_t* order = definition.mirror_parity != 0 ? flipped : straight;
    for (uint32_t u = 0; u < 9; ++u)
        for (uint32_t v = 0; v < 9; ++v)
        {
            // Nine steps of 1/36 m make 0.25 m, one voxel, and taking off 0.125 centres them: u =
            // 0 starts at -0.125 and u = 8 ends at 0.125.
            const float x0 = float(u) / 36.0f - 0.125f;
            const float x1 = float(u + 1) / 36.0f - 0.125f;
            const float z0 = float(v) / 36.0f - 0.125f;
            const float z1 = float(v + 1) / 36.0f - 0.125f;
            body_mesh_geometry_entry* entry = &current_entry(built);
            // The entry is chosen again for each quad, so a sign may be split over two entries,
            // but a quad's vertices and indices stay together. With 65530 vertices present a quad
            // still fits; with 65532 it starts a new entry.
            if (entry->vertices[0].size() + 4 > body_mesh_max_vertices)
                entry = &start_entry(built);
            const uint16_t base = uint16_t(entry->vertices[0].size());
            const float corners[4][2] = {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
            // Colours are stored row by row: u runs along x and v picks the row along z.
            const uint32_t colour = math_color8_to_u32(sign.colors[u + 9 * v]);
            for (const auto& c : corners)
            {
                // The mirror signs are applied before the transform. The face lies half a voxel
                // from the block's origin along y, on the side the sign of y gives.
                const mm_vec3 p =
                    transform_point(transform, float(signs.x) * c[0], float(signs.y) * 0.125f, float(signs.z) * c[1]);
                mm_vf_pos_clr_normal* vertex = entry->vertices[0].emplace_back();
                *vertex = {p.x, p.y, p.z, colour, normal.x, normal.y, normal.z};
            }
            for (int k = 0; k < 6; ++k)
                entry->indices[0].push_back(uint16_t(base + order[k]));
        }
    (void)damage;
}

} // namespace

void c_scene_vehicle_body::build_surface_mesh_chunk(const body_mesh_chunk_key& key, body_mesh_built_chunk& built,
                                                    uint32_t variant)
{
    build_mesh_chunk(key, built, variant, false);
}

void c_scene_vehicle_body::build_damage_mesh_chunk(const body_mesh_chunk_key& key, body_mesh_built_chunk& built)
{
    build_mesh_chunk(key, built, 0, true);
}

// Gathers the blocks that have a voxel in the chunk, then writes those of their surfaces whose own
// cell lies in it. A block across a border thus gives each chunk its own share, and no surface is
// written twice.
void c_scene_vehicle_body::build_mesh_chunk(const body_mesh_chunk_key& key, body_mesh_built_chunk& built,
                                            uint32_t variant, bool damage)
{
    built.entries.clear();
    // The first entry is made even if nothing follows, because the append helpers write to the
    // last entry. An empty chunk is recognised by has_vertices, not by the entry count.
    start_entry(built);

    mm_queue<mm_octree_cell<c_vehicle_voxel_entry>> cells;
    // The box query takes an inclusive upper corner while the key's max is exclusive, hence the -
    // 1: a chunk from 0 to 16 asks for 0 to 15.
    voxel_map.query_box(cells, key.min, {key.max.x - 1, key.max.y - 1, key.max.z - 1});
    mm_queue<c_scene_vehicle_component_base*> collected;
    for (const mm_octree_cell<c_vehicle_voxel_entry>& cell : cells)
    {
        c_scene_vehicle_component_base* component = cell.value.get_component();
        if (component == nullptr || component->definition == nullptr)
            continue;
        // Only damage above the repair floor shows.
        if (damage && component->damage <= component->repair_floor)
            continue;
        // A block that fills several voxels comes up once per cell; without this test its surfaces
        // would be written once for each of them.
        bool known = false;
        for (c_scene_vehicle_component_base* seen : collected)
            known = known || seen == component;
        if (!known)
            collected.push_back(component);
    }

    for (c_scene_vehicle_component_base* component : collected)
    {
        const mm_mat4 transform = component_local_transform(*component);
        const mm_queue_owned<component_surface_definition>* surfaces = component_surface_list(*component);
        const bool microprocessor = component_as_microprocessor(*component) != nullptr;
        const c_scene_vehicle_component_sign* sign = component->as_sign();
        // A mirrored definition (flag 2) has its pixel face on orientation 3 instead of 2.
        const uint32_t sign_face = (component->definition->mirror_flags & 2u) != 0 ? 3u : 2u;
        // The damage goes into the lowest byte with the other bits set: 64 gives 0xFFFFFF40.
        // Without the limit, 300 would leave 0x2C in that byte and look like light damage.
        const uint32_t damage_colour = 0xFFFFFF00u | (component->damage < 255 ? component->damage : 255u);
        for (uint32_t j = 0; surfaces != nullptr && j < surfaces->size(); ++j)
        {
            const component_surface_definition& surface = *surfaces->get(j);
            // Shape 0 is left out of the surface mesh only; in the damage mesh such a surface is
            // still considered.
            if (!damage && surface.shape == 0)
                continue;
            // Surface positions are relative to the block, so they are rotated with it and then
            // moved to its voxel to give the body cell.
            const mm_vec3_s32 r = component_rotate(*component, surface.position);
            const mm_vec3_s32 q{r.x + component->voxel_position.x, r.y + component->voxel_position.y,
                                r.z + component->voxel_position.z};
            if (!in_chunk(q, key))
                continue;
            // The pixels stand in for this face's normal mesh. The test comes before the neighbour
            // check, so a block in front does not remove them.
            if (sign != nullptr && uint32_t(surface.orientation) == sign_face)
            {
                append_sign_pixels(built, *sign, transform, damage);
                continue;
            }
            // The orientation is also in the block's own frame and must be rotated before it can
            // point to the touching cell.
            const mm_vec3_s32 face = voxel_direction_from_index(uint32_t(surface.orientation));
            const mm_vec3_s32 step = component_rotate(*component, face);
            // The lookup covers the whole body, not just this chunk. A change to a block at a
            // chunk border can therefore alter which faces the next chunk shows, and that chunk
            // has to be rebuilt too.
            const c_scene_vehicle_component_base* neighbour =
                find_component_at_voxel({q.x + step.x, q.y + step.y, q.z + step.z});
            if (neighbour != nullptr && neighbour != component && is_surface_hidden(surface, *component, *neighbour))
                continue;

            // The damage mesh uses the plain triangles whatever the variant.
            const bool secondary = !damage && variant == 1;
            const c_triangle_buffer* mesh = secondary ? &surface.triangles_outlined : &surface.triangles;
            mm_mat4 placed = transform;
            if (microprocessor)
            {
                // The design's surfaces share the meshes of the definition's first variant,
                // placed by each surface's own rotation and cell.
                mm_mat4 p;
                // The 3 by 3 rotation goes into the first three rows of each column; the cell
                // below becomes the translation, at 0.25 m per voxel.
                for (int axis = 0; axis < 3; ++axis)
                    for (int row = 0; row < 3; ++row)
                        p.m[axis * 4 + row] = float(surface.rotation_matrix.m[axis * 3 + row]);
                p.m[12] = float(surface.position.x) * 0.25f;
                p.m[13] = float(surface.position.y) * 0.25f;
                p.m[14] = float(surface.position.z) * 0.25f;
                // This order places the surface within the block first and then the block within
                // the body.
                placed = multiply(transform, p);
            }
            const uint32_t mesh_vertices = mesh->vertices.size();
            if (mesh_vertices == 0 || mesh_vertices > body_mesh_max_vertices)
                continue;
            body_mesh_geometry_entry* entry = &current_entry(built);
            if (entry->vertices[0].size() + mesh_vertices > body_mesh_max_vertices)
                entry = &start_entry(built);
            // The base is read before the vertices are added. The limit above keeps the highest
            // index at 65533, which fits 16 bits.
            const uint32_t base = entry->vertices[0].size();
            for (uint16_t index : mesh->indices)
                entry->indices[0].push_back(uint16_t(base + index));
            // Paint is looked up by the surface's place in the whole list, so surfaces skipped
            // above still count. A surface with no colour of its own gets white.
            const uint32_t paint = j < component->surface_colors.size()
                                       ? math_color8_to_u32(component->surface_colors.get(j))
                                       : 0xFFFFFFFFu;
            for (uint32_t i = 0; i < mesh_vertices; ++i)
            {
                const mm_vf_pos_clr_normal& source = *mesh->vertices.at(i);
                // Vertices are baked into body space, so blocks in a chunk need no transforms of
                // their own when it is drawn.
                const mm_vec3 p = transform_point(placed, source.x, source.y, source.z);
                const mm_vec3 n = transform_direction(placed, source.nx, source.ny, source.nz);
                uint32_t colour = damage_colour;
                if (!damage)
                    colour = keeps_own_colour(surface.shape, i, variant) ? source.color : paint;
                mm_vf_pos_clr_normal* vertex = entry->vertices[0].emplace_back();
                *vertex = {p.x, p.y, p.z, colour, n.x, n.y, n.z};
            }
        }
        // The block's own mesh goes whole into the chunk that holds its voxel_position, even where
        // it reaches over the border; otherwise each chunk the block touches would repeat it.
        if (in_chunk(component->voxel_position, key))
            append_component_mesh(built, *component, transform, !damage && variant == 1);
    }
}

// Adds to the two lists without clearing them, while the key lists start afresh. Keys and built
// chunks match index by index only if the lists come in empty.
void c_scene_vehicle_body::build_render_geometry(mm_queue_owned<body_mesh_built_chunk>& surface_lists,
                                                 mm_queue_owned<body_mesh_built_chunk>& damage_lists,
                                                 uint32_t variant)
{
    surface_chunk_keys.clear();
    damage_chunk_keys.clear();
    mm_vec3_s32 min;
    mm_vec3_s32 max;
    if (!voxel_map.get_bounds(min, max))
        return;
    // Starts at the chunk that holds the lowest voxel: bounds from -3 to 20 visit -16, 0 and 16.
    for (int32_t x = floor_to_chunk(min.x); x <= max.x; x += body_mesh_chunk_size)
        for (int32_t y = floor_to_chunk(min.y); y <= max.y; y += body_mesh_chunk_size)
            for (int32_t z = floor_to_chunk(min.z); z <= max.z; z += body_mesh_chunk_size)
            {
                const body_mesh_chunk_key key{{x, y, z},
                                              {x + body_mesh_chunk_size, y + body_mesh_chunk_size,
                                               z + body_mesh_chunk_size}};
                for (int mesh = 0; mesh < 2; ++mesh)
                {
                    mm_queue<body_mesh_chunk_key>& keys = mesh == 0 ? surface_chunk_keys : damage_chunk_keys;
                    mm_queue_owned<body_mesh_built_chunk>& lists = mesh == 0 ? surface_lists : damage_lists;
                    keys.push_back(key);
                    auto* built = new body_mesh_built_chunk();
                    built->position = key.min;
                    lists.push_back_owned(built);
                    build_mesh_chunk(key, *built, variant, mesh == 1);
                    // The key and the built chunk were added together and are taken back together,
                    // so the two lists stay parallel and hold no empty chunks.
                    if (!built->has_vertices())
                    {
                        keys.erase(keys.size() - 1);
                        lists.remove_at(lists.size() - 1);
                    }
                }
            }
}

void c_scene_vehicle_body::upload_render_geometry(c_resource_manager_deferred& resources,
                                                  const mm_queue_owned<body_mesh_built_chunk>& surface_lists,
                                                  const mm_queue_owned<body_mesh_built_chunk>& damage_lists)
{
    // The old chunks must go first: the upload below adds parts to whatever chunk has the same
    // position, so parts left there would be drawn along with the new ones.
    body_mesh_chunks_release_all(surface_chunks, resources);
    body_mesh_chunks_release_all(damage_chunks, resources);
    // A sign's pixels live in its own resources, made again with the new geometry.
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
        if (component->as_sign() != nullptr)
        {
            component->destroy_render_resources(resources);
            component->create_render_resources(resources, 0);
        }
    for (int mesh = 0; mesh < 2; ++mesh)
    {
        body_mesh_chunk_list& list = mesh == 0 ? surface_chunks : damage_chunks;
        for (const body_mesh_built_chunk* built : mesh == 0 ? surface_lists : damage_lists)
            body_mesh_chunk_upload_entries(body_mesh_chunk_find_or_add(list, built->position), resources, *built);
        // The bounds come from the parts, so they are computed once all the parts of this mesh are
        // in.
        body_mesh_chunks_update_bounds(list);
    }
}

// Rebuilds one chunk and keeps its key and its uploaded parts in step. The bounds are left as they
// were; rebuild_mesh updates them after its loop, and a caller that rebuilds single chunks has to
// do so itself.
void c_scene_vehicle_body::rebuild_mesh_chunk(c_resource_manager_deferred& resources, const mm_vec3_s32& position,
                                              uint32_t variant, bool damage)
{
    mm_queue<body_mesh_chunk_key>& keys = damage ? damage_chunk_keys : surface_chunk_keys;
    body_mesh_chunk_list& list = damage ? damage_chunks : surface_chunks;
    // An index equal to the size means not found, and it is also where the new key lands: with 5
    // keys and no match, index is 5 and the key added below becomes number 5.
    uint32_t index = keys.size();
    for (uint32_t i = 0; i < keys.size(); ++i)
        if (same_key(keys.get(i).min, position))
            index = i;
    if (index == keys.size())
        keys.push_back(body_mesh_chunk_key{position,
                                           {position.x + body_mesh_chunk_size, position.y + body_mesh_chunk_size,
                                            position.z + body_mesh_chunk_size}});
    body_mesh_built_chunk built;
    built.position = position;
    build_mesh_chunk(keys.get(index), built, variant, damage);
    if (built.has_vertices())
    {
        body_mesh_chunk& chunk = body_mesh_chunk_find_or_add(list, position);
        // The upload only adds parts, so the old ones are released first.
        body_mesh_parts_release(chunk, resources);
        body_mesh_chunk_upload_entries(chunk, resources, built);
        return;
    }
    // Also drops a key that was added just above, so an empty chunk leaves neither key nor parts.
    // Removing a chunk that was never uploaded does nothing.
    keys.erase(index);
    body_mesh_chunks_remove(list, resources, position);
}

void c_scene_vehicle_body::rebuild_surface_mesh_chunk(c_resource_manager_deferred& resources,
                                                      const mm_vec3_s32& position, uint32_t variant)
{
    rebuild_mesh_chunk(resources, position, variant, false);
}

void c_scene_vehicle_body::rebuild_damage_mesh_chunk(c_resource_manager_deferred& resources,
                                                     const mm_vec3_s32& position)
{
    rebuild_mesh_chunk(resources, position, 0, true);
}

void c_scene_vehicle_body::rebuild_mesh(c_resource_manager_deferred& resources, uint32_t variant, bool damage)
{
    mm_vec3_s32 min;
    mm_vec3_s32 max;
    if (voxel_map.get_bounds(min, max))
    {
        // Goes one voxel beyond the bounds so that a chunk just outside, emptied by a removed
        // block, is rebuilt and dropped. With voxels from 0 to 15 this visits -16, 0 and 16.
        for (int32_t x = floor_to_chunk(min.x - 1); x <= max.x + 1; x += body_mesh_chunk_size)
            for (int32_t y = floor_to_chunk(min.y - 1); y <= max.y + 1; y += body_mesh_chunk_size)
                for (int32_t z = floor_to_chunk(min.z - 1); z <= max.z + 1; z += body_mesh_chunk_size)
                    rebuild_mesh_chunk(resources, {x, y, z}, variant, damage);
    }
    body_mesh_chunks_update_bounds(damage ? damage_chunks : surface_chunks);
}

void c_scene_vehicle_body::rebuild_surface_mesh(c_resource_manager_deferred& resources, uint32_t variant)
{
    rebuild_mesh(resources, variant, false);
}

void c_scene_vehicle_body::rebuild_damage_mesh(c_resource_manager_deferred& resources)
{
    rebuild_mesh(resources, 0, true);
}

// Submits what the baked chunks do not hold. With include_detail false, detail parts are left out,
// but the editor-only meshes are still drawn when editor_list is given.
void c_scene_vehicle_body::draw(c_mesh_render_list& list, mm_queue<track_link_instance>& track_links,
                                const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
                                const vehicle_component_draw_args& args, c_mesh_render_list* editor_list,
                                bool include_detail)
{
    draw_track_links(track_links, world, previous_world);
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        // The same local transform is used with the current and the previous world, so the motion
        // a component shows between the two comes from the body's movement alone.
        const mm_mat4_f64 local = math_mat4_f64_from_mat4(component_local_transform(*component));
        const mm_mat4_f64 component_world = math_mat4_f64_mul(world, local);
        // Editor-only meshes belong to blocks the chunks draw as well, so they do not wait
        // for the dynamic test.
        if (component->is_drawn_dynamically() && (include_detail || !component->is_detail_part()))
            component->draw(list, component_world, math_mat4_f64_mul(previous_world, local),
                            no_water_effects != 0, args);
        // The editor-only mesh places itself at the block's cell in the body.
        if (editor_list != nullptr)
            component->draw_editor_only_mesh(*editor_list, world);
    }
}
