#pragma once

#include "engine/BookSettings.h"

#include <QGroupBox>

class QComboBox;
class QToolButton;

namespace scrivlet {

class HoverLineEdit;

/**
 * What a make writes, on the "Files" tab: the HTML pages, the EPUB or both, and the EPUB's file,
 * author, language and cover. Every change goes straight into the fields it was given.
 */
class EpubOptionsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit EpubOptionsGroup(BookOutputs& outputs, EpubChoices& epub, QWidget* parent = nullptr);

    /** Shows the fields' values again, after they were changed from outside the group. */
    void showFields();

    QComboBox* m_outputsBox;
    HoverLineEdit* m_epubFileEdit;
    QToolButton* m_browseEpubButton;
    HoverLineEdit* m_authorEdit;
    HoverLineEdit* m_languageEdit;
    HoverLineEdit* m_coverEdit;
    QToolButton* m_browseCoverButton;

public slots:
    void readOutputs();
    void browseForEpubFile();
    void browseForCover();

private:
    void createLayout();
    void enableEpubFields();

    BookOutputs& m_outputs;
    EpubChoices& m_epub;
};

} // namespace scrivlet
