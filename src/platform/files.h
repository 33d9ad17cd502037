#pragma once

#include <QString>
#include <QStringList>

namespace tocsinet {

// Test-opening of files and the lookup of bare sound names.
class Files {
public:
    // Folders searched for a bare name after the working directory.
    explicit Files(QStringList soundDirs = {}) : m_soundDirs(std::move(soundDirs)) {}

    // The file exists and can be opened for reading (it is closed again).
    bool canOpenForReading(const QString& path) const;

    // The file a name refers to: a path with a folder is used as it is; a bare
    // name is looked up in the working directory, then in the sound folders;
    // where no exact name exists, the sound folders are searched again with
    // letter case ignored. Unfound names come back unchanged.
    QString resolve(const QString& name) const;

private:
    QStringList m_soundDirs;
};

} // namespace tocsinet
