// Fragments above clip_height (render space) are dropped.
in vec3 position_render;

uniform float clip_height;

void main()
{
    if (position_render.y > clip_height)
        discard;
}
