#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tocsinet {
namespace {

QString findIgnoringCase(const QDir& dir, const QString& name)
{
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace

bool Files::canOpenForReading(const QString& path) const
{
    // Only regular files: opening a named pipe would wait for a writer and
    // freeze the program; folders and devices are no sounds either.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    file.close();
    return ok;
}

QString Files::resolve(const QString& name) const
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return name;
    // An exact name anywhere first; letter case is ignored only in the
    // program's own sound folders, so a stray "ALARM.WAV" in the working
    // folder never stands in for the built-in "Alarm.wav".
    QStringList dirs{QDir::currentPath()};
    dirs += m_soundDirs;
    for (const QString& dir : dirs) {
        if (QFileInfo::exists(QDir(dir).filePath(name)))
            return QDir(dir).filePath(name);
    }
    for (const QString& dir : m_soundDirs) {
        const QString found = findIgnoringCase(QDir(dir), name);
        if (!found.isEmpty())
            return found;
    }
    return name;
}

} // namespace tocsinet
