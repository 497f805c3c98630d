/*
 * Keeps a row of checkable tab buttons and a stack of pages in step. The page index doubles as the
 * button's id in the group, so a click leads straight to setCurrentIndex, which switches the page,
 * checks the tab and then emits currentChanged.
 */
#include "controls/WrappingTabWidget.h"

#include "controls/FlowLayout.h"

#include <QButtonGroup>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

WrappingTabWidget::WrappingTabWidget(QWidget* parent)
    : QWidget(parent),
      m_tabRows(new QWidget(this)),
      m_tabs(new QButtonGroup(this)),
      m_pages(new QStackedWidget(this))
{
    new FlowLayout(m_tabRows);
    QSizePolicy rowsPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    rowsPolicy.setHeightForWidth(true); // the rows grow when the tabs wrap
    m_tabRows->setSizePolicy(rowsPolicy);
    m_pages->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabRows);
    layout->addWidget(m_pages, 1);
    // Only user clicks emit idClicked; the setChecked call in setCurrentIndex does not come back
    // through here.
    connect(m_tabs, &QButtonGroup::idClicked, this, &WrappingTabWidget::setCurrentIndex);
}

int WrappingTabWidget::addTab(QWidget* page, const QString& label)
{
    const int index = m_pages->addWidget(page);
    auto* tab = new QToolButton(m_tabRows);
    tab->setText(label);
    tab->setCheckable(true);
    tab->setAutoRaise(true);
    tab->setFocusPolicy(Qt::TabFocus);
    tab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_tabs->addButton(tab, index);
    m_tabRows->layout()->addWidget(tab);
    // The stack makes its first page current by itself, so only the tab needs checking, and
    // currentChanged is not emitted.
    if (index == 0)
        tab->setChecked(true);
    return index;
}

int WrappingTabWidget::count() const
{
    return m_pages->count();
}

int WrappingTabWidget::currentIndex() const
{
    return m_pages->currentIndex();
}

void WrappingTabWidget::setCurrentIndex(int index)
{
    // A click on the current tab ends here without a signal, and an index out of range never
    // reaches the button lookup.
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    m_pages->setCurrentIndex(index);
    // The group is exclusive, so this also unchecks the previous tab.
    m_tabs->button(index)->setChecked(true);
    emit currentChanged(index);
}

QWidget* WrappingTabWidget::widget(int index) const
{
    return m_pages->widget(index);
}

QAbstractButton* WrappingTabWidget::tabButton(int index) const
{
    return m_tabs->button(index);
}

} // namespace scrivlet
