// The same cut as the dissolving smoke, so its shadow has its ragged edge.
in vec2 coord;
in vec3 particle;

uniform sampler2D texture_noise0;

void main()
{
    vec2 centred = coord * 2.0 - 1.0;
    float rim = dot(centred, centred);
    float angle = particle.y * 6.2831853;
    vec2 turned = mat2(cos(angle), sin(angle), -sin(angle), cos(angle)) * centred * 0.5 + particle.z;
    if (texture(texture_noise0, turned).r * (1.0 - rim) < particle.x * 0.5 + 0.05)
        discard;
}
