/*
 * Lets the user give the current level a background picture, from a bitmap file or the clipboard,
 * and fit it to the plan. The Scale bar sets the picture's scale and the X and Y bars set its
 * offsets; each is stored in the level's TLevelPictureRec and redrawn through the main form.
 * Measure arms the plan editor to measure a line on the plan, and Scale turns that measured length
 * and the true length typed in mm into a Scale bar position. Bar moves made by code go through
 * setBar, whose syncing_ flag keeps the bar handlers from running. Moves by the user, or by a
 * plain setValue, do run them. The dialog is non-modal, and OK, Enter and Escape only hide it.
 */
#include "modeller/plan/pic_import_form.h"

#include "common/file_lookup.h"
#include "modeller/plan/background_picture.h"
#include "modeller/plan/main_form.h"
#include "modeller/platform/application.h"
#include "modeller/platform/box_limits.h"
#include "modeller/platform/file_dialogs.h"
#include "modeller/platform/message_service.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace pelmora {

namespace {

// The true length of the line measured on the plan, as "Scale" takes it (mm).
constexpr const platform::NumberLimits& kTrueLengthLimits =
    platform::LimitsOf(platform::Box::PictureTrueLength);

// Formats a pixel count as metres at the given magnification, with two decimals and a trailing "
// m".
QString metres(int pixels, double magnification) {
    return QString::number(PixelsToMetres(pixels, magnification), 'f', 2) + " m";
}

} // namespace

