#pragma once

#include "BookSettings.h"
#include "HyperCheckBox.h"
#include "HyperListBox.h"
#include "HyperTextBox.h"

#include <QMainWindow>

class QLabel;
class QSplitter;
class QToolButton;

namespace scrivlet {

class ClickLabel;
class FontDialog;
class PreviewBrowser;
class ProgressWindow;
class SpinEdit;
class TForm2;
class TForm3;
class TForm6;
class WrappingTabWidget;

/**
 * The main window. It owns the book's settings, shows each in a control and writes every change
 * back, opens the include dialogs, refreshes the preview whenever the sample page would change,
 * and makes the book.
 */
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    /** Creates the window, showing the splash window first when 'withSplash' (start-up does). */
    explicit TForm1(bool withSplash = true, QWidget* parent = nullptr);
    ~TForm1() override;

    /** Hands over the windows created after this one: the two include dialogs and the progress window. */
    void attachWindows(TForm2* pictureDialog, TForm3* htmlDialog, ProgressWindow* progressWindow);

    const BookSettings& settings() const { return m_settings; }

    /** Gives true from the start of a make until its end. */
    bool isMaking() const { return m_making; }

    /** The splash window while it shows; null once the first sample page is on show. */
    TForm6* splash() const { return m_splash; }

    /** Renders the sample text with the current settings and shows it in the preview. */
    void refreshPreview();

    // "Files" tab
    THyperTextBox* Edit1;
    QToolButton* SpeedButton3;
    THyperTextBox* Edit4;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    THyperCheckBox* CheckBox4;
    THyperListBox* ListBox1;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton16;
    // "Styles" tab
    ClickLabel* StaticText1;
    ClickLabel* StaticText2;
    ClickLabel* StaticText3;
    THyperTextBox* Edit2;
    THyperTextBox* Edit3;
    // "Addition" tab
    THyperListBox* ListBox2;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    THyperListBox* ListBox3;
    QToolButton* SpeedButton7;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton9;
    QSplitter* Splitter1;
    // "intelligent" tab
    THyperCheckBox* CheckBox1;
    THyperCheckBox* CheckBox2;
    THyperCheckBox* CheckBox3;
    SpinEdit* CSpinEdit1;
    // around the preview
    WrappingTabWidget* PageControl1;
    QToolButton* SpeedButton15;
    QLabel* StaticText4;
    PreviewBrowser* PreviewPane;
    QToolButton* SpeedButton13;
    QToolButton* SpeedButton12;
    QToolButton* SpeedButton11;
    FontDialog* FontDialog1;

public slots:
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton10Click();
    void SpeedButton16Click();
    void CheckBox4Click();
    void ListBox1Click();
    void StaticText1Click();
    void StaticText2Click();
    void StaticText3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void CheckBox1Click();
    void SpeedButton15Click();
    void SpeedButton13Click();
    void SpeedButton12Click();
    void SpeedButton11Click();

signals:
    /** The sample page was written anew and sent to the preview. */
    void previewRefreshed();
    /** The preview has finished loading the page last sent to it. */
    void previewShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(bool withSplash);
    void FormShow();
    void closeSplash();

    QWidget* createFilesPage();
    QWidget* createStylesPage();
    QWidget* createAdditionPage();
    QWidget* createOptionsPage();
    QWidget* createPreviewSide();
    void connectFilesPage();
    void connectStylesPage();
    void connectAdditionPage();
    void connectOptionsPage();

    void showColorCaption(bool picked);
    void showFontCaption(ClickLabel* caption, const FontChoice& font);
    void pickFont(FontChoice& font, ClickLabel* caption);
    std::vector<std::string> htmlTitles() const;

    BookSettings m_settings;
    TForm2* m_pictureDialog = nullptr;
    TForm3* m_htmlDialog = nullptr;
    ProgressWindow* m_progressWindow = nullptr;
    TForm6* m_splash = nullptr;
    bool m_shownOnce = false;
    bool m_making = false;
    bool m_refreshWaiting = false; // a refresh was asked for during a make
};

} // namespace scrivlet
