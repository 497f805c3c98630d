/*
 * Factory functions that create labels, lists, check boxes, buttons and text boxes with one shared
 * look. The list, check box and text box pass through a common helper that gives them their rest
 * and hover colours. Each function returns a new control that its Qt parent, if given, will
 * delete.
 */
#include "ui/WindowControls.h"

#include "controls/FixedHeightDelegate.h"
#include "controls/HoverCheckBox.h"
#include "controls/HoverLineEdit.h"
#include "controls/HoverListWidget.h"
#include "controls/ShadowLabel.h"

#include <QToolButton>

namespace scrivlet {

namespace {

// Returns the pointer in its own type, so a caller can create, colour and keep a control in one
// expression.
template <class Control> Control* withHoverColors(Control* control)
{
    control->setRestColor(windowTextColor);
    control->setHoverColor(windowHoverColor);
    return control;
}

} // namespace

ShadowLabel* windowLabel(const QString& text, QWidget* parent)
{
    auto* label = new ShadowLabel(text, parent);
    label->setFontColor(windowTextColor);
    return label;
}

ShadowLabel* windowLabelAt(const QString& text, QWidget* parent, QPoint at)
{
    ShadowLabel* label = windowLabel(text, parent);
    label->move(at);
    return label;
}

HoverListWidget* windowListBox(QWidget* parent)
{
    auto* list = withHoverColors(new HoverListWidget(parent));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    // A view does not own its delegate; making the list its parent gets it deleted along with the
    // list.
    list->setItemDelegate(new FixedHeightDelegate(windowListItemHeight, list));
    return list;
}

HoverCheckBox* windowCheckBox(const QString& text, QWidget* parent)
{
    return withHoverColors(new HoverCheckBox(text, parent));
}

QToolButton* flatButton(const QString& text, QStyle::StandardPixmap icon, Qt::ToolButtonStyle look, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    // The icon is looked up once, from the style in force now.
    button->setIcon(button->style()->standardIcon(icon));
    button->setText(text);
    // An empty 'text' overrides 'look', so no room is kept for a missing caption.
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : look);
    return button;
}

HoverLineEdit* windowTextBox(const QString& text, bool framed, QWidget* parent)
{
    auto* box = withHoverColors(new HoverLineEdit(text, parent));
    box->setCursor(Qt::IBeamCursor);
    box->setFrame(framed);
    return box;
}

} // namespace scrivlet
