/*
 * Edits the book's included pictures and HTML blocks, each kind in a list with add, delete and
 * modify. Row n of a list stands for entry n of its vector, and each change here is made to both,
 * since the selected row is used as the index. Add and modify run a dialog handed over by
 * attachDialogs and store its result only after OK. Every completed change emits sampleChanged.
 */
#include "ui/IncludesTab.h"

#include "controls/HoverListWidget.h"
#include "controls/ListSelection.h"
#include "engine/PathText.h"
#include "ui/HtmlBlockDialog.h"
#include "ui/IncludeListGroup.h"
#include "ui/PictureDialog.h"
#include "ui/QtBridge.h"

#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Only the file name is shown, so pictures of the same name from two folders look alike; the row
// tells them apart, not the text.
QString pictureLineText(const PictureInclude& picture)
{
    return toQString(std::string(fileNamePart(picture.path)));
}

// Deletes the selected line of 'list' and its entry in 'entries'; gives false when no line is selected.
template <class Entry> bool deleteSelected(QListWidget* list, std::vector<Entry>& entries)
{
    // The row is read once, before anything is removed, because taking the line out can move the
    // selection.
    const int row = selectedRow(list);
    if (row < 0)
        return false;
    // With entries A, B, C and row 1, B goes from both sides and C becomes row 1 in each.
    entries.erase(entries.begin() + row);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(row);
    return true;
}

} // namespace

IncludesTab::IncludesTab(Fields fields, QWidget* parent) : QWidget(parent), m_fields(fields)
{
    m_pictureGroup = new IncludeListGroup(tr("Include Picture"));
    m_htmlGroup = new IncludeListGroup(tr("Include Html"));
    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("includesSplitter"));
    m_splitter->addWidget(m_pictureGroup);
    m_splitter->addWidget(m_htmlGroup);
    // Keeps the user from dragging the divider until one of the groups vanishes.
    m_splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    connect(m_pictureGroup->m_addButton, &QToolButton::clicked, this, &IncludesTab::addPicture);
    connect(m_pictureGroup->m_deleteButton, &QToolButton::clicked, this, &IncludesTab::deletePicture);
    connect(m_pictureGroup->m_modifyButton, &QToolButton::clicked, this, &IncludesTab::modifyPicture);
    connect(m_htmlGroup->m_addButton, &QToolButton::clicked, this, &IncludesTab::addHtmlBlock);
    connect(m_htmlGroup->m_deleteButton, &QToolButton::clicked, this, &IncludesTab::deleteHtmlBlock);
    connect(m_htmlGroup->m_modifyButton, &QToolButton::clicked, this, &IncludesTab::modifyHtmlBlock);
    // A click on a line asks for a new sample too, although no entry has changed.
    connect(m_pictureGroup->m_list, &QListWidget::itemClicked, this, &IncludesTab::sampleChanged);
    connect(m_htmlGroup->m_list, &QListWidget::itemClicked, this, &IncludesTab::sampleChanged);
}

// Add and modify do nothing for a kind whose dialog is null; delete needs no dialog.
void IncludesTab::attachDialogs(PictureDialog* pictureDialog, HtmlBlockDialog* htmlDialog)
{
    m_pictureDialog = pictureDialog;
    m_htmlDialog = htmlDialog;
}

// Rebuilds both lists from the fields, as is needed after the vectors were changed from outside.
// It does not emit sampleChanged.
void IncludesTab::showFields()
{
    m_pictureGroup->m_list->clear();
    for (const PictureInclude& picture : m_fields.pictureIncludes)
        m_pictureGroup->m_list->addItem(pictureLineText(picture));
    m_htmlGroup->m_list->clear();
    for (const HtmlInclude& block : m_fields.htmlIncludes)
        m_htmlGroup->m_list->addItem(toQString(block.title));
}

// The titles keep the order of the blocks, so a list row can serve as the index that the title
// check skips.
std::vector<std::string> IncludesTab::htmlTitles() const
{
    std::vector<std::string> titles;
    for (const HtmlInclude& block : m_fields.htmlIncludes)
        titles.push_back(block.title);
    return titles;
}

void IncludesTab::addPicture()
{
    if (!m_pictureDialog || m_pictureDialog->exec() != QDialog::Accepted)
        return;
    m_fields.pictureIncludes.push_back(m_pictureDialog->picture());
    m_pictureGroup->m_list->addItem(pictureLineText(m_fields.pictureIncludes.back()));
    emit sampleChanged();
}

void IncludesTab::deletePicture()
{
    if (deleteSelected(m_pictureGroup->m_list, m_fields.pictureIncludes))
        emit sampleChanged();
}

void IncludesTab::modifyPicture()
{
    const int row = selectedRow(m_pictureGroup->m_list);
    if (!m_pictureDialog || row < 0)
        return;
    // This reference is held while the dialog is open, so the vector must not grow or shrink until
    // it closes.
    PictureInclude& picture = m_fields.pictureIncludes[static_cast<std::size_t>(row)];
    m_pictureDialog->setPicture(picture);
    if (m_pictureDialog->exec() != QDialog::Accepted)
        return;
    // The entry is overwritten in place, so it keeps its position in the book; after Cancel it is
    // untouched.
    picture = m_pictureDialog->picture();
    m_pictureGroup->m_list->item(row)->setText(pictureLineText(picture));
    emit sampleChanged();
}

void IncludesTab::addHtmlBlock()
{
    if (!m_htmlDialog)
        return;
    // The dialog keeps its own copy of the titles, so they are handed over before each opening.
    // With -1 no block is skipped, and a new title must differ from all of them.
    m_htmlDialog->setTitleCheck(htmlTitles(), -1);
    if (m_htmlDialog->exec() != QDialog::Accepted)
        return;
    m_fields.htmlIncludes.push_back(m_htmlDialog->block());
    m_htmlGroup->m_list->addItem(toQString(m_fields.htmlIncludes.back().title));
    emit sampleChanged();
}

void IncludesTab::deleteHtmlBlock()
{
    if (deleteSelected(m_htmlGroup->m_list, m_fields.htmlIncludes))
        emit sampleChanged();
}

void IncludesTab::modifyHtmlBlock()
{
    const int row = selectedRow(m_htmlGroup->m_list);
    if (!m_htmlDialog || row < 0)
        return;
    HtmlInclude& block = m_fields.htmlIncludes[static_cast<std::size_t>(row)];
    m_htmlDialog->setBlock(block);
    // Skipping the edited row lets a block keep its own title. With titles "Head" and "Foot" and
    // row 1, "Foot" passes and "Head" is refused.
    m_htmlDialog->setTitleCheck(htmlTitles(), row);
    if (m_htmlDialog->exec() != QDialog::Accepted)
        return;
    block = m_htmlDialog->block();
    // The title may have changed in the dialog, so the line's text is set again from the stored
    // block.
    m_htmlGroup->m_list->item(row)->setText(toQString(block.title));
    emit sampleChanged();
}

} // namespace scrivlet
