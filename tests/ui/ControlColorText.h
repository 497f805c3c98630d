#pragma once

#include "ControlColor.h"

#include <QDebug>
#include <QString>

namespace scrivlet {

/** Lets QCOMPARE show a ControlColor that differs, as "rgb(0, 128, 128)" or "role(Light, Current)". */
inline char* toString(const ControlColor& color)
{
    QString text;
    QDebug(&text) << color;
    return qstrdup(text.toUtf8().constData());
}

} // namespace scrivlet
