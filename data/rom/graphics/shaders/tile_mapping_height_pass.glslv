// Top-down height of a tile for its map: passes the world height of each vertex on.
in vec3 vertexPosition_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;

out float world_height;

void main()
{
    vec4 world = mat_world * vec4(vertexPosition_in, 1.0);
    world_height = world.y;
    gl_Position = mat_view_proj * world;
}
