// The main window's level buttons (add a level above or below, delete a level), the compass with
// the typed north bearing, the keys of the window, the nudge buttons, the button release on the
// plan and the background picture button.
#include "modeller/model/level_insertion.h"
#include "modeller/model/model_error.h"
#include "modeller/model/zone_removal.h"
#include "modeller/plan/compass.h"
#include "modeller/plan/main_form.h"
#include "modeller/plan/pic_import_form.h"
#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStringList>

#include <vector>

namespace pelmora {

namespace {

// Passes the pointer's moves over the compass face and its leaving to the main window.
class CompassFaceEvents : public QObject {
  public:
    // The filter is given `parent` as its Qt parent, which deletes it along with itself.
    CompassFaceEvents(TMainForm& main, QObject* parent) : QObject(parent), main_(main) {}

  protected:
    // The position is in the face's own coordinates, which imgCompassFaceMouseMove relies on.
    // Returning false lets the face still handle every event, so its clicks still arrive.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            main_.imgCompassFaceMouseMove(p.x(), p.y());
        } else if (event->type() == QEvent::Leave) {
            main_.imgCompassFaceMouseLeave();
        }
        return false;
    }

  private:
    TMainForm& main_;
};

// Counts the zones 1..ZoneCount that lie on `level`. A result of 0 lets the level be deleted
// without asking.
int zonesOnLevel(const HouseModel& model, int level) {
    int count = 0;
    for (int z = 1; z <= model.ZoneCount; ++z)
        if (model.Zones(z).Level == level) ++count;
    return count;
}

// Zone 3 named Kitchen gives "Zone 3 (Kitchen)", and an unnamed zone 3 gives "Zone 3".
QString zoneText(const HouseModel& model, int zone) {
    const QString name = QString::fromStdString(model.Zones(zone).Name);
    return "Zone " + QString::number(zone) + (name.isEmpty() ? QString() : " (" + name + ")");
}

// Deleting a level with zones takes its zones with it, and the stairwells and voids that lead to them.
QString levelDeletionQuestion(const HouseModel& model, int level, int zones) {
    // For one zone this reads "Delete Level 2 and its 1 zone?".
    QString question = "Delete Level " + QString::number(level) + " and its " + QString::number(zones) +
                       (zones == 1 ? " zone" : " zones") + "?";
    const std::vector<StairLink> stairs = StairsOfLevel(model, level);
    if (stairs.empty()) return question;
    QStringList links;
    for (const StairLink& stair : stairs)
        links << "from " + zoneText(model, stair.Upper) + " to " + zoneText(model, stair.Lower);
    // stairs is not empty here, so links holds at least one entry. Links a, b and c join as "a, b
    // and c", and a single link stands alone.
    const QString last = links.takeLast();
    const QString all = links.isEmpty() ? last : links.join(", ") + " and " + last;
    question += stairs.size() == 1 ? " The stairwell or void " + all + " is deleted with them."
                                   : " The stairwells and voids " + all + " are deleted with them.";
    return question;
}

} // namespace

// Each handler goes through platform::guarded with the message service.
void TMainForm::connectLevelCommands() {
    auto& messages = services_.messages;
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };
    on(SBnewLevelAbove, [this] { SBnewLevelAboveClick(); });
    on(SBnewLevelBelow, [this] { SBnewLevelBelowClick(); });
    on(SBdeleteLevel, [this] { SBdeleteLevelClick(); });
    on(SBL, [this] { SBLClick(); });
    on(SBR, [this] { SBRClick(); });
    on(SBU, [this] { SBUClick(); });
    on(SBD, [this] { SBDClick(); });
    on(GraphicsSB, [this] { GraphicsSBClick(); });
    on(ScratchSB, [this] { ScratchSBClick(); });
    connect(NorthEB, &platform::EditBox::changed, this,
            platform::guarded(messages, [this] { NorthEBChange(); }));
    connect(imgCompassFace, &platform::ClickableLabel::clicked, this,
            platform::guarded(messages, [this] { imgCompassFaceClick(); }));
    // Without mouse tracking, Qt sends move events only while a button is held, and the needle
    // could not follow a free pointer.
    imgCompassFace->setMouseTracking(true);
    imgCompassFace->installEventFilter(new CompassFaceEvents(*this, this));
    // The release position is captured for each event, so the guarded wrapper is built and called
    // at once inside the slot.
    connect(PaintBox1, &PaintBox::mouseReleased, this,
            [this](QPoint p) { platform::guarded(services_.messages, [&] { PaintBox1MouseUp(p); })(); });
    // The window sees these keys before its controls do; an edit box keeps the arrows it uses.
    for (const int key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        // The shortcuts are children of the window, and the window context fires them whenever
        // this window is active.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                platform::guarded(messages, [this, key] { FormKeyDown(key); }));
    }
}

// ---- Levels ------------------------------------------------------------------------------------

void TMainForm::SBnewLevelAboveClick() {
    // The limit is checked before StopDrawing, so a refused add leaves an outline being drawn as
    // it was.
    if (model_.LevelCount >= kMaxLevels) {
        services_.messages.information(
            QString::fromUtf8(limit_text::kLevels.data(), limit_text::kLevels.size()));
        return;
    }
    planEditor_->StopDrawing(); // an open outline belongs to the level it was begun on
    AddLevelAbove(model_);
    LowerLevelSB->setDown(true);
    ShowLevelButtons();
    ResetLevelButtons();
    SBLevel[static_cast<std::size_t>(model_.CurrentLevel)]->setDown(true);
    // The picture import dialog, when it exists, moves to the level that is now current.
    if (Dialogs.PicImportForm) Dialogs.PicImportForm->ShowLevel(model_.CurrentLevel);
    RestoreAll();
}

