// An explosion's expanding shell, placed and sized by mat_world.
in vec3 vertex_position_in;
in vec3 vertex_normal_in;

uniform mat4 mat_world;
uniform mat4 mat_view;
uniform mat4 mat_view_proj;

out vec3 position_render;
out vec3 normal_render;
out float view_depth;

void main()
{
    vec4 p = mat_world * vec4(vertex_position_in, 1.0);
    position_render = p.xyz;
    normal_render = normalize(mat3(mat_world) * vertex_normal_in);
    view_depth = -(mat_view * p).z;
    gl_Position = mat_view_proj * p;
}
