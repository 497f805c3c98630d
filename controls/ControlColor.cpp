/*
 * Turns a stored colour into something usable: a QColor for drawing, looked up in the given
 * palette at each call, or readable debug text.
 */
#include "controls/ControlColor.h"

#include <QDebug>
#include <QMetaEnum>

namespace scrivlet {

QColor ControlColor::resolve(const QPalette& palette) const
{
    return m_system ? palette.color(m_group, m_role) : QColor::fromRgb(m_rgb);
}

QDebug operator<<(QDebug debug, const ControlColor& color)
{
    // Puts the caller's spacing and quoting back on return, since the next line changes both on
    // the shared stream.
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    if (color.m_system) {
        const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
        const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
        debug << "role(" << roles.valueToKey(color.m_role) << ", " << groups.valueToKey(color.m_group) << ')';
    } else {
        debug << "rgb(" << qRed(color.m_rgb) << ", " << qGreen(color.m_rgb) << ", " << qBlue(color.m_rgb) << ')';
    }
    return debug;
}

} // namespace scrivlet
