/*
 * Edits the choice of outputs and the EPUB details directly in the settings it refers to, with no
 * step to confirm. Typing stores through textChanged, and the two file dialogs only set the text
 * of their box, so a chosen path takes the same way. The output choice also decides whether the
 * EPUB controls can be used. showFields() brings the controls in line when the settings change
 * elsewhere, with signals blocked.
 */
#include "ui/EpubOptionsGroup.h"

#include "controls/HoverLineEdit.h"
#include "controls/ShadowLabel.h"
#include "ui/QtBridge.h"
#include "ui/WindowControls.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QToolButton>

#include <utility>

namespace scrivlet {

EpubOptionsGroup::EpubOptionsGroup(BookOutputs& outputs, EpubChoices& epub, QWidget* parent)
    : QGroupBox(parent),
      m_outputs(outputs),
      m_epub(epub)
{
    m_outputsBox = new QComboBox(this);
    m_outputsBox->addItems({tr("HTML pages"), tr("EPUB"), tr("Both")}); // in the order of BookOutputs
    // The index is the enum's number, here and in readOutputs(), so a new output needs its line at
    // the matching place in the list.
    m_outputsBox->setCurrentIndex(static_cast<int>(m_outputs));
    m_epubFileEdit = windowTextBox(toQString(m_epub.filePath), false);
    m_epubFileEdit->setPlaceholderText(tr("(index title).epub"));
    m_browseEpubButton = flatButton(QString(), QStyle::SP_DialogSaveButton);
    m_browseEpubButton->setToolTip(tr("Choose the EPUB file"));
    m_authorEdit = windowTextBox(toQString(m_epub.author), false);
    m_languageEdit = windowTextBox(toQString(m_epub.language), false);
    m_languageEdit->setPlaceholderText(tr("such as en"));
    m_coverEdit = windowTextBox(toQString(m_epub.coverPath), false);
    m_coverEdit->setPlaceholderText(tr("none"));
    m_browseCoverButton = flatButton(QString(), QStyle::SP_DirOpenIcon);
    m_browseCoverButton->setToolTip(tr("Choose the cover picture"));
    // Comes after the controls are made, since the layout and the enabling below use their
    // pointers.
    createLayout();
    enableEpubFields();

    // Connected only now, so that filling the controls above does not write to the settings.
    connect(m_outputsBox, &QComboBox::currentIndexChanged, this, &EpubOptionsGroup::readOutputs);
    connect(m_epubFileEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_epub.filePath = toBytes(text); });
    connect(m_authorEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_epub.author = toBytes(text); });
    // Outer spaces are left out of the setting but stay in the box: typing " en " stores "en".
    // Trimming the box itself would move the cursor under the user's hands.
    connect(m_languageEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_epub.language = toBytes(text.trimmed()); });
    connect(m_coverEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_epub.coverPath = toBytes(text); });
    connect(m_browseEpubButton, &QToolButton::clicked, this, &EpubOptionsGroup::browseForEpubFile);
    connect(m_browseCoverButton, &QToolButton::clicked, this, &EpubOptionsGroup::browseForCover);
}

void EpubOptionsGroup::showFields()
{
    // The fields hold these values already: showing them writes nothing back.
    const QSignalBlocker blockOutputs(m_outputsBox);
    m_outputsBox->setCurrentIndex(static_cast<int>(m_outputs));
    // Pairs each box with a pointer to its text, so the loop reads the settings in place. A new
    // text field must be added here as well, or it keeps its old text after the settings are
    // replaced.
    for (const auto& [edit, text] : {std::pair{m_epubFileEdit, &m_epub.filePath}, std::pair{m_authorEdit, &m_epub.author},
                                     std::pair{m_languageEdit, &m_epub.language}, std::pair{m_coverEdit, &m_epub.coverPath}}) {
        // Lives for one round of the loop, so each box sends its signals again as soon as its text
        // is set.
        const QSignalBlocker block(edit);
        edit->setText(toQString(*text));
    }
    // With the signals blocked readOutputs() has not run, so the enabling has to be brought up to
    // date by hand.
    enableEpubFields();
}

void EpubOptionsGroup::createLayout()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(windowLabel(tr("Make:")), 0, 0);
    // Controls without a button beside them span columns 1 and 2, which lines up their right edge
    // with the buttons of the other rows.
    grid->addWidget(m_outputsBox, 0, 1, 1, 2);
    grid->addWidget(windowLabel(tr("EPUB file:")), 1, 0);
    grid->addWidget(m_epubFileEdit, 1, 1);
    grid->addWidget(m_browseEpubButton, 1, 2);
    grid->addWidget(windowLabel(tr("Author:")), 2, 0);
    grid->addWidget(m_authorEdit, 2, 1, 1, 2);
    grid->addWidget(windowLabel(tr("Language:")), 3, 0);
    grid->addWidget(m_languageEdit, 3, 1, 1, 2);
    grid->addWidget(windowLabel(tr("Cover:")), 4, 0);
    grid->addWidget(m_coverEdit, 4, 1);
    grid->addWidget(m_browseCoverButton, 4, 2);
    grid->setColumnStretch(1, 1);
}

void EpubOptionsGroup::enableEpubFields()
{
    // The fields are only greyed for pages alone; their values stay and are there again when an
    // EPUB is chosen.
    const bool epub = m_outputs != BookOutputs::Pages;
    for (QWidget* field : std::initializer_list<QWidget*>{m_epubFileEdit, m_browseEpubButton, m_authorEdit, m_languageEdit,
                                                          m_coverEdit, m_browseCoverButton})
        field->setEnabled(epub);
}

void EpubOptionsGroup::readOutputs()
{
    m_outputs = static_cast<BookOutputs>(m_outputsBox->currentIndex());
    enableEpubFields();
}

void EpubOptionsGroup::browseForEpubFile()
{
    const QString path
        = QFileDialog::getSaveFileName(this, tr("EPUB file"), m_epubFileEdit->text(), tr("EPUB books (*.epub)"), nullptr,
                                       QFileDialog::DontConfirmOverwrite); // the make puts a whole EPUB in place of the old
    // The path is empty when the dialog was cancelled, and the old one then stays. Otherwise
    // setText() sets off textChanged, which stores the path.
    if (!path.isEmpty())
        m_epubFileEdit->setText(path);
}

void EpubOptionsGroup::browseForCover()
{
    // The dialog opens at the present cover; the second filter lets the user pick a file with some
    // other ending.
    const QString path
        = QFileDialog::getOpenFileName(this, tr("Cover picture"), m_coverEdit->text(),
                                       tr("Pictures (*.jpg *.jpeg *.png *.gif *.svg *.bmp *.ico *.webp);;any files(*.*) (*)"));
    if (!path.isEmpty())
        m_coverEdit->setText(path);
}

} // namespace scrivlet
