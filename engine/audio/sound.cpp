#include "engine/audio/sound.h"

#include <AL/al.h>

namespace engine::audio {

Sound::~Sound() {
    // A dropped handle frees its buffer; once the Audio is gone it has freed it already.
    if (m_buffer != 0 && !m_owner.expired()) {
        ALuint buffer = m_buffer;
        alDeleteBuffers(1, &buffer);
    }
}

}  // namespace engine::audio
