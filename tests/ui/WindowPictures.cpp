// Not a test: shows every window of the program on the screen and saves what the screen shows,
// with the pointer over one hover-colour control where a window has them. scripts/window-pictures
// runs it on a virtual X display.
#include "Waiting.h"
#include "WindowsUnderTest.h"
#include "builder/StringTable.h"
#include "controls/WrappingTabWidget.h"
#include "ui/HtmlBlockDialog.h"
#include "ui/MainWindow.h"
#include "ui/PictureDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/ScrivletApplication.h"
#include "ui/SourceList.h"
#include "ui/SplashWindow.h"

#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTextStream>

using namespace scrivlet;

namespace {

// The condition is never true, so the event loop runs for the whole time and the windows go on
// painting and answering the pointer. A plain sleep would freeze them.
void settle(int milliseconds)
{
    test::waitUntil([] { return false; }, milliseconds);
}

// Puts the pointer over the middle of 'widget', or off every window for none.
void pointAt(const QWidget* widget)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The global position is right only once the widget's window is shown and in its place. For a
    // widget of 100 by 20 pixels the centre is (49, 9), counted from its own corner.
    QCursor::setPos(widget ? widget->mapToGlobal(widget->rect().center()) : screen->geometry().bottomRight());
    // Gives the widget time to get the enter event and repaint in its hover colour before a shot
    // is taken.
    settle(300);
}

// Saves what the screen shows where 'window' is, as 'name' in 'folder'; gives false when it could not.
bool saveShot(const QWidget& window, const QDir& folder, const QString& name)
{
    settle(300);
    // The frame geometry takes in the title bar and borders that the window manager adds, which
    // geometry() would leave out.
    const QRect area = window.frameGeometry();
    // Window 0 stands for the whole screen, so the shot holds whatever lies in that area, other
    // windows included. Hence a window is hidden before the next one is shot in its place.
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = folder.filePath(name);
    // The picture format follows from the ending of the name, here .png.
    const bool saved = shot.save(path);
    QTextStream(stdout) << (saved ? path : QStringLiteral("could not save ") + path) << '\n';
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    ScrivletApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: window_pictures FOLDER\n";
        // The exit code is 2 for a wrong call, 1 when the folder or some picture could not be
        // written, and 0 when all were saved.
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // Makes the folder itself with its missing parents, and succeeds as well when it is there
    // already.
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "window_pictures: cannot create " << folder.path() << '\n';
        return 1;
    }
    // Collects the results with &=, which still calls saveShot() after a failure, so one picture
    // that cannot be saved does not stop the others.
    bool saved = true;

    SplashWindow splash;
    splash.move(20, 20);
    splash.show();
    saved &= saveShot(splash, folder, QStringLiteral("splash.png"));
    splash.hide();

    // Brings its own temporary folder and settings path, so the pictures do not depend on what the
    // user's windows remember.
    test::WindowsUnderTest windows;
    MainWindow& window = windows.mainWindow;
    window.filesTab().m_sourceList->insertPaths(
        {QStringLiteral("/home/me/books/chapter one.txt"), QStringLiteral("/home/me/books/chapter two.htm")});
    window.includesTab().m_pictureGroup->m_list->addItems({QStringLiteral("sea.jpg"), QStringLiteral("logo.gif")});
    window.includesTab().m_htmlGroup->m_list->addItems({QStringLiteral("Header"), QStringLiteral("Footer")});
    window.move(20, 20);
    bool previewShown = false;
    // Connected before show() so that the signal cannot be missed. If it does not come within 20
    // seconds, the pictures are taken all the same.
    QObject::connect(&window, &MainWindow::previewShown, &window, [&previewShown] { previewShown = true; });
    window.show();
    test::waitUntil([&previewShown] { return previewShown; }, 20000);

    // The place in this list is also the index of the tab that is opened, so the entries must keep
    // the order of the tabs in the window.
    const std::vector<std::pair<QWidget*, QString>> tabs = {
        {window.filesTab().m_sourceList, QStringLiteral("main-files-list-hovered.png")},
        {window.stylesTab().m_indexTitleEdit, QStringLiteral("main-styles-title-box-hovered.png")},
        {window.includesTab().m_pictureGroup->m_list, QStringLiteral("main-addition-picture-list-hovered.png")},
        {window.cleanupTab().m_cutTitleBox, QStringLiteral("main-intelligent-check-box-hovered.png")},
    };
    for (int tab = 0; tab < int(tabs.size()); ++tab) {
        window.m_tabs->setCurrentIndex(tab);
        // The pointer still rests where the last round left it; moving it away first gives a shot
        // without hover colour. Index 0 is saved as main-tab1.png, index 1 as main-tab2.png.
        pointAt(nullptr);
        saved &= saveShot(window, folder, QStringLiteral("main-tab%1.png").arg(tab + 1));
        pointAt(tabs[std::size_t(tab)].first);
        saved &= saveShot(window, folder, tabs[std::size_t(tab)].second);
    }
    // The loop ends on the last tab, and the next two controls lie on the first.
    window.m_tabs->setCurrentIndex(0);
    pointAt(window.filesTab().m_leadNameEdit);
    saved &= saveShot(window, folder, QStringLiteral("main-files-lead-name-hovered.png"));
    pointAt(window.filesTab().m_viewCheckBox);
    saved &= saveShot(window, folder, QStringLiteral("main-files-view-hovered.png"));
    pointAt(nullptr);

    // Each dialog as it opens, then with the pointer over its first text box.
    auto shootDialog
        = [&](QWidget& dialog, QLineEdit* edit, const QString& text, const QString& name, const QString& hoveredName) {
              edit->setText(text);
              dialog.move(60, 60);
              dialog.show();
              saved &= saveShot(dialog, folder, name);
              pointAt(edit);
              saved &= saveShot(dialog, folder, hoveredName);
              // The next dialog opens at the same spot, so a pointer left here could colour one of
              // its controls in the first shot.
              pointAt(nullptr);
              dialog.hide();
          };
    shootDialog(windows.pictureDialog, windows.pictureDialog.m_pathEdit, QStringLiteral("/home/me/pictures/sea.jpg"),
                QStringLiteral("picture-dialog.png"), QStringLiteral("picture-dialog-path-hovered.png"));
    shootDialog(windows.htmlDialog, windows.htmlDialog.m_titleEdit, QStringLiteral("Header"), QStringLiteral("html-dialog.png"),
                QStringLiteral("html-dialog-title-hovered.png"));

    ProgressWindow& progress = windows.progress;
    progress.start(4);
    progress.setStage(StringKey::ConvertingFiles);
    // The name is long and holds an ampersand, so the picture shows how the window deals with
    // both.
    progress.setDetail(QStringLiteral("Passing /home/me/books/Tom & Jerry, the long story of a cat and a mouse.txt"));
    progress.advance();
    saved &= saveShot(progress, folder, QStringLiteral("progress-window.png"));
    progress.hide();
    return saved ? 0 : 1;
}
