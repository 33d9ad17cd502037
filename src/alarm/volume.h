#pragma once

#include <QObject>

#include <array>

class QSlider;

namespace tocsinet {

struct AlarmLayout;
class Button;
class Form;
class MediaPlayer;

// The player volume, in hundredths of a decibel, for a slider position 0..10:
// -2000 at 0, -(10 - p) x 100 for 1..9, -10 at 10.
int volumeForPosition(int position);

// The volume slider `Slider1` and "Test Wav Sound" (`Testwav`). The slider
// drives the alarm player, and in the 1024 panel the confirmation and test
// players too, never the chord player. Every position the slider takes is
// applied, the start-up position as well, so the alarm rings at the volume
// the slider shows.
class Volume : public QObject {
    Q_OBJECT
public:
    // The alarm, confirmation and test players.
    Volume(Form& panel, const AlarmLayout& layout, std::array<MediaPlayer*, 3> players);

    QSlider* slider() const { return m_slider; }
    Button* testButton() const { return m_test; }

signals:
    // "Test Wav Sound": the chosen sound is to be played as it stands.
    void testPressed();

private:
    void apply(int position);

    const AlarmLayout& m_layout;
    std::array<MediaPlayer*, 3> m_players;
    QSlider* m_slider;
    Button* m_test;
};

} // namespace tocsinet
