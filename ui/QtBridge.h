#pragma once

#include "builder/StringTable.h"
#include "controls/ControlColor.h"
#include "engine/BookSettings.h"

#include <QColor>
#include <QString>

#include <string>

namespace scrivlet {

// The book's texts and paths are bytes in the system's code page, and its colours are ColorValues
// with red in the lowest byte; they cross into Qt and back only here.

inline QString toQString(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toBytes(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

/** Gives the string-table text under 'key'. */
inline QString tableText(StringKey key)
{
    const std::string_view text = loadString(key);
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor toQColor(ColorValue color)
{
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

inline ColorValue toColorValue(const QColor& color)
{
    return ColorValue(color.red()) | ColorValue(color.green()) << 8 | ColorValue(color.blue()) << 16;
}

inline ControlColor toControlColor(ColorValue color)
{
    return ControlColor::rgb(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

} // namespace scrivlet
