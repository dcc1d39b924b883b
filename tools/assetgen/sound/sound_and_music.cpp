#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/assetgen/registry.h"
#include "tools/assetgen/sound/effects.h"
#include "tools/assetgen/sound/encode.h"
#include "tools/assetgen/sound/engine_voice.h"
#include "tools/assetgen/sound/music.h"

namespace assetgen {

namespace {

void addAudio(Jobs& jobs, const std::string& path, sound::Samples (*make)(const std::string&),
              const std::string& arg, int channels) {
    const sound::AudioFormat format = sound::formatOf(path);
    jobs.push_back({path, [=](const std::filesystem::path& file) {
                        sound::writeAudio(file, format, make(arg), channels);
                    }});
}

sound::Samples effectSamples(const std::string& name) {
    for (const sound::Effect& e : sound::effects())
        if (name == e.name) return e.make();
    throw std::out_of_range("no effect " + name);
}

sound::Samples engineSamples(const std::string& car) {
    const int n = std::stoi(car);
    return sound::engineLoop(sound::carEngineTone(n), sound::carFiringHz(n), 1,
                             sound::seedFrom(("motor" + car).c_str()));
}

sound::Samples musicSamples(const std::string& name) {
    const sound::Track& track = sound::musicTrack(name);
    return sound::renderLoop(sound::compose(track.style), sound::seedFrom(name.c_str()));
}

// The two forms of a level-path loop are one render: the first job to ask makes it, the second
// takes it and lets it go, so a later run of the same jobs renders afresh.
class SharedRender {
public:
    explicit SharedRender(std::string name) : m_name(std::move(name)) {}
    std::shared_ptr<const sound::Samples> take() {
        std::lock_guard lock(m_mutex);
        std::shared_ptr<const sound::Samples> s =
            m_samples ? m_samples : std::make_shared<const sound::Samples>(musicSamples(m_name));
        m_samples = m_samples ? nullptr : s;
        return s;
    }

private:
    std::string m_name;
    std::mutex m_mutex;
    std::shared_ptr<const sound::Samples> m_samples;
};

void addLevelPathLoop(Jobs& jobs, const std::string& name) {
    auto render = std::make_shared<SharedRender>(name);
    jobs.push_back({"musica/" + name + ".ogg", [render](const std::filesystem::path& file) {
                        sound::writeAudio(file, sound::AudioFormat::Ogg, *render->take(), 2);
                    }});
    // A minute of plain wav is large: at half the rate it takes half the room, and the music
    // has next to nothing above the 11 kHz that the lower rate still carries.
    jobs.push_back({"musica/" + name + ".wav", [render](const std::filesystem::path& file) {
                        sound::writeAudio(file, sound::AudioFormat::Wav, sound::halfRateLoop(*render->take()),
                                          2, sound::kSampleRate / 2);
                    }});
}

}  // namespace

void addSoundAndMusic(Jobs& jobs, const Inputs&) {
    // The engine loops and the level-path loops come in both forms: the game picks one by platform.
    for (const sound::Track& t : sound::musicTracks()) {
        if (t.name.rfind("loop", 0) == 0)
            addLevelPathLoop(jobs, t.name);
        else
            addAudio(jobs, "musica/" + t.name + ".mp3", musicSamples, t.name, 2);
    }
    for (const sound::Effect& e : sound::effects())
        addAudio(jobs, std::string("mp3/") + e.name + ".mp3", effectSamples, e.name, 1);
    for (int car = 1; car <= 6; ++car)
        for (const char* ext : {".ogg", ".wav"})
            addAudio(jobs, "mp3/motor" + std::to_string(car) + ext, engineSamples, std::to_string(car), 1);
}

}  // namespace assetgen
