// The "Files" tab of the main window: save folder, lead name and the list of source files.
#include "TForm1.h"

#include "DrLabel.h"
#include "ListSelection.h"
#include "LocalText.h"
#include "PreviewBrowser.h"
#include "StringTable.h"
#include "WindowControls.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

// Made without a parent; the layout that takes the button in gives it one.
QToolButton* flatButton(const QString& text, const QIcon& icon, Qt::ToolButtonStyle look)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(look);
    button->setAutoRaise(true);
    return button;
}

// Shows the folder picker owned by 'owner'; gives the chosen folder, or empty text when cancelled.
QString browseForFolder(QWidget* owner)
{
    return QFileDialog::getExistingDirectory(owner, tableText(StringKey::SelectFolderPrompt),
                                             QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

// Swaps two entries in the vector and their texts in the list, leaving the list items where they
// are. The current row then follows the moved line, so repeated clicks carry it further: with a,
// b, c, moving row 2 to 1 gives a, c, b with row 1 current. Both indexes must be in range, which
// the callers check.
void swapLines(QListWidget* list, std::vector<std::string>& paths, int row, int other)
{
    std::swap(paths[static_cast<std::size_t>(row)], paths[static_cast<std::size_t>(other)]);
    const QString text = list->item(row)->text();
    list->item(row)->setText(list->item(other)->text());
    list->item(other)->setText(text);
    list->setCurrentRow(other);
}

} // namespace

// Creates the controls and gives the lead name and the "View" box their starting values from
// m_settings. Nothing is connected yet, so setting them triggers no handler.
QWidget* TForm1::createFilesPage()
{
    auto* page = new QWidget;
    Edit1 = windowTextBox(QString(), false);
    SpeedButton3 = flatButton(QString(), style()->standardIcon(QStyle::SP_DirOpenIcon), Qt::ToolButtonIconOnly);
    SpeedButton3->setToolTip(tableText(StringKey::SelectFolderPrompt));
    Edit4 = windowTextBox(toQString(m_settings.leadName), false);
    SpeedButton1 = flatButton(tr("Add"), style()->standardIcon(QStyle::SP_FileIcon), Qt::ToolButtonTextBesideIcon);
    SpeedButton2 = flatButton(tr("remove"), style()->standardIcon(QStyle::SP_TrashIcon), Qt::ToolButtonTextBesideIcon);
    CheckBox4 = windowCheckBox(tr("View"));
    CheckBox4->setChecked(m_settings.previewOnSelect);
    ListBox1 = windowListBox();
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SpeedButton10 = flatButton(tr("Up"), style()->standardIcon(QStyle::SP_ArrowUp), Qt::ToolButtonTextUnderIcon);
    SpeedButton16 = flatButton(tr("Down"), style()->standardIcon(QStyle::SP_ArrowDown), Qt::ToolButtonTextUnderIcon);
    for (QToolButton* button : {SpeedButton10, SpeedButton16})
        button->setFixedWidth(40);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Edit1, 1);
    folderRow->addWidget(SpeedButton3);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(SpeedButton1);
    buttonRow->addWidget(SpeedButton2);
    buttonRow->addStretch(1);
    buttonRow->addWidget(CheckBox4);
    auto* moveColumn = new QVBoxLayout;
    moveColumn->addWidget(SpeedButton10);
    moveColumn->addWidget(SpeedButton16);
    moveColumn->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ListBox1, 1);
    listRow->addLayout(moveColumn);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(windowLabel(tr("Save folder:")));
    layout->addLayout(folderRow);
    layout->addWidget(windowLabel(tr("File lead name:")));
    layout->addWidget(Edit4);
    layout->addLayout(buttonRow);
    // The list row takes the spare height, so the other rows stay compact when the window grows.
    layout->addLayout(listRow, 1);
    return page;
}

// textChanged also fires when code calls setText. SpeedButton3Click and the end of a make count on
// that: they set Edit1 and leave it to the handler here to store the folder. The check box uses
// clicked, which reacts to the user and not to setChecked.
void TForm1::connectFilesPage()
{
    // The boxes hold the settings' texts: typing changes them and refreshes nothing.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) { m_settings.saveFolder = toBytes(text); });
    connect(Edit4, &QLineEdit::textChanged, this, [this](const QString& text) { m_settings.leadName = toBytes(text); });
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TForm1::SpeedButton10Click);
    connect(SpeedButton16, &QToolButton::clicked, this, &TForm1::SpeedButton16Click);
    connect(CheckBox4, &QCheckBox::clicked, this, &TForm1::CheckBox4Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TForm1::ListBox1Click);
}

void TForm1::SpeedButton3Click()
{
    const QString folder = browseForFolder(this);
    // An empty result means the picker was cancelled, and the folder already entered must survive
    // that.
    if (!folder.isEmpty())
        Edit1->setText(folder);
}

void TForm1::SpeedButton1Click()
{
    QFileDialog dialog(this);
    // Lets the user take several files at once, and accepts files that exist.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({tr("Text files(*.txt) (*.txt)"), tr("Html files(*.htm,*.html) (*.htm *.html)"),
                           tr("any files(*.*) (*)")});
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Vector and list grow together, so row n of ListBox1 stands for sourceFiles[n]. There is no
    // check for duplicates: a file added twice gets two lines. The full path is the line's text,
    // which ListBox1Click uses to open it.
    for (const QString& file : dialog.selectedFiles()) {
        m_settings.sourceFiles.push_back(toBytes(file));
        ListBox1->addItem(file);
    }
}

void TForm1::SpeedButton2Click()
{
    const int row = selectedRow(ListBox1);
    if (row < 0)
        return;
    // takeItem gives up ownership, so the item is deleted here. The row was read beforehand,
    // because removing a line can move the current row.
    delete ListBox1->takeItem(row);
    m_settings.sourceFiles.erase(m_settings.sourceFiles.begin() + row);
    // After a removal Qt may make a neighbouring line current. Dropping both selection and current
    // row keeps a second click on "remove" from taking that neighbour as well.
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
}

void TForm1::SpeedButton10Click()
{
    const int row = selectedRow(ListBox1);
    // One test covers two cases: a negative row means nothing is selected, and row 0 has no line
    // above it.
    if (row > 0)
        swapLines(ListBox1, m_settings.sourceFiles, row, row - 1);
}

void TForm1::SpeedButton16Click()
{
    const int row = selectedRow(ListBox1);
    // With three lines, row 1 may move down (2 < 3), but row 2 stays, as 3 < 3 fails.
    if (row >= 0 && row + 1 < ListBox1->count())
        swapLines(ListBox1, m_settings.sourceFiles, row, row + 1);
}

void TForm1::CheckBox4Click()
{
    m_settings.previewOnSelect = CheckBox4->isChecked();
}

void TForm1::ListBox1Click()
{
    const int row = selectedRow(ListBox1);
    // The file is shown if "View" is ticked and a line is selected; otherwise the sample page
    // stays.
    if (!m_settings.previewOnSelect || row < 0)
        return;
    // The source file takes the place of the sample and its path that of the support line, until
    // the next refreshPreview puts both back.
    PreviewPane->navigate(ListBox1->item(row)->text());
    StaticText4->setText(ListBox1->item(row)->text());
}

} // namespace scrivlet