TPicImportForm::TPicImportForm(HouseModel& model, PlanScale& scale, platform::Services& services,
                               TMainForm& mainForm, QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), scale_(scale), services_(services),
      mainForm_(mainForm) {
    setObjectName("PicImportForm");
    setWindowTitle("Background Picture");
    // Non-modal: the plan stays usable while the dialog is open, which Measure needs for its
    // clicks on the plan.
    setModal(false);
    const auto button = [this](const QString& caption, const QString& hint) {
        return new platform::SpeedButton(caption, hint, this);
    };
    SBopenFile = button("Open", "Open BMP File");
    PasteButton = button("Paste", "Paste captured screen image");
    SBDelete = button("Delete", "Delete Background");
    ResetButton = button("Show", "Show Background");
    HideBackgroundSB = button("Hide", "Hide Background");
    LightenSB = button("Lighten", "Lighten Background - takes a few secs");
    OKSB = button("  OK", "Close");
    HelpButton = button("Help", "Help");
    const auto bar = [this](int minimum, int maximum, int value) {
        auto* b = new QScrollBar(Qt::Horizontal, this);
        b->setRange(minimum, maximum);
        b->setValue(value);
        b->setMinimumWidth(220);
        return b;
    };
    ScaleSB = bar(kScaleBarMin, kScaleBarMax, kScaleBarOne);
    XSB = bar(kOffsetBarMin, kOffsetBarMax, 0);
    YSB = bar(kOffsetBarMin, kOffsetBarMax, 0);
    MagLabel = new QLabel("1.00", this);
    XValLabel = new QLabel("0.00 m", this);
    YValLabel = new QLabel("0.00 m", this);
    ZeroButton = button("Zero", "");
    Button1 = button("Measure", "");
    Button2 = button("Scale", "");
    Edit2 = new platform::NumberBox(this);
    Edit2->setText("1.00");
    Edit2->setFixedWidth(70);

    auto* layout = new QVBoxLayout(this);
    auto* files = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(SBopenFile), static_cast<QWidget*>(PasteButton),
                       static_cast<QWidget*>(SBDelete), static_cast<QWidget*>(ResetButton),
                       static_cast<QWidget*>(HideBackgroundSB), static_cast<QWidget*>(LightenSB)})
        files->addWidget(w);
    layout->addLayout(files);
    auto* bars = new QGridLayout;
    bars->addWidget(new QLabel("Scale", this), 0, 0);
    bars->addWidget(ScaleSB, 0, 1);
    bars->addWidget(MagLabel, 0, 2);
    bars->addWidget(new QLabel("X", this), 1, 0);
    bars->addWidget(XSB, 1, 1);
    bars->addWidget(XValLabel, 1, 2);
    bars->addWidget(new QLabel("Y", this), 2, 0);
    bars->addWidget(YSB, 2, 1);
    bars->addWidget(YValLabel, 2, 2);
    bars->addWidget(ZeroButton, 3, 2);
    layout->addLayout(bars);
    auto* measure = new QHBoxLayout;
    measure->addWidget(Button1);
    measure->addWidget(Edit2);
    measure->addWidget(new QLabel("mm", this));
    measure->addWidget(Button2);
    measure->addStretch();
    // The indicators of the magnification: 1 m is 20, 40, 60 or 80 pixels.
    for (std::size_t i = 0; i < Images.size(); ++i) {
        Images[i] = new QLabel(QString("x%1").arg(i + 1), this);
        Images[i]->setObjectName(QString("Image%1").arg(i + 1));
        Images[i]->hide();
        measure->addWidget(Images[i]);
    }
    layout->addLayout(measure);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(HelpButton);
    closing->addWidget(OKSB);
    layout->addLayout(closing);

    // These are hooks for the clipboard image and the zoom reference point; PasteButtonClick
    // treats an unset Clipboard hook as an empty clipboard.
    Clipboard = [] { return QApplication::clipboard()->image(); };
    ReferencePoint = [this] {
        // This is the point 2 px right of and 30 px above the dialog frame's bottom-left corner,
        // in Panel1's coordinates; ScaleSBChange zooms the picture about it.
        return mainForm_.Panel1->mapFromGlobal(frameGeometry().bottomLeft() + QPoint(2, -30));
    };

    auto& messages = services.messages;
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };
    on(SBopenFile, [this] { SBopenFileClick(); });
    on(PasteButton, [this] { PasteButtonClick(); });
    on(SBDelete, [this] { SBDeleteClick(); });
    on(ResetButton, [this] { ResetButtonClick(); });
    on(HideBackgroundSB, [this] { HideBackgroundSBClick(); });
    on(LightenSB, [this] { LightenSBClick(); });
    on(OKSB, [this] { OKSBClick(); });
    on(HelpButton, [this] { HelpButtonClick(); });
    on(ZeroButton, [this] { ZeroButtonClick(); });
    on(Button1, [this] { Button1Click(); });
    on(Button2, [this] { Button2Click(); });
    // The true length is judged when its typing ends; "Scale" takes the length the box holds.
    connect(Edit2, &platform::EditBox::changed, this, platform::guarded(messages, [this] {
                platform::takeNumber(Edit2, kTrueLengthLimits, services_.messages);
            }));
    const auto onBar = [&](QScrollBar* b, auto handler) {
        connect(b, &QScrollBar::valueChanged, this, [this, &messages, handler] {
            // syncing_ is set only inside setBar, so bar moves that merely mirror the record
            // neither write back into it nor zoom again.
            if (!syncing_) platform::guarded(messages, handler)();
        });
    };
    onBar(XSB, [this] { XSBChange(); });
    onBar(YSB, [this] { YSBChange(); });
    onBar(ScaleSB, [this] { ScaleSBChange(); });
}

TLevelPictureRec& TPicImportForm::picture() {
    // Every picture edit works on the current level's record, so a change of CurrentLevel
    // redirects all of them.
    return model_.LevelPictures(model_.CurrentLevel);
}

void TPicImportForm::setBar(QScrollBar* bar, int value) {
    // The flag must bracket setValue, which emits valueChanged synchronously; without it,
    // ShowLevel and ScaleSBChange would re-enter the bar handlers.
    syncing_ = true;
    bar->setValue(value);
    syncing_ = false;
}

