#pragma once

#include <QObject>

#include <array>

class QButtonGroup;

namespace tocsinet {

struct AlarmLayout;
class Button;
class Form;
class Option;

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

// The option name of a row in this layout.
QString defaultSoundOption(const AlarmLayout& layout, int row);

// The ten default sounds: green options with their Test buttons, shown by
// a Yes to the default-sounds question, with the 1024 panel's heading and
// prompt. Choosing one says which sound was chosen; a Test button says which
// spelling of its sound to play.
class DefaultSounds : public QObject {
    Q_OBJECT
public:
    // The prompt lies beneath the path box `path`.
    DefaultSounds(Form& panel, const AlarmLayout& layout, QWidget& path);

    // Shows the list, and its heading and prompt (1024).
    void showList();
    // The heading "Default Wav Files" goes (1024).
    void hideHeading();
    // The first four options are hidden, as they were (a click into the
    // alarm-time box in some layouts).
    void hideFirstOptions();
    // "Cancel": the first four options are unselected and hidden; the others
    // and the Test buttons stay as they are.
    void unselectFirstOptions();

signals:
    // The sound of a row, as a bare name.
    void chosen(const QString& file);
    // A Test button's own spelling of its row's sound, to be played.
    void tested(const QString& file);

private:
    void choose(int row);

    QButtonGroup* m_group;
    std::array<Option*, 10> m_options{};
    std::array<Button*, 10> m_tests{};
    QWidget* m_heading = nullptr; // Label8, with the heading
    QWidget* m_prompt = nullptr;  // Pickone, with the heading
};

} // namespace tocsinet
