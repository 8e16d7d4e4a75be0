#pragma once
// Finding a window's control by its object name in tests.
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

template <typename T>
T *part(QObject *window, const char *name)
{
    T *w = window->findChild<T *>(QString::fromUtf8(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}
