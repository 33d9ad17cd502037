#include "media/sndfile_audio_engine.h"

#include "media/pulse_voice.h"

namespace tocsinet {

SndfileAudioEngine::SndfileAudioEngine() : m_output(std::make_shared<PulseOutput>())
{
}

SndfileAudioEngine::~SndfileAudioEngine()
{
    m_beep.reset();
    // Voices that outlive the engine keep the output object, closed.
    m_output->shutdown();
}

std::unique_ptr<AudioVoice> SndfileAudioEngine::createVoice()
{
    return std::make_unique<PulseVoice>(m_output);
}

void SndfileAudioEngine::beep()
{
    // Like a bell, a beep asked for while one sounds adds nothing: callers
    // may beep on every tick of a fast timer.
    if (!m_beep)
        m_beep = std::make_unique<PulseVoice>(m_output);
    if (!m_beep->isPlaying())
        m_beep->playSource(beepTone(), false);
}

std::vector<Output> SndfileAudioEngine::outputs() const
{
    return m_output->outputs();
}

bool SndfileAudioEngine::noteArmed()
{
    return m_output->noteArmed();
}

void SndfileAudioEngine::raiseForRing()
{
    m_output->raiseForRing();
}

void SndfileAudioEngine::putBackAfterRing()
{
    m_output->putBackAfterRing();
}

} // namespace tocsinet
