#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tocsinet {
namespace {

QString findIn(const QDir& dir, const QString& name)
{
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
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
    QStringList dirs{QDir::currentPath()};
    dirs += m_soundDirs;
    for (const QString& dir : dirs) {
        const QString found = findIn(QDir(dir), name);
        if (!found.isEmpty())
            return found;
    }
    return name;
}

} // namespace tocsinet
