// Depth only, instanced: each instance's world matrix comes from the bound range of the
// instance buffer (at most 1000 records a draw), offset by one world translation.
in vec3 vertexPosition_in;

layout(std140) uniform instance_data
{
    mat4 instance_world[1000];
};

uniform mat4 mat_view_proj;
uniform vec4 instance_offset_world;

void main()
{
    vec4 world = instance_world[gl_InstanceID] * vec4(vertexPosition_in, 1.0);
    gl_Position = mat_view_proj * (world + vec4(instance_offset_world.xyz, 0.0));
}
