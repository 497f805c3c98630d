/*
 * Keeps a text box and its warning in step: every change of the text runs the given rule, whose
 * answer sets the box's colour, its tooltip and this line together.
 */
#include "ui/NameProblemLine.h"

#include "ui/QtBridge.h"

#include <QLineEdit>

namespace scrivlet {

namespace {

const QColor unusableBase(255, 214, 214);

} // namespace

NameProblemLine::NameProblemLine(QLineEdit& field, Fault fault, QWidget& parent)
    : QLabel(&parent),
      m_field(field),
      m_fault(fault),
      m_usableBase(field.palette().color(QPalette::Base))
{
    setWordWrap(true);
    setStyleSheet(QStringLiteral("color: #b00000; font-weight: normal"));
    setTextFormat(Qt::PlainText);
    connect(&m_field, &QLineEdit::textChanged, this, &NameProblemLine::check);
    // textChanged reports only later changes, so the text already there is checked here, after
    // m_usableBase has taken the untinted colour.
    check(m_field.text());
}

void NameProblemLine::check(const QString& name)
{
    const std::string fault = m_fault(toBytes(name));
    const QString reason = fault.empty() ? QString() : tr("This name cannot be used: %1.").arg(toQString(fault));
    QPalette palette = m_field.palette();
    palette.setColor(QPalette::Base, fault.empty() ? m_usableBase : unusableBase);
    m_field.setPalette(palette);
    m_field.setToolTip(reason);
    setText(reason);
    setVisible(!fault.empty());
}

} // namespace scrivlet
