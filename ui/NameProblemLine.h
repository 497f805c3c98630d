#pragma once

#include <QColor>
#include <QLabel>

#include <string>
#include <string_view>

class QLineEdit;

namespace scrivlet {

/**
 * The line under a text box that names a file of the save folder: while the name typed there
 * cannot be used, the box is tinted red and the line (and the box's tooltip) says why; otherwise
 * the line is hidden. It checks with the same rule the make refuses names by.
 */
class NameProblemLine : public QLabel {
    Q_OBJECT
public:
    /** Gives why a name cannot be used, or the empty text when it can. */
    using Fault = std::string (*)(std::string_view name);

    /** Watches 'field'; 'parent' is the window part that lays the line out under the field. */
    NameProblemLine(QLineEdit& field, Fault fault, QWidget& parent);

private:
    void check(const QString& name);

    QLineEdit& m_field;
    Fault m_fault;
    QColor m_usableBase; // the box's background while its name can be used
};

} // namespace scrivlet
