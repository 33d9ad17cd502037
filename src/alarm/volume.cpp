#include "alarm/volume.h"

#include "alarm/alarm_panel.h"
#include "alarm/default_sounds.h"
#include "media/media_player.h"

#include <QSlider>

namespace tocsinet {

int volumeForPosition(int position)
{
    if (position <= 0)
        return -2000;
    if (position >= 10)
        return -10;
    return -(10 - position) * 100;
}

Volume::Volume(AlarmPanel& panel) : QObject(&panel), m_panel(panel)
{
    connect(panel.control<QSlider>("Slider1"), &QSlider::valueChanged, this, &Volume::apply);
    connect(panel.control<Button>("Testwav"), &Button::clicked, this, &Volume::testChosen);
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        if (auto* test = panel.control<Button>(QString::fromLatin1(kDefaultSounds[row].test)))
            connect(test, &Button::clicked, this, [this, row] { testRow(row); });
    }
}

void Volume::apply(int position)
{
    const int volume = volumeForPosition(position);
    m_panel.player(1)->setVolume(volume);
    if (m_panel.layout().sliderDrivesAllPlayers) {
        m_panel.player(2)->setVolume(volume);
        m_panel.player(3)->setVolume(volume);
    }
}

// The test player plays the chosen sound as it stands, unchecked.
void Volume::testChosen()
{
    m_panel.player(3)->setFileName(m_panel.control<TextBox>("txtPath")->text());
}

// A Test button makes its own spelling of the row's sound the chosen sound
// and plays it.
void Volume::testRow(int row)
{
    auto* path = m_panel.control<TextBox>("txtPath");
    path->setText(QString::fromLatin1(kDefaultSounds[row].testFile));
    m_panel.player(3)->setFileName(path->text());
}

} // namespace tocsinet
