/*
 * Builds the ten default-sound options and their Test buttons from one table. The rows sit 240
 * twips apart, counted from the layout's first option and first Test button, and some layouts add
 * a heading and a "Pick One!" prompt. The options form their own exclusive group. A click on an
 * option checks its row, hides the whole list and emits `chosen` with the row's file; a Test
 * button emits `tested` with its play file. `showList` brings the list back, and the two "first
 * options" methods act on rows 0 to 3 alone.
 */
#include "alarm/default_sounds.h"

#include "alarm/layouts.h"
#include "alarm/names.h"
#include "ui/form.h"

#include <QButtonGroup>

namespace tocsinet {

namespace names = panel_names;

namespace {

// Row n lies n × 240 twips below row 0; row 6 lies 1440 below.
constexpr int kRowStep = 240; // twips from one row to the next
// This row grows leftwards by the layout's extension and keeps its right edge.
constexpr int kAoogahRow = 6;
constexpr int kGapBeforeTest = 2; // pixels between an option's text and its Test button

TwipsRect rowOf(const TwipsRect& first, int row)
{
    return {first.left, first.top + row * kRowStep, first.width, first.height};
}

} // namespace

// Row 1's object name comes from the layout; every other row's comes from the table.
QString defaultSoundOption(const AlarmLayout& layout, int row)
{
    if (row == 1)
        return QString::fromLatin1(layout.bigBenOptionName);
    return QString::fromLatin1(kDefaultSounds[row].option);
}

// Columns: option name, file shown and chosen, Test button name, file the Test button plays. For
// some rows the last column differs from the second only in letter case.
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

DefaultSounds::DefaultSounds(Form& panel, const AlarmLayout& layout, QWidget& path)
    : QObject(&panel), m_group(new QButtonGroup(this))
{
    // The ten options are one group of their own, apart from the panel's
    // hidden "Snooze" option.
    m_group->setObjectName(QStringLiteral("DefaultSoundGroup"));
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        TwipsRect place = rowOf(layout.firstOption, row);
        if (row == kAoogahRow) {
            place.left -= layout.aoogahLeftExtension;
            place.width += layout.aoogahLeftExtension;
        }
        // Built hidden; `showList` shows the rows.
        const ControlSpec spec = {.kind = Kind::Option, .rect = place, .back = 0x008000, .font = layout.optionFont,
                                  .text = kDefaultSounds[row].file, .visible = false};
        auto* option = static_cast<Option*>(panel.build(spec));
        option->setObjectName(defaultSoundOption(layout, row));
        // The button's id in the group is its row.
        m_group->addButton(option, row);
        connect(option, &Option::clicked, this, [this, row] { choose(row); });
        m_options[row] = option;
    }
    // The Test buttons lie over the right end of their options, whose texts
    // end before them.
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        const ControlSpec test = {.name = kDefaultSounds[row].test, .kind = Kind::Button,
                                  .rect = rowOf(layout.firstTest, row), .back = 0x008000, .text = "Test",
                                  .visible = false};
        auto* button = static_cast<Button*>(panel.build(test));
        Option* option = m_options[row];
        // The right margin is the overlap plus 2 pixels. With an option whose right edge is at 200
        // and a button at 180, the overlap is 21 and the margin 23, so the text ends before the
        // button.
        option->setTextMargins({0, 0, option->geometry().right() + 1 - button->x() + kGapBeforeTest, 0});
        const QString file = QString::fromLatin1(kDefaultSounds[row].testFile);
        connect(button, &Button::clicked, this, [this, file] { emit tested(file); });
        // Each Test button tells which sound it plays, and follows its
        // option on the keyboard.
        button->setAccessibleName(QStringLiteral("Test ") + option->text());
        QWidget::setTabOrder(option, button);
        m_tests[row] = button;
    }
    if (layout.behaviour.hasDefaultHeading) {
        const ControlSpec heading[] = {
            {.name = names::kDefaultHeading, .kind = Kind::Label, .rect = layout.label8, .fore = 0xFFFFFF, .back = 0x008000,
             .font = sans(8.25, true), .text = "Default Wav Files", .align = Qt::AlignCenter, .border = true,
             .visible = false},
            {.name = names::kPickOne, .kind = Kind::TextBox, .rect = layout.pickone, .fore = 0xFF0000, .back = 0x000000,
             .font = sans(12, true), .text = "Pick One!", .visible = false},
        };
        panel.build(heading);
        m_heading = panel.require(names::kDefaultHeading);
        // A prompt, not an entry; the path box lies over it.
        auto* prompt = panel.require<TextBox>(names::kPickOne);
        prompt->setReadOnly(true);
        prompt->setFocusPolicy(Qt::NoFocus);
        // The path box stays over the prompt.
        prompt->stackUnder(&path);
        m_prompt = prompt;
    }
}

void DefaultSounds::choose(int row)
{
    m_options[row]->setChecked(true);
    for (int other = 0; other < int(kDefaultSounds.size()); ++other) {
        hideQuietly(m_options[other]);
        hideQuietly(m_tests[other]);
    }
    hideHeading();
    // Emits the file from the second column, not the Test button's play file.
    emit chosen(QString::fromLatin1(kDefaultSounds[row].file));
}

void DefaultSounds::showList()
{
    for (int row = 0; row < int(kDefaultSounds.size()); ++row) {
        m_options[row]->show();
        m_tests[row]->show();
    }
    // The prompt and the heading are set together, only when the layout has a heading, so this one
    // check covers both.
    if (m_prompt) {
        m_prompt->show();
        m_heading->show();
    }
}

void DefaultSounds::hideHeading()
{
    hideQuietly(m_heading);
}

void DefaultSounds::hideFirstOptions()
{
    // Hides rows 0 to 3 but leaves their checked state as it was.
    for (int row = 0; row < 4; ++row)
        m_options[row]->hide();
}

void DefaultSounds::unselectFirstOptions()
{
    // An option of an exclusive group cannot be unselected by itself.
    m_group->setExclusive(false);
    for (int row = 0; row < 4; ++row) {
        m_options[row]->setChecked(false);
        hideQuietly(m_options[row]);
    }
    // Exclusivity comes back, so the ten options stay one choice again.
    m_group->setExclusive(true);
}

} // namespace tocsinet
