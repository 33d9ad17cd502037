#pragma once

#include <QObject>

namespace tocsinet {

struct AlarmLayout;
class Form;

// The guidance blinkers and animations: groups of 200 ms timers that switch
// each other on and off, each tick setting a colour and showing one picture
// of a pair (or of four). Other features start and stop a group by enabling
// and disabling its timers.
class Blinkers : public QObject {
    Q_OBJECT
public:
    Blinkers(Form& panel, const AlarmLayout& layout);
};

} // namespace tocsinet
