/*
 * Builds the survivors' rig files from text tables, for both genders. The skeleton and body
 * segments are read once and shared by all of them. The full bodies come first, with mesh, ragdoll
 * and clips; then a pair of hands-only files is written per grip, from a copy of the skeleton with
 * changed finger rotations and with neither ragdoll nor clips.
 */
#include "tools/rig_generator/rig_tools.h"

#include <fstream>

void rig_write_survivors(const std::filesystem::path& rigs, const std::filesystem::path& meshes)
{
    const rig_skeleton skeleton = rig_read_skeleton(rigs / "skeleton.txt");
    const std::vector<rig_segment> segments = rig_read_body(rigs / "body.txt", skeleton);

    std::vector<std::string> clip_names;
    // The table's order becomes the clip's index in both body files, so inserting a line in the
    // middle renumbers the clips after it.
    for (const rig_line& line : rig_read_table(rigs / "clips.txt"))
        clip_names.push_back(line.word(0));

    const char* genders[2] = {"male", "female"};
    for (int gender = 0; gender < 2; ++gender)
    {
        anim_rig_file file;
        rig_write_bones(skeleton, gender, file);
        rig_write_mesh(skeleton, segments, gender, false, file);
        rig_write_ragdoll(rigs / "ragdoll.txt", skeleton, false, file);
        file.clips.resize(uint32_t(clip_names.size()));
        for (size_t c = 0; c < clip_names.size(); ++c)
            rig_write_clip(rigs / "clips" / (clip_names[c] + ".txt"), clip_names[c], skeleton, *file.clips.at(uint32_t(c)));
        rig_save(file, meshes / (std::string("survivor_") + genders[gender] + ".anim"));
    }

    // The first-person arms, one pair per grip: the same skeleton with the fingers and
    // thumbs curled round what the hands hold.
    for (const rig_line& line : rig_read_table(rigs / "hands.txt"))
    {
        // A fresh copy for each grip, so one grip's curl does not carry over into the next.
        rig_skeleton posed = skeleton;
        const float fingers = line.number(1), thumb = line.number(2);
        for (rig_bone& bone : posed.bones)
        {
            const float side = bone.mirrored ? -1.0f : 1.0f;
            for (int g = 0; g < 2; ++g)
            {
                if (bone.name == "right_fingers" || bone.name == "left_fingers")
                    bone.rotation[g] = {0, 0, fingers * side};
                // For a thumb value of 40 this is (0, -20, 40), and (0, 20, -40) on a mirrored
                // bone.
                if (bone.name == "right_fingers_2" || bone.name == "left_fingers_2")
                    bone.rotation[g] = {0, -0.5f * thumb * side, thumb * side};
            }
        }
        // A dash in the table marks the grip whose file name has no suffix.
        const std::string suffix = line.word(0) == "-" ? "" : "_" + line.word(0);
        for (int gender = 0; gender < 2; ++gender)
        {
            anim_rig_file file;
            rig_write_bones(posed, gender, file);
            rig_write_mesh(posed, segments, gender, true, file);
            rig_save(file, meshes / (std::string("survivor_") + genders[gender] + "_hands" + suffix + ".anim"));
        }
    }
    // One file stands for every rig written, for the build's bookkeeping.
    std::ofstream(meshes / "survivor_rigs.stamp") << "written\n";
}
