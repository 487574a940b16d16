// The unit quad placed by a world and a view-projection matrix; its corner coordinates
// (0 to 1) pick a point of the sprite rectangle uv_coords (u_left, u_right, v_bottom, v_top).
in vec3 vertexPosition_in;
in vec2 vertexCoord0_in;

uniform mat4 mat_view_proj;
uniform mat4 mat_world;
uniform vec4 uv_coords;

out vec2 vertex_coord0;

void main()
{
    vertex_coord0 = vec2(mix(uv_coords.x, uv_coords.y, vertexCoord0_in.x),
                         mix(uv_coords.z, uv_coords.w, vertexCoord0_in.y));
    gl_Position = mat_view_proj * mat_world * vec4(vertexPosition_in, 1.0);
}
