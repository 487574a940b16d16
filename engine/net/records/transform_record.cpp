#include "engine/net/records/transform_record.h"

#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"

namespace
{

// The rotation comes from a peer or a file: a quaternion that is not of unit length would
// scale the matrix (and come back different at every write and read), a NaN poison it.
void rebuild(mm_mat4_f64& transform, const mm_vec3_f64& position, const mm_quat& rotation)
{
    math_quat_to_mat4_f64_rotation(math_quat_unit_or_identity(rotation), transform);
    math_mat4_f64_translation(transform) = position;
}

} // namespace

void stream_serialise_transform(mm_stream& stream, mm_mat4_f64& transform)
{
    mm_vec3_f64 position;
    mm_quat rotation;
    if (stream.writing)
    {
        position = math_mat4_f64_translation(transform);
        math_quat_from_mat4_f64(rotation, transform);
    }
    const uint32_t before = stream.used();
    stream.serialise(position);
    // Without its position a record is cut: the rotation would come from the wrong bytes.
    if (stream.used() != before)
        stream.serialise(rotation);
    if (!stream.writing)
        rebuild(transform, position, rotation);
}

void serialise_transform(mm_document& document, mm_xml_node* parent, const char* key, mm_mat4_f64& transform)
{
    if (document.format == mm_document_binary)
    {
        if (document.stream != nullptr)
            stream_serialise_transform(*document.stream, transform);
        return;
    }
    static const mm_vec3_f64 origin;
    static const mm_vec4 identity{0.0f, 0.0f, 0.0f, 1.0f};
    // Kept when empty: the element itself says that there is a transform.
    document.serialise_child_with(parent, key, false, [&transform](mm_document& d, mm_xml_node* node) {
        mm_vec3_f64 position;
        mm_vec4 rotation = identity;
        if (d.writing)
        {
            position = math_mat4_f64_translation(transform);
            mm_quat q;
            math_quat_from_mat4_f64(q, transform);
            rotation = {q.x, q.y, q.z, q.w};
        }
        d.serialise_vec3_f64(node, "pos", position, origin);
        d.serialise_vec4(node, "rot", rotation, identity);
        if (!d.writing)
            rebuild(transform, position, {rotation.x, rotation.y, rotation.z, rotation.w});
    });
}
