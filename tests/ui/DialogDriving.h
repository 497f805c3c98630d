#pragma once

// Driving modal windows from a test: the code under test opens them with exec() as usual, and a
// timer set up beforehand acts on them.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>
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
    QStringList buttonTexts; // every button's caption, those the box adds of its own too
    QString detailedText;
};

/** The answer a test gives one message box: the standard 'button', or the button captioned 'caption' when that is given. */
struct BoxAnswer {
    BoxAnswer(QMessageBox::StandardButton pressed = QMessageBox::NoButton, QString captioned = {})
        : button(pressed),
          caption(std::move(captioned))
    {
    }

    QMessageBox::StandardButton button;
    QString caption;
};

/**
 * Answers every message box that opens while it lives with the next of 'answers', and closes those
 * beyond them, keeping what each showed; so a box nobody expects fails the test instead of blocking it.
 */
class MessageBoxLog {
public:
    MessageBoxLog(std::initializer_list<BoxAnswer> answers = {}) : MessageBoxLog(QList<BoxAnswer>(answers)) { }

    explicit MessageBoxLog(QList<BoxAnswer> answers) : m_answers(std::move(answers))
    {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QStringList buttonTexts;
            for (const QAbstractButton* button : box->buttons())
                buttonTexts << button->text();
            m_boxes.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->parentWidget(),
                            buttonTexts, box->detailedText()});
            answer(*box, m_answers.isEmpty() ? BoxAnswer{} : m_answers.takeFirst());
        });
        m_poll.start(10);
    }

    const QList<ShownBox>& boxes() const { return m_boxes; }

    /** The texts of the boxes shown, in their order. */
    QStringList texts() const
    {
        QStringList texts;
        for (const ShownBox& box : m_boxes)
            texts << box.text;
        return texts;
    }

private:
    static void answer(QMessageBox& box, const BoxAnswer& answer)
    {
        QAbstractButton* button = answer.button == QMessageBox::NoButton ? nullptr : box.button(answer.button);
        for (QAbstractButton* each : box.buttons()) {
            if (!answer.caption.isEmpty() && each->text() == answer.caption)
                button = each;
        }
        if (button)
            button->click();
        else
            box.reject();
    }

    QTimer m_poll;
    QList<BoxAnswer> m_answers;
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
