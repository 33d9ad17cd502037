#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>

class QWidget;

namespace tocsinet {

class AlarmPanel;

// The choice of the alarm sound from the disk: "Pick Wav File Path" and its
// default-sounds question, the drive, folder and file lists with their
// pattern, the path box `txtPath` (the chosen sound itself) and `Command3`
// ("Change Wav File" or "Cancel").
class SoundPicker : public QObject {
    Q_OBJECT
public:
    explicit SoundPicker(AlarmPanel& panel);

private:
    void pickClicked();
    void driveChanged();
    void folderChanged();
    void patternChanged();
    void fileClicked();
    void pathClicked();
    void pathGotFocus();
    void command3Clicked();

    AlarmPanel& m_panel;
};

// The question "Pick Wav File Path" asks, its lines joined by CR LF.
QString defaultSoundsQuestion();

// Steps shared with the default sounds.

// Tests that `file` can be opened, with the busy pointer while it does. On
// failure it beeps and the caption reads "FileView [Invalid file]".
bool testSoundFile(AlarmPanel& panel, const QString& file);

// A sound that passed its test becomes the chosen sound: `Label3` says so at
// `label3Points`, the confirmation sound plays when the clock window asks for
// sound checks, and the panel moves on to the time entry with `text2` in the
// alarm-time box.
void acceptSound(AlarmPanel& panel, const QString& sound, double label3Points, const QString& text2);

// Hides controls; a hidden control that held the keyboard focus gives it up
// rather than passing it on to the next one, which might be the path box
// (whose focus empties the chosen sound).
void hideQuietly(const AlarmPanel& panel, std::initializer_list<const char*> names);
void hideQuietly(QWidget* widget);

} // namespace tocsinet
