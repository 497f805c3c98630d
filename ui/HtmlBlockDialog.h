#pragma once

#include "engine/BookSettings.h"

#include "controls/HoverLineEdit.h"
#include "ui/IncludeDialog.h"

#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QToolButton;

namespace scrivlet {

/**
 * The "Include Html" dialog: a block's title, its HTML and whether it goes at the top or the
 * bottom of every page, with Load and Save of ".htb" body files. OK checks that title and body
 * are given and that no other block has the title. Created once; its fields keep their values.
 */
class HtmlBlockDialog : public IncludeDialog {
    Q_OBJECT
public:
    explicit HtmlBlockDialog(QWidget* parent = nullptr);

    /** Gives the three fields as a block; the body's lines are separated by CR LF. */
    HtmlInclude block() const;

    /** Fills the three fields from 'block', as "modify" does before opening. */
    void setBlock(const HtmlInclude& block);

    /** Sets what OK checks the title against: every block's title, skipping the one at 'editedIndex' (-1 for none). */
    void setTitleCheck(std::vector<std::string> titles, int editedIndex);

    HoverLineEdit* m_titleEdit;
    QPlainTextEdit* m_bodyEdit;
    QComboBox* m_placementBox;
    QToolButton* m_loadButton;
    QToolButton* m_saveButton;
    QToolButton* m_okButton;
    QToolButton* m_cancelButton;

public slots:
    void loadBody();
    void saveBody();
    void acceptIfValid();

private:
    std::vector<std::string> m_titles;
    int m_editedIndex = -1;
};

} // namespace scrivlet
