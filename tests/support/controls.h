#pragma once

// The one way the tests find a window's controls: by their exact name (the
// objectName), anywhere under the window, of the kind the test asks for.

#include <QObject>
#include <QString>
#include <QWidget>

namespace tocsinet::test {

namespace detail {

inline QString describe(const QObject* root)
{
    if (!root)
        return QStringLiteral("(no window)");
    return QStringLiteral("%1 (%2)").arg(root->objectName(), QString::fromLatin1(root->metaObject()->className()));
}

// Stops the test: nothing of that name under `root`, or only `other`, which
// is of another kind.
[[noreturn]] inline void noSuchControl(const QObject* root, const QString& name, const char* kind,
                                       const QObject* other)
{
    if (other)
        qFatal("%s: \"%s\" is a %s, not a %s", qPrintable(describe(root)), qPrintable(name),
               other->metaObject()->className(), kind);
    qFatal("%s has no %s named \"%s\"", qPrintable(describe(root)), kind, qPrintable(name));
}

} // namespace detail

// The control named exactly `name` under `root`, of kind T. Nothing of that
// name, or a control of another kind, stops the test with the window's, the
// control's and the kind's names.
template <class T = QWidget>
T* find(const QObject* root, const QString& name)
{
    if (root) {
        if (T* found = root->findChild<T*>(name))
            return found;
    }
    detail::noSuchControl(root, name, T::staticMetaObject.className(),
                          root ? root->findChild<QObject*>(name) : nullptr);
}

// The same for a control that only some layouts have: null where there is
// none of that name. One of another kind still stops the test.
template <class T = QWidget>
T* findOptional(const QObject* root, const QString& name)
{
    if (!root)
        detail::noSuchControl(root, name, T::staticMetaObject.className(), nullptr);
    if (T* found = root->findChild<T*>(name))
        return found;
    if (const QObject* other = root->findChild<QObject*>(name))
        detail::noSuchControl(root, name, T::staticMetaObject.className(), other);
    return nullptr;
}

} // namespace tocsinet::test
