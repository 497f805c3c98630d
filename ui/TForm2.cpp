#include "TForm2.h"

#include "LocalText.h"
#include "SpinEdit.h"
#include "WindowControls.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>

namespace scrivlet {

namespace {

constexpr int previewSide = 160;

// Qt takes a filter's patterns from the last "(...)", space-separated; the description before it
// is what the user sees, since the dialog hides the patterns.
QStringList pictureFilters()
{
    return {
        QStringLiteral("All (*.dib;*.blz;*.bmp;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf,*.gif) "
                       "(*.dib *.gif *.blz *.bmp *.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"),
        QStringLiteral("DIB-Format (*.dib) (*.dib)"),
        QStringLiteral("BLZ-Format (*.blz) (*.blz)"),
        QStringLiteral("BMP-Format (*.bmp) (*.bmp)"),
        QStringLiteral("JPEG Image File (*.jpg) (*.jpg)"),
        QStringLiteral("JPEG Image File (*.jpeg) (*.jpeg)"),
        QStringLiteral("Bitmaps (*.bmp) (*.bmp)"),
        QStringLiteral("Icons (*.ico) (*.ico)"),
        QStringLiteral("Enhanced Metafiles (*.emf) (*.emf)"),
        QStringLiteral("Metafiles (*.wmf) (*.wmf)"),
        QStringLiteral("Gif files(*.gif) (*.gif)"),
    };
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

TForm2::TForm2(QWidget* parent) : IncludeDialog(parent, tr("Include Picture"), QSize(244, 149))
{
    addLabel(tr("Picture:"), {8, 12});
    Edit1 = windowTextBox(QString(), true, this);
    Edit1->setGeometry(48, 8, 169, 21);
    SpeedButton1 = addFlatButton(QStyle::SP_DirOpenIcon, QString(), {218, 8, 22, 22});
    SpeedButton1->setToolTip(tr("Browse for a picture"));

    addLabel(tr("Locate:"), {8, 42});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(48, 38, 193, 21);
    for (int number = 0; number < picturePlacementCount; ++number) {
        const std::string_view caption = placementCaption(static_cast<PicturePlacement>(number));
        ComboBox1->addItem(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    }

    addLabel(tr("Size:"), {8, 70});
    CSpinEdit1 = new SpinEdit(this);
    CSpinEdit1->setGeometry(48, 68, 57, 22);
    paintInCaptionTextColor(CSpinEdit1);
    CSpinEdit2 = new SpinEdit(this);
    CSpinEdit2->setGeometry(184, 68, 57, 22);
    paintInCaptionTextColor(CSpinEdit2);

    SpeedButton3 = addFlatButton(QStyle::SP_DialogOkButton, tr("OK"), {83, 120, 73, 25});
    SpeedButton2 = addFlatButton(QStyle::SP_DialogCancelButton, tr("Cancel"), {168, 119, 73, 25});

    setTabOrder(ComboBox1, CSpinEdit1);
    setTabOrder(CSpinEdit1, CSpinEdit2);
    setTabOrder(CSpinEdit2, Edit1);
    ComboBox1->setFocus();

    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm2::SpeedButton3Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm2::SpeedButton2Click);
    FormCreate();
}

PictureInclude TForm2::picture()
{
    PictureInclude picture;
    picture.path = toBytes(Edit1->text());
    picture.placement = static_cast<PicturePlacement>(ComboBox1->currentIndex());
    picture.width = CSpinEdit1->readNumber();
    picture.height = CSpinEdit2->readNumber();
    return picture;
}

void TForm2::setPicture(const PictureInclude& picture)
{
    Edit1->setText(toQString(picture.path));
    ComboBox1->setCurrentIndex(static_cast<int>(picture.placement));
    CSpinEdit1->setValue(picture.width);
    CSpinEdit2->setValue(picture.height);
}

void TForm2::FormCreate()
{
    ComboBox1->setCurrentIndex(static_cast<int>(PicturePlacement::TopLeft));
}

void TForm2::SpeedButton1Click()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog: it has room for the preview, and desktop dialogs cut a filter's description at its first "(".
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(pictureFilters());
    if (!Edit1->text().isEmpty())
        dialog.selectFile(Edit1->text());
    addPicturePreview(dialog, Edit1->text());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    Edit1->setText(dialog.selectedFiles().constFirst());
}

void TForm2::SpeedButton3Click()
{
    // A picture needs a path; anything else, spaces included, is taken as typed.
    if (Edit1->text().isEmpty())
        return;
    accept();
}

void TForm2::SpeedButton2Click()
{
    reject();
}


} // namespace scrivlet
