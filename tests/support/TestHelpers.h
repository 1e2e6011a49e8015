#pragma once
// Small test helpers: whole files written and read, and the message of the
// exception an action raises.

#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// Writes content as the whole file, creating its folder; fails the test
// when it cannot.
inline void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

// The whole file, or "(missing)" when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The message of the exception of class E that action raises, or "no error".
// An exception of another class goes on to fail the test.
template <class E = Exception> std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const E& e) {
        return e.Message.toStdString();
    }
    return "no error";
}
