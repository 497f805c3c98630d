#pragma once

// Driving modal windows from a test: the code under test opens them with exec() as usual, and a
// timer set up beforehand acts on them.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace scrivlet::test {

/**
 * Acts on the next modal window that opens: polls for QApplication::activeModalWidget() (other
 * than 'ignore', a modal window open already) and hands it to 'act' once.
 */
inline void whenModalOpens(std::function<void(QWidget*)> act, QWidget* ignore = nullptr)
{
    auto* poll = new QTimer;
    auto handler = std::make_shared<std::function<void(QWidget*)>>(std::move(act));
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handler, ignore] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == ignore)
            return;
        poll->stop();
        poll->deleteLater();
        (*handler)(modal);
    });
    poll->start(10);
}

/** What one message box showed. */
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
};

/**
 * Closes every message box that opens while it lives and keeps what each showed, so that a box
 * nobody expects fails the test instead of blocking it.
 */
class MessageBoxLog {
public:
    MessageBoxLog()
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_boxes.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->parentWidget()});
            box->reject();
        });
        m_poll.start(10);
    }

    const QList<ShownBox>& boxes() const { return m_boxes; }

private:
    QTimer m_poll;
    QList<ShownBox> m_boxes;
};

/** Picks 'paths' (one, or several in one folder) in Qt's own file dialog and confirms them. */
inline void pickFiles(QFileDialog& dialog, const QStringList& paths)
{
    // selectFile() leaves the name box alone while it has the focus, which a shown dialog gives it,
    // so the names are typed there too.
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (paths.size() == 1) {
        dialog.selectFile(paths.first());
        if (nameBox)
            nameBox->setText(paths.first());
    } else {
        dialog.setDirectory(QFileInfo(paths.first()).absolutePath());
        QStringList quoted;
        for (const QString& path : paths)
            quoted << QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
        if (nameBox)
            nameBox->setText(quoted.join(QLatin1Char(' ')));
    }
    static_cast<QDialog&>(dialog).accept(); // QFileDialog hides accept() behind protected
}

/** Picks 'paths' in the file dialog that opens next. */
inline void whenFileDialogOpens(const QStringList& paths)
{
    whenModalOpens([paths](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            pickFiles(*dialog, paths);
        else
            modal->close(); // not the dialog expected: the test's checks then fail
    });
}

} // namespace scrivlet::test
