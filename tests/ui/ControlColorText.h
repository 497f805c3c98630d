#pragma once

#include "controls/ControlColor.h"

#include <QDebug>
#include <QString>

namespace scrivlet {

/** Gives 'color' as "rgb(0, 128, 128)" or "role(Light, Current)". */
inline QString describe(const ControlColor& color)
{
    QString text;
    QDebug(&text) << color;
    return text;
}

/** Lets QCOMPARE show a ControlColor that differs (QTest frees what this gives). */
inline char* toString(const ControlColor& color)
{
    return qstrdup(describe(color).toUtf8().constData());
}

} // namespace scrivlet
