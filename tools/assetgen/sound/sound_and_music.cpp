#include <stdexcept>
#include <string>

#include "tools/assetgen/registry.h"
#include "tools/assetgen/sound/effects.h"
#include "tools/assetgen/sound/encode.h"
#include "tools/assetgen/sound/engine_voice.h"
#include "tools/assetgen/sound/music.h"

namespace assetgen {

namespace {

void addAudio(Jobs& jobs, const std::string& path, sound::Samples (*make)(const std::string&), const std::string& arg, int channels) {
    const sound::AudioFormat format = sound::formatOf(path);
    jobs.push_back({path, [=](const std::filesystem::path& file) { sound::writeAudio(file, format, make(arg), channels); }});
}

sound::Samples effectSamples(const std::string& name) {
    for (const sound::Effect& e : sound::effects())
        if (name == e.name) return e.make();
    throw std::out_of_range("no effect " + name);
}

sound::Samples engineSamples(const std::string& car) {
    const int n = std::stoi(car);
    return sound::engineLoop(sound::carEngineTone(n), sound::carFiringHz(n), 1, sound::seedFrom(("motor" + car).c_str()));
}

sound::Samples musicSamples(const std::string& name) {
    const sound::Track& track = sound::musicTrack(name);
    return sound::renderLoop(sound::compose(track.style), sound::seedFrom(name.c_str()));
}

}  // namespace

void addSoundAndMusic(Jobs& jobs, const Inputs&) {
    for (const sound::Effect& e : sound::effects()) addAudio(jobs, std::string("mp3/") + e.name + ".mp3", effectSamples, e.name, 1);
    // The engine loops and the level-path loops come in both forms: the game picks one by platform.
    for (int car = 1; car <= 6; ++car)
        for (const char* ext : {".ogg", ".wav"})
            addAudio(jobs, "mp3/motor" + std::to_string(car) + ext, engineSamples, std::to_string(car), 1);
    for (const sound::Track& t : sound::musicTracks()) {
        if (t.name.rfind("loop", 0) == 0) {
            for (const char* ext : {".ogg", ".wav"}) addAudio(jobs, "musica/" + t.name + ext, musicSamples, t.name, 2);
        } else {
            addAudio(jobs, "musica/" + t.name + ".mp3", musicSamples, t.name, 2);
        }
    }
}

}  // namespace assetgen
