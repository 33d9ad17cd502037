#include "alarm/default_sounds.h"

#include "alarm/alarm_panel.h"
#include "alarm/file_lists.h"
#include "alarm/sound_picker.h"

#include <QButtonGroup>

namespace tocsinet {
namespace {

constexpr int kRowStep = 240; // twips from one row to the next
constexpr int kAoogahRow = 6;
constexpr int kGapBeforeTest = 2; // pixels between an option's text and its Test button

TwipsRect rowOf(const TwipsRect& first, int row)
{
    return {first.left, first.top + row * kRowStep, first.width, first.height};
}

} // namespace

const std::array<DefaultSound, 10> kDefaultSounds = {{
    {"OptionAlarm", "Alarm.wav", "Test1", "Alarm.wav"},
    {"OptionBigBen", "BigBen.wav", "Test2", "Bigben.wav"},
    {"OptionRooster", "Rooster.wav", "Test3", "Rooster.wav"},
    {"OptionCuckoo", "Cuckoo.wav", "Test4", "Cuckoo.wav"},
    {"OptionGlass", "Glass.wav", "Test5", "Glass.wav"},
    {"OptionAlarmBeep", "AlarmBeep.wav", "Test6", "Alarmbeep.wav"},
    {"OptionAoogah", "Aoogah.wav", "Test7", "Aoogah.wav"},
    {"OptionBuzzerX", "BuzzerX.wav", "Test8", "BuzzerX.wav"},
    {"OptionCarHornX", "CarHornX.wav", "Test9", "CarhornX.wav"},
    {"OptionRooster2", "Rooster2.wav", "Test10", "Rooster2.wav"},
}};

QString defaultSoundOption(const AlarmPanel& panel, int row)
{
    if (row == 1)
        return QString::fromLatin1(panel.layout().bigBenOptionName);
    return QString::fromLatin1(kDefaultSounds[row].option);
}

DefaultSounds::DefaultSounds(AlarmPanel& panel) : QObject(&panel), m_panel(panel)
{
    const AlarmLayout& layout = panel.layout();
    // The ten options are one group of their own, apart from the panel's
    // hidden "Snooze" option.
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("DefaultSoundGroup"));
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        TwipsRect place = rowOf(layout.firstOption, row);
        if (row == kAoogahRow) {
            place.left -= layout.aoogahLeftExtension;
            place.width += layout.aoogahLeftExtension;
        }
        const ControlSpec spec = {.kind = Kind::Option, .rect = place, .back = 0x008000, .font = layout.optionFont,
                                  .text = kDefaultSounds[row].file, .visible = false};
        auto* option = static_cast<Option*>(panel.build(spec));
        option->setObjectName(defaultSoundOption(panel, row));
        group->addButton(option, row);
        connect(option, &Option::clicked, this, [this, row] { choose(row); });
    }
    // The Test buttons lie over the right end of their options, whose texts
    // end before them.
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        const ControlSpec test = {.name = kDefaultSounds[row].test, .kind = Kind::Button,
                                  .rect = rowOf(layout.firstTest, row), .back = 0x008000, .text = "Test",
                                  .visible = false};
        auto* button = panel.build(test);
        auto* option = panel.control<Option>(defaultSoundOption(panel, row));
        option->setTextMargins({0, 0, option->geometry().right() + 1 - button->x() + kGapBeforeTest, 0});
    }
    if (layout.hasDefaultHeading) {
        const ControlSpec heading[] = {
            {.name = "Label8", .kind = Kind::Label, .rect = layout.label8, .fore = 0xFFFFFF, .back = 0x008000,
             .font = sans(8.25, true), .text = "Default Wav Files", .align = Qt::AlignCenter, .border = true,
             .visible = false},
            {.name = "Pickone", .kind = Kind::TextBox, .rect = layout.pickone, .fore = 0xFF0000, .back = 0x000000,
             .font = sans(12, true), .text = "Pick One!", .visible = false},
        };
        panel.build(heading);
        // A prompt, not an entry; the path box lies over it.
        auto* prompt = panel.control<TextBox>("Pickone");
        prompt->setReadOnly(true);
        prompt->setFocusPolicy(Qt::NoFocus);
        prompt->stackUnder(panel.control<QWidget>("txtPath"));
    }
}

void DefaultSounds::choose(int row)
{
    AlarmPanel& panel = m_panel;
    const QString file = QString::fromLatin1(kDefaultSounds[row].file);
    panel.control<QWidget>("Testwav")->setEnabled(true);
    panel.control<Option>(defaultSoundOption(panel, row))->setChecked(true);
    for (int other = 0; other < int(kDefaultSounds.size()); ++other) {
        hideQuietly(panel.control<QWidget>(defaultSoundOption(panel, other)));
        hideQuietly(panel.control<QWidget>(QString::fromLatin1(kDefaultSounds[other].test)));
    }
    hideQuietly(panel, {"Label8"});
    if (!testSoundFile(panel, panel.platform().files.resolve(file)))
        return;
    acceptSound(panel, file, 18, QStringLiteral("Click Here to Enter Alarm Time"));
}

void showDefaultSoundList(AlarmPanel& panel)
{
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        panel.control<QWidget>(defaultSoundOption(panel, row))->show();
        panel.control<QWidget>(QString::fromLatin1(kDefaultSounds[row].test))->show();
    }
    showControls(panel, {"Pickone", "Label8", "Righthand3", "Righthand4"}, true);
}

void hideFirstDefaultSounds(AlarmPanel& panel)
{
    auto* group = panel.findChild<QButtonGroup*>(QStringLiteral("DefaultSoundGroup"));
    // An option of an exclusive group cannot be unselected by itself.
    group->setExclusive(false);
    for (int row = 0; row < 4; ++row) {
        auto* option = panel.control<Option>(defaultSoundOption(panel, row));
        option->setChecked(false);
        hideQuietly(option);
    }
    group->setExclusive(true);
}

} // namespace tocsinet
