/*
 * Registers the jobs that produce the particle emitter definitions, their textures and the font
 * files. Definitions are copied unchanged, but only after their keys and texture name have been
 * checked; textures go through imageJob, and the fonts and their licence are copied from system
 * folders. The copies read their sources when the job runs, not while registering, so an absent or
 * malformed file surfaces as an exception from that job.
 */
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/assetgen/draw/image_job.h"
#include "tools/assetgen/draw/text.h"
#include "tools/assetgen/emitters/particle_textures.h"
#include "tools/assetgen/registry.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Every emitter the game loads; the definitions are written by hand under assets/emitters/.
const char* const kEmitters[] = {
    "barro1_d", "barro1_t",   "barro2_d", "barro2_t",  "barro3_d",  "barro3_t", "barro4_d",
    "barro4_t", "confeti",    "erupcion", "fuego",     "geiser",    "humo",     "lava",
    "lluvia",   "lluviamini", "nieve",    "nievemini", "nobattery", "smoke",
};

// The keys every particle loader reads; a definition without one is a mistake, not a default.
const char* const kRequiredKeys[] = {
    "maxParticles",
    "particleLifespan",
    "particleLifespanVariance",
    "angle",
    "angleVariance",
    "speed",
    "speedVariance",
    "gravityx",
    "gravityy",
    "radialAcceleration",
    "tangentialAcceleration",
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "finishParticleSizeVariance",
    "rotationStart",
    "rotationEnd",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "blendFuncSource",
    "blendFuncDestination",
    "emitterType",
    "duration",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
    "textureFileName",
};

// Used for the Regular cut only; the bold file comes from kGameFontFile, so the copied font is the
// same one Font loads by default.
const fs::path kFontDir = "/usr/share/fonts/opentype/league-spartan";
const fs::path kFontLicence = "/usr/share/doc/fonts-league-spartan/copyright";

// Binary mode returns the bytes unchanged; an empty file gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This also catches a failed open, since the stream stays in its failed state through the
    // write.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Exact, case-sensitive match against the same table that addEmittersAndFont makes its texture
// jobs from, so an accepted name has a job that draws it.
bool isDrawnTexture(const std::string& name) {
    for (const ParticleTexture& t : particleTextures())
        if (name == t.file) return true;
    return false;
}

// Checks a definition before it ships, then copies it byte for byte.
void copyEmitter(const fs::path& source, const fs::path& file) {
    // The text is kept beside the parsed form, which serves only the checks, so formatting and
    // number spelling survive the copy.
    const std::string text = readFile(source);
    // Malformed JSON throws here. A document that is not an object parses, but then fails on the
    // first required key.
    const nlohmann::json def = nlohmann::json::parse(text);
    for (const char* key : kRequiredKeys)
        if (!def.contains(key)) throw std::runtime_error(source.string() + " lacks " + key);
    // The key loop has to run first, because operator[] on a const object requires the key to
    // exist. A value that is not a string throws and fails the job too.
    if (!isDrawnTexture(def["textureFileName"].get<std::string>()))
        throw std::runtime_error(source.string() + " names a texture that is not drawn");
    writeFile(file, text);
}

void copyFrom(const fs::path& source, const fs::path& file) {
    writeFile(file, readFile(source));
}

}  // namespace

void addEmittersAndFont(Jobs& jobs, const Inputs& in) {
    for (const char* name : kEmitters) {
        const fs::path source = in.dir / "emitters" / (std::string(name) + ".json");
        // The source path is captured by value, as the job runs long after this loop variable is
        // gone.
        jobs.push_back(
            {std::string(name) + ".json", [source](const fs::path& file) { copyEmitter(source, file); }});
    }
    for (const ParticleTexture& t : particleTextures())
        jobs.push_back(imageJob(t.file, t.width, t.height, ImageFormat::Png,
                                [draw = t.draw](Canvas& c) { draw(c.cr()); }));
    // "Coluna" is League Spartan Bold; the level editor's system font is its Regular cut.
    jobs.push_back({"Coluna.otf", [](const fs::path& file) { copyFrom(kGameFontFile, file); }});
    jobs.push_back({"Coluna-LICENSE.txt", [](const fs::path& file) { copyFrom(kFontLicence, file); }});
    jobs.push_back({"SystemFont.otf",
                    [](const fs::path& file) { copyFrom(kFontDir / "LeagueSpartan-Regular.otf", file); }});
}

}  // namespace assetgen
