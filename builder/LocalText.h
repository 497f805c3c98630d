#pragma once

#include "StringTable.h"

#include <QString>

#include <string>

namespace scrivlet {

// The book's texts and paths are bytes in the system's code page; they cross into Qt and back only here.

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

} // namespace scrivlet