void TMainForm::SBnewLevelBelowClick() {
    if (model_.LevelCount >= kMaxLevels) {
        services_.messages.information(
            QString::fromUtf8(limit_text::kLevels.data(), limit_text::kLevels.size()));
        return;
    }
    planEditor_->StopDrawing();
    AddLevelBelow(model_);
    ShowLevelButtons();
    ResetLevelButtons();
    SBLevel[static_cast<std::size_t>(model_.CurrentLevel)]->setDown(true);
    if (Dialogs.PicImportForm) Dialogs.PicImportForm->ShowLevel(model_.CurrentLevel);
    RestoreAll();
}

void TMainForm::SBdeleteLevelClick() {
    // The last level is never deleted, but the results are still marked as not current.
    if (model_.LevelCount <= 1) {
        services_.messages.information(
            QString::fromUtf8(limit_text::kAtLeastOneLevel.data(), limit_text::kAtLeastOneLevel.size()));
        model_.ResultsCurrent = false;
        return;
    }
    const int zones = zonesOnLevel(model_, model_.CurrentLevel);
    // An empty level is deleted without asking. For a level with zones, any answer but Yes keeps
    // it.
    if (zones > 0 && services_.messages.confirm(levelDeletionQuestion(model_, model_.CurrentLevel, zones),
                                                false) != platform::Answer::Yes)
        return;
    // Drawing is stopped and the selection cleared first, so neither an open outline nor a
    // selection carries into the deletion.
    planEditor_->StopDrawing();
    DeselectAll();
    pelmora::DeleteLevel(model_, *this, model_.CurrentLevel);
    // Level 1 becomes current whichever level was deleted.
    model_.CurrentLevel = 1;
    ResetLevelButtons();
    SBLevel[1]->setDown(true);
    ShowLevelButtons();
    // The plan is redrawn with its background picture when one is shown, and by RestoreAll
    // otherwise.
    if (!BackgroundImage->isHidden())
        ShowPic(1);
    else
        RestoreAll();
    model_.ResultsCurrent = false;
}

// ---- Compass -----------------------------------------------------------------------------------

void TMainForm::NorthEBChange() {
    // A bearing that is not a whole number of degrees from 0 to 360 is refused: the last good angle
    // stays and the box shows it again.
    const auto bearing = platform::takeNumber(NorthEB, kTopBearingLimits, services_.messages);
    if (!bearing) return;
    // takeNumber has already checked the value against kTopBearingLimits. A typed 90 sets the
    // north angle to 3pi/2.
    model_.NorthAngle = northAngleFromTopBearing(static_cast<int>(*bearing));
    drawCompass();
    ChangeBearings();
    model_.ResultsCurrent = false;
}

void TMainForm::imgCompassFaceClick() {
    // A click toggles the lock. While unlocked, pointer moves steer the needle, and the redraw
    // shows the needle's colour for the new state.
    CompassLocked = !CompassLocked;
    drawCompass();
}

void TMainForm::imgCompassFaceMouseLeave() {
    // Leaving the face locks it, so the needle stays where the pointer last left it.
    CompassLocked = true;
    drawCompass();
}

void TMainForm::imgCompassFaceMouseMove(int x, int y) {
    if (CompassLocked) return;
    // The offset is taken from the face's centre. A pointer straight right of the centre gives dy
    // = 0 and dx > 0, which is pi/2, so north points right.
    model_.NorthAngle = getBearing(x - imgCompassFace->width() / 2, y - imgCompassFace->height() / 2);
    drawCompass();
    ChangeBearings();
}

// ---- Keys, nudges and the button release -------------------------------------------------------

void TMainForm::FormKeyDown(int key) {
    // Escape acts as the release button and the arrows as the nudge buttons, exactly as clicking
    // them would. Other keys do nothing.
    switch (key) {
    case Qt::Key_Escape:
        ReleaseSBClick();
        break;
    case Qt::Key_Left:
        SBLClick();
        break;
    case Qt::Key_Up:
        SBUClick();
        break;
    case Qt::Key_Right:
        SBRClick();
        break;
    case Qt::Key_Down:
        SBDClick();
        break;
    default:
        break;
    }
}

// Each nudge is passed to the plan editor, and PaintBox1 is then repainted so the move shows.
void TMainForm::SBLClick() {
    planEditor_->SBLClick();
    PaintBox1->update();
}

void TMainForm::SBRClick() {
    planEditor_->SBRClick();
    PaintBox1->update();
}

void TMainForm::SBUClick() {
    planEditor_->SBUClick();
    PaintBox1->update();
}

void TMainForm::SBDClick() {
    planEditor_->SBDClick();
    PaintBox1->update();
}

void TMainForm::PaintBox1MouseUp(QPoint position) {
    // The release is handed to the plan editor as a plain x, y pair before the plan is repainted.
    planEditor_->MouseUp({position.x(), position.y()});
    PaintBox1->update();
}

void TMainForm::ShowZoneArea(const std::string& text) {
    // Status panel 1 holds the zone area text, and ResetJob clears it with the other panels.
    StatusBar1->setPanelText(1, QString::fromStdString(text));
}

// ---- Background picture ------------------------------------------------------------------------

void TMainForm::GraphicsSBClick() {
    // Nothing happens when the dialog does not exist. When it does, show, raise and activateWindow
    // also bring an already open dialog to the front.
    if (!Dialogs.PicImportForm) return;
    Dialogs.PicImportForm->show();
    Dialogs.PicImportForm->raise();
    Dialogs.PicImportForm->activateWindow();
}

} // namespace pelmora
