#pragma once

namespace tocsinet {

struct AlarmLayout;
class Form;

// The alarm panel's controls from its layout's table (alarm/layouts.h), in
// the order they lie on one another, with the live time's timer (started)
// and the blinkers' timers (stopped), named as names.h spells them. The
// pictures, the players and the file lists are made by the panel and its
// features.
void buildPanelControls(Form& panel, const AlarmLayout& layout);

} // namespace tocsinet
