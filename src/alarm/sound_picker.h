#pragma once

#include <QObject>
#include <QString>

#include <array>

class QComboBox;
class QWidget;

namespace tocsinet {

struct AlarmLayout;
class Button;
class DirList;
class DriveList;
class FileList;
class FolderReader;
class Form;
class Label;
class TextBox;
class Timer;

// The question "Pick Wav File Path" asks, its lines joined by CR LF.
QString defaultSoundsQuestion();

// The choice of the alarm sound from the disk: "Pick Wav File Path"
// (`cmdChange`) and its default-sounds question, the drive, folder and file
// lists with their pattern, the path box (`txtPath`, the chosen sound
// itself: its two looks, and what it does when the user goes into it), the
// test that a sound file opens (with the window's caption "FileView [...]"),
// and the sound's status line (`Label3`).
class SoundPicker : public QObject {
    Q_OBJECT
public:
    SoundPicker(Form& panel, const AlarmLayout& layout, TextBox& path);

    // Shown again, the lists show what the disk holds now.
    void showLists();
    // Hidden, a list that held the keyboard passes it on, as hiding does;
    // hidden quietly, it gives it up (the next control might be the path
    // box, whose focus empties the chosen sound).
    void hideLists();
    void hideListsQuietly();
    // Whether `file` opens, with the busy pointer while it is tried; one
    // that does not beeps, and the caption reads "FileView [Invalid file]".
    bool testFile(const QString& file);
    // A sound that passed its test is taken: in the path box, in the chosen
    // look, its status line "Wav File is SET" at `points`, the lists and
    // their guidance gone.
    void take(const QString& sound, double points);
    // Back to the choice of a sound, the chosen one kept in the path box in
    // the choosing look: the lists again (`reopenLists`), or "Pick Wav File
    // Path" shown and blinking.
    void chooseAgain(bool reopenLists);
    // The time entry takes over: the lists and "Pick Wav File Path" go, the
    // path box shows the chosen look. Set Alarm locks the choice as it is.
    void putAway();
    void lock();
    // The path box in its two looks: red on black while a sound is chosen,
    // white on green while one is being chosen.
    void showPathChosen();
    void showPathForChoosing();

    // The status line: the sound is set, or not (in one of three spellings).
    void showSoundSet(double points);
    void showSoundNotSet(const char* text);
    void colourStatus(const QColor& colour);

    Button* pickButton() const { return m_pick; }
    // The guidance to "Pick Wav File Path" (`Timer5`, `Timer6`, the hands
    // `Righthand`, `Righthand2`) and to the sounds (`Timer11`, `Timer12`,
    // `Righthand3`, `Righthand4`): whoever wants them asks here.
    void runPickBlinker(bool run);
    void showPickHands(bool shown);
    void stopListBlinker();
    void showListHands();

signals:
    // The answer to the question: the default sounds, or a file of the
    // user's own from the lists.
    void defaultSoundsWanted();
    void ownFileWanted();
    // A file clicked in the file list, with its folder, shown in the
    // window's caption as "FileView [path]" while it is tried.
    void fileChosen(const QString& path);

private:
    void pickClicked();
    void driveChanged();
    void folderChanged();
    void patternChanged();
    void fileClicked();
    void pathClicked();
    void lateAnswer();
    std::array<QWidget*, 4> lists() const;

    Form& m_panel;
    const AlarmLayout& m_layout;
    TextBox& m_path;
    Button* m_pick;        // cmdChange
    Label* m_status;       // Label3
    std::array<Timer*, 2> m_pickBlink;
    std::array<Timer*, 2> m_listBlink;
    std::array<QWidget*, 2> m_pickHands;
    std::array<QWidget*, 2> m_listHands;
    FolderReader* m_reader; // reads the folders off the interface thread
    DriveList* m_drives;   // DriveList
    DirList* m_folders;    // DirList
    FileList* m_files;     // FileList
    QComboBox* m_pattern;  // PatternCombo
};

} // namespace tocsinet
