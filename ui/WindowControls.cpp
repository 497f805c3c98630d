#include "WindowControls.h"

#include "DrLabel.h"
#include "FixedHeightDelegate.h"
#include "HyperCheckBox.h"
#include "HyperListBox.h"
#include "HyperTextBox.h"

namespace scrivlet {

namespace {

constexpr int listItemHeight = 15;

template <class Control>
Control* withHoverColors(Control* control)
{
    control->setColorLeave(windowTextColor);
    control->setColorEnter(hoverColor);
    return control;
}

} // namespace

TDRLabel* windowLabel(const QString& text, QWidget* parent)
{
    auto* label = new TDRLabel(text, parent);
    label->setFontColor(windowTextColor);
    return label;
}

TDRLabel* windowLabelAt(const QString& text, QWidget* parent, QPoint at)
{
    TDRLabel* label = windowLabel(text, parent);
    label->move(at);
    return label;
}

THyperListBox* windowListBox(QWidget* parent)
{
    auto* list = withHoverColors(new THyperListBox(parent));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new FixedHeightDelegate(listItemHeight, list));
    return list;
}

THyperCheckBox* windowCheckBox(const QString& text, QWidget* parent)
{
    return withHoverColors(new THyperCheckBox(text, parent));
}

THyperTextBox* windowTextBox(const QString& text, bool framed, QWidget* parent)
{
    auto* box = withHoverColors(new THyperTextBox(text, parent));
    box->setCursor(Qt::IBeamCursor);
    box->setFrame(framed);
    return box;
}

} // namespace scrivlet
