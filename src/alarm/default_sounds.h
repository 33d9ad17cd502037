#pragma once

#include <QObject>

#include <array>

namespace tocsinet {

class AlarmPanel;

// One row of the default-sound list: the option, the sound it chooses (also
// its caption), and the Test button beside it with the spelling it plays.
struct DefaultSound {
    const char* option;
    const char* file;
    const char* test;
    const char* testFile;
};

// Top to bottom. Three Test buttons spell their file differently (rows 2, 6
// and 9); the lookup ignores letter case, so they play the option's file.
// The option of row 2 is named per layout (`OptionBigben`/`OptionBigBen`).
extern const std::array<DefaultSound, 10> kDefaultSounds;

// The ten default sounds: green options with their Test buttons, shown by
// a Yes to the default-sounds question. Choosing one tests the file (a bare
// name, looked up in the working directory and then the sound folders) and
// makes it the chosen sound.
class DefaultSounds : public QObject {
    Q_OBJECT
public:
    explicit DefaultSounds(AlarmPanel& panel);

private:
    void choose(int row);

    AlarmPanel& m_panel;
};

// The option name of a row in this panel.
QString defaultSoundOption(const AlarmPanel& panel, int row);

// Shows the list, its heading and prompt (1024) and the hands beside it.
void showDefaultSoundList(AlarmPanel& panel);
// "Cancel": the first four options are unselected and hidden; the others
// and the Test buttons stay as they are.
void hideFirstDefaultSounds(AlarmPanel& panel);

} // namespace tocsinet
