#pragma once

#include "alarm/mounts.h"
#include "ui/row_list.h"

#include <QComboBox>
#include <QHash>
#include <QStringList>

namespace tocsinet {

class FolderReader;
struct FolderContents;

// The three lists of the sound picker: drives, folders, files. Each keeps
// its place as a path and reports a change the way the forms' lists do. They
// never throw or report: a folder that cannot be read or has gone is simply
// not entered. Folders are read through a FolderReader, so that a file
// system that does not answer cannot hold the program up: its drive and
// folders show " (not responding)" until it answers.

// The mounted volumes, "/" first. A drive's "current folder" is the last
// folder visited on it (its root at first).
class DriveList : public QComboBox {
    Q_OBJECT
public:
    DriveList(QWidget* parent, const FolderReader& reader);

    // The volumes a user keeps files on: "/" and the real mounts (USB
    // sticks, other disks, network shares), without the system's pseudo file
    // systems, read from the kernel's mount table without touching any. A
    // share that no longer answers is listed all the same, and marked as not
    // responding once the lists find it so.
    static QStringList drivesOf(const MountTable& table = MountTable::ofThisProcess());

    // Replaces the drives offered (the mounted ones at first).
    void setDrives(const QStringList& roots);
    QStringList drives() const;
    // The root of the chosen drive.
    QString drive() const;
    // The drive that holds `folder`: the longest root that contains it.
    QString driveOf(const QString& folder) const;
    // Shows the drive of `folder` without reporting a change.
    void showDriveOf(const QString& folder);

    // Where the folder list should go for this drive.
    QString currentFolderOn(const QString& drive) const;
    void rememberFolder(const QString& folder);

signals:
    // The user picked another drive.
    void changed();

private:
    void markNotResponding();

    const FolderReader& m_reader;
    QHash<QString, QString> m_lastFolder;
};

// A folder list: the current folder's parents from the root down, the
// folder itself, then its sub-folders; a double click or Enter enters one.
class DirList : public RowList {
    Q_OBJECT
public:
    DirList(QWidget* parent, FolderReader& reader);

    QString path() const { return m_path; }
    // The files of the folder shown, as it was last read.
    const QStringList& files() const { return m_files; }
    // Moves to `folder` and reports the change; false, with nothing changed,
    // when the folder is missing, may not be read, or does not answer in time.
    // Then it is awaited: when its answer comes, the list moves there unless
    // it was asked for another folder meanwhile.
    bool setPath(const QString& folder);
    bool awaiting() const { return !m_awaited.isEmpty(); }
    // Reads the folder again; when it has gone, moves to the nearest folder
    // above it that is still there. A folder that does not answer stays as
    // it was shown.
    void refresh();

signals:
    void changed();

private:
    void enter(QListWidgetItem* item);
    void show(const QString& folder, const FolderContents& contents);
    void list();
    void lateAnswer(const QString& folder, const FolderContents& contents);
    void markNotResponding();

    FolderReader& m_reader;
    QString m_path;
    QStringList m_subFolders;
    QStringList m_files;
    QString m_awaited;
};

// A file list: the files of one folder that match a pattern ("*.wav", or
// several joined by ";"), letter case ignored, sorted by name. A click or
// Enter on a file reports Click. It is handed the folder's files by whoever
// read the folder.
class FileList : public RowList {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent);

    // The folder as it was given: a root keeps its trailing "/".
    QString path() const { return m_path; }
    void setFolder(const QString& folder, const QStringList& files);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    // The real name of the selected file (names are shown with line breaks
    // replaced), empty when none is selected.
    QString fileName() const;

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void list();

    QString m_path;
    QStringList m_files;
    QString m_pattern = QStringLiteral("*.*");
};

// The file pattern of a pattern entry such as "Wav (*.wav)": the text
// strictly between the first "(" and the first ")" after it. Empty when
// there is no such pair or nothing between them.
QString patternOf(const QString& entry);

// The path of a file in a folder: folder, "/", name. A root folder keeps its
// own "/", so a file there gets "//name", which opens like "/name".
QString joinPath(const QString& folder, const QString& name);

// The list colours: white text on green.
void paintGreen(QWidget* widget);

} // namespace tocsinet
