#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

namespace scrivlet {

/** Pages with a row of tabs above them; the tabs run on into further rows when they do not fit. */
class WrappingTabWidget : public QWidget {
    Q_OBJECT
public:
    explicit WrappingTabWidget(QWidget* parent = nullptr);

    /** Adds 'page' under a tab labelled 'label'; gives its index. */
    int addTab(QWidget* page, const QString& label);

    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget* widget(int index) const;
    QAbstractButton* tabButton(int index) const;

signals:
    void currentChanged(int index);

private:
    QWidget* m_tabRows;
    QButtonGroup* m_tabs;
    QStackedWidget* m_pages;
};

} // namespace scrivlet
