#pragma once

#include "ui/row_list.h"

#include <QComboBox>
#include <QHash>
#include <QStringList>

namespace tocsinet {

// The three lists of the sound picker: drives, folders, files. Each keeps
// its place as a path and reports a change the way the forms' lists do. They
// list synchronously with QDir, which handles folders of many thousand
// entries within a frame, and never throw or report: a folder that cannot be
// read or has gone is simply not entered.

// The mounted volumes, "/" first. A drive's "current folder" is the last
// folder visited on it (its root at first).
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent);

    // The volumes a user keeps files on: "/" and the ready, real mounts
    // (USB sticks, other disks), without the system's pseudo file systems.
    static QStringList mountedDrives();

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
    QHash<QString, QString> m_lastFolder;
};

// A folder list: the current folder's parents from the root down, the
// folder itself, then its sub-folders; a double click or Enter enters one.
class DirList : public RowList {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent);

    QString path() const { return m_path; }
    // Moves to `folder` and reports the change; false, with nothing changed,
    // when the folder is missing or may not be read.
    bool setPath(const QString& folder);
    // Lists the folder again; when it has gone, moves to the nearest folder
    // above it that is still there.
    void refresh();

signals:
    void changed();

private:
    void list();
    void enter(QListWidgetItem* item);

    QString m_path;
};

// A file list: the files of one folder that match a pattern ("*.wav", or
// several joined by ";"), letter case ignored, sorted by name. A click or
// Enter on a file reports Click.
class FileList : public RowList {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent);

    // The folder as it was given: a root keeps its trailing "/".
    QString path() const { return m_path; }
    void setPath(const QString& folder);
    QString pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    // The real name of the selected file (names are shown with line breaks
    // replaced), empty when none is selected.
    QString fileName() const;
    // Lists the folder again.
    void refresh();

signals:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_path;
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
