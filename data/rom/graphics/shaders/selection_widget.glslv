// The editors' gizmo handles.
in vec3 vertex_position_in;
in vec3 normal_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out vec3 position_world;
out vec3 normal_world;

void main()
{
    vec4 world = mat_world * vec4(vertex_position_in, 1.0);
    position_world = world.xyz;
    normal_world = mat3(mat_world) * normal_in;
    gl_Position = mat_view_proj * world;
}
