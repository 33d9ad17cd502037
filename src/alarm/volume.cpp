/*
 * Turns slider positions into player volumes and applies each one as the slider moves. Only the
 * alarm player follows unless the layout sets sliderDrivesAllPlayers, which adds the other two.
 */
#include "alarm/volume.h"

#include "alarm/layouts.h"
#include "alarm/names.h"
#include "media/media_player.h"
#include "ui/form.h"

#include <QSlider>

namespace tocsinet {

namespace names = panel_names;

int volumeForPosition(int position)
{
    // Out-of-range positions clamp to the ends; position 3 gives -(10 - 3) x 100 = -700, and 9
    // gives -100.
    if (position <= 0)
        return -2000;
    if (position >= 10)
        return -10;
    return -(10 - position) * 100;
}

Volume::Volume(Form& panel, const AlarmLayout& layout, std::array<MediaPlayer*, 3> players)
    : QObject(&panel), m_layout(layout), m_players(players), m_slider(panel.require<QSlider>(names::kVolume)),
      m_test(panel.require<Button>(names::kTestWav))
{
    connect(m_slider, &QSlider::valueChanged, this, &Volume::apply);
    connect(m_test, &Button::clicked, this, &Volume::testPressed);
}

void Volume::apply(int position)
{
    const int volume = volumeForPosition(position);
    m_players[0]->setVolume(volume);
    if (m_layout.behaviour.sliderDrivesAllPlayers) {
        m_players[1]->setVolume(volume);
        m_players[2]->setVolume(volume);
    }
}

} // namespace tocsinet
