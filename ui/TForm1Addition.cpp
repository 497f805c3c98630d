// The "Addition" tab of the main window: the pictures and HTML blocks added to every page.
#include "TForm1.h"

#include "ListSelection.h"
#include "LocalText.h"
#include "PathText.h"
#include "TForm2.h"
#include "TForm3.h"
#include "WindowControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// One include group: its list, and a column of "   Add", "Delete" and "modify" buttons beside it.
QGroupBox* includeGroup(const QString& title, THyperListBox*& list, QToolButton*& add, QToolButton*& remove,
                        QToolButton*& modify, QStyle* style)
{
    auto* group = new QGroupBox(title);
    // 'list' and the three button parameters are references to the caller's pointers, so the
    // assignments here and below are what set the window's members.
    list = windowListBox();
    auto button = [style](const QString& text, QStyle::StandardPixmap icon) {
        auto* created = new QToolButton;
        created->setText(text);
        created->setIcon(style->standardIcon(icon));
        created->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        created->setAutoRaise(true);
        created->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return created;
    };
    add = button(QStringLiteral("   Add"), QStyle::SP_FileDialogNewFolder);
    remove = button(QStringLiteral("Delete"), QStyle::SP_TrashIcon);
    modify = button(QStringLiteral("modify"), QStyle::SP_FileDialogDetailedView);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(modify);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    // The list takes the spare width; the buttons keep to their own.
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return group;
}

// The list shows D:/art/logo.png as "logo.png". Two pictures of the same name from different
// folders look alike there, so the handlers go by row and not by text.
QString pictureLineText(const PictureInclude& picture)
{
    return toQString(std::string(fileNamePart(picture.path)));
}

} // namespace

// Sets the list and button members as a side effect, which connectAdditionPage relies on. From
// here on, row n of ListBox2 stands for pictureIncludes[n], and row n of ListBox3 for
// htmlIncludes[n]; the handlers below have to change list and vector together.
QWidget* TForm1::createAdditionPage()
{
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->addWidget(includeGroup(tr("Include Picture"), ListBox2, SpeedButton4, SpeedButton5, SpeedButton6, style()));
    Splitter1->addWidget(includeGroup(tr("Include Html"), ListBox3, SpeedButton7, SpeedButton8, SpeedButton9, style()));
    // Keeps either group from being dragged down to nothing.
    Splitter1->setChildrenCollapsible(false);
    return Splitter1;
}

void TForm1::connectAdditionPage()
{
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
    // The slot takes no arguments, so Qt drops the clicked item and the slot is not told which row
    // it was.
    connect(ListBox2, &QListWidget::itemClicked, this, &TForm1::CheckBox1Click);
    connect(ListBox3, &QListWidget::itemClicked, this, &TForm1::CheckBox1Click);
}

// Titles come in the order of the blocks, so an index into the result is also a row of ListBox3.
// SpeedButton9Click depends on this when it passes its row along with the titles.
std::vector<std::string> TForm1::htmlTitles() const
{
    std::vector<std::string> titles;
    for (const HtmlInclude& block : m_settings.htmlIncludes)
        titles.push_back(block.title);
    return titles;
}

void TForm1::SpeedButton4Click()
{
    if (m_pictureDialog->exec() != QDialog::Accepted)
        return;
    // Appending to both the vector and the list gives the new picture the same last index in each.
    m_settings.pictureIncludes.push_back(m_pictureDialog->picture());
    ListBox2->addItem(pictureLineText(m_settings.pictureIncludes.back()));
    refreshPreview();
}

void TForm1::SpeedButton5Click()
{
    const int row = selectedRow(ListBox2);
    if (row < 0)
        return;
    // Both removals use the row read above. takeItem hands the item over to the caller, so it has
    // to be deleted here.
    m_settings.pictureIncludes.erase(m_settings.pictureIncludes.begin() + row);
    delete ListBox2->takeItem(row);
    refreshPreview();
}

void TForm1::SpeedButton6Click()
{
    const int row = selectedRow(ListBox2);
    if (row < 0)
        return;
    // The reference is held while the dialog is open. Nothing may add or remove pictures until
    // exec returns, or it would no longer point at this entry.
    PictureInclude& picture = m_settings.pictureIncludes[static_cast<std::size_t>(row)];
    m_pictureDialog->setPicture(picture);
    if (m_pictureDialog->exec() != QDialog::Accepted)
        return;
    // The entry is replaced in place, so its position among the pictures stays. A cancelled dialog
    // has returned above, leaving entry and preview untouched.
    picture = m_pictureDialog->picture();
    ListBox2->item(row)->setText(pictureLineText(picture));
    refreshPreview();
}

void TForm1::SpeedButton7Click()
{
    // The new block has no row yet, hence -1; when a block is modified, its own row is passed
    // instead.
    m_htmlDialog->setTitleCheck(htmlTitles(), -1);
    if (m_htmlDialog->exec() != QDialog::Accepted)
        return;
    m_settings.htmlIncludes.push_back(m_htmlDialog->block());
    ListBox3->addItem(toQString(m_settings.htmlIncludes.back().title));
    refreshPreview();
}

void TForm1::SpeedButton8Click()
{
    const int row = selectedRow(ListBox3);
    if (row < 0)
        return;
    // The titles are not kept anywhere else: htmlTitles collects them anew for the next dialog, so
    // the removed one is gone from that check too.
    m_settings.htmlIncludes.erase(m_settings.htmlIncludes.begin() + row);
    delete ListBox3->takeItem(row);
    refreshPreview();
}

void TForm1::SpeedButton9Click()
{
    const int row = selectedRow(ListBox3);
    if (row < 0)
        return;
    HtmlInclude& block = m_settings.htmlIncludes[static_cast<std::size_t>(row)];
    m_htmlDialog->setBlock(block);
    // The list handed over still holds this block's present title, and 'row' tells the dialog
    // which entry that is.
    m_htmlDialog->setTitleCheck(htmlTitles(), row);
    if (m_htmlDialog->exec() != QDialog::Accepted)
        return;
    block = m_htmlDialog->block();
    ListBox3->item(row)->setText(toQString(block.title));
    refreshPreview();
}

} // namespace scrivlet
