#include "alarm/panel_controls.h"

#include "alarm/colours.h"
#include "alarm/layouts.h"
#include "alarm/names.h"
#include "platform/timer.h"
#include "ui/form.h"

#include <QSlider>

namespace tocsinet {

namespace names = panel_names;

namespace {

constexpr Qt::Alignment kCentred = Qt::AlignCenter;

// The blinkers' timers, 200 ms each, stopped at start-up.
constexpr std::array kBlinkerPairs = {names::kWakeBlink, names::kPickBlink, names::kTimeBlink, names::kListBlink,
                                      names::kMinutesBlink};
constexpr int kBlinkInterval = 200;

} // namespace

void buildPanelControls(Form& panel, const AlarmLayout& l)
{
    // The filled frame lies beneath its caption; the outline frames lie over
    // the captions they surround, so that no caption hides a frame's line.
    // Shapes and labels lie beneath the pictures, which lie beneath the
    // buttons and boxes.
    panel.build({.name = names::kAutoFrame, .kind = Kind::Rectangle, .rect = l.autoSnoozeFrame, .fore = 0x00C0C0,
                 .back = l.autoSnoozeFrameBack, .border = true, .visible = false});
    const ControlSpec labels[] = {
        {.name = names::kLiveTime, .kind = Kind::Label, .rect = l.lblTime, .fore = 0x80FFFF, .back = 0x404040,
         .font = sans(24), .align = kCentred},
        {.name = names::kMinutesCaption, .kind = Kind::Label, .rect = l.label1, .fore = 0xC0C0C0, .text = "Minutes of SnoozeTime",
         .align = kCentred},
        {.name = names::kStatus, .kind = Kind::Label, .rect = l.label2, .fore = 0x00C0C0, .font = l.label2Font,
         .align = kCentred},
        {.name = names::kSoundStatus, .kind = Kind::Label, .rect = l.label3, .fore = 0x000000, .font = l.label3Font,
         .text = "Wav file is SET", .align = kCentred},
        {.name = names::kAbout, .kind = Kind::Label, .rect = l.label4, .fore = 0xC0C0C0, .text = "About Tocsinet",
         .align = kCentred},
        {.name = names::kVolumeCaption, .kind = Kind::Label, .rect = l.label5, .fore = 0x00FFFF, .font = l.label5Font,
         .text = "Alarm Volume", .align = kCentred},
        {.name = names::kNotice, .kind = Kind::Label, .rect = l.label6, .fore = 0xFF0000, .font = l.label6Font,
         .align = kCentred},
        {.name = names::kAutoCaption, .kind = Kind::Label, .rect = l.autoSnoozeText, .fore = 0x00C0C0,
         .text = l.autoSnoozeCaption, .align = kCentred, .visible = false},
    };
    panel.build(labels);
    const ControlSpec frames[] = {
        {.name = names::kMinutesFrame, .kind = Kind::Rectangle, .rect = l.shape1, .fore = 0xC0C0C0, .back = kNoColour,
         .border = true},
        {.name = names::kVolumeFrame, .kind = Kind::Rectangle, .rect = l.shape2, .fore = 0xC0C0C0, .back = kNoColour,
         .border = true},
    };
    panel.build(frames);
    const ControlSpec boxes[] = {
        {.name = names::kPick, .kind = Kind::Button, .rect = l.cmdChange, .back = kGreen, .font = l.cmdChangeFont,
         .text = "Pick Wav File Path", .tooltip = "Choose a New WAV File Path"},
        {.name = names::kCancel, .kind = Kind::Button, .rect = l.command3, .back = kGreen, .font = sans(13.5, true),
         .text = l.command3Text, .tooltip = "Cancel the Alarm"},
        {.name = names::kSetAlarm, .kind = Kind::Button, .rect = l.command2, .back = kGreen, .font = l.command2Font,
         .text = "Set Alarm"},
        {.name = names::kSnooze, .kind = Kind::Button, .rect = l.command1, .back = 0x404040, .font = l.command1Font,
         .text = "Snooze", .tooltip = "Space Bar is also Snooze Button"},
        {.name = names::kTimeBox, .kind = Kind::TextArea, .rect = l.text2, .fore = 0xFFFFFF, .align = Qt::AlignHCenter,
         .border = true, .tooltip = l.text2Tooltip},
        {.name = names::kMinutes, .kind = Kind::TextBox, .rect = l.text1, .fore = 0xFFFFFF, .text = "9", .align = kCentred,
         .border = true, .tooltip = "Choose number of Minutes of Snooze Time"},
        {.name = names::kTestWav, .kind = Kind::Button, .rect = l.testwav, .back = kGreen, .font = l.testwavFont,
         .text = "Test Wav Sound"},
        {.name = names::kPath, .kind = Kind::TextBox, .rect = l.txtPath, .fore = 0xFF0000, .font = l.txtPathFont,
         .border = true, .visible = false, .tooltip = l.txtPathTooltip},
        {.name = names::kAutoCheck, .kind = Kind::CheckBox, .rect = l.snoozecheck, .fore = 0xFFFFFF, .back = kGreen,
         .font = l.snoozecheckFont, .text = "With  Automatic Snooze"},
        {.name = names::kHint, .kind = Kind::TextBox, .rect = l.snoozebar, .fore = 0xFFFFFF, .font = l.snoozebarFont,
         .align = kCentred, .visible = false},
        {.name = names::kAutoSeconds, .kind = Kind::TextBox, .rect = l.autoSnoozetime, .fore = 0x80FFFF, .text = "10",
         .align = kCentred, .border = true, .visible = false},
    };
    // The hidden "Snooze" option: first in the tab order, it never takes
    // the focus; the Snooze button comes second.
    QWidget* snoozeOption = panel.build({.name = names::kSnoozeOption, .kind = Kind::Option, .rect = {},
                                         .font = l.snoozebtnFont, .text = "Snooze", .visible = false});
    snoozeOption->setEnabled(false);
    panel.build(boxes);
    QWidget::setTabOrder(snoozeOption, panel.require(names::kSnooze));
    // The wide panels' hint reaches into the left edge of WAKE UP!.
    panel.require(names::kHint)->stackUnder(panel.require(names::kSetAlarm));
    panel.require(names::kAutoSeconds)->setCursor(Qt::ArrowCursor);

    auto* slider = new QSlider(Qt::Horizontal, &panel);
    slider->setObjectName(QString::fromLatin1(names::kVolume));
    slider->setRange(0, 10);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    panel.place(slider, l.slider1);

    // The live time, ticking just after each second; the 1024 panel and the
    // narrower ones keep it above their top edge, unseen, but it works the
    // same. It sleeps while the panel cannot be seen.
    Timer* live = panel.addTimer(names::kLiveTimer, 1000, false);
    live->setWallPhase(1);
    live->setDisplayOnly(&panel);
    live->start();
    // The blinkers only change what the panel shows.
    for (const auto& pair : kBlinkerPairs) {
        for (const char* name : pair)
            panel.addTimer(name, kBlinkInterval, false)->setDisplayOnly(&panel);
    }
    for (const char* name : names::kSnoozeBlink)
        panel.addTimer(name, kBlinkInterval, false)->setDisplayOnly(&panel);
}

} // namespace tocsinet
