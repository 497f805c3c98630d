#include "ui/PictureDialog.h"

#include "builder/PictureSize.h"
#include "builder/StringTable.h"
#include "controls/SpinEdit.h"
#include "ui/QtBridge.h"
#include "ui/WindowControls.h"
#include "ui/WindowMemory.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>

namespace scrivlet {

namespace {

constexpr int previewSide = 160;

// Qt takes a filter's patterns from the last "(...)", space-separated; the description before it
// is what the user sees, since the dialog hides the patterns. First every type a page can show,
// together and one by one, and last every file.
QStringList pictureFilters()
{
    return {
        QStringLiteral("Pictures (*.jpg;*.jpeg;*.png;*.gif;*.svg;*.webp;*.bmp;*.ico) "
                       "(*.jpg *.jpeg *.png *.gif *.svg *.webp *.bmp *.ico)"),
        QStringLiteral("JPEG (*.jpg;*.jpeg) (*.jpg *.jpeg)"),
        QStringLiteral("PNG (*.png) (*.png)"),
        QStringLiteral("GIF (*.gif) (*.gif)"),
        QStringLiteral("SVG (*.svg) (*.svg)"),
        QStringLiteral("WebP (*.webp) (*.webp)"),
        QStringLiteral("BMP (*.bmp) (*.bmp)"),
        QStringLiteral("Icons (*.ico) (*.ico)"),
        QStringLiteral("All files (*) (*)"),
    };
}

// Why the picture at 'path' cannot be used, or the empty text when its size can be read.
std::string pictureProblem(const QString& path)
{
    return pictureSizeAt(toBytes(path)).error;
}

// A small picture of the file at 'path', or none for a folder or a file Qt cannot read as a picture.
QPixmap previewOf(const QString& path)
{
    // Only regular files: opening a FIFO for reading would block until someone writes to it.
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > previewSide || full.height() > previewSide))
        reader.setScaledSize(full.scaled(previewSide, previewSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // A turned photo can still be too tall once the reader has turned it upright.
    if (image.width() > previewSide || image.height() > previewSide)
        image = image.scaled(previewSide, previewSide, Qt::KeepAspectRatio);
    return QPixmap::fromImage(image);
}

// Puts a preview of the picture under the cursor beside the file list of Qt's own file dialog,
// showing 'start' until the cursor moves.
void addPicturePreview(QFileDialog& dialog, const QString& start)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("picturePreview"));
    preview->setFixedSize(previewSide + 4, previewSide + 4);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setPixmap(previewOf(start));
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { preview->setPixmap(previewOf(path)); });
}

} // namespace

PictureDialog::PictureDialog(QWidget* parent) : IncludeDialog(parent, tr("Include Picture"), QSize(244, 149))
{
    addLabel(tr("Picture:"), {8, 12});
    m_pathEdit = windowTextBox(QString(), true, this);
    m_pathEdit->setGeometry(48, 8, 169, 21);
    m_browseButton = addFlatButton(QStyle::SP_DirOpenIcon, QString(), {218, 8, 22, 22});
    m_browseButton->setToolTip(tr("Browse for a picture"));

    addLabel(tr("Locate:"), {8, 42});
    m_placementBox = new QComboBox(this);
    m_placementBox->setGeometry(48, 38, 193, 21);
    for (int number = 0; number < picturePlacementCount; ++number) {
        const std::string_view caption = placementCaption(static_cast<PicturePlacement>(number));
        m_placementBox->addItem(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    }

    addLabel(tr("Size:"), {8, 70});
    m_widthEdit = new SpinEdit(this);
    m_widthEdit->setGeometry(48, 68, 57, 22);
    paintInCaptionTextColor(m_widthEdit);
    m_heightEdit = new SpinEdit(this);
    m_heightEdit->setGeometry(184, 68, 57, 22);
    paintInCaptionTextColor(m_heightEdit);

    m_okButton = addFlatButton(QStyle::SP_DialogOkButton, tr("OK"), {83, 120, 73, 25});
    m_cancelButton = addFlatButton(QStyle::SP_DialogCancelButton, tr("Cancel"), {168, 119, 73, 25});

    // The free band between the size boxes and the buttons.
    m_problemLabel = new QLabel(this);
    m_problemLabel->setGeometry(8, 92, 233, 26);
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setTextFormat(Qt::PlainText);
    m_problemLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_problemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problemLabel->hide();

    setTabOrder(m_placementBox, m_widthEdit);
    setTabOrder(m_widthEdit, m_heightEdit);
    setTabOrder(m_heightEdit, m_pathEdit);
    m_placementBox->setFocus();

    connect(m_browseButton, &QToolButton::clicked, this, &PictureDialog::browseForPicture);
    connect(m_okButton, &QToolButton::clicked, this, &PictureDialog::acceptIfComplete);
    connect(m_cancelButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_pathEdit, &QLineEdit::textChanged, this, &PictureDialog::showPathProblem);
    m_placementBox->setCurrentIndex(static_cast<int>(PicturePlacement::TopLeft));
}

PictureInclude PictureDialog::picture()
{
    PictureInclude picture;
    picture.path = toBytes(m_pathEdit->text());
    picture.placement = static_cast<PicturePlacement>(m_placementBox->currentIndex());
    picture.width = m_widthEdit->readNumber();
    picture.height = m_heightEdit->readNumber();
    return picture;
}

void PictureDialog::setPicture(const PictureInclude& picture)
{
    m_pathEdit->setText(toQString(picture.path));
    m_placementBox->setCurrentIndex(static_cast<int>(picture.placement));
    m_widthEdit->setValue(picture.width);
    m_heightEdit->setValue(picture.height);
}

void PictureDialog::browseForPicture()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog: it has room for the preview, and desktop dialogs cut a filter's description at its first "(".
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(pictureFilters());
    WindowMemory::keepFolder(dialog, QStringLiteral("pictures"));
    if (!m_pathEdit->text().isEmpty())
        dialog.selectFile(m_pathEdit->text());
    addPicturePreview(dialog, m_pathEdit->text());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    m_pathEdit->setText(path);
    // A picture shows at its own size unless the user sizes it otherwise; one of no size would not
    // show at all, and one of unknown size (an SVG sized by its page) keeps the sizes given.
    if (const PictureSize size = pictureSizeAt(toBytes(path)); size.error.empty() && size.width > 0 && size.height > 0) {
        m_widthEdit->setValue(size.width);
        m_heightEdit->setValue(size.height);
    }
}

void PictureDialog::acceptIfComplete()
{
    // A picture needs a path; anything else, spaces included, is taken as typed, and a path that
    // cannot be read as a picture once the user has said to keep it.
    const QString path = m_pathEdit->text();
    if (path.isEmpty())
        return;
    if (const std::string problem = pictureProblem(path); !problem.empty()) {
        QMessageBox question(QMessageBox::Question, tableText(StringKey::ProductName),
                             toQString(formatString(StringKey::PictureNotReadable, toBytes(path), problem)),
                             QMessageBox::Yes | QMessageBox::No, this);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    accept();
}

void PictureDialog::showPathProblem()
{
    const QString path = m_pathEdit->text();
    const std::string problem = path.isEmpty() ? std::string() : pictureProblem(path);
    const QString name = QFileInfo(path).fileName();
    const QString reason = QStringLiteral(": ") + toQString(problem);
    m_problemLabel->setText(problem.empty() ? QString() : (name.isEmpty() ? path : name) + reason);
    m_problemLabel->setToolTip(problem.empty() ? QString() : path + reason);
    m_problemLabel->setVisible(!problem.empty());
}

} // namespace scrivlet
