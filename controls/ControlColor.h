#pragma once

#include <QColor>
#include <QPalette>

class QDebug;

namespace scrivlet {

/**
 * A colour as the controls keep it: either a fixed RGB value or a reference to a colour role of the
 * palette, the desktop's system colours. The two kinds are kept apart: a reference is looked up only
 * when drawing, so it never equals an RGB value, even when both would look the same on screen.
 */
class ControlColor {
public:
    /** Black, as an RGB value. */
    constexpr ControlColor() = default;

    /** Gives the fixed colour 'red', 'green', 'blue' (each 0 to 255). */
    static constexpr ControlColor rgb(int red, int green, int blue) { return fixed(qRgb(red, green, blue)); }

    /** Gives the fixed colour 'value'; its alpha is ignored, the colour is opaque. */
    static constexpr ControlColor fixed(QRgb value)
    {
        ControlColor color;
        color.m_rgb = value | 0xFF000000u;
        return color;
    }

    /** Gives a reference to 'role' in 'group' of the palette drawn with; QPalette::Current follows the widget's state. */
    static constexpr ControlColor system(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Current)
    {
        ControlColor color;
        color.m_system = true;
        color.m_rgb = 0;
        color.m_role = role;
        color.m_group = group;
        return color;
    }

    /** Gives true for a reference to a palette role, false for an RGB value. */
    constexpr bool isSystem() const { return m_system; }

    /** Gives the colour to draw with: the RGB value, or the role looked up in 'palette'. */
    QColor resolve(const QPalette& palette) const;

    friend constexpr bool operator==(const ControlColor&, const ControlColor&) = default;

    /** Writes the colour readably, as "rgb(0, 128, 128)" or "role(Light, Current)". */
    friend QDebug operator<<(QDebug debug, const ControlColor& color);

private:
    bool m_system = false;
    QRgb m_rgb = 0xFF000000u;                         // only for an RGB value
    QPalette::ColorRole m_role = QPalette::NoRole;    // only for a reference
    QPalette::ColorGroup m_group = QPalette::Current; // only for a reference
};

/** The desktop's system colours that the controls name, as palette roles. */
namespace SystemColor {

inline constexpr ControlColor buttonFace = ControlColor::system(QPalette::Window);
inline constexpr ControlColor buttonHighlight = ControlColor::system(QPalette::Light);
inline constexpr ControlColor buttonShadow = ControlColor::system(QPalette::Dark);
// Qt has no role for the thin black frame of a window; Shadow is its darkest outline colour.
inline constexpr ControlColor windowFrame = ControlColor::system(QPalette::Shadow);
inline constexpr ControlColor windowText = ControlColor::system(QPalette::WindowText);
inline constexpr ControlColor grayText = ControlColor::system(QPalette::WindowText, QPalette::Disabled);

} // namespace SystemColor

} // namespace scrivlet