void TPicImportForm::showOffsets() {
    XValLabel->setText(
        metres(static_cast<int>(picture().OffsetX * model_.Magnification), model_.Magnification));
    YValLabel->setText(
        metres(static_cast<int>(picture().OffsetY * model_.Magnification), model_.Magnification));
}

void TPicImportForm::showEvent(QShowEvent* event) {
    FormShow();
    platform::Dialog::showEvent(event);
}

void TPicImportForm::keyPressEvent(QKeyEvent* event) {
    if (platform::isEnterOrEscape(*event)) {
        OKSBClick();
        return;
    }
    platform::Dialog::keyPressEvent(event);
}

void TPicImportForm::FormShow() {
    // Any measuring armed before the dialog was last hidden is dropped.
    mainForm_.planEditor().MeasureArmed = false;
    mainForm_.planEditor().MeasureSecond = false;
    ShowMagnification();
    ShowLevel(model_.CurrentLevel);
}

void TPicImportForm::ShowMagnification() {
    // Rounds to the nearest whole magnification: 2.0 gives 2 and shows Images[1] ("x2"), while a
    // value with no matching indicator shows none.
    const int shown = static_cast<int>(model_.Magnification + 0.5);
    for (std::size_t i = 0; i < Images.size(); ++i) Images[i]->setVisible(static_cast<int>(i) + 1 == shown);
}

void TPicImportForm::ShowLevel(int level) {
    const TLevelPictureRec& shown = model_.LevelPictures(level);
    // A level without a picture leaves the bars, the label and the scale as an earlier level set
    // them.
    if (!shown.Present) return;
    // ScalePos holds a Scale bar position, so a position of kScaleBarOne gives a scale of 1.0.
    scale_.PictureScale = shown.ScalePos / kScaleBarOne;
    setBar(ScaleSB, static_cast<int>(shown.ScalePos + 0.5));
    setBar(XSB, shown.OffsetX);
    setBar(YSB, shown.OffsetY);
    MagLabel->setText(QString::number(scale_.PictureScale, 'f', 2));
    showOffsets();
}

void TPicImportForm::takePicture(const QImage& image) {
    SetPicture(picture(), image);
    // A new picture starts unscaled and unshifted; setBar keeps the bar handlers from running
    // against the new record.
    scale_.PictureScale = 1.0;
    setBar(ScaleSB, kScaleBarOne);
    setBar(XSB, 0);
    setBar(YSB, 0);
    mainForm_.ShowPic(model_.CurrentLevel);
    mainForm_.BackgroundImage->setVisible(true);
    mainForm_.RestoreAll();
}

void TPicImportForm::SBopenFileClick() {
    const std::filesystem::path root = model_.RootDir;
    const auto plans = common::findCaseInsensitive(root, "PLANS");
    // The PLANS folder under RootDir is found in any letter case; when none exists, the dialog is
    // still pointed at RootDir/PLANS.
    const std::filesystem::path folder = plans ? *plans : root / "PLANS";
    platform::FileDialogRequest request;
    request.title = "Open Bitmap File";
    request.folder = QString::fromStdString(folder.string());
    request.fileName = " .bmp";
    request.filter = "Bitmap|*.BMP|All Files|*.*";
    request.mustExist = true;
    const auto file = services_.files.openFile(request);
    // Cancelled: nothing changes.
    if (!file) return;
    QImage image;
    // The level keeps its picture when the file cannot be read.
    if (!image.load(*file) || image.isNull())
        throw std::runtime_error("The picture " + file->toStdString() + " cannot be read");
    takePicture(image);
}

void TPicImportForm::PasteButtonClick() {
    // An unset Clipboard hook counts as an empty clipboard.
    const QImage image = Clipboard ? Clipboard() : QImage();
    if (image.isNull()) {
        services_.messages.warn(picture_text::kNoClipboardBitmap);
        return;
    }
    takePicture(image);
}

void TPicImportForm::SBDeleteClick() {
    picture().Present = false;
    picture().Bitmap = QImage(); // the level's picture goes with its record
    mainForm_.ShowPic(model_.CurrentLevel);
}

