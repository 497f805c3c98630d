#pragma once

#include "engine/BookSettings.h"

#include <QWidget>

#include <string>

namespace scrivlet {

class ClickLabel;
class FontDialog;
class HoverLineEdit;
class NameProblemLine;

/**
 * The "Styles" tab of the main window: the background colour, the text and title fonts, each shown
 * on a swatch that opens its picker when clicked, and the index page's file name and title.
 */
class StylesTab : public QWidget {
    Q_OBJECT
public:
    /** The parts of the book's settings this tab shows and edits; they must outlive the tab. */
    struct Fields {
        ColorValue& backColor;
        FontChoice& textFont;
        FontChoice& titleFont;
        std::string& indexFileName;
        std::string& indexTitle;
    };

    explicit StylesTab(Fields fields, QWidget* parent = nullptr);

    /** Shows the fields' values anew, after the settings were replaced as a whole. */
    void showFields();

    ClickLabel* m_backColorSwatch;
    ClickLabel* m_textFontSwatch;
    ClickLabel* m_titleFontSwatch;
    HoverLineEdit* m_indexFileNameEdit;
    NameProblemLine* m_indexFileNameProblem;
    HoverLineEdit* m_indexTitleEdit;
    FontDialog* m_fontDialog;

public slots:
    void pickBackColor();
    void pickTextFont();
    void pickTitleFont();

signals:
    /** A picked colour or font changed what the sample page looks like. */
    void sampleChanged();

private:
    void createLayout();
    void showBackColor(bool picked);
    void pickFont(FontChoice& font, ClickLabel* swatch);

    Fields m_fields;
};

} // namespace scrivlet
