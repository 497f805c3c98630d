#pragma once

#include "builder/BookBuilder.h"
#include "engine/BookSettings.h"
#include "ui/PagePreview.h"

#include <QMainWindow>

class QLabel;
class QSplitter;
class QToolButton;

namespace scrivlet {

class CleanupTab;
class FilesTab;
class HelpWindow;
class HtmlBlockDialog;
class IncludesTab;
class PictureDialog;
class PreviewBrowser;
class ProjectController;
class ProgressWindow;
class SplashWindow;
class StylesTab;
class WrappingTabWidget;

/**
 * The main window. It owns the book's settings, which its four tabs show and edit, refreshes the
 * preview whenever the sample page would change, and makes the book.
 */
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /** Creates the window, showing the splash window first when 'withSplash' (start-up does). */
    explicit MainWindow(bool withSplash = true, QWidget* parent = nullptr);
    ~MainWindow() override;

    /** Hands over the windows created after this one: the two include dialogs and the progress window. */
    void attachWindows(PictureDialog* pictureDialog, HtmlBlockDialog* htmlDialog, ProgressWindow* progressWindow);

    const BookSettings& settings() const { return m_settings; }

    /** Replaces the book's settings as a whole, as opening a project does, and shows them in every tab. */
    void showSettings(const BookSettings& settings);

    /** New, Open, Save and the title's project name and changes mark. */
    ProjectController& projectController() const { return *m_project; }

    /** Gives true from the start of a make until its end. */
    bool isMaking() const { return m_making; }

    /** The splash window while it shows; null once the first sample page is on show. */
    SplashWindow* splash() const { return m_splash; }

    FilesTab& filesTab() const { return *m_filesTab; }
    StylesTab& stylesTab() const { return *m_stylesTab; }
    IncludesTab& includesTab() const { return *m_includesTab; }
    CleanupTab& cleanupTab() const { return *m_cleanupTab; }

    /** The help window, once Help has opened it; null before. */
    HelpWindow* helpWindow() const { return m_helpWindow; }

    QSplitter* m_sideSplitter; // the tabs beside the preview, the tabs' side widened by dragging
    WrappingTabWidget* m_tabs;
    QToolButton* m_refreshButton;
    QLabel* m_statusLabel;
    PreviewBrowser* m_preview;
    QToolButton* m_makeButton;
    QToolButton* m_exitButton;
    QToolButton* m_helpButton;

public slots:
    /** Renders the sample text, or the source shown as its page, with the current settings and shows it in the preview. */
    void refreshPreview();
    /** Shows the source file at 'path' in the preview, its path in the status line. */
    void showSource(const QString& path);
    /** Shows the page that the source at 'path' becomes in the book, from now on at every refresh. */
    void showSourcePage(const QString& path);
    /** Shows the sample page again at this and every later refresh. */
    void showSamplePage();
    /** Makes the book from a copy of the settings as they stand. */
    void makeBook();
    /** Opens the help pages in the help window. */
    void showHelp();

signals:
    /** The sample page was written anew and sent to the preview. */
    void previewRefreshed();
    /** The preview has finished loading the page last sent to it. */
    void previewShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showSplash();
    void closeSplash();
    QWidget* createPreviewSide();

    BookSettings m_settings;
    PagePreview m_pagePreview;
    FilesTab* m_filesTab;
    StylesTab* m_stylesTab;
    IncludesTab* m_includesTab;
    CleanupTab* m_cleanupTab;
    ProjectController* m_project;
    ProgressWindow* m_progressWindow = nullptr;
    HelpWindow* m_helpWindow = nullptr;
    SplashWindow* m_splash = nullptr;
    bool m_shownOnce = false;
    bool m_making = false;
    bool m_closeAfterMake = false; // the user closed the window during the make and asked it to stop
};

} // namespace scrivlet