void TPicImportForm::ResetButtonClick() {
    // Show makes the background visible only when the level has a picture, but it redraws either
    // way.
    if (picture().Present) mainForm_.BackgroundImage->setVisible(true);
    mainForm_.RestoreAll();
}

void TPicImportForm::HideBackgroundSBClick() {
    mainForm_.BackgroundImage->setVisible(false);
    mainForm_.RestoreAll();
}

void TPicImportForm::LightenSBClick() {
    TLevelPictureRec& shown = picture();
    // A pointer any_cast yields null when Bitmap is empty or holds something other than a QImage,
    // and that case is warned about as no picture.
    QImage* image = std::any_cast<QImage>(&shown.Bitmap);
    if (!shown.Present || !image || image->isNull()) {
        services_.messages.warn(picture_text::kNoPicture);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the lighten pass, which blocks the event loop until it
    // ends.
    QApplication::processEvents();
    Lighten(*image);
    QApplication::restoreOverrideCursor();
    mainForm_.RestoreAll();
}

void TPicImportForm::OKSBClick() {
    // Only hides the dialog: its widgets keep their values, and the next show runs FormShow again.
    hide();
}

void TPicImportForm::ZeroButtonClick() {
    // setValue rather than setBar, so XSBChange and YSBChange store the zero offsets and redraw; a
    // bar already at 0 emits nothing and needs nothing.
    XSB->setValue(0);
    YSB->setValue(0);
}

void TPicImportForm::XSBChange() {
    picture().OffsetX = XSB->value();
    showOffsets();
    mainForm_.RestoreAll();
}

void TPicImportForm::YSBChange() {
    picture().OffsetY = YSB->value();
    showOffsets();
    mainForm_.RestoreAll();
}

void TPicImportForm::ScaleSBChange() {
    const double old = scale_.PictureScale;
    const double scale = static_cast<double>(ScaleSB->value()) / kScaleBarOne;
    scale_.PictureScale = scale;
    MagLabel->setText(QString::number(scale, 'f', 2));
    TLevelPictureRec& shown = picture();
    // The scale and its label follow the bar even with no picture; only the record and the offsets
    // need one.
    if (!shown.Present) return;
    shown.ScalePos = ScaleSB->value();
    // The offsets are rescaled about ReferencePoint from the old scale to the new one; a previous
    // scale of zero or less is replaced by the new scale.
    const QPoint offset = ZoomAboutPoint(ReferencePoint(), model_.Magnification,
                                         {shown.OffsetX, shown.OffsetY}, old > 0 ? old : scale, scale);
    shown.OffsetX = offset.x();
    shown.OffsetY = offset.y();
    // setBar is used because these bars only mirror the offsets just stored, so their handlers
    // must not run and redraw again.
    setBar(XSB, offset.x());
    setBar(YSB, offset.y());
    showOffsets();
    mainForm_.RestoreAll();
}

void TPicImportForm::Button1Click() {
    mainForm_.planEditor().MeasureArmed = true;
    // Measuring is armed from its start, whatever point an earlier Measure had already taken.
    mainForm_.planEditor().MeasureSecond = false;
}

void TPicImportForm::Button2Click() {
    const std::optional<double> length =
        platform::takeNumber(Edit2, kTrueLengthLimits, services_.messages); // mm
    // Without a valid length, the scale is left unchanged.
    if (!length) return;
    const auto position =
        ScalePositionFor(*length, mainForm_.planEditor().MeasuredLength, scale_.PictureScale);
    if (!position) {
        // Nothing measured yet: there is no length to scale from.
        services_.messages.warn(picture_text::kNothingMeasured);
        return;
    }
    // setValue rather than setBar, so ScaleSBChange runs: it stores the position, rescales the
    // offsets and redraws.
    ScaleSB->setValue(*position);
}

} // namespace pelmora
