#pragma once

#include <QObject>

namespace tocsinet {

class AlarmPanel;

// The player volume, in hundredths of a decibel, for a slider position 0..10:
// -2000 at 0, -(10 - p) x 100 for 1..9, -10 at 10.
int volumeForPosition(int position);

// The volume slider `Slider1`, "Test Wav Sound" (`Testwav`) and the ten Test
// buttons of the default sounds. The slider drives the alarm player, and in
// the 1024 panel the confirmation and test players too, never the chord
// player. Every position the slider takes is applied, the start-up position
// as well, so the alarm rings at the volume the slider shows.
class Volume : public QObject {
    Q_OBJECT
public:
    explicit Volume(AlarmPanel& panel);

private:
    void apply(int position);
    void testChosen();
    void testRow(int row);

    AlarmPanel& m_panel;
};

} // namespace tocsinet
