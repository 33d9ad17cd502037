#pragma once

#include <QString>

class QWidget;

namespace tocsinet {

class AlarmPanel;

// What screen readers are told of the alarm panel: the names of its boxes
// and of the pictures that guide the user, its players (the alarm player
// speaks, the others are hidden), and the ring.

// Names the panel's controls, once, when it is built.
void speakPanel(AlarmPanel& panel);
// The ring's state names the window, which has the focus while the alarm
// rings: "WAKE UP! - Alarm Clock".
void announceRing(QWidget& panel, const QString& state);

} // namespace tocsinet
