// What screen readers are told of the welcome window: the names of its
// boxes and of the pictures that tell the power, and its red corner.

#include "startup/welcome_window.h"

#include "ui/accessible.h"

namespace tocsinet {
namespace {

const SpokenControl kSpoken[] = {
    {"Text2", Spoken::Name, "Welcome"},
    {"Text4", Spoken::Hidden},
    {"Text1", Spoken::Name, "Screen Resolution"},
    {"restxt", Spoken::Name, nullptr, "Text1"},
    {"Soundcardtxt", Spoken::Name, "Sound Card"},
    {"BatteryPower", Spoken::Name, "Power"},
    {"Text5", Spoken::Name, nullptr, "Text5"},
    {"Text3", Spoken::Name, nullptr, "Text5"},
    {"BatteryPower2", Spoken::Name, "Battery Warning"},
    {"Text7", Spoken::Name, "Test Start"},
    {"TestStartButton", Spoken::Press, "Red Corner: Start for Test"},
    {"Picture6", Spoken::Picture, "Power Socket Unplugged"},
    {"Picture7", Spoken::Picture, "Power Socket Plugged In"},
    {"Picture8", Spoken::Picture, "No Battery"},
    {"Picture9", Spoken::Picture, "Battery"},
};

} // namespace

void WelcomeWindow::speakControls()
{
    speak(*this, kSpoken);
}

} // namespace tocsinet
